/*
 * Bakes the current frame into a mesh with the scale and colour already in its vertices, then
 * submits that mesh for drawing. Geometry and vertex changes go through a full Build, while a
 * colour change rewrites just the colours as long as the mesh has vertices. Draw uses what the
 * last build left and builds nothing itself.
 */
#include "sprites/SpriteMeshAnimation.h"

#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"

namespace zb {

void SpriteMeshAnimation::Awake() {
    if (collection_) Build();
}

void SpriteMeshAnimation::Build() {
    const SpriteDefinition* d = CurrentSprite();
    if (!mesh_) mesh_ = std::make_shared<Mesh>(gameObject() ? gameObject()->name() : std::string("Sprite"));
    // Cleared before the frame check, so a sprite without a current frame ends up with an empty
    // mesh.
    mesh_->Clear();
    if (!d) return;
    std::vector<Vector3> positions = d->positions;
    for (Vector3& p : positions) p = Vector3::Scale(p, scale_);
    std::vector<Color32> colors(positions.size());
    FillColors(colors, 0, colors.size(), color_, collection_->inst()->premultipliedAlpha);
    mesh_->SetVertices(positions);
    mesh_->SetColors(colors);
    mesh_->SetUVs(d->uvs);
    mesh_->SetNormals(d->normals);
    mesh_->SetTangents(d->tangents);
    mesh_->SetTriangles(d->indices);
    mesh_->RecalculateBounds();
    // Must follow RecalculateBounds, whose result it adjusts by the sorting order; Draw sorts by
    // the centre of these bounds.
    mesh_->bounds = AdjustedMeshBounds(mesh_->bounds, sortingOrder);
}

void SpriteMeshAnimation::UpdateColors() {
    if (!mesh_ || mesh_->vertices.empty()) {
        Build();
        return;
    }
    std::vector<Color32> colors(mesh_->vertices.size());
    FillColors(colors, 0, colors.size(), color_, collection_ && collection_->inst()->premultipliedAlpha);
    mesh_->SetColors(colors);
}

void SpriteMeshAnimation::Draw(RenderList& list) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !mesh_ || mesh_->vertices.empty()) return;
    DrawItem item;
    if (!PrepareItem(item, *d)) return;
    item.kind = DrawKind::Mesh;
    item.mesh = mesh_;
    // The mesh carries the scale and the colour already.
    item.world = gameObject()->localToWorldMatrix();
    item.color = d->material ? d->material->tint() : Color::white();
    item.sortCenter = mesh_->bounds.center;
    list.Add(std::move(item));
}

}  // namespace zb
