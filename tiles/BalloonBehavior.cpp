/*
 * Runs two tiles whose progress is measured against a maxValue fixed in SetUp. For the balloon,
 * OncePerMoveClear resets the flags, matches and hits then only set wasHitAny, and MoveEnded acts
 * on it by moving the tile up, sending it through a teleporter or destroying it on an exit. The
 * gnome keeps no per-move state: each removal notice makes it recount its whole rectangle, and it
 * destroys itself once the count reaches area.
 */
#include "tiles/BalloonBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "tiles/TileKit.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;
using D = SquareTile::Direction;

// -------------------------------------------------------------------------------------------------- balloon

int32_t BalloonBehavior::heightUp() const {
    return gameBoard->GetMoveHeightFollowTeleporters(boardTile->x, boardTile->y, D::Top);
}

void BalloonBehavior::SetUp() {
    BoardTileObject* o = boardTile ? boardTile->Object() : nullptr;
    GameObject* main = o ? o->mainObj.get() : nullptr;
    // The bob needs the picture and the board's tile size, but the height count further down needs
    // neither picture nor object, so a balloon without art still gets its maxValue.
    if (main && main->childCount() > 0 && gameBoard) {
        GameObject* picture = main->GetChild(0);
        const float amp = gameBoard->Settings().TILE_SIZE / 20;
        const Vector3 p = picture->localPosition();
        const Vector3 up{p.x, amp, p.z}, down{p.x, -amp, p.z};
        // The picture starts at the upper point because the first tween begins there; the second
        // tween ends there too, so the pair joins up without a jump.
        picture->setLocalPosition(up);
        qQueue* q = qQueue::AddQueue(picture, true);
        q->AddTween(picture,
                    qTweenParams::Build3(up, down, 1.5f, EaseType::easeInOutSine, std::string("qtuLocalPosition")),
                    1.5f);
        q->AddTween(picture,
                    qTweenParams::Build3(down, up, 1.5f, EaseType::easeInOutSine, std::string("qtuLocalPosition")),
                    1.5f);
    }
    if (!gameBoard || !boardTile) return;
    int32_t h = heightUp();
    // A result of zero or less would leave nothing to count, so the full board height stands in:
    // on a board 9 high, a 0 here makes both values 9.
    if (h <= 0) h = gameBoard->Height();
    currentHeight = h;
    maxValue = static_cast<float>(h);
}

float BalloonBehavior::GetDone() {
    // With maxValue 6 and currentHeight 4 the balloon has done 2.
    return std::fabs(static_cast<float>(currentHeight) - maxValue);
}

void BalloonBehavior::OncePerMoveClear() {
    BoardTileBehavior::OncePerMoveClear();
    wasHitAny = false;
    // Remembers whether the square could move when the flags were cleared. MoveEnded asks for this
    // and for the present state, so a balloon freed during the move stays where it is.
    canMoveOnClear = gameBoard && boardTile && gameBoard->CanMainTileBeMoved(boardTile->x, boardTile->y, true);
}

void BalloonBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                          const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (checkMatchNeighbor(matchedTiles) > 0) wasHitAny = true;
}

bool BalloonBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed) return false;
    wasHitAny = true;
    return true;
}

bool BalloonBehavior::MoveEnded(float& time) {
    time = 0;
    if (!gameBoard || !boardTile) return false;
    const int32_t h = heightUp();
    // Runs before the early returns, so progress also follows a balloon that was not hit. Zero is
    // accepted here, unlike in SetUp, while a negative height or one above maxValue is ignored:
    // with maxValue 6, a height of 2 gives 4 done and a height of 8 keeps the old value.
    if (h >= 0 && maxValue >= static_cast<float>(h)) currentHeight = h;
    Utils::DebugLog("[%d,%d] Balloon checking move ended", boardTile->x, boardTile->y);
    // wasHitAny is not cleared here, so a call repeated after a true result still passes this
    // test.
    if (!wasHitAny || !canMoveOnClear || !gameBoard->CanMainTileBeMoved(boardTile->x, boardTile->y, true)) return false;
    SquareTile* square = gameBoard->GetSquareBoard().GetTile(boardTile->x, boardTile->y);
    if (!square) return false;
    const std::vector<SquareTile*> exits = gameBoard->GetRemoveTopTiles();
    // The exit test comes before any look upwards, so a balloon on an exit square is collected and
    // not moved on.
    if (std::find(exits.begin(), exits.end(), square) != exits.end()) {
        selfDestruct(false);
        time = 0.1f;
        return false;
    }
    if (SquareTile* n = square->Top()) {
        BoardTile* above = gameBoard->GetMainTile(n->X(), n->Y());
        // An empty square above takes the balloon through the same swap, which leaves the gap
        // below it.
        if (!above) {
            gameBoard->SwapMainTiles(square, n);
            return false;
        }
        if (gameBoard->CanMainTileBeMoved(above, true)) {
            // The balloon above moves first: ask again once the board has settled.
            if (above->id == C::TILE_OBJECT_MOVE_UP_LIVES) return true;
            gameBoard->SwapMainTiles(square, n);
            return false;
        }
    }
    // Reached when there is no square above, or when the tile there cannot be moved.
    return moveThroughTeleporter(square);
}

