/*
 * Counts damage to a board piece and, once the count reaches targetNumber, swaps up to
 * numToGenerate pieces around it for pieces of generatedParam. Damage only raises number and sets
 * shouldGenerate; the board itself changes later, in MoveEnded, which picks squares ring by ring
 * and hands each new piece to throwPiece. The three forms share this path and differ in how the
 * fill is drawn and how a thrown piece travels. Work that runs after a delay goes through
 * TileKit::Later or a weak pointer, because a tile can be gone before its animation ends.
 */
#include "tiles/FishbowlA2Behavior.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/BoardMatchType.h"
#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/DelayedDestroyScript.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tiles/TileKit.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;

namespace {
constexpr int32_t kFirstRing = 2;
constexpr int32_t kLastRing = 9;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void FishbowlBehavior::SetUp() {
    if (!boardTile) return;
    // A new bowl starts below full: with targetNumber 3 a param of 5 becomes 2. targetNumber must
    // be at least 1, since std::clamp needs its upper bound not to be below the lower one.
    number = std::clamp(boardTile->param, 0, targetNumber - 1);
    if (boardTile->param2 > 0) numToGenerate = boardTile->param2;
    updateGeneratedObjects();
}

void FishbowlBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                           const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (checkMatchNeighbor(matchedTiles) > 0 && wasInitialized && wasMatchStartReady) onDamage();
}

bool FishbowlBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed || !wasInitialized || !wasMatchStartReady) return false;
    // The hit is reported as taken even when onDamage ignores it because oncePerTurn refuses.
    onDamage();
    return true;
}

void FishbowlBehavior::onDamage() {
    if (!oncePerTurn()) return;
    number += 1;
    // Old redraws all its sprites, while the other forms reveal just the newest item so that it
    // can pop in.
    if (form_ == Form::Old)
        updateGeneratedObjects();
    else
        addGeneratedObject();
    if (number >= targetNumber) shouldGenerate = true;
}

void FishbowlBehavior::updateGeneratedObjects() {
    if (form_ == Form::A2) {
        TileKit::ShowObject(*this, 0, number >= 1);
        TileKit::ShowObject(*this, 1, number >= 2);
        return;
    }
    // Sprite 0 is shown even at number 0, and the cap keeps the index in range: with three sprites
    // and number 3, last is 2.
    const int32_t last = std::min(number, TileKit::SpriteCount(*this) - 1);
    if (form_ == Form::Old) Utils::DebugLog("updateGeneratedObjects: %d", last);
    for (int32_t i = 0; i < TileKit::SpriteCount(*this); ++i) TileKit::ShowSprite(*this, i, i <= last);
}

void FishbowlBehavior::addGeneratedObject() {
    // Only the first two steps add a picture. With the default target of 3, the third step fills
    // the bowl and shows nothing new.
    if (number != 1 && number != 2) return;
    // A2 counts its objects from 0, so step 1 is object 0; form A keeps sprite 0 as its base
    // picture, so step 1 is sprite 1.
    GameObject* item = form_ == Form::A2 ? TileKit::Object(*this, number - 1) : TileKit::Sprite(*this, number);
    if (!item) return;
    item->SetActive(true);
    item->setLocalScale({0, 0, 0});
    qTween::AddTween(item, qTweenParams::BuildF(0, 1, 0.4f, EaseType::easeOutBack, std::string("qtuLocalScale")));
}

// Collects the squares at one distance whose main piece can be both removed and matched. Pieces
// that already have generatedParam are left out, since replacing them would change nothing.
std::vector<SquareTile*> FishbowlBehavior::candidates(int32_t distance) const {
    std::vector<SquareTile*> out;
    const SquareTile* own = gameBoard->GetSquareBoard().GetTile(boardTile->x, boardTile->y);
    if (!own) return out;
    for (SquareTile* s : own->GetNeighborsDistance8(distance)) {
        if (!s) continue;
        const BoardTile* main = gameBoard->GetMainTile(s->X(), s->Y());
        if (main && gameBoard->CanMainTileBeRemoved(main) && gameBoard->CanMainTileBeMatched(main, true) &&
            main->param != generatedParam)
            out.push_back(s);
    }
    return out;
}

bool FishbowlBehavior::MoveEnded(float& time) {
    time = 0;
    if (!shouldGenerate || !gameBoard || !boardTile) return false;
    shouldGenerate = false;
    // Holds the bowl's tile until the method returns, as the board is changed below while this
    // behaviour is still in use.
    const BoardTilePtr keep = TileKit::Keep(*this);
    int32_t left = numToGenerate;
    int32_t d = kFirstRing;
    std::vector<SquareTile*> ring = candidates(d);
    while (left > 0) {
        // An empty ring moves the search one step outwards. After ring 9 the loop stops even if
        // left is above zero, so a crowded board may get fewer pieces than numToGenerate.
        if (ring.empty()) {
            if (++d > kLastRing) break;
            ring = candidates(d);
            continue;
        }
        // Taking the square out of the ring keeps it from being picked twice and guarantees that
        // the loop ends, even when every piece is refused below.
        SquareTile* target = Utils::GetRandomItemAndRemove(ring);
        BoardTilePtr piece = TileKit::NewTile(C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN, generatedParam, 0);
        piece->SetPosition(target->X(), target->Y());
        // A piece that would be matched where it lands is dropped along with its square, and left
        // stays as it was so that another square is tried. The position has to be set first,
        // because the matcher is given nothing but the piece.
        if (gameBoard->Matcher() && gameBoard->Matcher()->WillBeMatched(piece.get())) continue;
        time = 0.5f;
        throwPiece(target, std::move(piece));
        left -= 1;
    }
    number = 0;
    if (form_ == Form::Old) {
        updateGeneratedObjects();
        return false;
    }
    if (BoardTileObject* o = boardTile->Object())
        TileKit::AddMatchEffect(*gameBoard, boardTile->x, boardTile->y, o->objColor, false);
    // number is already 0 here, but the full picture stays for another 0.4 s. The bowl is looked
    // up again from the tile rather than captured as a raw pointer.
    TileKit::Later(*this, 0.4f, [](BoardTile& t) {
        if (auto* bowl = dynamic_cast<FishbowlBehavior*>(t.Object()->Behavior())) bowl->updateGeneratedObjects();
    });
    return false;
}

