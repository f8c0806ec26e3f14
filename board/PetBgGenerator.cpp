/*
 * Lays out the fixed scenery of a board and runs the fading, pulsing highlight of a square. The
 * background step stores the tile mask that hasTile reads, then turns the mask's outline into edge
 * pieces through BorderPieces. Teleporters and exits become objects via place, whereas conveyors
 * are written as tiles into the board's initial state. PetBgHighlight keeps a queue of fades that
 * Show, Hide and ShowMatch fill and Update plays one after another. The templates named here must
 * be registered before they can be placed.
 */
#include "board/PetBgGenerator.h"

#include <cmath>

#include "board/BoardConstants.h"
#include "board/BoardTile.h"
#include "board/GameBoard.h"
#include "config/Constants.h"
#include "core/qEasing.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace zb {

namespace {
using BC = BoardConstants;
using C = Constants;
constexpr const char* kStraight = "EdgeStraight";
constexpr const char* kRound = "EdgeRound";
constexpr const char* kInside = "EdgeInside";
}  // namespace

// Pieces sit on the corners between squares, hence the half coordinates, and y grows downwards.
// One lone square gives four round pieces; two side by side give four round ones and two straight
// ones, above and below their shared corners. The callback is also asked about coordinates one
// step outside the grid and must answer false there for the outline to close.
std::vector<PetBgGenerator::BorderPiece> PetBgGenerator::BorderPieces(const std::function<bool(int32_t, int32_t)>& has,
                                                                      int32_t width, int32_t height) {
    std::vector<BorderPiece> out;
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const bool L = has(x - 1, y), R = has(x + 1, y), T = has(x, y - 1), B = has(x, y + 1);
            const bool TL = has(x - 1, y - 1), TR = has(x + 1, y - 1), BL = has(x - 1, y + 1), BR = has(x + 1, y + 1);
            const float l = static_cast<float>(x) - 0.5f, r = static_cast<float>(x) + 0.5f;
            const float t = static_cast<float>(y) - 0.5f, b = static_cast<float>(y) + 0.5f;
            auto add = [&](const char* name, float cx, float cy, Vector3 flip, float turn) {
                out.push_back({name, cx, cy, flip, turn});
            };
            if (has(x, y)) {
                // Each straight joint is added by one square of the pair only: the lower one for
                // vertical edges, the left one for horizontal edges. A mirrored rule for the other
                // square would double the piece.
                if (T && !L && !TL) add(kStraight, l, t, {1, 1, 1}, 0);
                if (!T && !L && !TL) add(kRound, l, t, {1, 1, 1}, 0);
                if (!L && TL) add(kInside, l, t, {1, 1, 1}, 0);
                if (L && T && !TL) add(kInside, l, t, {1, -1, 1}, 0);
                if (!L && !BL && !B) add(kRound, l, b, {1, -1, 1}, 0);
                if (R && !T && !TR) add(kStraight, r, t, {1, 1, 1}, -90);
                if (T && !R && !TR) add(kStraight, r, t, {-1, 1, 1}, 0);
                if (!T && !R && !TR) add(kRound, r, t, {-1, 1, 1}, 0);
                if (!R && TR) add(kInside, r, t, {-1, 1, 1}, 0);
                if (T && R && !TR) add(kInside, r, t, {-1, -1, 1}, 0);
                if (!R && !BR && !B) add(kRound, r, b, {-1, -1, 1}, 0);
                if (R && !B && !BR) add(kStraight, r, b, {1, 1, 1}, 90);
            } else {
                // Two filled squares that touch only at a corner need two inside pieces there. The
                // lower filled square adds one under the rules above, and the empty square below
                // the other adds its counterpart here.
                if (L && T && !TL) add(kInside, l, t, {1, -1, 1}, 0);
                if (R && T && !TR) add(kInside, r, t, {-1, -1, 1}, 0);
            }
        }
    }
    return out;
}

