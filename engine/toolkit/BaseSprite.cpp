/*
 * Holds the state the sprite classes share and turns each change of it into calls to their virtual
 * update operations. A setter returns early when nothing changes; otherwise it stores the new
 * value first and calls the hook after, so an override already reads the new state. The current
 * frame is looked up from the collection and the id when needed rather than kept. The static
 * helpers fill vertex data for classes that build meshes, while PrepareItem fills the common part
 * of a draw item for classes that draw directly.
 */
#include "engine/toolkit/BaseSprite.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace zb {

const SpriteDefinition* BaseSprite::CurrentSprite() const {
    return collection_ ? collection_->inst()->Get(spriteId_) : nullptr;
}

std::string BaseSprite::spriteName() const {
    const SpriteDefinition* d = CurrentSprite();
    return d ? d->name : std::string();
}

void BaseSprite::setSpriteId(int32_t id) {
    if (id == spriteId_) return;
    spriteId_ = id;
    UpdateGeometry();
    UpdateMaterial();
}

// A different collection leads to a full Build even when the id is the same, because an id means
// something only within its collection. Both fields are set before Build, so an override never
// sees the new collection with the old id.
void BaseSprite::SetSprite(std::shared_ptr<SpriteCollection> collection, int32_t id) {
    if (collection != collection_) {
        collection_ = std::move(collection);
        spriteId_ = id;
        Build();
        return;
    }
    setSpriteId(id);
}

bool BaseSprite::SetSprite(std::string_view frame) {
    if (!collection_) return false;
    const int32_t id = collection_->inst()->GetSpriteIdByName(frame);
    if (id < 0) {
        LogWarning("Sprite: no frame \"" + std::string(frame) + "\" in collection \"" + collection_->name() + "\"");
        return false;
    }
    setSpriteId(id);
    return true;
}

bool BaseSprite::SetSprite(std::string_view collection, std::string_view frame) {
    auto c = SpriteCollection::Find(collection);
    if (!c) return false;
    // The frame is looked up before anything is assigned, so a missing name leaves both the old
    // collection and the old frame in place.
    const int32_t id = c->inst()->GetSpriteIdByName(frame);
    if (id < 0) {
        LogWarning("Sprite: no frame \"" + std::string(frame) + "\" in collection \"" + std::string(collection) + "\"");
        return false;
    }
    SetSprite(std::move(c), id);
    return true;
}

void BaseSprite::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    UpdateColors();
}

void BaseSprite::setAlpha(float a) {
    Color c = color_;
    c.a = a;
    setColor(c);
}

void BaseSprite::setScale(Vector3 s) {
    if (s == scale_) return;
    scale_ = s;
    UpdateVertices();
}

// A plain sprite's size follows its frame; resizing by handles belongs to the sized sprite classes.
void BaseSprite::ReshapeBounds(Vector3, Vector3) {}

Bounds BaseSprite::GetBounds() const {
    const SpriteDefinition* d = CurrentSprite();
    // A frame that is not a plain quad reports zero bounds too, not just a missing one.
    if (!d || !d->IsPlainQuad()) return {};
    const Vector2 size = d->LocalSize(), lo = d->LocalMin();
    Bounds b;
    // The scale acts about the sprite's origin, so it moves the centre as well: with lo.x = -2,
    // size.x = 10 and scale.x = -2 the centre is (-2 + 5) * -2 = -6. The extent is |5 * -2| = 10,
    // where fabs keeps a flipped sprite's extents from going negative.
    b.center = {(lo.x + size.x * 0.5f) * scale_.x, (lo.y + size.y * 0.5f) * scale_.y, 0};
    b.extents = {std::fabs(size.x * 0.5f * scale_.x), std::fabs(size.y * 0.5f * scale_.y), 0};
    return b;
}

