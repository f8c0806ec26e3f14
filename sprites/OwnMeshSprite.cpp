/*
 * Supplies what sprites with a mesh of their own share: creating the mesh, handing it to the
 * object's filter and renderer, and keeping bounds, material and collider in step. Subclasses fill
 * the mesh arrays and boundsCenter and boundsExtents, then call the commit methods. Awake makes
 * the mesh and starts the subclass's Build once a collection is set. The reshape methods turn
 * moved box corners into a new scale or size plus a shift of the object. The free functions at the
 * top deal with anchors and tolerances.
 */
#include "sprites/OwnMeshSprite.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace zb {

namespace sprite_geometry {

// Gives the bottom left corner relative to the anchor. Anchors count from 0 in rows of three, left
// to right and bottom to top. Truncation keeps the offset in whole pixels: size 101 x 50 with
// anchor 4 and texel 0.01 gives -50 and -25 pixels, so -0.5 and -0.25 units.
Vector2 AnchorOrigin(Vector2 size, int32_t anchor, Vector2 texel) {
    const float w = size.x, h = size.y;
    float x = 0, y = 0;
    switch (anchor) {
        case 1:
            x = -std::trunc(w / 2);
            break;
        case 2:
            x = -std::trunc(w);
            break;
        case 3:
            y = -std::trunc(h / 2);
            break;
        case 4:
            x = -std::trunc(w / 2);
            y = -std::trunc(h / 2);
            break;
        case 5:
            x = -std::trunc(w);
            y = -std::trunc(h / 2);
            break;
        case 6:
            y = -std::trunc(h);
            break;
        case 7:
            x = -std::trunc(w / 2);
            y = -std::trunc(h);
            break;
        case 8:
            x = -std::trunc(w);
            y = -std::trunc(h);
            break;
        // Anchor 0 and values outside 0 to 8 put the origin in the bottom left corner.
        default:
            break;
    }
    // 0.0 rather than -0.0 where the offset is nothing, so arrays compare as written.
    return {x * texel.x + 0.0f, y * texel.y + 0.0f};
}

bool Differs(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Squared lengths are compared, so the tolerance is a distance of 0.00001. The negated form
    // makes a value that is not a number count as different.
    return !(dx * dx + dy * dy < 1e-10f);
}

bool NearEnough(float value, float compValue, float scale) {
    // The tolerance is one hundredth of the scale, for example 2 for a size of 200. A scale of 0
    // yields infinity or not a number, and both fail the test.
    return std::fabs(std::fabs(value - compValue) / scale) < 0.01f;
}

// Finds the anchor from where the bounds' centre lies, which is opposite to the anchor: for a
// height of 2, a centre at (0, -1) means the anchor is at the upper centre. On failure the output
// is left untouched.
bool LegacyAnchor(float x, float y, float sw, float sh, SpriteAnchor& out) {
    struct Row {
        float x, y;
        SpriteAnchor anchor;
    };
    const Row rows[9] = {
        {0, -sh / 2, SpriteAnchor::UpperCenter},    {0, 0, SpriteAnchor::MiddleCenter},
        {0, sh / 2, SpriteAnchor::LowerCenter},     {-sw / 2, -sh / 2, SpriteAnchor::UpperRight},
        {-sw / 2, 0, SpriteAnchor::MiddleRight},    {-sw / 2, sh / 2, SpriteAnchor::LowerRight},
        {sw / 2, -sh / 2, SpriteAnchor::UpperLeft}, {sw / 2, 0, SpriteAnchor::MiddleLeft},
        {sw / 2, sh / 2, SpriteAnchor::LowerLeft},
    };
    for (const Row& r : rows)
        if (NearEnough(x, r.x, sw) && NearEnough(y, r.y, sh)) {
            out = r.anchor;
            return true;
        }
    return false;
}

}  // namespace sprite_geometry

void OwnMeshSprite::setCreateBoxCollider(bool on) {
    if (on == createBoxCollider_) return;
    createBoxCollider_ = on;
    // Switching on fits an already known collider to the sprite; switching off leaves the
    // collider's last size, as UpdateCollider then returns at once.
    UpdateCollider();
}