void FishbowlBehavior::throwPiece(SquareTile* target, BoardTilePtr piece) {
    const Vector2 origin = gameBoard->GetCenterPositionFromCoordinates(boardTile->x, boardTile->y);
    BoardTile* old = gameBoard->GetMainTile(target->X(), target->Y());
    if (form_ == Form::Old) {
        BoardTile* placed = gameBoard->DestroyAndReplaceTile(old, std::move(piece), false, true, false);
        if (placed && placed->Object()) {
            placed->Object()->SetCurrentTargetPosition(origin.x, origin.y);
            placed->Object()->AnimateToPositionTime(0.5f, target->X(), target->Y(), true);
        }
        return;
    }
    // The piece the thrown one lands on shrinks away once it is covered; its scene objects leave the board's hands.
    if (BoardTileObject* oldObj = old ? old->Object() : nullptr) {
        Handle<GameObject> holder = oldObj->boardObj;
        // The old piece starts to shrink after 0.8 s and takes 0.3 s, which adds up to the 1.1 s
        // it is kept.
        oldObj->ScheduleDestroy(1.1f);
        TileKit::Later(*this, 0.8f, [holder](BoardTile&) {
            if (GameObject* h = holder.get())
                qTween::AddTween(h,
                                 qTweenParams::BuildF(1, 0, 0.3f, EaseType::easeOutSine, std::string("qtuLocalScale")));
        });
    }
    BoardTile* placed = gameBoard->ReplaceTile(target->X(), target->Y(), BC::BOARD_LAYER_MAIN, std::move(piece), false);
    if (!placed || !placed->Object()) return;
    placed->Object()->SetCurrentTargetPosition(origin.x, origin.y);
    animateGeneratedTile(placed, origin);
}

void FishbowlBehavior::animateGeneratedTile(BoardTile* tile, Vector2 origin) {
    BoardTileObject* o = tile->Object();
    GameObject* holder = o->boardObj.get();
    const Vector2 target = gameBoard->GetCenterPositionFromCoordinates(tile->x, tile->y);
    if (holder && Template::Find("CollectEffect")) {
        if (GameObject* effect = Instantiate("CollectEffect", holder)) {
            effect->setLocalPosition({0, 0, -100});
            effect->setLocalScale({1, 1, 1});
            DelayedDestroyScript::AddDestroy(effect, 1.2f);
        }
    }
    // The control point lies half the straight distance from the bowl, turned up to 60 degrees to
    // either side. From (0, 0) to (100, 0), len is 50, and a turn of 60 degrees puts it at about
    // (25, 43), so each flight bends differently.
    const Vector2 v{target.x - origin.x, target.y - origin.y};
    const float a = std::atan2(v.y, v.x);
    const float angle = Random::Range(a - 60 * kDegToRad, a + 60 * kDegToRad);
    const float len = std::sqrt(v.x * v.x + v.y * v.y) * 0.5f;
    const Vector2 control{origin.x + len * std::cos(angle), origin.y + len * std::sin(angle)};
    Utils::DebugLog("[%f,%f], [%f,%f], [%f,%f]", origin.x, origin.y, control.x, control.y, target.x, target.y);
    o->isAnimating = true;
    o->isStable = true;
    // With no scene object there is nothing to fly, so the piece is put on its square and marked
    // as settled at once.
    if (!holder) {
        o->SetCurrentTargetPosition(target.x, target.y);
        o->isStable = true;
        o->isAnimating = false;
        return;
    }
    holder->setLocalScale({0, 0, 0});
    holder->setLocalPosition({origin.x, origin.y, -100});
    // A tween or queue left on the holder would compete with the flight for its scale and
    // position.
    qTween::Stop(holder);
    qQueue::Stop(holder);
    auto nodes = std::make_shared<const std::vector<Vector3>>(
        std::vector<Vector3>{{origin.x, origin.y, -100}, {control.x, control.y, -100}, {target.x, target.y, 0}});
    // Both callbacks hold the tile weakly, so a piece destroyed in flight is not kept alive and
    // they do nothing.
    std::weak_ptr<BoardTile> weak = tile->weak_from_this();
    auto update = [weak](Vector3 p) {
        if (BoardTilePtr t = weak.lock())
            if (t->Object()) t->Object()->SetCurrentPosition(p.x, p.y, p.z);
    };
    auto landed = [weak, target] {
        BoardTilePtr t = weak.lock();
        if (!t || !t->Object()) return;
        BoardTileObject* obj = t->Object();
        obj->SetCurrentTargetPosition(target.x, target.y);
        obj->isAnimating = false;
        obj->isStable = true;
        obj->AnimateDrop();
    };
    qQueue* q = qQueue::AddQueue(holder);
    q->AddTween(holder, qTweenParams::BuildF(0, 1, 0.4f, EaseType::easeOutSine, std::string("qtuLocalScale")), 0.3f);
    q->AddTween(holder, qTweenParams::Build(nodes, 10, 0.5f, EaseType::easeInSine, update, landed), 0);
}

}  // namespace zb