bool BalloonBehavior::moveThroughTeleporter(SquareTile* square) {
    const std::optional<TeleporterItem> tp = gameBoard->GetTeleporter(square->X(), square->Y());
    // The balloon travels against the teleporter: it must stand on the "to" end and comes out at
    // the "from" end. With a teleporter from (2,5) to (2,3), a balloon on (2,3) goes to (2,5), and
    // one on (2,5) stays.
    if (!tp || tp->toX != square->X() || tp->toY != square->Y()) return false;
    BoardTile* entry = gameBoard->GetMainTile(tp->fromX, tp->fromY);
    if (!entry) {
        gameBoard->TeleportTile(boardTile, tp->fromX, tp->fromY, true);
        return false;
    }
    if (!gameBoard->CanMainTileBeMoved(entry, true)) return false;
    if (entry->id == C::TILE_OBJECT_MOVE_UP_LIVES) return true;
    gameBoard->SwapTilesTeleport(boardTile, entry);
    return false;
}

float BalloonBehavior::AnimateAppear() {
    return TileKit::AnimateScaleAppear(*this, 0.4f);
}

// ---------------------------------------------------------------------------------------------------- gnome

namespace {
bool IsCover(const BoardTile* t) {
    return t && (t->id == C::TILE_OBJECT_BG_REMOVE1 || t->id == C::TILE_OBJECT_BG_REMOVE2);
}
// Needs a non-null tile. The callers test for a cover first, so a null tile counts as open before
// this is reached.
bool BeingDestroyed(const BoardTile* t) {
    return t->Object() && t->Object()->isBeingDestroyed;
}
}  // namespace

void GnomeBehavior::SetUp() {
    if (!boardTile) return;
    area = std::max(boardTile->sizeX, 1) * std::max(boardTile->sizeY, 1);
    // A gnome whose rectangle leaves the grid is collected when its squares on the board are uncovered.
    int32_t onBoard = 0;
    for (int32_t i = 0; i < std::max(boardTile->sizeX, 1); ++i)
        for (int32_t j = 0; j < std::max(boardTile->sizeY, 1); ++j)
            if (gameBoard && gameBoard->IsOnBoard(boardTile->x + i, boardTile->y + j)) ++onBoard;
    if (onBoard < area) {
        LogWarning("GnomeBehavior: gnome " + boardTile->PositionString() + " reaches off the board; " +
                   std::to_string(onBoard) + " of its " + std::to_string(area) + " squares count");
        // Example: a 2 by 3 gnome with two squares off the board needs 4, not 6. The minimum of 1
        // stops a gnome with no square on the board from being collected at the first notice,
        // since its uncovered count stays 0.
        area = std::max(onBoard, 1);
    }
    // Taken once as the baseline for GetDone, so the background covers must already hold their own
    // maximum values.
    maxValue = getBgTileValues();
}

// Adds up the layers still left in the background covers: one with 1 of 2 done and one with 0 of 1
// done give 2. Foreground covers add nothing here, although getRemovedTiles lets them hold back
// the collection.
float GnomeBehavior::getBgTileValues() const {
    float left = 0;
    if (!gameBoard || !boardTile) return left;
    for (int32_t i = 0; i < std::max(boardTile->sizeX, 1); ++i)
        for (int32_t j = 0; j < std::max(boardTile->sizeY, 1); ++j) {
            BoardTile* bg = gameBoard->GetBgTile(boardTile->x + i, boardTile->y + j);
            BoardTileBehavior* cover = IsCover(bg) && bg->Object() ? bg->Object()->Behavior() : nullptr;
            if (cover) left += cover->GetMaxValue() - cover->GetDone();
        }
    return left;
}

int32_t GnomeBehavior::getRemovedTiles() const {
    int32_t uncovered = 0;
    if (!gameBoard || !boardTile) return uncovered;
    for (int32_t i = 0; i < std::max(boardTile->sizeX, 1); ++i)
        for (int32_t j = 0; j < std::max(boardTile->sizeY, 1); ++j) {
            const int32_t x = boardTile->x + i, y = boardTile->y + j;
            if (!gameBoard->IsOnBoard(x, y)) continue;
            const BoardTile* bg = gameBoard->GetBgTile(x, y);
            const BoardTile* fg = gameBoard->GetFgTile(x, y);
            // A cover being destroyed already counts as open, so the last square is not missed
            // while its tile still sits in the layer.
            const bool bgOpen = !IsCover(bg) || BeingDestroyed(bg);
            const bool fgCovers = fg && (fg->id == C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC ||
                                         fg->id == C::TILE_OBJECT_FG_BLOCKER_SPREAD);
            const bool fgOpen = !fgCovers || BeingDestroyed(fg);
            if (bgOpen && fgOpen) ++uncovered;
        }
    return uncovered;
}

void GnomeBehavior::TileAtThisCoordsRemoved(BoardTile* /*tile*/) {
    // Recounting everything, whichever tile went, means repeated notices for one square cannot
    // count it twice.
    if (getRemovedTiles() >= area) selfDestruct(false);
}

}  // namespace zb
