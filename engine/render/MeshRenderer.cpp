/*
 * Describes the object's mesh and material as one draw item per Draw call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"

namespace zb {

Material* MeshRenderer::material() {
    if (!hasOwnMaterial()) {
        own_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        // The copy also takes the shared slot, so Draw uses it and the next call returns it
        // instead of copying again.
        sharedMaterial = own_;
    }
    return own_.get();
}

void MeshRenderer::Draw(RenderList& list) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertices.empty() || filter->mesh->triangles.empty()) return;
    GameObject* g = gameObject();
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.owner = g;
    item.world = g->localToWorldMatrix();
    item.mesh = filter->mesh;
    item.material = sharedMaterial;
    // Without a material the item keeps its default texture, colour and blending.
    if (sharedMaterial) {
        item.texture = sharedMaterial->mainTexture();
        item.color = sharedMaterial->tint();
        item.blend = sharedMaterial->blend();
    }
    item.layer = g->layer();
    item.sortingOrder = sortingOrder;
    // The stored bounds are used as they are, so they must be current for the item to sort by its
    // real centre.
    item.sortCenter = filter->mesh->bounds.center;
    item.depth = item.world.MultiplyPoint3x4(item.sortCenter).z;
    list.Add(std::move(item));
}

}  // namespace zb
