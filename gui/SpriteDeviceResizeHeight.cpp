/*
 * Multiplies a sprite's scale by the height factor at start.
 */
#include "gui/SpriteDeviceResizeHeight.h"

#include "engine/BaseSprite.h"
#include "engine/GameObject.h"
#include "gui/GUIManager.h"

namespace zb {

void SpriteDeviceResizeHeight::Start() {
    BaseSprite* sprite = gameObject()->GetComponent<BaseSprite>();
    if (!sprite) return;
    // Builds on the scale already set: 2 with a factor of 1.5 becomes 3.
    sprite->setScale(sprite->scale() * GUIManager::Instance()->VirtualDesignHeightScale());
}

}  // namespace zb
