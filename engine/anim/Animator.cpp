/*
 * Plays a controller's states on the bones under the object. bind gives each animated bone and
 * property one channel, and the pose buffers are all indexed by channel, so they line up only
 * until the next bind. Play and the cross-fade change what is playing without touching a bone;
 * Evaluate, run by the phase that Awake registers, advances the clocks, samples one or two states
 * and passes the result to apply. SetController has to come before those calls, since states and
 * parameters come from the controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace zb {

namespace {

// The name getters return references, so their empty answer has to outlive the call.
const std::string kNone;
// Frame times summed in single precision fall a hair short of a fade's length: within this, the fade is over.
constexpr float kFadeSlack = 1e-5f;

AnimValue readBone(const GameObject& g, AnimProperty p) {
    switch (p) {
        case AnimProperty::LocalPosition:
            return AnimationClip::FromVector(g.localPosition());
        case AnimProperty::LocalScale:
            return AnimationClip::FromVector(g.localScale());
        case AnimProperty::LocalRotation:
            break;
    }
    return AnimationClip::FromQuaternion(g.localRotation());
}

}  // namespace

void Animator::Awake() {
    // A disabled animator stays registered and is skipped, so its clocks stand still and resume
    // where they stopped.
    Engine::Get().AddAnimationPhase(this, [this] {
        if (isActiveAndEnabled()) Evaluate(Time::deltaTime());
    });
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    floats_.clear();
    if (controller_) floats_.insert(controller_->floats().begin(), controller_->floats().end());
    // Both hold raw pointers to states of the previous controller, which the assignment above may
    // have released.
    current_ = {};
    transition_ = {};
    bind();
}

// Every bone and property some clip of the controller animates is one channel; its rest value is what the bone
// holds now.
void Animator::bind() {
    channels_.clear();
    clipChannels_.clear();
    if (!controller_ || !gameObject()) return;
    for (const auto& clip : controller_->animationClips()) {
        // Runs parallel to the clip's tracks: entry i is the channel of track i, or -1 when its
        // bone wasn't found. The -1 has to be stored too, or later tracks would shift onto the
        // wrong channels.
        std::vector<int32_t>& map = clipChannels_[clip.get()];
        for (const BoneTrack& track : clip->tracks) {
            GameObject* bone = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
            int32_t index = -1;
            // Clips that animate the same property of the same bone share a channel, which is what
            // lets their values be blended.
            for (size_t i = 0; i < channels_.size(); ++i)
                if (channels_[i].bone.raw() == bone && channels_[i].property == track.property)
                    index = static_cast<int32_t>(i);
            if (!bone) {
                std::string line = "Animator on ";
                line += gameObject()->name();
                line += ": clip " + clip->name + " names no bone \"";
                line += track.path;
                line += "\"";
                LogWarning(line);
            } else if (index < 0) {
                index = static_cast<int32_t>(channels_.size());
                channels_.push_back({Handle<GameObject>(bone), track.property, readBone(*bone, track.property)});
            }
            map.push_back(index);
        }
    }
    // Starting from the rest values gives a fade made before anything has played a pose to begin
    // from.
    pose_.resize(channels_.size());
    for (size_t i = 0; i < channels_.size(); ++i) pose_[i] = channels_[i].rest;
}

const std::vector<int32_t>& Animator::channelsOf(const AnimationClip& clip) {
    // A clip that bind hasn't seen gets an empty map here, so sampling it writes nothing.
    return clipChannels_[&clip];
}

const AnimatorState* Animator::findOrLog(std::string_view stateName, const char* what) const {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        std::string line = "Animator on ";
        line += gameObject() ? gameObject()->name() : std::string("?");
        line += ": ";
        line += what;
        line += " of a state the controller lacks, \"";
        line += stateName;
        line += "\"; the pose is kept";
        LogWarning(line);
    }
    return s;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName);
}

void Animator::Play(std::string_view stateName) {
    const AnimatorState* s = findOrLog(stateName, "Play");
    if (!s) return;
    current_ = {s, 0.0f};
    transition_ = {};
    callFrame_ = Time::frameCount();
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds) {
    const AnimatorState* s = findOrLog(stateName, "a cross-fade");
    if (!s) return;
    if (seconds <= 0.0f) {
        Play(stateName);
        return;
    }
    // During a fade only its target counts. While A fades to B, asking for B changes nothing, but
    // asking for A starts a new fade from the pose reached, although A is still current_.
    if (transition_.active ? transition_.next.state == s : current_.state == s) return;
    if (!current_.state) {
        // Nothing played yet: fade in from the rest pose.
        snapshot_ = pose_;
        transition_ = {true, true, seconds, 0.0f, {s, 0.0f}};
    } else if (transition_.active) {
        // A transition has room for two sides only, so the mix of the two running states is frozen
        // as a pose and becomes the side faded from.
        snapshot_ = pose_;
        transition_ = {true, true, seconds, 0.0f, {s, 0.0f}};
    } else {
        // Without a snapshot the old state keeps running and is sampled anew each frame until the
        // fade ends.
        transition_ = {true, false, seconds, 0.0f, {s, 0.0f}};
    }
    callFrame_ = Time::frameCount();
}

void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        if (std::find(unknownParameters_.begin(), unknownParameters_.end(), name) == unknownParameters_.end()) {
            unknownParameters_.emplace_back(name);
            std::string line = "Animator on ";
            line += gameObject() ? gameObject()->name() : std::string("?");
            line += ": no float parameter \"";
            line += name;
            line += "\"";
            LogWarning(line);
        }
        return;
    }
    it->second = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

const std::string& Animator::currentStateName() const {
    return current_.state ? current_.state->name : kNone;
}

const std::string& Animator::nextStateName() const {
    return transition_.active && transition_.next.state ? transition_.next.state->name : kNone;
}

float Animator::transitionWeight() const {
    if (!transition_.active) return 1.0f;
    return transition_.duration > 0.0f ? Mathf::Clamp01(transition_.elapsed / transition_.duration) : 1.0f;
}

std::vector<std::shared_ptr<const AnimationClip>> Animator::animationClips() const {
    return controller_ ? controller_->animationClips() : std::vector<std::shared_ptr<const AnimationClip>>{};
}

// Writes only the channels this clip animates; `out` must already be sized and hold values for the
// rest.
void Animator::sampleClip(const AnimationClip& clip, float playTime, std::vector<AnimValue>& out) {
    const std::vector<int32_t>& map = channelsOf(clip);
    const float t = clip.LocalTime(playTime);
    for (size_t i = 0; i < clip.tracks.size() && i < map.size(); ++i)
        if (map[i] >= 0) out[static_cast<size_t>(map[i])] = clip.tracks[i].Sample(t);
}

// A state's pose: its clip, or the two clips of a blend that bracket the parameter, over the rest pose.
void Animator::sampleState(const Playing& p, std::vector<AnimValue>& out) {
    out.resize(channels_.size());
    for (size_t i = 0; i < channels_.size(); ++i) out[i] = channels_[i].rest;
    const AnimatorState& s = *p.state;
    if (s.motions.empty()) return;
    if (s.blendParameter.empty() || s.motions.size() == 1) {
        if (s.motions.front().clip) sampleClip(*s.motions.front().clip, p.time, out);
        return;
    }
    const float v = GetFloat(s.blendParameter);
    // Finds the first motion whose threshold is not below v, which needs thresholds in rising
    // order. For 0, 2 and 6 with v = 3, hi is 2 and w is (3 - 2) / 4 = 0.25.
    size_t hi = 0;
    while (hi < s.motions.size() && s.motions[hi].threshold < v) ++hi;
    // At or below the first threshold, or above the last, the end motion plays alone.
    if (hi == 0 || hi == s.motions.size()) {
        const auto& m = s.motions[hi == 0 ? 0 : s.motions.size() - 1];
        if (m.clip) sampleClip(*m.clip, p.time, out);
        return;
    }
    const auto& a = s.motions[hi - 1];
    const auto& b = s.motions[hi];
    const float span = b.threshold - a.threshold;
    const float w = span > 0.0f ? (v - a.threshold) / span : 1.0f;
    // Copied while `out` still holds the rest pose, so a channel that only one of the clips
    // animates blends with its rest value. `out` must therefore never be scratchC_ itself.
    scratchC_ = out;
    if (a.clip) sampleClip(*a.clip, p.time, out);
    if (b.clip) sampleClip(*b.clip, p.time, scratchC_);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = AnimationClip::Blend(channels_[i].property, out[i], scratchC_[i], w);
}

void Animator::apply(const std::vector<AnimValue>& pose) {
    for (size_t i = 0; i < channels_.size() && i < pose.size(); ++i) {
        GameObject* bone = channels_[i].bone.get();
        // A bone that its handle no longer yields is skipped, but its channel stays, so the other
        // indices still hold.
        if (!bone) continue;
        switch (channels_[i].property) {
            case AnimProperty::LocalPosition:
                bone->setLocalPosition(AnimationClip::ToVector(pose[i]));
                break;
            case AnimProperty::LocalRotation:
                bone->setLocalRotation(AnimationClip::ToQuaternion(pose[i]));
                break;
            case AnimProperty::LocalScale:
                bone->setLocalScale(AnimationClip::ToVector(pose[i]));
                break;
        }
    }
}

void Animator::Evaluate(float dt) {
    // This also protects sampleState, which dereferences the state: past this point either
    // current_ has one, or a fade is active and supplies it when it ends.
    if (!controller_ || (!current_.state && !transition_.active)) return;
    // After a Play in frame 10, that frame poses at time 0 and frame 11 at its own dt times the
    // speeds.
    const float step = Time::frameCount() == callFrame_ ? 0.0f : dt * speed;
    if (current_.state) current_.time += step * current_.state->speed;
    if (transition_.active) {
        transition_.next.time += step * transition_.next.state->speed;
        // The fade's clock leaves out the states' own speeds, so a state at speed 2 runs twice as
        // fast but fades in over the same time.
        transition_.elapsed += step;
        if (transition_.elapsed >= transition_.duration - kFadeSlack) {
            // The new state keeps the time it gathered during the fade, so its motion runs on
            // without a jump and is sampled alone below.
            current_ = transition_.next;
            transition_ = {};
        }
    }
    if (!transition_.active) {
        sampleState(current_, pose_);
    } else {
        if (transition_.fromSnapshot) {
            scratchA_ = snapshot_;
            scratchA_.resize(channels_.size());
        } else {
            sampleState(current_, scratchA_);
        }
        // Each side has its own buffer because sampleState overwrites the whole of `out` and uses
        // scratchC_ for itself.
        sampleState(transition_.next, scratchB_);
        const float w = transitionWeight();
        pose_.resize(channels_.size());
        for (size_t i = 0; i < channels_.size(); ++i)
            pose_[i] = AnimationClip::Blend(channels_[i].property, scratchA_[i], scratchB_[i], w);
    }
    apply(pose_);
}

}  // namespace zb
