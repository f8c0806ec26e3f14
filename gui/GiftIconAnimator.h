// The gift icon's call for attention: a slow breathing scale and, every few seconds, a short wobble.
#pragma once

namespace zb {

class GameObject;

class GiftIconAnimator {
  public:
    static void Animate(GameObject* icon);
    // Back to rest: scale 1, no rotation, no queues or tweens.
    static void Stop(GameObject* icon);
};

}  // namespace zb