MeshRenderer* OwnMeshSprite::meshRenderer() const {
    return gameObject() ? gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

void OwnMeshSprite::HandMeshToFilter() {
    if (!gameObject()) return;
    // Existing components are reused, so repeated calls add none. The renderer's order and enabled
    // state are overwritten with the sprite's own.
    gameObject()->GetOrAddComponent<MeshFilter>()->mesh = mesh;
    MeshRenderer* r = gameObject()->GetOrAddComponent<MeshRenderer>();
    r->sortingOrder = sortingOrder;
    r->setEnabled(enabled());
}

void OwnMeshSprite::PrepareMesh() {
    if (!mesh) {
        mesh = std::make_shared<Mesh>(gameObject() ? gameObject()->name() : std::string("Sprite"));
        if (DynamicMesh()) mesh->MarkDynamic();
        HandMeshToFilter();
    } else {
        mesh->Clear();
    }
}

void OwnMeshSprite::Awake() {
    if (!mesh) {
        mesh = std::make_shared<Mesh>(gameObject()->name());
        if (DynamicMesh()) mesh->MarkDynamic();
    }
    // The mesh is handed over even while there is no collection, so a later build finds filter and
    // renderer in place.
    HandMeshToFilter();
    if (LooksUpColliders()) {
        // Colliders assigned beforehand are kept; only empty handles are looked up.
        if (!boxCollider) boxCollider = Handle<BoxCollider>(GetComponent<BoxCollider>());
        if (!boxCollider2D) boxCollider2D = Handle<BoxCollider2D>(GetComponent<BoxCollider2D>());
    }
    if (!collection_) return;
    // An id outside the collection falls back to frame 0 before Build uses it.
    if (spriteId_ < 0 || spriteId_ >= collection_->inst()->Count()) spriteId_ = 0;
    Build();
}

void OwnMeshSprite::OnDestroy() {
    if (!mesh) return;
    // The filter is emptied only if it still holds this sprite's mesh; one that something else put
    // there stays.
    if (gameObject())
        if (auto* f = gameObject()->GetComponent<MeshFilter>(); f && f->mesh == mesh) f->mesh.reset();
    mesh.reset();
}

// The mesh renderer draws what this sprite builds, so it shows and hides with it.
void OwnMeshSprite::OnEnable() {
    if (MeshRenderer* r = meshRenderer()) r->setEnabled(true);
}

void OwnMeshSprite::OnDisable() {
    if (MeshRenderer* r = meshRenderer()) r->setEnabled(false);
}

void OwnMeshSprite::setSortingOrder(int32_t order) {
    BaseSprite::setSortingOrder(order);
    if (MeshRenderer* r = meshRenderer()) r->sortingOrder = order;
}

// Expects a mesh, which PrepareMesh provides, and filled arrays. Vertices go in before
// CommitBounds because the bounds are recalculated from them, and the collider takes boundsCenter
// and boundsExtents, which must be current by now.
void OwnMeshSprite::CommitFullBuild() {
    mesh->SetVertices(meshVertices);
    mesh->SetColors(meshColors);
    mesh->SetUVs(meshUvs);
    mesh->SetNormals(meshNormals);
    mesh->SetTangents(meshTangents);
    mesh->SetTriangles(meshIndices);
    CommitBounds();
    HandMeshToFilter();
    UpdateCollider();
    UpdateMaterial();
}

// Colours, triangles and bounds are not sent, so this suits a change of shape that keeps the
// vertex count.
void OwnMeshSprite::CommitShape() {
    mesh->SetVertices(meshVertices);
    mesh->SetUVs(meshUvs);
    mesh->SetNormals(meshNormals);
    mesh->SetTangents(meshTangents);
}

void OwnMeshSprite::CommitBounds() {
    if (!mesh) return;
    // Recalculating first gives the adjustment plain bounds to start from, so it does not pile up
    // over repeated commits.
    mesh->RecalculateBounds();
    mesh->bounds = AdjustedMeshBounds(mesh->bounds, sortingOrder);
}

float OwnMeshSprite::ColliderOffsetZ() const {
    const BoxCollider* c = boxCollider.get();
    return c ? c->center.z : 0.0f;
}

// Half the depth of the present collider, or 0.5 without one. UpdateCollider doubles it again, so
// a depth of 1 set by hand stays 1.
float OwnMeshSprite::ColliderExtentZ() const {
    const BoxCollider* c = boxCollider.get();
    return c ? c->size.z * 0.5f : 0.5f;
}

void OwnMeshSprite::FillSpriteColor(std::vector<Color32>& dest, size_t first, size_t count) const {
    // Without a collection the colour is treated as not premultiplied.
    const bool premultiplied = collection_ && collection_->inst()->premultipliedAlpha;
    FillColors(dest, first, count, color_, premultiplied);
}

void OwnMeshSprite::UpdateMaterial() {
    const SpriteDefinition* d = CurrentSprite();
    MeshRenderer* r = meshRenderer();
    if (!d || !r) return;
    if (r->sharedMaterial != d->material) r->sharedMaterial = d->material;
}

void OwnMeshSprite::UpdateCollider() {
    if (!createBoxCollider_) return;
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    // The frame chooses the kind of collider: 0 is the 3D box, 1 the 2D box, and other values
    // change nothing. Extents are half sizes, hence the doubling.
    if (d->physicsEngine == 0) {
        if (BoxCollider* c = boxCollider.get()) {
            c->size = boundsExtents * 2.0f;
            c->center = boundsCenter;
        }
    } else if (d->physicsEngine == 1) {
        if (BoxCollider2D* c = boxCollider2D.get()) {
            c->size = {boundsExtents.x * 2.0f, boundsExtents.y * 2.0f};
            c->offset = {boundsCenter.x, boundsCenter.y};
        }
    }
}

// dMin and dMax are the moves of the box's lower and upper corner. The new size divided by the
// unscaled size gives the new scale, and the object shifts so the lower corner lands where dMin
// puts it. A centred box 2 wide at scale 1 with dMax.x = 1 becomes 3 wide: scale 1.5, shift -1 +
// 1.5 = 0.5, so it runs from -1 to 2.
void OwnMeshSprite::ReshapeByScale(Vector3 dMin, Vector3 dMax) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !gameObject()) return;
    const Vector3 uc = d->untrimmedBoundsData[0], us = d->untrimmedBoundsData[1];
    const Vector3 a{std::fabs(scale_.x), std::fabs(scale_.y), std::fabs(scale_.z)};
    const Vector3 om = Vector3::Scale(uc, scale_) - Vector3::Scale(us, a) * 0.5f;
    Vector3 n = Vector3::Scale(us, a) + dMax - dMin;
    n.x = us.x != 0.0f ? n.x / us.x : 0.0f;
    n.y = us.y != 0.0f ? n.y / us.y : 0.0f;
    const Vector2 t = d->texelSize;
    // Shrinking below a tenth of a texel is refused on that axis: the old scale returns and dMin
    // is dropped, so the object does not move along it either.
    if (std::fabs(us.x * n.x) < t.x * 0.1f && std::fabs(n.x) < a.x) {
        dMin.x = 0;
        n.x = a.x;
    }
    if (std::fabs(us.y * n.y) < t.y * 0.1f && std::fabs(n.y) < a.y) {
        dMin.y = 0;
        n.y = a.y;
    }
    // A scale of 0 yields a factor of 0 instead of a division by zero.
    const Vector2 k{Mathf::Approximately(a.x, 0.0f) ? 0.0f : n.x / a.x,
                    Mathf::Approximately(a.y, 0.0f) ? 0.0f : n.y / a.y};
    Vector3 offset = dMin + om - Vector3{om.x * k.x, om.y * k.y, 0};
    offset.z = 0;
    gameObject()->setPosition(gameObject()->TransformPoint(offset));
    setScale({k.x * scale_.x, k.y * scale_.y, scale_.z});
}

