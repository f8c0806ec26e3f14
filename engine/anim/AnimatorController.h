// The state machine an animator plays: states by full name, each a clip or a blend of clips along one float
// parameter, and the float parameters with their defaults. Shared (read only) by every animator that plays it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace zb {

struct AnimatorState {
    struct Motion {
        std::shared_ptr<const AnimationClip> clip;
        float threshold = 0.0f;  // blend states: the parameter value at which this clip plays alone
    };
    std::string name;
    // One clip, or a blend: clips by increasing threshold, played in step (author them with one length).
    std::vector<Motion> motions;
    std::string blendParameter;  // empty: the first motion alone
    float speed = 1.0f;
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}

    std::string name;

    // A state of that name replaces an earlier one.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip);
    // A blend along `parameter`; the motions are sorted by threshold.
    AnimatorState& AddBlendState(std::string stateName, std::string parameter,
                                 std::vector<AnimatorState::Motion> motions);
    void AddFloat(std::string parameter, float defaultValue = 0.0f) { floats_[std::move(parameter)] = defaultValue; }

    const AnimatorState* FindState(std::string_view stateName) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    // Every clip the states play, each once, in the order of first use.
    std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;

  private:
    std::vector<AnimatorState> states_;
    std::map<std::string, size_t, std::less<>> byName_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace zb
