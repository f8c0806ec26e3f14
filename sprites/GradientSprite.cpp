/*
 * Shows a frame with its own corners and triangles and paints a four-colour gradient into the
 * vertex colours. Build fills the position and colour arrays, sends them to the mesh and then
 * passes on material and collider; the update methods redo parts of that once a mesh exists. The
 * gradient is measured from meshVertices, so positions have to be written before colours. The
 * static helpers attach such a sprite to an object or make an object from a texture region.
 */
#include "sprites/GradientSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace zb {

// Before the first Build this has no effect, because UpdateColors returns without a mesh; the new
// value is stored all the same and Build picks it up.
void GradientSprite::colorChanged() {
    UpdateColors();
}

void GradientSprite::setColorTopLeft(Color c) {
    if (c == colorTopLeft_) return;
    colorTopLeft_ = c;
    colorChanged();
}
void GradientSprite::setColorTopRight(Color c) {
    if (c == colorTopRight_) return;
    colorTopRight_ = c;
    colorChanged();
}
void GradientSprite::setColorBotLeft(Color c) {
    if (c == colorBotLeft_) return;
    colorBotLeft_ = c;
    colorChanged();
}
void GradientSprite::setColorBotRight(Color c) {
    if (c == colorBotRight_) return;
    colorBotRight_ = c;
    colorChanged();
}
void GradientSprite::setGradientWidth(float w) {
    if (w == gradientWidth_) return;
    gradientWidth_ = w;
    colorChanged();
}

void GradientSprite::SetColorsGradient(std::vector<Color32>& dest, const std::vector<Vector3>& vertices) const {
    dest.resize(vertices.size());
    // The extremes start inverted so that the first vertex replaces both; with no vertices they
    // stay inverted, but the colouring loop then does not run.
    Vector3 lo{1e10f, 1e10f, 1e10f}, hi{-1e10f, -1e10f, -1e10f};
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Alpha is left out of the test, so a white bottom corner with alpha 0 still counts as white.
    const auto white = [](Color c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f; };
    const bool leftRightOnly = white(colorBotLeft_) && white(colorBotRight_);
    // Giving the bottom the top's colours makes the vertical blend run between equal colours,
    // which leaves only the horizontal one.
    const Color bl = leftRightOnly ? colorTopLeft_ : colorBotLeft_,
                br = leftRightOnly ? colorTopRight_ : colorBotRight_;
    // The sign of the width only picks the edge to measure from; the length is its absolute value,
    // in the units of the already scaled vertices.
    const float gw = std::fabs(gradientWidth_), height = hi.y - lo.y;
    // A zero width or height gives 0 or 1 (never a number that is not one): the blend is a step there.
    const auto share = [](float num, float den) {
        if (den != 0.0f) return Mathf::Clamp01(num / den);
        return num > 0.0f ? 1.0f : 0.0f;
    };
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        // With corners from x = -1 to 3 and width 2, x = 0 gives 0.5 and everything from x = 1 on
        // gives 1. With width -2 the share is 0 at x = 3 and 0.5 at x = 2, so the left colours
        // then sit on the right edge.
        const float tx = gradientWidth_ < 0.0f ? share(hi.x - v.x, gw) : share(v.x - lo.x, gw);
        const float ty = share(v.y - lo.y, height);
        const Color bottom = Color::Lerp(bl, br, tx), top = Color::Lerp(colorTopLeft_, colorTopRight_, tx);
        Color c = Color::Lerp(bottom, top, ty);
        c.a = 1.0f;
        dest[i] = Color32::From(c);
    }
}

void GradientSprite::SetPositions(const SpriteDefinition& d) {
    meshVertices.resize(d.positions.size());
    // The scale is baked into the vertices, while normals and tangents are copied as the frame has
    // them.
    for (size_t i = 0; i < d.positions.size(); ++i) meshVertices[i] = Vector3::Scale(d.positions[i], scale_);
    meshNormals = d.normals;
    meshTangents = d.tangents;
    // These bounds are what UpdateCollider reads later, so a collider update belongs after this
    // call.
    const Bounds b = BaseSprite::GetBounds();
    boundsCenter = b.center;
    boundsExtents = b.extents;
}

void GradientSprite::CommitAll(const SpriteDefinition& d) {
    // The mesh is emptied first, so triangles of the previous frame never stand beside a vertex
    // array of another length.
    mesh->Clear();
    mesh->SetVertices(meshVertices);
    mesh->SetNormals(meshNormals);
    mesh->SetTangents(meshTangents);
    mesh->SetColors(meshColors);
    mesh->SetUVs(d.uvs);
    mesh->SetTriangles(d.indices);
    mesh->bounds = AdjustedMeshBounds(BaseSprite::GetBounds(), sortingOrder);
}

