// A one-shot effect: plays its particle systems and removes its object 1.5 s later.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/ParticleSystem.h"

namespace zb {

class SpecialAppearScript : public Component {
  public:
    static constexpr float kLifetime = 1.5f;
    std::vector<Handle<ParticleSystem>> particleSystems;

    void Start() override { Init(); }
    // Runs once, whether called by hand or at start.
    void Init();

  private:
    bool started_ = false;
};

}  // namespace zb
