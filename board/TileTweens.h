// Typed receivers for the tweens that run all the time on the board (falls, drops, the special pieces' idle
// wobble and glow, the pieces' highlights): they set the value on their object directly, where a named receiver
// would look its name up in every component's message table on every step.
#pragma once

#include "core/qTweenParams.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/BaseSprite.h"

namespace zb {

class TileTweens {
  public:
    static qTweenParams::Update3 LocalPosition(GameObject* o) {
        return [h = Handle<GameObject>(o)](Vector3 v) {
            if (GameObject* g = h.get()) g->setLocalPosition(v);
        };
    }
    static qTweenParams::Update3 LocalScale3(GameObject* o) {
        return [h = Handle<GameObject>(o)](Vector3 v) {
            if (GameObject* g = h.get()) g->setLocalScale(v);
        };
    }
    static qTweenParams::UpdateF LocalScale(GameObject* o) {
        return [h = Handle<GameObject>(o)](float v) {
            if (GameObject* g = h.get()) g->setLocalScale({v, v, v});
        };
    }
    static qTweenParams::UpdateF LocalRotationZ(GameObject* o) {
        return [h = Handle<GameObject>(o)](float v) {
            if (GameObject* g = h.get()) g->setLocalRotation(Quaternion::Euler(0, 0, v));
        };
    }
    // The object's own sprite, looked up once.
    static qTweenParams::UpdateF SpriteAlpha(GameObject* o) {
        return [h = Handle<BaseSprite>(o ? o->GetComponent<BaseSprite>() : nullptr)](float v) {
            if (BaseSprite* s = h.get()) s->setAlpha(v);
        };
    }
};

}  // namespace zb
