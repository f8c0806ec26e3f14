/*
 * Queues a plain-quad frame at its own size, and nothing when PrepareItem refuses.
 */
#include "engine/toolkit/Sprite.h"

namespace zb {

void Sprite::Draw(RenderList& list) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !d->IsPlainQuad()) return;
    DrawItem item;
    if (!PrepareItem(item, *d)) return;
    item.kind = DrawKind::Sprite;
    const Vector2 size = d->LocalSize(), lo = d->LocalMin();
    item.size = size;
    // A quad from -32 to 32 gives 32 / 64 = 0.5.
    item.pivot = {size.x != 0.0f ? -lo.x / size.x : 0.5f, size.y != 0.0f ? -lo.y / size.y : 0.5f};
    list.Add(std::move(item));
}

}  // namespace zb
