#include "board/BoardTileObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "board/BoardConstants.h"
#include "board/BoardTile.h"
#include "board/BoardTileBehavior.h"
#include "board/GameBoard.h"
#include "board/TileTweens.h"
#include "core/DelayedDestroyScript.h"
#include "core/ObjectPool.h"
#include "core/qEasing.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/BaseSprite.h"

namespace zb {

BoardTileObject::BoardTileObject(BoardTile* t, GameBoard* board) : tile(t), gameBoard(board) {}

BoardTileObject::~BoardTileObject() {
    // Tweens and queues on the scene objects call back into this object: they must not outlive it. A tile that
    // goes (its board ends, or it was replaced) takes its scene objects with it, a pooled piece back to the pool.
    stopMotion();
    releaseMainObj();
    if (GameObject* b = boardObj.get()) zb::Destroy(b);
}

void BoardTileObject::stopMotion() {
    if (GameObject* b = boardObj.get()) {
        qTween::Stop(b);
        qQueue::Stop(b);
    }
}

void BoardTileObject::Init(GameObject* kindObject, GameObject* parent) {
    if (!parent) return;
    GameObject* obj = Instantiate(BoardConstants::BOARD_TILE_OBJECT, parent);
    if (!obj) return;
    obj->setLocalPosition({0, 0, 0});
    boardObj = obj;
    if (!kindObject) return;
    kindObject->SetParent(obj, false);
    kindObject->setLocalPosition({0, 0, 0});
    mainObj = kindObject;
    tileBoardObject = kindObject->GetComponent<BoardTileBoardObject>();
    if (tile && tile->isMultitile && gameBoard) {
        const float s = gameBoard->Settings().TILE_SIZE;
        kindObject->setLocalPosition(
            {static_cast<float>(tile->sizeX - 1) * s * 0.5f, static_cast<float>(1 - tile->sizeY) * s * 0.5f, 0});
    }
}

void BoardTileObject::setObjPosition(float x, float y) {
    if (GameObject* b = boardObj.get()) b->setLocalPosition({x, y, zIndex});
    sceneX = x;
    sceneY = y;
}

void BoardTileObject::SetCurrentPosition(float x, float y, float z) {
    setObjPosition(x, y);
    if (GameObject* b = boardObj.get()) b->setLocalPosition({x, y, z});
}

void BoardTileObject::SetTargetPosition(float x, float y) {
    targetX = x;
    targetY = y;
    isStable = false;
}

void BoardTileObject::SetCurrentTargetPosition(float x, float y) {
    setObjPosition(x, y);
    SetTargetPosition(x, y);
}

void BoardTileObject::SetCurrentPositionFromBoardCoordinates() {
    if (!gameBoard || !tile) return;
    const Vector2 c = gameBoard->GetCenterPositionFromCoordinates(tile->x, tile->y);
    setObjPosition(c.x, c.y);
}

bool BoardTileObject::UpdatePosition(float /*acceleration*/, float maxSpeed) {
    if (!boardObj) {
        // Nothing on screen to move: the tile is where it is going, or the settle phase would wait for ever.
        if (!isStable) {
            if (!warnedNoObject_ && tile) {
                LogWarning("BoardTileObject: tile " + std::to_string(tile->id) + " " + tile->PositionString() +
                           " has no scene object; it reaches its target at once");
                warnedNoObject_ = true;
            }
            sceneX = targetX;
            sceneY = targetY;
            isStable = true;
        }
        return isStable;
    }
    if (isStable) {
        setObjPosition(sceneX, sceneY);
        return true;
    }
    speed = maxSpeed;
    const float step = Time::deltaTime() * speed;
    bool arrived = true;
    auto axis = [&](float& cur, float target) {
        const float diff = target - cur;
        if (std::fabs(diff) < MIN_DIFF) {
            cur = target;
            return;
        }
        arrived = false;
        const float move = std::min(std::fabs(diff), step);
        cur += diff > 0 ? move : -move;
    };
    float x = sceneX;
    float y = sceneY;
    axis(x, targetX);
    axis(y, targetY);
    isStable = arrived;
    setObjPosition(x, y);
    return isStable;
}

float BoardTileObject::AnimateToPosition(float spd, bool setIsAnimating) {
    return tile ? AnimateToPosition(spd, tile->x, tile->y, setIsAnimating) : 0.0f;
}

float BoardTileObject::AnimateToPosition(float spd, int32_t x, int32_t y, bool setIsAnimating) {
    if (!gameBoard || spd <= 0) return 0;
    const Vector2 goal = gameBoard->GetCenterPositionFromCoordinates(x, y);
    const float dx = goal.x - sceneX;
    const float dy = goal.y - sceneY;
    return AnimateToPositionTime(std::sqrt(dx * dx + dy * dy) / spd, x, y, setIsAnimating);
}

float BoardTileObject::AnimateToPositionTime(float time, int32_t x, int32_t y, bool setIsAnimating) {
    if (!gameBoard) return 0;
    const Vector2 goal = gameBoard->GetCenterPositionFromCoordinates(x, y);
    auto near = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < MIN_DIFF && std::fabs(a.y - b.y) < MIN_DIFF; };
    if (isAnimatingPosition && near(positionAnimationTarget, goal)) return 0;
    if (!isAnimatingPosition && near({sceneX, sceneY}, goal)) return 0;
    stopMotion();
    isAnimatingPosition = true;
    isStable = true;
    positionAnimationTarget = goal;
    if (setIsAnimating) isAnimating = true;
    GameObject* b = boardObj.get();
    auto finish = [this, setIsAnimating] {
        isAnimatingPosition = false;
        if (setIsAnimating) isAnimating = false;
        isStable = true;
    };
    if (!b) {
        // No scene object to tween: the tile is there at once.
        setObjPosition(goal.x, goal.y);
        finish();
        return time;
    }
    qTween::AddTween(b, qTweenParams::Build2(
                            {sceneX, sceneY}, goal, time, EaseType::linear,
                            [this](Vector2 p) { setObjPosition(p.x, p.y); }, finish));
    return time;
}

