// The board's passing effects: a burst of particles where pieces go (MatchEffectScript, started by the board's
// AddMatchEffect through the message "Init"), the praise and notice texts over the board (MatchTextScript, shown by
// a window event "Show" to its own object's name), and a stretching line (LineEffect).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/SafeEventListener.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class ParticleSystem;
class SlicedSprite;
class Sprite;

class MatchEffectScript : public Component {
  public:
    static constexpr float kLifetime = 1.2f;

    // Tints the coloured particles, plays all, and gives the object back to the pool 1.2 s later whatever the
    // particles still show.
    void Init(Color color);

    std::vector<Handle<ParticleSystem>> particleSystems;
    std::vector<Handle<ParticleSystem>> colorParticleSystems;

    ZB_MESSAGES(MatchEffectScript, Component, ZB_MESSAGE(MatchEffectScript, Init))
};

class MatchTextScript : public SafeEventListener {
  public:
    // How long a text stays at full size, by name.
    static float HoldTime(const std::string& effectName);

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    // Pops the sprite "text_<name>" in, holds it, and shrinks it away.
    void initEffect(const std::string& effectName);

    Handle<Sprite> matchTextSprite;
    std::map<int32_t, int32_t> voiceSeeds;
};

class LineEffect : public Component {
  public:
    void Init(float rotation, float distance, float time);
    void updateDimensions(float value);

    float coef = 1;
    Handle<SlicedSprite> sprite;
};

}  // namespace zb
