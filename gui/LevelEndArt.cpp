/*
 * Registers the recipes for the end-of-level art under one collection name. Each recipe is only a
 * shape, a size, a colour and sometimes a text, so no image files are named here.
 */
#include "gui/LevelEndArt.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/toolkit/ProceduralArt.h"

namespace zb {
namespace {

// Keeps the table below to one line per frame; only "coin" and "moves" pass a text.
FrameRecipe recipe(FrameShape shape, int32_t size, Color fill, std::string text = {}) {
    return FrameRecipe::Square(shape, size, fill, std::move(text));
}

}  // namespace

void LevelEndArt::Register() {
    // The collection itself records that registration happened, so a second call returns before
    // touching it.
    if (ProceduralArt::HasRecipes(kCollection)) return;
    // "star" and "star_dim" share shape and size 160, so they differ in colour alone.
    ProceduralArt::RegisterFrames(kCollection,
                                  {{"star", recipe(FrameShape::Star, 160, {1.0f, 0.82f, 0.2f, 1.0f})},
                                   {"star_dim", recipe(FrameShape::Star, 160, {0.45f, 0.4f, 0.35f, 1.0f})},
                                   {"bandaid", recipe(FrameShape::Cross, 72, {0.95f, 0.75f, 0.6f, 1.0f})},
                                   {"sparkle", recipe(FrameShape::Diamond, 24, {1.0f, 1.0f, 0.8f, 1.0f})},
                                   {"coin", recipe(FrameShape::Circle, 96, {1.0f, 0.8f, 0.15f, 1.0f}, "$")},
                                   {"cracker", recipe(FrameShape::Hexagon, 96, {0.85f, 0.6f, 0.3f, 1.0f})},
                                   {"moves", recipe(FrameShape::Arrow, 96, {0.3f, 0.7f, 0.95f, 1.0f}, "+")},
                                   {"life", recipe(FrameShape::Heart, 96, {0.95f, 0.25f, 0.35f, 1.0f})},
                                   {"powerup", recipe(FrameShape::Ring, 96, {0.6f, 0.4f, 0.9f, 1.0f})}});
}

}  // namespace zb
