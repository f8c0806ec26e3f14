// The game's board looks: a checkered cell and a backdrop under every occupied square, the border around the
// board's shape, teleporter marks, remove markers, conveyor belts as background tiles and one highlight cell per
// square. Every piece is a scene object made from a template of that name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardBackgroundGenerator.h"
#include "engine/base/Math.h"

namespace zb {

class GameObject;

class PetBgGenerator : public BoardBackgroundGenerator {
  public:
    // One piece of the border: its template, the corner (in squares, halves between them), flip and turn.
    struct BorderPiece {
        const char* name;
        float x, y;
        Vector3 flip{1, 1, 1};
        float turn = 0;
    };
    static std::vector<BorderPiece> BorderPieces(const std::function<bool(int32_t, int32_t)>& hasTile, int32_t width,
                                                 int32_t height);
    // The belt kind of a conveyor square from the previous square's direction and its own.
    static int32_t BeltKind(int32_t previousDirection, bool previousConnection, int32_t direction);

    bool hasTile(int32_t x, int32_t y) const;

    void InitializeBoardBackground(const std::vector<SquareTile*>& tiles, const std::vector<bool>& tilesAll) override;
    void InitializeTeleporters(const std::vector<TeleporterItem>& teleporters) override;
    void InitializeRemoveBottom(const std::vector<SquareTile*>& tiles) override;
    void InitializeRemoveTop(const std::vector<SquareTile*>& tiles) override;
    void InitializeConveyors(const std::vector<Conveyor>& conveyors) override;
    BgHighlight* InitializeBgHighlight(int32_t x, int32_t y) override;

    std::vector<bool> tilesAll;

  private:
    GameObject* place(const char* name, GameObject* parent, float x, float y, float z) const;
};

// A highlight cell: fades in and out, pulses gently while shown, flashes on a match.
class PetBgHighlight : public BgHighlight {
  public:
    void Show(bool isStrong, bool animate) override;
    void Hide(bool animate) override;
    void ShowMatch() override;
    void Update() override;

    // The alpha the cell shows now: the pulse times the fade level.
    float Alpha() const;
    void qtuAlpha(float a) { currentAlpha = a; }

    float ANIM_TIME = 0.25f;
    bool isShown = true;
    bool isAnimating = false;
    float minAnim = 0.55f;
    float maxAnim = 0.62f;
    float matchAnim = 1.6f;
    float currentAlpha = 0;
    float ALPHA_COEF_WEAK = 0.5f;
    float ALPHA_COEF_STRONG = 1;
    float alphaCoef = 1;

  private:
    struct Fade {
        float from, to, time, elapsed;
        int32_t ease;  // 0 in-out cubic, 1 in sine, 2 out sine
        bool hideAtEnd;
    };
    void fadeTo(float to, float time, int32_t ease, bool hideAtEnd);
    void hideAll();
    std::vector<Fade> fades_;
};

// The templates the generator makes its pieces from.
void RegisterBoardBackgroundTemplates();

}  // namespace zb