void BaseSprite::FillColors(std::vector<Color32>& dest, size_t first, size_t count, Color c, bool premultiplied) {
    const Color32 v = premultiplied ? Color32::FromPremultiplied(c) : Color32::From(c);
    // The range is cut at the end of dest, which never grows here: first 6 and count 4 on 8
    // entries write only 6 and 7.
    for (size_t i = first; i < first + count && i < dest.size(); ++i) dest[i] = v;
}

std::vector<int32_t> BaseSprite::SlicedIndices16(bool borderOnly) {
    // The centre cell stands last so that stopping the loop at eight leaves out just that one.
    static const int cells[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 1}};
    std::vector<int32_t> out;
    out.reserve(54);
    for (int i = 0; i < (borderOnly ? 8 : 9); ++i) {
        // Cell (1,2) gives a = 6 and the triangles 6, 10, 7 and 7, 10, 11.
        const int32_t a = 4 * cells[i][0] + cells[i][1];
        out.insert(out.end(), {a, a + 4, a + 1, a + 1, a + 4, a + 5});
    }
    return out;
}

void BaseSprite::FillNormalsTangents(const std::vector<Vector3>& positions, Vector3 pMin, Vector3 pMax,
                                     const SpriteDefinition& def, std::vector<Vector3>& normals,
                                     std::vector<Vector4>& tangents) {
    const float sx = pMax.x - pMin.x, sy = pMax.y - pMin.y;
    // Bilinear weights in the order lower left, lower right, upper left, upper right, which the
    // definition's corner data must follow. They add up to 1: u = 0.25 and v = 0.5 give 0.375,
    // 0.125, 0.375, 0.125. A zero-width or zero-height span uses 0 instead of dividing by it.
    auto weights = [&](const Vector3& p, float w[4]) {
        const float u = sx != 0.0f ? (p.x - pMin.x) / sx : 0.0f, v = sy != 0.0f ? (p.y - pMin.y) / sy : 0.0f;
        w[0] = (1 - u) * (1 - v);
        w[1] = u * (1 - v);
        w[2] = (1 - u) * v;
        w[3] = u * v;
    };
    if (def.normals.size() >= 4) {
        normals.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            float w[4];
            weights(positions[i], w);
            Vector3 n;
            for (int k = 0; k < 4; ++k) n += def.normals[static_cast<size_t>(k)] * w[k];
            // A blend of differing unit normals is shorter than one, so it is brought back to unit
            // length.
            normals[i] = n.normalized();
        }
    }
    if (def.tangents.size() >= 4) {
        tangents.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            float w[4];
            weights(positions[i], w);
            Vector4 t;
            for (int k = 0; k < 4; ++k) t = t + def.tangents[static_cast<size_t>(k)] * w[k];
            tangents[i] = t;
        }
    }
}

Bounds BaseSprite::AdjustedMeshBounds(Bounds b, int32_t renderLayer) {
    b.center.z -= static_cast<float>(renderLayer) * 0.01f;
    return b;
}

bool BaseSprite::PrepareItem(DrawItem& item, const SpriteDefinition& def) const {
    GameObject* g = gameObject();
    if (!g || !collection_) return false;
    item.owner = g;
    item.collection = collection_->name();
    item.frame = def.name;
    // The sprite's scale is applied first, in local space, and leaves the object's own transform
    // untouched, so child objects do not inherit it.
    item.world = g->localToWorldMatrix() * Matrix4x4::TRS({}, Quaternion::identity(), scale_);
    item.color = color_;
    item.texture = def.texture;
    item.material = def.material;
    item.blend = def.material ? def.material->blend() : BlendMode::Straight;
    if (def.material) {
        // The tint multiplies channel by channel, alpha included: a sprite alpha of 0.5 under a
        // tint alpha of 0.5 gives 0.25.
        const Color tint = def.material->tint();
        item.color = {item.color.r * tint.r, item.color.g * tint.g, item.color.b * tint.b, item.color.a * tint.a};
    }
    item.uv = def.uvRect;
    item.layer = g->layer();
    item.sortingOrder = sortingOrder;
    item.depth = g->position().z;
    return true;
}

}  // namespace zb
