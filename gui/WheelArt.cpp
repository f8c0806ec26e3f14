#include "gui/WheelArt.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/toolkit/ProceduralArt.h"

namespace zb {
namespace {

FrameRecipe recipe(FrameShape shape, int32_t size, Color fill, std::string text = {}) {
    return FrameRecipe::Square(shape, size, fill, std::move(text));
}

// Four of the eight segments in the second colour, each a triangle from the centre to the rim, centred on a slot
// (slots sit at 22.5 + 45 k degrees).
FrameRecipe face() {
    FrameRecipe r = recipe(FrameShape::Circle, 512, {1.0f, 0.93f, 0.7f, 1.0f});
    r.shine = false;
    constexpr float kPi = 3.14159265f;
    for (int32_t k = 0; k < 8; k += 2) {
        const float a = 22.5f + 45.0f * static_cast<float>(k);
        FrameLayer t;
        t.shape = FrameShape::Triangle;
        // 0.9 of the radius long, so that the base's corners stay inside the disc.
        t.center = {0.45f * std::cos(a * kPi / 180.0f), 0.45f * std::sin(a * kPi / 180.0f)};
        t.halfSize = {0.373f, 0.45f};
        // The triangle's tip points up unturned; turned to point at the centre.
        t.rotation = a + 90.0f;
        t.fill = {0.98f, 0.62f, 0.35f, 1.0f};
        r.layers.push_back(t);
    }
    return r;
}

FrameRecipe icon() {
    FrameRecipe r = recipe(FrameShape::Circle, 128, {1.0f, 0.85f, 0.3f, 1.0f});
    for (float rotation : {0.0f, 45.0f, 90.0f, 135.0f}) {
        FrameLayer spoke;
        spoke.shape = FrameShape::Rect;
        spoke.halfSize = {0.9f, 0.08f};
        spoke.rotation = rotation;
        spoke.fill = {0.8f, 0.35f, 0.15f, 1.0f};
        r.layers.push_back(spoke);
    }
    FrameLayer hub;
    hub.halfSize = {0.22f, 0.22f};
    hub.fill = {0.95f, 0.95f, 0.95f, 1.0f};
    r.layers.push_back(hub);
    return r;
}

}  // namespace

void WheelArt::Register() {
    if (ProceduralArt::HasRecipes(kCollection)) return;
    FrameRecipe rim = recipe(FrameShape::Circle, 512, {0.75f, 0.3f, 0.15f, 1.0f});
    FrameRecipe pointer = recipe(FrameShape::Triangle, 96, {0.95f, 0.2f, 0.2f, 1.0f});
    pointer.outlineWidth = 4.0f;
    ProceduralArt::RegisterFrames(kCollection,
                                  {{"face", face()},
                                   {"rim", rim},
                                   {"hub", recipe(FrameShape::Circle, 128, {0.95f, 0.8f, 0.3f, 1.0f})},
                                   {"pin", recipe(FrameShape::Circle, 32, {1.0f, 1.0f, 0.9f, 1.0f})},
                                   {"pointer", pointer},
                                   {"button", recipe(FrameShape::Circle, 128, {0.55f, 0.4f, 0.9f, 1.0f})},
                                   {"icon", icon()},
                                   {"mark", recipe(FrameShape::Circle, 64, {0.95f, 0.2f, 0.2f, 1.0f}, "!")}});
}

}  // namespace zb
