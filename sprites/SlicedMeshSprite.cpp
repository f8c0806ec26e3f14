/*
 * Holds the size, border-only switch and legacy conversion, leaving mesh work to the virtual
 * update methods.
 */
#include "sprites/SlicedMeshSprite.h"

namespace zb {

void SlicedMeshSprite::setDimensions(Vector2 d) {
    if (!sprite_geometry::Differs(d, dimensions_)) return;
    dimensions_ = d;
    UpdateVertices();
    UpdateCollider();
}

void SlicedMeshSprite::setBorderOnly(bool on) {
    if (on == borderOnly_) return;
    borderOnly_ = on;
    UpdateIndices();
}

void SlicedMeshSprite::ReshapeBounds(Vector3 dMin, Vector3 dMax) {
    setDimensions(ReshapedSize(dimensions_, dMin, dMax));
}

void SlicedMeshSprite::PermanentUpgradeLegacyMode() {
    const SpriteDefinition* d = CurrentSprite();
    const Vector2 size = UpgradeLegacyAnchor();
    if (d) {
        const Vector2 t = d->texelSize;
        // Must run before the scale is reset, since it folds the scale in: 0.64 units at texel
        // 0.01 and scale 2 become 128 pixels.
        dimensions_ = {t.x != 0.0f ? size.x / t.x * scale_.x : 0.0f, t.y != 0.0f ? size.y / t.y * scale_.y : 0.0f};
    }
    scale_ = Vector3::one();
}

}  // namespace zb
