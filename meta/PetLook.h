// How each pet looks: the colours and proportions its procedural model is built from. The pets of the table get a
// look of their own by id (hand-made for the first ones, drawn from the id for any later one), so that every pet
// differs from the others by colour and shape.
#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace zb {

struct PetLook {
    enum class Ears : uint8_t { Floppy, Pointy, Round };
    enum class Tail : uint8_t { Plume, Curl, Stub };

    Color32 fur{200, 150, 90, 255};
    Color32 belly{245, 225, 190, 255};
    Color32 ear{150, 100, 55, 255};
    Color32 patch{120, 80, 45, 255};  // the patch over one eye and the spots on the back
    Color32 nose{40, 30, 30, 255};
    Ears ears = Ears::Floppy;
    Tail tail = Tail::Plume;
    bool patches = false;
    // Proportions, world units: half sizes of the body (width, height, length), the head's radius, the snout's
    // length, the legs' length and thickness.
    float bodyWidth = 0.62f, bodyHeight = 0.7f, bodyLength = 1.35f;
    float headRadius = 0.7f;
    float snout = 0.45f;
    float legLength = 1.25f, legRadius = 0.2f;
    float neckLength = 0.75f;

    // The look of a pet id; ids beyond the hand-made looks get one mixed from the id.
    static PetLook ForPet(int32_t petId);
    // Height of the body's centre over the ground when standing.
    float hipHeight() const { return legLength + bodyHeight * 0.35f; }
};

}  // namespace zb
