/*
 * Keeps states in a vector, in the order they were first added, with a name-to-index map beside it
 * for lookup. AddState is the one-motion case of AddBlendState, so both share its sorting and
 * replacement rules. No method removes a state, which keeps the stored indices valid.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace zb {

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
    return AddBlendState(std::move(stateName), {}, {{std::move(clip), 0.0f}});
}

AnimatorState& AnimatorController::AddBlendState(std::string stateName, std::string parameter,
                                                 std::vector<AnimatorState::Motion> motions) {
    std::stable_sort(
        motions.begin(), motions.end(),
        [](const AnimatorState::Motion& a, const AnimatorState::Motion& b) { return a.threshold < b.threshold; });
    AnimatorState state;
    state.name = std::move(stateName);
    state.blendParameter = std::move(parameter);
    state.motions = std::move(motions);
    // Replacing reuses the old slot, so the index in byName_ stays right.
    if (auto it = byName_.find(state.name); it != byName_.end()) {
        states_[it->second] = std::move(state);
        return states_[it->second];
    }
    // The index is taken before the push and the name before the move. The push may reallocate,
    // which ends references returned earlier.
    byName_[state.name] = states_.size();
    states_.push_back(std::move(state));
    return states_.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    auto it = byName_.find(stateName);
    return it == byName_.end() ? nullptr : &states_[it->second];
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    for (const AnimatorState& s : states_)
        for (const AnimatorState::Motion& m : s.motions)
            if (m.clip && std::find(out.begin(), out.end(), m.clip) == out.end()) out.push_back(m.clip);
    return out;
}

}  // namespace zb
