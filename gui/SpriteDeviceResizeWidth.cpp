/*
 * Multiplies a sprite's scale by the width factor at start.
 */
#include "gui/SpriteDeviceResizeWidth.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "gui/GUIManager.h"

namespace zb {

void SpriteDeviceResizeWidth::Start() {
    BaseSprite* sprite = gameObject()->GetComponent<BaseSprite>();
    if (!sprite) return;
    // Relative to the current scale, so a second run would compound: 1.2 twice gives 1.44.
    sprite->setScale(sprite->scale() * GUIManager::Instance()->VirtualDesignWidthScale());
}

}  // namespace zb