// Picks the belt picture from the direction of the previous item, p, and of this one, d. Moving
// right and then down is the top right corner of a clockwise loop; moving up and then left is the
// same corner run the other way, hence the CCW kind. Equal or opposite directions fall through to
// the straight belt, and so does a previous item with its connection flag set, whose direction is
// then ignored.
int32_t PetBgGenerator::BeltKind(int32_t p, bool previousConnection, int32_t d) {
    const bool vertical = d == C::DIRECTION_TOP || d == C::DIRECTION_BOT;
    const int32_t straight = vertical ? BC::CONVEYOR_VERTICAL : BC::CONVEYOR_HORIZONTAL;
    if (previousConnection) return straight;
    const int32_t T = C::DIRECTION_TOP, R = C::DIRECTION_RIGHT, Bo = C::DIRECTION_BOT, Le = C::DIRECTION_LEFT;
    if (p == T && d == R) return BC::CONVEYOR_TOP_LEFT;
    if (p == R && d == Bo) return BC::CONVEYOR_TOP_RIGHT;
    if (p == Bo && d == Le) return BC::CONVEYOR_BOT_RIGHT;
    if (p == Le && d == T) return BC::CONVEYOR_BOT_LEFT;
    if (p == T && d == Le) return BC::CONVEYOR_TOP_RIGHT_CCW;
    if (p == Le && d == Bo) return BC::CONVEYOR_TOP_LEFT_CCW;
    if (p == Bo && d == R) return BC::CONVEYOR_BOT_LEFT_CCW;
    if (p == R && d == T) return BC::CONVEYOR_BOT_RIGHT_CCW;
    return straight;
}

// Answers false off the board before it computes an index, which lets BorderPieces probe beyond
// the edges.
bool PetBgGenerator::hasTile(int32_t x, int32_t y) const {
    if (!gameBoard || !gameBoard->IsOnBoard(x, y)) return false;
    const size_t i = static_cast<size_t>(gameBoard->GetIndex(x, y));
    return i < tilesAll.size() && tilesAll[i];
}

// Takes fractional board coordinates, so the same call serves squares and the corners between
// them. The result may be null, and callers that go on to use the object have to test it.
GameObject* PetBgGenerator::place(const char* name, GameObject* parent, float x, float y, float z) const {
    GameObject* o = Instantiate(name, parent);
    if (!o || !gameBoard) return o;
    const Vector2 c = gameBoard->GetCenterPositionFromCoordinatesFraction(x, y);
    o->setLocalPosition({c.x, c.y, z});
    o->setLocalScale({1, 1, 1});
    return o;
}

void PetBgGenerator::InitializeBoardBackground(const std::vector<SquareTile*>& tiles, const std::vector<bool>& all) {
    // Must come before the call to BorderPieces below, whose callback reads this mask through
    // hasTile.
    tilesAll = all;
    if (!gameBoard) return;
    GameObject* cont = gameBoard->Conts().boardBgCont.get();
    for (SquareTile* s : tiles) {
        const float x = static_cast<float>(s->X()), y = static_cast<float>(s->Y());
        // Equal parity of x and y picks the first picture, which gives a chequered pattern: (0,0)
        // and (1,1) match, (1,0) differs.
        place((s->X() % 2 == s->Y() % 2) ? "Background1" : "Background2", cont, x, y, 0);
        place("BackgroundBg", cont, x, y, 200);
    }
    for (const BorderPiece& p : BorderPieces([this](int32_t x, int32_t y) { return hasTile(x, y); }, gameBoard->Width(),
                                             gameBoard->Height())) {
        GameObject* o = place(p.name, cont, p.x, p.y, 100);
        if (!o) continue;
        // The flip goes to the piece's sprite, the first child; a piece without one flips itself.
        GameObject* sprite = o->childCount() > 0 ? o->GetChild(0) : o;
        // The flip goes on the sprite and the turn on the outer object, so a piece is mirrored in
        // its own axes before it is rotated.
        sprite->setLocalScale(p.flip);
        if (p.turn != 0) o->setLocalEulerAngles({0, 0, p.turn});
    }
}

