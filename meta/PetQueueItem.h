// The step record of a pet's idle animation queue, and the record of a walking path. Plain records owned by their
// users; a queue refills itself from duplicates, so its master list is never used up.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

struct PetQueueItem {
    std::string state;  // the short state name to play
    float time = 0.0f;  // seconds before the queue moves on
    bool rotateHead = false;
    std::string sound;  // played with the step; empty for none
    float crossfade = 0.3f;

    PetQueueItem() = default;
    PetQueueItem(std::string state, float time) : state(std::move(state)), time(time) {}
    PetQueueItem(std::string state, float time, float crossfade)
        : state(std::move(state)), time(time), crossfade(crossfade) {}
    PetQueueItem(std::string state, float time, bool rotateHead)
        : state(std::move(state)), time(time), rotateHead(rotateHead) {}
    PetQueueItem(std::string state, float time, bool rotateHead, float crossfade)
        : state(std::move(state)), time(time), rotateHead(rotateHead), crossfade(crossfade) {}
    PetQueueItem(std::string state, float time, std::string sound, bool rotateHead)
        : state(std::move(state)), time(time), rotateHead(rotateHead), sound(std::move(sound)) {}

    PetQueueItem Duplicate() const { return *this; }
};

struct PetPathData {
    std::vector<Vector3> vectorPath;  // the points a cafe pet walks along
};

}  // namespace zb
