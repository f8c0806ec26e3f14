/*
 * Turns a hierarchy of meshes into one world-space triangle list per draw. Draw picks a camera,
 * has BuildWorldMesh make the list for that camera's view, and queues the result as a single item.
 * BuildWorldMesh first gathers the visible, lit faces, then sorts small (distance, index) pairs
 * rather than the faces, and finally writes the vertices out in that order. The scratch vectors
 * are members changed from a const method, so two builds on one renderer must not overlap.
 */
#include "engine/anim/ModelRenderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"

namespace zb {

namespace {

// Light scales the colour channels but not alpha. The clamp comes before the cast because
// converting an out-of-range float to uint8_t is undefined, and light can pass 1 on faces turned
// towards a light from above.
Color32 shade(Color32 base, float light, Color tint) {
    auto ch = [light](uint8_t v, float t) {
        return static_cast<uint8_t>(Mathf::Clamp(static_cast<float>(v) * light * t, 0.0f, 255.0f));
    };
    return Color32{ch(base.r, tint.r), ch(base.g, tint.g), ch(base.b, tint.b),
                   static_cast<uint8_t>(Mathf::Clamp(static_cast<float>(base.a) * tint.a, 0.0f, 255.0f))};
}

}  // namespace

// A part belongs to the nearest model renderer above it (a prop held in a pet's mouth draws itself).
bool ModelRenderer::ownPart(const GameObject& part) const {
    // The walk starts at the part itself, so a renderer on the same object wins over those further
    // up.
    for (const GameObject* g = &part; g; g = g->parent())
        if (const ModelRenderer* r = g->GetComponent<ModelRenderer>()) return r == this;
    return false;
}

std::shared_ptr<Mesh> ModelRenderer::BuildWorldMesh(const CameraView& view) const {
    auto out = std::make_shared<Mesh>("Model");
    const Vector3 eye = view.cameraToWorld.MultiplyPoint3x4({0, 0, 0});
    const Vector3 viewForward = view.cameraToWorld.MultiplyVector({0, 0, 1}).normalized();
    const Vector3 toLight = (-lightDirection).normalized();
    std::vector<Face>& faces = faces_;
    faces.clear();
    for (MeshFilter* f : gameObject()->GetComponentsInChildren<MeshFilter>()) {
        if (!f->mesh || f->gameObject()->GetComponent<MeshRenderer>() || !ownPart(*f->gameObject())) continue;
        const Mesh& m = *f->mesh;
        const Matrix4x4 world = f->gameObject()->localToWorldMatrix();
        // A mirrored part (one negative scale axis) turns its triangles' winding over.
        const Vector3 ls = f->gameObject()->lossyScale();
        // The product is negative for one or three negative axes. Two negative axes amount to a
        // rotation and leave the winding alone.
        const bool mirrored = ls.x * ls.y * ls.z < 0.0f;
        const size_t n = m.vertices.size();
        std::vector<Vector3>& points = points_;
        points.resize(n);
        for (size_t i = 0; i < n; ++i) points[i] = world.MultiplyPoint3x4(m.vertices[i]);
        // Colours count only when there is one per vertex; otherwise the part is drawn from white.
        const bool coloured = m.colors32.size() == n;
        // Testing i + 2 avoids unsigned underflow on an empty list and drops an incomplete last
        // triangle: with 7 indices only those at 0 and 3 start one.
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            const auto i0 = static_cast<size_t>(m.triangles[i]), i1 = static_cast<size_t>(m.triangles[i + 1]),
                       i2 = static_cast<size_t>(m.triangles[i + 2]);
            if (i0 >= n || i1 >= n || i2 >= n) continue;  // a negative index wraps to a huge one
            const Vector3 a = points[i0], b = points[i1], c = points[i2];
            Vector3 normal = Vector3::Cross(b - a, c - a);
            if (mirrored) normal = -normal;
            const Vector3 centre = (a + b + c) / 3.0f;
            // Orthographic rays are all parallel, so the view direction serves for each face; in
            // perspective the direction depends on where the face lies.
            const Vector3 toFace = view.orthographic ? viewForward : centre - eye;
            // Clockwise seen from the front (the engine's left-handed winding): the normal points at the viewer.
            if (Vector3::Dot(normal, toFace) >= 0.0f) continue;
            const Vector3 nn = normal.normalized();
            const float diffuse = std::max(0.0f, Vector3::Dot(nn, toLight));
            // With the default light and ambient 0.5, a face pointing straight up gets about 0.5 +
            // 0.5 * 0.744 + 0.08 = 0.95, and one pointing straight down 0.5 - 0.08 = 0.42.
            const float light = ambient + (1.0f - ambient) * diffuse + 0.08f * nn.y;
            const Color32 base = coloured ? m.colors32[i0] : Color32{255, 255, 255, 255};
            // Only the order of these values matters, so the squared length does without a square
            // root.
            const float distance =
                view.orthographic ? Vector3::Dot(centre - eye, viewForward) : (centre - eye).sqrMagnitude();
            faces.push_back({a, b, c, shade(base, light, color), distance});
        }
    }
    std::vector<std::pair<float, uint32_t>>& order = order_;
    order.resize(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) order[i] = {faces[i].distance, static_cast<uint32_t>(i)};
    // Far to near; equal distances keep their order, so a frame draws the same as the last.
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first > y.first : x.second < y.second;
    });
    // Each face gets three vertices of its own, since a shared vertex could not carry a different
    // flat colour for each face.
    out->vertices.resize(faces.size() * 3);
    out->colors32.resize(faces.size() * 3);
    out->uv.assign(faces.size() * 3, Vector2{0, 0});
    out->triangles.resize(faces.size() * 3);
    for (size_t k = 0; k < order.size(); ++k) {
        const Face& face = faces[order[k].second];
        const size_t v = k * 3;
        out->vertices[v] = face.a;
        out->vertices[v + 1] = face.b;
        out->vertices[v + 2] = face.c;
        out->colors32[v] = out->colors32[v + 1] = out->colors32[v + 2] = face.color;
        for (size_t j = 0; j < 3; ++j) out->triangles[v + j] = static_cast<int32_t>(v + j);
    }
    out->RecalculateBounds();
    return out;
}

void ModelRenderer::Draw(RenderList& list) {
    GameObject* g = gameObject();
    const Camera* seeing = nullptr;
    for (Camera* c : Camera::allCameras()) {
        // Cameras that render into a texture are passed over, so the faces are culled and sorted
        // for one that does not.
        if (c->targetTexture) continue;
        if (c->view().Sees(g->layer())) {
            seeing = c;
            break;
        }
    }
    if (!seeing) return;
    std::shared_ptr<Mesh> mesh = BuildWorldMesh(seeing->view());
    if (mesh->triangles.empty()) return;
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.owner = g;
    // The vertices are already in world space; the object's own matrix here would transform them
    // twice.
    item.world = Matrix4x4::identity();
    item.sortCenter = g->position();
    item.depth = item.sortCenter.z;
    item.mesh = std::move(mesh);
    item.blend = color.a < 1.0f ? BlendMode::Straight : BlendMode::Opaque;
    item.layer = g->layer();
    item.sortingOrder = sortingOrder;
    list.Add(std::move(item));
}

}  // namespace zb
