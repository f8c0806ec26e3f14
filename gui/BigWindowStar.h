// One of the three big stars of the end-of-level window: cleared, lit with a spin, a pop and a glitter, or given the
// level's band-aid badge.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class BaseSprite;
class GameObject;
class ParticleSystem;

class BigWindowStar : public Component {
  public:
    static constexpr const char* kEffectTemplate = "BigStarEffect";
    static constexpr const char* kBandAidTemplate = "BigStarBandAid";

    Handle<BaseSprite> fgSprite;  // the lit star
    Handle<BaseSprite> bandAidSprite;
    Handle<ParticleSystem> partSystemGlitter;

    // Shows or hides the lit star.
    void SetState(bool enabled);
    // The star unlit, no badge, no glitter.
    void Deactivate();
    // Lights the star: it spins and pops in, then the effect and the glitter start; the effect goes 5 s later.
    void Activate();
    // Pops the band-aid badge in.
    void ActiveBandAid();

    // The effect object under the star while it lives.
    Handle<GameObject> effect;

    // Registers the effect's and the badge's templates (idempotent).
    static void RegisterTemplates();
    // A star on `parent` at `pos`: the dim outline, the lit star, the badge and the glitter.
    static BigWindowStar* Build(GameObject* parent, Vector3 pos, float size);

  private:
    void startEffect();
};

}  // namespace zb
