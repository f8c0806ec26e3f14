#include "tiles/BoardEffectTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/Sprite.h"
#include "tiles/MatchEffectScript.h"

namespace zb {

namespace {

// One burst that its owner starts (or that starts itself) and that emits for `duration`.
ParticleSystem* Burst(GameObject& at, float duration, float rate, float size, float speed, bool playOnAwake) {
    auto* ps = at.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = duration;
    ps->emissionRate = rate;
    ps->startSize = size;
    ps->startSpeed = speed;
    ps->startLifetime = 0.5f;
    ps->playOnAwake = playOnAwake;
    return ps;
}

}  // namespace

void BoardEffectTemplates::Register() {
    // The rocket trails sparks while its tween carries it off the screen; the board starts them.
    Template::Register("RocketEffect", [](GameObject& root) {
        Burst(*GameObject::Create("Trail", &root), 2.0f, 60, 24, 40, false)->loop = true;
    });
    Template::Register("BombEffect", [](GameObject& root) { Burst(root, 0.2f, 120, 28, 260, true); });
    Template::Register("BombEffectBig", [](GameObject& root) { Burst(root, 0.3f, 200, 36, 420, true); });
    Template::Register("SpecialAppearEffect", [](GameObject& root) {
        Burst(*GameObject::Create("Sparkle", &root), 0.3f, 80, 20, 120, false);
    });
    Template::Register("MatchText", [](GameObject& root) {
        auto* text = root.AddComponent<MatchTextScript>();
        text->matchTextSprite = GameObject::Create("Text", &root)->AddComponent<Sprite>();
    });
}

}  // namespace zb