void PetBgGenerator::InitializeTeleporters(const std::vector<TeleporterItem>& teleporters) {
    if (!gameBoard) return;
    GameObject* cont = gameBoard->Conts().teleportCont.get();
    for (const TeleporterItem& t : teleporters) {
        place("TeleporterSource", cont, static_cast<float>(t.fromX), static_cast<float>(t.fromY), -50);
        place("TeleporterDestination", cont, static_cast<float>(t.toX), static_cast<float>(t.toY), -50);
    }
}

void PetBgGenerator::InitializeRemoveBottom(const std::vector<SquareTile*>& tiles) {
    if (!gameBoard) return;
    for (SquareTile* s : tiles)
        place("RemoveBottom", gameBoard->Conts().fgTileCont.get(), static_cast<float>(s->X()),
              static_cast<float>(s->Y()), -1000);
}

void PetBgGenerator::InitializeRemoveTop(const std::vector<SquareTile*>& tiles) {
    if (!gameBoard) return;
    for (SquareTile* s : tiles)
        place("RemoveTop", gameBoard->Conts().fgTileCont.get(), static_cast<float>(s->X()), static_cast<float>(s->Y()),
              -1000);
}

void PetBgGenerator::InitializeConveyors(const std::vector<Conveyor>& conveyors) {
    BoardInitialState* init = gameBoard ? gameBoard->Init() : nullptr;
    if (!init) return;
    for (const Conveyor& c : conveyors) {
        for (const ConveyorItem& item : c.items) {
            // The picture depends on how the belt enters the square, so the item before this one
            // is needed as well.
            const ConveyorItem& prev = c.GetPreviousItem(item);
            auto tile =
                std::make_shared<BoardTile>(C::TILE_OBJECT_BG_GROUND, BC::BOARD_LAYER_BG, BC::TILE_SPECIAL_NONE,
                                            BeltKind(prev.direction, prev.connection, item.direction), item.direction);
            BoardTile::AdditionalParameter extra;
            // The first value tells of a connection on the way in, the second of one on the way
            // out.
            extra.param = prev.connection ? 1 : 0;
            extra.param2 = item.connection ? 1 : 0;
            tile->parameters.push_back(extra);
            const size_t i = static_cast<size_t>(gameBoard->GetIndex(item.x, item.y));
            // A missing or short layer is grown to the full grid first. An index still outside it
            // is then skipped, and a tile already at that index is replaced.
            if (init->bgTiles.size() <= i)
                init->bgTiles.resize(static_cast<size_t>(gameBoard->Width() * gameBoard->Height()));
            if (i < init->bgTiles.size()) init->bgTiles[i] = tile;
        }
    }
}

BgHighlight* PetBgGenerator::InitializeBgHighlight(int32_t x, int32_t y) {
    if (!gameBoard) return nullptr;
    GameObject* o = place("BackgroundHighlight", gameBoard->Conts().highlightCont.get(), static_cast<float>(x),
                          static_cast<float>(y), 0);
    PetBgHighlight* h = o ? o->GetComponent<PetBgHighlight>() : nullptr;
    if (h) h->Hide(false);
    return h;
}

// ------------------------------------------------------------------------------------------------ highlight

float PetBgHighlight::Alpha() const {
    // Turns the clock into a triangle wave of one second: p of 0.25 and of 0.75 both give t 0.5,
    // and p of 0.5 gives 1. The pulse so runs from maxAnim to minAnim and back. All highlights
    // read the same clock and pulse in step.
    const float p = std::fmod(Time::realtimeSinceStartup(), 1.0f);
    const float t = 2 * p <= 1 ? 2 * p : 2 - 2 * p;
    const float pulse = qEasing::easeInOutSine(maxAnim, minAnim, t) * alphaCoef;
    return pulse * currentAlpha;
}

