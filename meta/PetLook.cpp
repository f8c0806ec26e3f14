#include "meta/PetLook.h"

namespace zb {

PetLook PetLook::ForPet(int32_t petId) {
    PetLook l;
    switch (petId) {
        case 1:  // a golden dog with soft floppy ears and a plumed tail
            l.fur = {214, 160, 82, 255};
            l.belly = {248, 228, 186, 255};
            l.ear = {168, 108, 50, 255};
            return l;
        case 2:  // a small white terrier with brown patches, pointed ears and a stub of a tail
            l.fur = {238, 236, 228, 255};
            l.belly = {252, 250, 244, 255};
            l.ear = {120, 78, 46, 255};
            l.patch = {128, 84, 50, 255};
            l.ears = Ears::Pointy;
            l.tail = Tail::Stub;
            l.patches = true;
            l.bodyWidth = 0.52f;
            l.bodyHeight = 0.58f;
            l.bodyLength = 1.1f;
            l.headRadius = 0.62f;
            l.snout = 0.5f;
            l.legLength = 0.95f;
            l.legRadius = 0.17f;
            l.neckLength = 0.6f;
            return l;
        case 3:  // a round fox-red dog with a cream chest, pointed ears and a tail curled over its back
            l.fur = {222, 112, 48, 255};
            l.belly = {250, 236, 214, 255};
            l.ear = {190, 90, 36, 255};
            l.nose = {30, 26, 26, 255};
            l.ears = Ears::Pointy;
            l.tail = Tail::Curl;
            l.bodyWidth = 0.72f;
            l.bodyHeight = 0.78f;
            l.bodyLength = 1.25f;
            l.headRadius = 0.76f;
            l.snout = 0.34f;
            l.legLength = 1.05f;
            l.legRadius = 0.23f;
            l.neckLength = 0.55f;
            return l;
        default:
            break;
    }
    // Later pets: a colour from a wheel of coat colours, ears, tail and size from the id's digits.
    static const Color32 coats[] = {{90, 70, 60, 255},    {40, 40, 44, 255},  {170, 170, 176, 255},
                                    {236, 206, 150, 255}, {150, 90, 60, 255}, {250, 250, 250, 255}};
    const uint32_t id = static_cast<uint32_t>(petId < 0 ? -petId : petId);
    l.fur = coats[id % 6];
    l.ear = {static_cast<uint8_t>(l.fur.r * 3 / 4), static_cast<uint8_t>(l.fur.g * 3 / 4),
             static_cast<uint8_t>(l.fur.b * 3 / 4), 255};
    l.ears = static_cast<Ears>((id / 6) % 3);
    l.tail = static_cast<Tail>((id / 2) % 3);
    l.patches = id % 2 == 0;
    const float size = 0.85f + 0.1f * static_cast<float>(id % 4);
    l.bodyWidth *= size;
    l.bodyHeight *= size;
    l.bodyLength *= size;
    l.headRadius *= size;
    l.legLength *= size;
    return l;
}

}  // namespace zb