void GradientSprite::Build() {
    const SpriteDefinition* d = CurrentSprite();
    // Without a current frame the mesh and the arrays stay as they were.
    if (!d) return;
    meshVertices.assign(d->positions.size(), Vector3{});
    meshColors.assign(d->positions.size(), Color32{});
    SetPositions(*d);
    SetColorsGradient(meshColors, meshVertices);
    // Only a missing mesh is prepared here; an existing one is cleared by CommitAll anyway.
    if (!mesh) PrepareMesh();
    CommitAll(*d);
    HandMeshToFilter();
    UpdateMaterial();
    UpdateCollider();
}

void GradientSprite::ForceBuild() {
    Build();
    // Build returns early without a frame, and this call hands the mesh over in that case too.
    HandMeshToFilter();
}

void GradientSprite::UpdateGeometry() {
    const SpriteDefinition* d = CurrentSprite();
    if (!mesh || !d) return;
    if (meshVertices.size() != d->positions.size()) {
        meshVertices.assign(d->positions.size(), Vector3{});
        meshColors.assign(d->positions.size(), Color32{});
    }
    SetPositions(*d);
    SetColorsGradient(meshColors, meshVertices);
    CommitAll(*d);
}

void GradientSprite::UpdateVertices() {
    const SpriteDefinition* d = CurrentSprite();
    if (!mesh || !d || meshVertices.empty()) return;
    // A frame of another corner count takes the geometry update's way, so no array outgrows the others.
    if (meshVertices.size() != d->positions.size()) {
        UpdateGeometry();
        return;
    }
    SetPositions(*d);
    mesh->SetVertices(meshVertices);
    mesh->SetNormals(meshNormals);
    mesh->SetTangents(meshTangents);
    mesh->SetUVs(d->uvs);
    mesh->bounds = AdjustedMeshBounds(BaseSprite::GetBounds(), sortingOrder);
}

void GradientSprite::UpdateColors() {
    // Empty arrays mean that nothing has been built yet. Otherwise the stored positions are enough
    // to recolour, and no other mesh array is sent.
    if (!mesh || meshColors.empty() || meshVertices.empty()) return;
    SetColorsGradient(meshColors, meshVertices);
    mesh->SetColors(meshColors);
}

void GradientSprite::ReshapeBounds(Vector3 dMin, Vector3 dMax) {
    ReshapeByScale(dMin, dMax);
}

GradientSprite* GradientSprite::AddComponent(GameObject& go, std::shared_ptr<SpriteCollection> collection, int32_t id) {
    auto* s = go.AddComponent<GradientSprite>();
    s->SetSprite(std::move(collection), id);
    return s;
}

GradientSprite* GradientSprite::AddComponent(GameObject& go, std::shared_ptr<SpriteCollection> collection,
                                             std::string_view name) {
    if (!collection) return nullptr;
    const int32_t id = collection->GetSpriteIdByName(name);
    // The name is resolved before the component is added, so an unknown name leaves the object
    // without a new sprite.
    if (id < 0) return nullptr;
    return AddComponent(go, std::move(collection), id);
}

GameObject* GradientSprite::CreateFromTexture(std::string_view name, std::shared_ptr<Texture> texture, RectInt region,
                                              float pixelsPerUnit, SpriteAnchor anchor) {
    // Written as a negated comparison so that a pixelsPerUnit that is not a number is refused
    // along with zero and negative values.
    if (!texture || texture->width() <= 0 || texture->height() <= 0 || !(pixelsPerUnit > 0.0f)) return nullptr;
    auto collection = std::make_shared<SpriteCollection>(std::string(name));
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Pixels become fractions of the texture: x = 64 and width 32 in a texture 128 wide give 0.5
    // and 0.25.
    const Rect uv{static_cast<float>(region.x) / w, static_cast<float>(region.y) / h,
                  static_cast<float>(region.width) / w, static_cast<float>(region.height) / h};
    // At 100 pixels per unit a texel is 0.01, so a region 50 pixels wide spans 0.5 local units.
    const float texel = 1.0f / pixelsPerUnit;
    collection->AddDefinition(std::string(name), texture, uv,
                              {static_cast<float>(region.width), static_cast<float>(region.height)}, anchor,
                              {texel, texel});
    GameObject* go = GameObject::Create(std::string(name));
    AddComponent(*go, std::move(collection), 0);
    return go;
}

}  // namespace zb