// Starts from the alpha of this moment, so a fade that interrupts another goes on without a jump.
void PetBgHighlight::fadeTo(float to, float time, int32_t ease, bool hideAtEnd) {
    fades_.push_back({currentAlpha, to, time, 0, ease, hideAtEnd});
    isAnimating = true;
}

void PetBgHighlight::hideAll() {
    if (gameObject()) gameObject()->SetActive(false);
    isShown = false;
    isAnimating = false;
}

void PetBgHighlight::Show(bool isStrong, bool animate) {
    // Set before the early return so that a highlight already shown can still change between weak
    // and strong.
    alphaCoef = isStrong ? ALPHA_COEF_STRONG : ALPHA_COEF_WEAK;
    if (isShown) return;
    fades_.clear();
    if (gameObject()) gameObject()->SetActive(true);
    isShown = true;
    if (animate) {
        // The time shrinks with the distance left: from alpha 0.25 the fade in takes three
        // quarters of ANIM_TIME.
        fadeTo(1, std::fabs(currentAlpha - 1) * ANIM_TIME, 0, false);
    } else {
        qtuAlpha(1);
        isAnimating = false;
    }
}

void PetBgHighlight::Hide(bool animate) {
    if (!isShown) return;
    // Drops a pending fade in, which would otherwise play first and delay the fade out.
    fades_.clear();
    isShown = false;
    if (animate) {
        fadeTo(0, std::fabs(currentAlpha) * ANIM_TIME, 0, true);
    } else {
        qtuAlpha(0);
        // With no fade queued, Update returns at once, so the object has to be switched off here.
        hideAll();
    }
}

// A flash of 0.6 seconds, up to matchAnim and back to 0, which switches the object off by itself.
// As isShown is false meanwhile, Hide leaves the flash alone, while Show cuts it short and starts
// its own fade.
void PetBgHighlight::ShowMatch() {
    alphaCoef = ALPHA_COEF_STRONG;
    if (gameObject()) gameObject()->SetActive(true);
    fades_.clear();
    fades_.push_back({0, matchAnim, 0.3f, 0, 1, false});
    fades_.push_back({matchAnim, 0, 0.3f, 0, 2, true});
    isAnimating = true;
    isShown = false;
}

void PetBgHighlight::Update() {
    if (fades_.empty()) return;
    Fade& f = fades_.front();
    f.elapsed += Time::deltaTime();
    // A fade of zero length, as when Show finds the alpha already at 1, finishes on its first
    // update without dividing by zero.
    const float t = f.time > 0 ? std::min(f.elapsed / f.time, 1.0f) : 1.0f;
    const float v = f.ease == 1   ? qEasing::easeInSine(f.from, f.to, t)
                    : f.ease == 2 ? qEasing::easeOutSine(f.from, f.to, t)
                                  : qEasing::easeInOutCubic(f.from, f.to, t);
    qtuAlpha(v);
    if (t < 1) return;
    // Read before the erase, after which f no longer refers to this fade.
    const bool hide = f.hideAtEnd;
    fades_.erase(fades_.begin());
    if (fades_.empty()) {
        isAnimating = false;
        if (hide) hideAll();
    }
}

void RegisterBoardBackgroundTemplates() {
    // Fills in bare templates only for names not yet registered, so richer ones must be registered
    // earlier to be used. A bare edge piece has no child, which is the case where
    // InitializeBoardBackground flips the object itself.
    for (const char* name : {"Background1", "Background2", "BackgroundBg", "EdgeStraight", "EdgeRound", "EdgeInside",
                             "TeleporterSource", "TeleporterDestination", "RemoveBottom", "RemoveTop"})
        if (!Template::Find(name)) Template::Register(name, [](GameObject&) {});
    // This one needs the component, because InitializeBgHighlight looks for it and returns null
    // without it.
    if (!Template::Find("BackgroundHighlight"))
        Template::Register("BackgroundHighlight", [](GameObject& root) { root.AddComponent<PetBgHighlight>(); });
}

}  // namespace zb
