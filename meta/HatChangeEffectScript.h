// The hat-change effect's script: at creation it restarts its particle systems from empty, in order, and has its
// object removed a second later.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class ParticleSystem;

class HatChangeEffectScript : public Component {
  public:
    static constexpr float kLifetime = 1.0f;
    std::vector<Handle<ParticleSystem>> particleSystems;

    void Awake() override;
};

}  // namespace zb
