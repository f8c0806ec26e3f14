/*
 * Stores key frames per bone and property and reads them back at a given time. The three key
 * adders go through addKey, which finds or makes the track and keeps its times from running
 * backwards; Sample needs that order for its binary search. LocalTime turns a playing time into
 * the clip time to sample at.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace zb {

// `t` isn't clamped here; Sample passes a fraction from 0 to 1.
AnimValue AnimationClip::Blend(AnimProperty property, AnimValue a, AnimValue b, float t) {
    if (property == AnimProperty::LocalRotation)
        return FromQuaternion(Quaternion::LerpUnclamped(ToQuaternion(a), ToQuaternion(b), t));
    return Vector4::LerpUnclamped(a, b, t);
}

AnimValue BoneTrack::Sample(float t) const {
    if (times.empty()) return property == AnimProperty::LocalRotation ? AnimValue{0, 0, 0, 1} : AnimValue{};
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    const auto it = std::upper_bound(times.begin(), times.end(), t);
    // The early returns leave t strictly between the first and last key, so both neighbours exist.
    // For keys at 0, 0.5 and 2 and t = 0.8, hi is 2, lo is 1 and f is 0.3 / 1.5 = 0.2.
    const size_t hi = static_cast<size_t>(it - times.begin());
    const size_t lo = hi - 1;
    const float span = times[hi] - times[lo];
    const float f = span > 0.0f ? (t - times[lo]) / span : 1.0f;
    return AnimationClip::Blend(property, values[lo], values[hi], f);
}

BoneTrack& AnimationClip::Track(std::string_view path, AnimProperty property) {
    for (BoneTrack& t : tracks)
        if (t.property == property && t.path == path) return t;
    // The reference points into `tracks`, so adding another track can invalidate it.
    BoneTrack& t = tracks.emplace_back();
    t.path = std::string(path);
    t.property = property;
    return t;
}

void AnimationClip::addKey(std::string_view path, AnimProperty property, float t, AnimValue v) {
    BoneTrack& track = Track(path, property);
    // An equal time is accepted: two keys at one time make the value jump there.
    if (!track.times.empty() && t < track.times.back()) {
        std::string line = "AnimationClip " + name + ": a key of \"";
        line += path;
        line += "\" before the track's last is ignored";
        LogWarning(line);
        return;
    }
    track.times.push_back(t);
    track.values.push_back(v);
}

void AnimationClip::AddPositionKey(std::string_view path, float t, Vector3 p) {
    addKey(path, AnimProperty::LocalPosition, t, FromVector(p));
}

void AnimationClip::AddRotationKey(std::string_view path, float t, Quaternion q) {
    addKey(path, AnimProperty::LocalRotation, t, FromQuaternion(q.normalized()));
}

void AnimationClip::AddScaleKey(std::string_view path, float t, Vector3 s) {
    addKey(path, AnimProperty::LocalScale, t, FromVector(s));
}

float AnimationClip::LocalTime(float playTime) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return Mathf::Clamp(playTime, 0.0f, length);
    // fmod keeps the sign of playTime: with length 2, -0.5 stays -0.5 and becomes 1.5 below.
    float t = std::fmod(playTime, length);
    return t < 0.0f ? t + length : t;
}

}  // namespace zb
