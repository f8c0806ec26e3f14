// The board's pictures without asset files: a procedural recipe for every frame the board's templates show (pieces,
// special pieces, covers, blockers, collectables, creatures, belts, the cells, border, markers and highlight) and the
// dressing that puts those frames on the templates' sprites. Frames are named after the template and the child that
// shows them ("Crate/Sprite0"; a template's own sprite is named after the template alone).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/toolkit/ProceduralArt.h"

namespace zb {

class GameBoard;
class GameObject;

class BoardArt {
  public:
    static constexpr const char* kCollection = "board";

    // Registers the recipes (once per process, or again after ProceduralArt::Clear), the board's background
    // templates with their sprites, and wraps every registered board template so that its sprites show their
    // frames. Call after the board's bare templates are registered.
    static void Register();
    // Gives every sprite of a template's tree its frame; a piece's picture object gets its sprite here. False when
    // the template is not one the board draws.
    static bool Dress(GameObject& root, std::string_view templateName);

    // Cuts what the board's pieces and covers draw to the board's own rectangle, so that pieces falling in from
    // above show only once they are on the board (not over the interface above it). Once per board; again is a
    // no-op.
    static void ClipToBoard(const GameBoard& board);

    // The frame a child of a template shows ("" for the template's own sprite).
    static std::string FrameName(std::string_view templateName, std::string_view child);
    // Every template name the board draws, and the recipe of a frame (false when there is none).
    static std::vector<std::string> TemplateNames();
    static bool Recipe(std::string_view frame, FrameRecipe& out);
    // The main colour and shape of piece kind k (1..10): what a player tells the kinds apart by.
    static Color PieceColor(int32_t kind);
    static FrameShape PieceShape(int32_t kind);
};

}  // namespace zb
