/*
 * Turns the mask items one camera sees into convex outlines, one per triangle, and cuts other
 * items' triangles with them. The outlines are worked out once, in the constructor, so a set fits
 * only that view and the list as it was then. Apply picks the outlines by render queue, then by
 * shader or distance.
 */
#include "engine/render/MaskSet.h"

#include <algorithm>

namespace zb {
namespace {

int32_t queueOf(const DrawItem& item) {
    return item.material ? item.material->renderQueue : 3000;
}

}  // namespace

bool MaskSet::IsMask(const DrawItem& item) {
    return item.material && item.material->shader() == kWriteShader;
}

MaskSet::MaskSet(const RenderList& list, const CameraView& view) : view_(view) {
    std::vector<DrawVertex> tris;
    for (const DrawItem& item : list.items()) {
        if (!IsMask(item) || !view.Sees(item.layer)) continue;
        tris.clear();
        DrawGeometry::Append(item, tris);
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            Mask m;
            m.shape.worldToLocal = view.worldToCamera;
            m.shape.projective = !view.orthographic;
            m.queue = queueOf(item);
            m.farthest = -1e30f;
            for (size_t k = 0; k < 3; ++k) {
                // ToPlane reads the matrix and the projective flag, so both must be set before
                // this.
                m.shape.polygon.push_back(m.shape.ToPlane(tris[i + k].position));
                m.farthest = std::max(m.farthest, view.worldToCamera.MultiplyPoint3x4(tris[i + k].position).z);
            }
            masks_.push_back(std::move(m));
        }
    }
}

void MaskSet::Apply(const DrawItem& item, std::vector<DrawVertex>& tris, size_t first) const {
    if (IsMask(item)) {
        tris.resize(std::min(first, tris.size()));
        return;
    }
    const std::string* shader = item.material ? &item.material->shader() : nullptr;
    const bool inside = shader && *shader == kInsideShader;
    const bool outside = shader && *shader == kOutsideShader;
    if (masks_.empty()) {
        // With no masks there is no inside to draw in; other items stay whole.
        if (inside) tris.resize(std::min(first, tris.size()));
        return;
    }
    const int32_t queue = queueOf(item);
    if (inside) {
        std::vector<const ClipShape*> shapes;
        for (const Mask& m : masks_)
            if (m.queue <= queue) shapes.push_back(&m.shape);
        // If no mask passed the queue test, the empty list removes the item entirely.
        DrawGeometry::KeepInsideAny(tris, first, shapes);
        return;
    }
    const Vector3 origin{item.world.at(0, 3), item.world.at(1, 3), item.world.at(2, 3)};
    const float distance = view_.worldToCamera.MultiplyPoint3x4(origin).z;
    for (const Mask& m : masks_) {
        if (m.queue > queue) continue;
        // An item at distance 12 is cut by a mask whose farthest corner is at 10; one at exactly
        // 10 is not.
        if (outside || distance > m.farthest) DrawGeometry::Subtract(tris, first, m.shape);
        if (tris.size() <= first) return;
    }
}

}  // namespace zb
