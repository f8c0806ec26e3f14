// The interface manager: every frame it finds the interface item under each touch (the nearest collider along the
// camera's ray; a collider without an item blocks what lies behind it) and drives the items' events.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIItem.h"

namespace zb {

class UIManager : public Component {
  public:
    // The manager of the running scene set, made on first use (a root object "UIManager" that survives loads).
    static UIManager* Instance();

    // The cameras whose views are searched, front (highest depth) first; all active cameras when empty.
    static std::vector<Handle<Camera>>& uiCameras();
    // Only colliders on these layers count.
    static uint32_t& raycastLayerMask();
    // The item under a screen point (pixels, origin bottom-left); null when nothing or a blocker is there.
    static UIItem* RaycastForUIItem(Vector2 screen);
    // The collider's object nearest under a screen point, whatever it carries; null when none.
    static GameObject* RaycastForObject(Vector2 screen);

    void Update() override;

  private:
    std::map<int32_t, Handle<UIItem>> pressed_;
};

}  // namespace zb