void AnchoredMeshSprite::setAnchor(SpriteAnchor a) {
    if (a == anchor_) return;
    anchor_ = a;
    // Vertices come first because the collider is fitted to bounds that an anchor change can move.
    UpdateVertices();
    UpdateCollider();
}

Vector2 AnchoredMeshSprite::ReshapedSize(Vector2 size, Vector3 dMin, Vector3 dMax) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !gameObject()) return size;
    const Vector2 t = d->texelSize;
    const Vector3 s = scale_;
    const Vector2 bs{size.x * t.x, size.y * t.y};
    const Vector3 os{bs.x * s.x, bs.y * s.y, 0};
    const Vector2 f = AnchorFraction(static_cast<int32_t>(anchor_));
    const Vector3 om{-f.x * os.x, -f.y * os.y, 0};
    Vector3 n = os + dMax - dMin;
    n.x = bs.x != 0.0f ? n.x / bs.x : 0.0f;
    n.y = bs.y != 0.0f ? n.y / bs.y : 0.0f;
    if (std::fabs(bs.x * n.x) < t.x * 0.1f && std::fabs(n.x) < std::fabs(s.x)) {
        dMin.x = 0;
        // Putting the present scale back makes the factor 1, so the size on this axis is returned
        // unchanged.
        n.x = s.x;
    }
    if (std::fabs(bs.y * n.y) < t.y * 0.1f && std::fabs(n.y) < std::fabs(s.y)) {
        dMin.y = 0;
        n.y = s.y;
    }
    const Vector2 k{Mathf::Approximately(s.x, 0.0f) ? 0.0f : n.x / s.x,
                    Mathf::Approximately(s.y, 0.0f) ? 0.0f : n.y / s.y};
    Vector3 offset = dMin + om - Vector3{om.x * k.x, om.y * k.y, 0};
    offset.z = 0;
    gameObject()->setPosition(gameObject()->TransformPoint(offset));
    return {size.x * k.x, size.y * k.y};
}

void BorderedMeshSprite::SetBorder(float left, float bottom, float right, float top) {
    // Setting the same four values again costs no vertex update.
    if (left == borderLeft && bottom == borderBottom && right == borderRight && top == borderTop) return;
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
    UpdateVertices();
}

Vector2 BorderedMeshSprite::UpgradeLegacyAnchor() {
    const SpriteDefinition* d = CurrentSprite();
    Vector2 size;
    if (d) {
        const Vector3 c = d->untrimmedBoundsData[0], sz = d->untrimmedBoundsData[1];
        size = {sz.x, sz.y};
        SpriteAnchor a = SpriteAnchor::MiddleCenter;
        if (!sprite_geometry::LegacyAnchor(c.x, c.y, sz.x, sz.y, a)) {
            std::string line = LegacyName();
            line += " (";
            line += gameObject() ? gameObject()->name() : std::string();
            line += ") error - Unable to determine anchor upgrading from legacy mode. Please fix this manually.";
            LogError(line);
            a = SpriteAnchor::MiddleCenter;
        }
        // Written directly rather than through setAnchor, so no vertex update starts in the middle
        // of the upgrade.
        anchor_ = a;
    }
    // Cleared even when no anchor matched or there was no frame, so the mode does not stay on
    // after a failed upgrade.
    legacyMode = false;
    return size;
}

}  // namespace zb