float BoardTileObject::AnimateAppear() {
    isAnimating = true;
    GameObject* b = boardObj.get();
    if (!b) {
        isAnimating = false;
        return 0.25f;
    }
    b->setLocalScale({0, 0, 0});
    qTween::AddTween(b, qTweenParams::BuildF(0, 1, 0.25f, EaseType::linear, [this](float v) {
                         if (GameObject* o = boardObj.get()) o->setLocalScale({v, v, v});
                     }));
    qQueue* q = qQueue::AddQueue(b);
    q->AddDelay(0.25f);
    q->AddFunction([this] { isAnimating = false; });
    return 0.25f;
}

void BoardTileObject::AnimateFall() {
    if (isFalling || !boardObj) return;
    if (GameObject* m = mainObj.get()) {
        qTween::Stop(m);
        qQueue::Stop(m);
        qTween::AddTween(m, qTweenParams::Build3(m->localScale(), {0.8f, 1.1f, 1}, 0.1f, EaseType::easeInOutSine,
                                                 TileTweens::LocalScale3(m)));
    }
    isFalling = true;
    isDropping = false;
}

void BoardTileObject::AnimateDrop() {
    if (isDropping || !boardObj) return;
    GameObject* m = mainObj.get();
    if (m) {
        qTween::Stop(m);
        qQueue::Stop(m);
        const float s = gameBoard ? gameBoard->Settings().TILE_SIZE : 0;
        // One tween over the whole landing (squash, rebound, settle): pieces land by the dozen in a cascade, and
        // a queue of six tweens for each was the costliest part of those frames.
        qTween::AddTween(
            m, qTweenParams::BuildF(0, kDropTime, kDropTime, EaseType::linear, [h = Handle<GameObject>(m), s](float t) {
                if (GameObject* g = h.get()) DropPose(t, s, *g);
            }));
    }
    isFalling = false;
    isDropping = true;
}

