// The procedural animation of the pets: for every short state name the game plays, a looping motion given as the
// pose of the rig at any time (body, legs, neck, head in the face's frame, tail, eyes, tongue). PetModels turns the
// poses into key frames of each pet's clips.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "meta/PetLook.h"

namespace zb {

// Angles in degrees; a positive pitch turns a bone about its x axis from +y towards +z: the body's and the head's
// nose down, the neck's top forward, a hanging leg's foot back, the tail up.
struct PetPose {
    float bodyY = 0.0f, bodyZ = 0.0f;  // offset of the body from its standing place
    float bodyPitch = 0.0f, bodyRoll = 0.0f, bodyYaw = 0.0f;
    float legs[4] = {0, 0, 0, 0};  // front left, front right, back left, back right
    float neckPitch = 0.0f, neckYaw = 0.0f;
    float headPitch = 0.0f, headYaw = 0.0f, headRoll = 0.0f;  // the face against the neck
    float tailPitch = 0.0f, tailYaw = 0.0f;
    float eyes = 1.0f;    // 1 open, 0 shut
    float tongue = 0.0f;  // 0 in, 1 hanging out
};

class PetPoses {
  public:
    struct Motion {
        std::string state;  // the short state name
        float length;       // seconds of one loop
    };
    // Every short state name the game plays, with the length of its loop.
    static const std::vector<Motion>& Motions();
    // The blend partner of "Trot" at "Move" 0: the trot on the spot.
    static constexpr const char* kTrotOnTheSpot = "TrotOnTheSpot";
    // The pose of a state at time `t` (any time; the motion repeats every `length`); the standing pose for a name
    // without a motion.
    static PetPose At(std::string_view state, float t, const PetLook& look);
    static float LengthOf(std::string_view state);
};

}  // namespace zb
