/*
 * Gives the tile behaviours null-tolerant access to their scene objects, and runs their animations
 * and delayed steps. Sprite and object access goes from behaviour to tile to tile object to its
 * looks, and a gap anywhere yields null or zero instead of a crash. Work that finishes later holds
 * the tile only by a weak pointer and looks up its object again when it fires, so a tile removed
 * meanwhile is neither kept alive nor touched.
 */
#include "tiles/TileKit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardConts.h"
#include "board/BoardInitialState.h"
#include "board/BoardTileBehavior.h"
#include "board/BoardTileInitializer.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "board/TileCatalogue.h"
#include "core/DelayedDestroyScript.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"

namespace zb {

namespace {

// How long a flying piece flies.
constexpr float kFlightTime = 1.0f;

BoardTileBoardObject* Looks(const BoardTileBehavior& b) {
    BoardTileObject* o = b.boardTile ? b.boardTile->Object() : nullptr;
    return o ? o->tileBoardObject.get() : nullptr;
}

GameObject* Pick(const BoardTileBehavior& b, const std::vector<Handle<GameObject>>* list, int32_t index,
                 const char* what) {
    if (list && index >= 0 && static_cast<size_t>(index) < list->size())
        return (*list)[static_cast<size_t>(index)].get();
    // Warns only when the tile has a main object, that is, when a picture was built but lacks this
    // index. A tile without a scene object stays silent.
    if (b.boardTile && b.boardTile->Object() && b.boardTile->Object()->mainObj)
        LogWarning("TileKit: tile " + std::to_string(b.boardTile->id) + " " + b.boardTile->PositionString() +
                   " has no " + what + " " + std::to_string(index) + "; its picture step is skipped");
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------------------------ looks

int32_t TileKit::SpriteCount(const BoardTileBehavior& b) {
    const BoardTileBoardObject* l = Looks(b);
    return l ? static_cast<int32_t>(l->sprites.size()) : 0;
}

int32_t TileKit::ObjectCount(const BoardTileBehavior& b) {
    const BoardTileBoardObject* l = Looks(b);
    return l ? static_cast<int32_t>(l->objects.size()) : 0;
}

GameObject* TileKit::Sprite(const BoardTileBehavior& b, int32_t index) {
    BoardTileBoardObject* l = Looks(b);
    return Pick(b, l ? &l->sprites : nullptr, index, "sprite");
}

GameObject* TileKit::Object(const BoardTileBehavior& b, int32_t index) {
    BoardTileBoardObject* l = Looks(b);
    return Pick(b, l ? &l->objects : nullptr, index, "object");
}

bool TileKit::ShowSprite(const BoardTileBehavior& b, int32_t index, bool on) {
    GameObject* s = Sprite(b, index);
    if (s) s->SetActive(on);
    return s != nullptr;
}

bool TileKit::ShowObject(const BoardTileBehavior& b, int32_t index, bool on) {
    GameObject* s = Object(b, index);
    if (s) s->SetActive(on);
    return s != nullptr;
}

// Checks the range itself instead of going through Sprite, so merely asking about a missing index
// logs no warning.
bool TileKit::SpriteShown(const BoardTileBehavior& b, int32_t index) {
    BoardTileBoardObject* l = Looks(b);
    if (!l || index < 0 || static_cast<size_t>(index) >= l->sprites.size()) return false;
    const GameObject* s = l->sprites[static_cast<size_t>(index)].get();
    return s && s->activeSelf();
}

bool TileKit::ObjectShown(const BoardTileBehavior& b, int32_t index) {
    BoardTileBoardObject* l = Looks(b);
    if (!l || index < 0 || static_cast<size_t>(index) >= l->objects.size()) return false;
    const GameObject* s = l->objects[static_cast<size_t>(index)].get();
    return s && s->activeSelf();
}

void TileKit::ShowSpritesUpTo(const BoardTileBehavior& b, int32_t last) {
    // The Looks test also protects the message: it is non-null only if b.boardTile is, and the
    // message dereferences that. With 5 sprites and last = 6 it reports 7 layers, and all 5
    // sprites are shown.
    if (last >= SpriteCount(b) && Looks(b))
        LogWarning("TileKit: tile " + std::to_string(b.boardTile->id) + " " + b.boardTile->PositionString() + " has " +
                   std::to_string(last + 1) + " layers but " + std::to_string(SpriteCount(b)) +
                   " sprites; the layers above are not drawn");
    // A last of -1 hides every sprite.
    for (int32_t i = 0; i < SpriteCount(b); ++i)
        if (GameObject* s = Sprite(b, i)) s->SetActive(i <= last);
}

// ------------------------------------------------------------------------------------------------- animations

void TileKit::animateDestroyIce(const BoardTileBehavior& b, int32_t spriteIndex, bool isRight) {
    GameObject* sprite = Sprite(b, spriteIndex);
    if (!sprite || !b.gameBoard) return;
    // One random factor scales both offsets, so the arc keeps its shape and only its size varies.
    // With T = 100, r = 0.9 and isRight, the path runs from p0 through (90, -45) to (180, -360)
    // relative to p0; to the left, x changes sign.
    const float r = Random::Range(0.9f, 1.0f);
    const float s = isRight ? 1.0f : -1.0f;
    const float T = b.gameBoard->Settings().TILE_SIZE;
    const Vector3 p0 = sprite->localPosition();
    const Vector3 p1 = p0 + Vector3{r * s * T, r * (-0.5f * T), 0};
    const Vector3 p2 = p0 + Vector3{r * s * 2 * T, r * (-4 * T), 0};
    auto nodes = std::make_shared<const std::vector<Vector3>>(std::vector<Vector3>{p0, p1, p2});
    qQueue* q = qQueue::AddQueue(sprite);
    q->AddTween(sprite,
                qTweenParams::Build(nodes, 5, kFlightTime, EaseType::easeInQuad, std::string("qtuLocalPosition"),
                                    std::string("qtcDestroy")),
                0);
    // The three tweens are queued with a last argument of 0 so that they run together over the
    // flight. The turn has the opposite sign to the sideways direction: flying right ends between
    // -15 and -55 degrees.
    const float turn = Random::Range(15.0f, 55.0f);
    q->AddTween(sprite,
                qTweenParams::BuildF(0, -s * turn, kFlightTime, EaseType::linear, std::string("qtuLocalRotationZ")), 0);
    q->AddTween(sprite, qTweenParams::BuildF(1, 0, kFlightTime, EaseType::linear, std::string("qtuSpriteAlpha")), 0);
}

float TileKit::AnimateScaleAppear(const BoardTileBehavior& b, float time) {
    BoardTileObject* o = b.boardTile ? b.boardTile->Object() : nullptr;
    GameObject* main = o ? o->mainObj.get() : nullptr;
    // The time is returned even when nothing is animated, and the animating mark is not set on
    // this path, as no queue would clear it.
    if (!main) return time;
    o->isAnimating = true;
    // Set at once, so the tile is not seen at full size before the first tween step.
    main->setLocalScale({0, 0, 0});
    qQueue* q = qQueue::AddQueue(main);
    // Here the last argument is the full time, which holds back the function queued next until the
    // scaling is over.
    q->AddTween(main, qTweenParams::BuildF(0, 1, time, EaseType::easeOutBack, std::string("qtuLocalScale")), time);
    std::weak_ptr<BoardTile> weak = b.boardTile->weak_from_this();
    q->AddFunction([weak] {
        if (BoardTilePtr t = weak.lock())
            if (t->Object()) t->Object()->isAnimating = false;
    });
    return time;
}

void TileKit::RemoveAfter(const BoardTileBehavior& b, float removeAfter, const char* logLine) {
    BoardTileObject* o = b.boardTile ? b.boardTile->Object() : nullptr;
    if (!o) return;
    o->isAnimating = true;
    // The scene object outlives the cell by the rest of the flight; the engine ends it even if the board is gone.
    if (GameObject* holder = o->boardObj.get())
        DelayedDestroyScript::AddDestroy(holder, std::max(removeAfter, kFlightTime));
    // Only the pointer is captured, so logLine must stay valid until the timer fires; a string
    // literal does.
    Later(b, removeAfter, [logLine](BoardTile& t) {
        if (logLine) Utils::DebugLog(logLine);
        if (BoardTileBehavior* own = t.Object()->Behavior(); own && own->gameBoard) own->gameBoard->SafeRemoveTile(&t);
    });
}

// ------------------------------------------------------------------------------------------------ delayed steps

void TileKit::Later(const BoardTileBehavior& b, float seconds, std::function<void(BoardTile&)> step) {
    if (!b.boardTile || !step) return;
    std::weak_ptr<BoardTile> weak = b.boardTile->weak_from_this();
    auto run = [weak, step = std::move(step)] {
        BoardTilePtr t = weak.lock();  // held through the step: the step may take the tile off the board
        if (t && t->Object() && t->Object()->Behavior()) step(*t);
    };
    // Without a board object to own the timer, the step goes to the global one, where only the
    // weak pointer guards it.
    GameObject* owner = b.gameBoard ? b.gameBoard->Conts().boardCont.get() : nullptr;
    if (owner)
        ThreadsafeTimer::Add(owner)->Later(seconds, Callback(owner, std::move(run)));
    else
        ThreadsafeTimer::Instance()->Later(seconds, Callback(std::move(run)));
}

// ------------------------------------------------------------------------------------------------------- tiles

BoardTilePtr TileKit::NewTile(int32_t id, int32_t layer, int32_t param, int32_t param2) {
    return NewTile(id, layer, TileCatalogue::TileType(id), param, param2);
}

BoardTilePtr TileKit::NewTile(int32_t id, int32_t layer, int32_t special, int32_t param, int32_t param2) {
    return std::make_shared<BoardTile>(id, layer, special, param, param2);
}

BoardTilePtr TileKit::Keep(const BoardTileBehavior& b) {
    // weak_from_this().lock() gives null for a tile that no shared pointer owns, where
    // shared_from_this() would throw.
    return b.boardTile ? b.boardTile->weak_from_this().lock() : nullptr;
}

bool TileKit::IsHole(const GameBoard& board, int32_t x, int32_t y) {
    if (!board.IsOnBoard(x, y)) return true;
    const BoardInitialState* init = board.Init();
    // The index below is counted in rows of the initial width, so with a different board width it
    // would point at the wrong square; the answer is then "no hole".
    if (!init || init->width != board.Width()) return false;
    // Row by row: with a width of 9, square (2, 3) is entry 2 + 3 * 9 = 29. A missing entry is not
    // a hole; only a null tile is.
    const size_t i = static_cast<size_t>(x + y * init->width);
    return i < init->mainTiles.size() && init->mainTiles[i] && init->mainTiles[i]->IsNull();
}

// ------------------------------------------------------------------------------------------------ board services

void TileKit::AddMatchEffect(GameBoard& board, int32_t x, int32_t y, Color color, bool isCollect) {
    board.AddMatchEffect(x, y, color, isCollect);
}

}  // namespace zb