void BoardTileObject::DropPose(float t, float tileSize, GameObject& target) {
    struct Step {
        Vector3 scaleFrom, scaleTo;
        float yFrom, yTo;  // in tile sizes
        float start, time;
        bool outOnly;  // easeOutSine, else easeInOutSine
    };
    static constexpr Step kSteps[] = {
        {{0.8f, 1.1f, 1}, {1.25f, 0.8f, 1}, 0, -0.1f, 0, 0.1f, true},
        {{1.25f, 0.8f, 1}, {0.95f, 1.03f, 1}, -0.1f, 0.015f, 0.1f, 0.1f, false},
        {{0.95f, 1.03f, 1}, {1, 1, 1}, 0.015f, 0, 0.2f, 0.05f, false},
    };
    size_t i = 0;
    while (i + 1 < std::size(kSteps) && t >= kSteps[i + 1].start) ++i;
    const Step& st = kSteps[i];
    const float u = std::clamp((t - st.start) / st.time, 0.0f, 1.0f);
    auto ease = [&](float a, float b) {
        return st.outOnly ? qEasing::easeOutSine(a, b, u) : qEasing::easeInOutSine(a, b, u);
    };
    target.setLocalScale({ease(st.scaleFrom.x, st.scaleTo.x), ease(st.scaleFrom.y, st.scaleTo.y), 1});
    target.setLocalPosition({0, ease(st.yFrom, st.yTo) * tileSize, 0});
}

void BoardTileObject::UpdateZ() {
    updateZ();
    if (GameObject* b = boardObj.get()) {
        Vector3 p = b->localPosition();
        b->setLocalPosition({p.x, p.y, zIndex});
    }
}

namespace {

// A pooled piece goes back as it was made: a flight or a fade may have left its sprites see-through, and the next
// tile that takes it from the pool would stand invisible on its square.
void reclaimPiece(GameObject* m) {
    for (BaseSprite* s : m->GetComponentsInChildren<BaseSprite>(true)) s->setAlpha(1.0f);
    ObjectPool::Instance()->Reclaim(m);
}

}  // namespace

void BoardTileObject::releaseMainObj() {
    // A pooled piece goes back to the pool before its holder dies, or the pool never sees it again.
    GameObject* m = mainObj.get();
    if (!m) return;
    qTween::Stop(m);
    qQueue::Stop(m);
    if (mainObjPooled) reclaimPiece(m);
    mainObj.reset();
    tileBoardObject.reset();
}

void BoardTileObject::ScheduleDestroy(float delay) {
    GameObject* b = boardObj.get();
    if (!b) return;
    // The scene objects leave this tile object's hands: its own motion stops, the objects live out the delay.
    stopMotion();
    const bool pooled = mainObjPooled;
    boardObj.reset();
    tileBoardObject.reset();
    if (!pooled) {
        mainObj.reset();
        DelayedDestroyScript::AddDestroy(b, delay);
        return;
    }
    // A pooled piece must be back in the pool before its holder dies; the queue lives on the holder.
    Handle<GameObject> piece = mainObj;
    Handle<GameObject> holder = b;
    mainObj.reset();
    qQueue* q = qQueue::AddQueue(b);
    q->AddDelay(delay);
    q->AddFunction([piece, holder] {
        if (GameObject* m = piece.get()) reclaimPiece(m);
        if (GameObject* h = holder.get()) zb::Destroy(h);
    });
}

void BoardTileObject::Destroy() {
    GameObject* b = boardObj.get();
    if (!b) return;
    stopMotion();
    releaseMainObj();
    Engine::Get().DestroyImmediate(b);
    boardObj.reset();
}

}  // namespace zb
