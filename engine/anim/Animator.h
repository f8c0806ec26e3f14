// The state-machine animator: plays the states of an AnimatorController on the bones under its object (bones are
// plain scene objects, so whatever hangs under a bone moves with it). States go by full name; a cross-fade blends
// from the pose playing to the new state over a fixed time, whatever the clips' lengths; float parameters steer
// blend states. The model is posed in the engine's animation phase, after every Update and before every LateUpdate,
// so a late update may override a bone (a head turned to the camera) and the frame draws the override.
//
// A call takes effect from the next pose: the frame it is made in poses with no time passed since it, so a fade's
// weight reads as the time since the call over the fade's length.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class Animator : public Component {
  public:
    // Points the animator at a controller (null: nothing is posed); the parameters take its defaults and no state
    // plays until Play or a cross-fade names one.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    float speed = 1.0f;

    // ---- playing
    // That state at once, from its start, with no blend. A name the controller lacks changes nothing (logged).
    void Play(std::string_view stateName);
    // Blends to that state over `seconds` of the animator's time; 0 or less is Play. Fading to the state that
    // already plays (or that a running fade leads to) lets it play on. A fade begun during another fade starts from
    // the pose reached.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds);
    bool HasState(std::string_view stateName) const;

    // ---- parameters
    // A parameter the controller does not declare is ignored (logged once per name).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // ---- what plays
    const std::string& currentStateName() const;  // empty when none
    const std::string& nextStateName() const;     // the state a running fade leads to; empty when none
    bool IsInTransition() const { return transition_.active; }
    // The weight of the state faded to: 0 at the call, 1 at the end of the fade (and 1 without one).
    float transitionWeight() const;
    float currentStateTime() const { return current_.time; }
    // The controller's clips.
    std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;

    // Advances the playing states by `dt` seconds and poses the bones; the engine's animation phase calls it with
    // the frame time.
    void Evaluate(float dt);

    void Awake() override;

  private:
    struct Channel {
        Handle<GameObject> bone;
        AnimProperty property = AnimProperty::LocalRotation;
        AnimValue rest;  // the bone's value when bound: what a clip that leaves the channel alone gives
    };
    struct Playing {
        const AnimatorState* state = nullptr;
        float time = 0.0f;
    };
    struct Transition {
        bool active = false;
        bool fromSnapshot = false;  // begun during another fade: from the pose reached then
        float duration = 0.0f;
        float elapsed = 0.0f;
        Playing next;
    };

    void bind();
    const std::vector<int32_t>& channelsOf(const AnimationClip& clip);
    void sampleState(const Playing& p, std::vector<AnimValue>& out);
    void sampleClip(const AnimationClip& clip, float playTime, std::vector<AnimValue>& out);
    void apply(const std::vector<AnimValue>& pose);
    const AnimatorState* findOrLog(std::string_view stateName, const char* what) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, float, std::less<>> floats_;
    std::vector<Channel> channels_;
    std::unordered_map<const AnimationClip*, std::vector<int32_t>> clipChannels_;
    Playing current_;
    Transition transition_;
    std::vector<AnimValue> pose_, scratchA_, scratchB_, scratchC_, snapshot_;
    int32_t callFrame_ = -1;                      // the frame of the last Play or fade: no time passes in its pose
    std::vector<std::string> unknownParameters_;  // logged once each
};

}  // namespace zb
