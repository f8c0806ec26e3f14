// An animation clip: key frames of bone transforms (local position, rotation or scale), each track naming its bone by
// the path from the animated object ("Body/Neck/Head"; empty for the object itself). Keys are blended linearly,
// rotations by normalised linear interpolation the short way round.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

enum class AnimProperty : uint8_t { LocalPosition, LocalRotation, LocalScale };

// A value of any property: x, y, z (and w for rotations, as the quaternion's x, y, z, w).
using AnimValue = Vector4;

struct BoneTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalRotation;
    std::vector<float> times;  // seconds, increasing
    std::vector<AnimValue> values;

    // The value at `t` (clamped to the first and last key); identity-like zero without keys.
    AnimValue Sample(float t) const;
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string name = "Clip", float length = 1.0f, bool loop = true)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;     // else it holds its last pose
    std::vector<BoneTrack> tracks;

    // The track of that bone and property, made when missing.
    BoneTrack& Track(std::string_view path, AnimProperty property);
    // Keys append in time order; a key at a time before the track's last is ignored (with a log line).
    void AddPositionKey(std::string_view path, float t, Vector3 p);
    void AddRotationKey(std::string_view path, float t, Quaternion q);
    void AddScaleKey(std::string_view path, float t, Vector3 s);
    // The clip's own time for a playing time: wrapped for loops, clamped otherwise.
    float LocalTime(float playTime) const;

    static AnimValue FromVector(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static AnimValue FromQuaternion(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    static Vector3 ToVector(AnimValue v) { return {v.x, v.y, v.z}; }
    static Quaternion ToQuaternion(AnimValue v) { return Quaternion{v.x, v.y, v.z, v.w}.normalized(); }
    // Blends two values of one property by `t` (0: a, 1: b).
    static AnimValue Blend(AnimProperty property, AnimValue a, AnimValue b, float t);

  private:
    void addKey(std::string_view path, AnimProperty property, float t, AnimValue v);
};

}  // namespace zb
