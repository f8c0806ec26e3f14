// A tile's presence in the scene: its scene object (a weak handle; the scene owns it), the position in scene units,
// the motion towards a target, the appear, fall and drop animations, and the flags that tell the board whether the
// tile is at rest and free to act. Owned by its BoardTile; owns the tile's behaviour.
#pragma once

#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace zb {

class BoardTile;
class BoardTileBehavior;
class GameBoard;
class GameObject;
class SquareTile;

// The component a kind's scene object carries: the looks that behaviours switch.
class BoardTileBoardObject : public Component {
  public:
    std::vector<Handle<GameObject>> sprites;
    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<GameObject>> goalsRemove;
};

// A tile movement strategy; the base moves nothing.
class BoardTileBehaviorMovement {
  public:
    virtual ~BoardTileBehaviorMovement() = default;
    virtual void Move(BoardTile* /*tile*/, SquareTile* /*from*/, SquareTile* /*to*/) {}
};

class BoardTileObject {
  public:
    static constexpr float MIN_DIFF = 0.1f;

    BoardTileObject(BoardTile* tile, GameBoard* board);
    ~BoardTileObject();
    BoardTileObject(const BoardTileObject&) = delete;
    BoardTileObject& operator=(const BoardTileObject&) = delete;

    BoardTile* tile = nullptr;
    GameBoard* gameBoard = nullptr;
    std::unique_ptr<BoardTileBehavior> behavior;
    Handle<GameObject> boardObj;
    Handle<GameObject> mainObj;
    bool mainObjPooled = false;  // mainObj came from the object pool and goes back there
    float sceneX = 0;
    float sceneY = 0;
    float targetX = 0;
    float targetY = 0;
    bool isStable = false;
    bool isAnimating = false;
    bool isWaitingHit = false;
    bool isEffectActive = false;
    bool isBeingDestroyed = false;
    bool isMatched = false;
    Color objColor = Color::white();
    bool noScore = false;
    bool wasMoved = false;
    Handle<BoardTileBoardObject> tileBoardObject;
    float speed = 0;
    bool isAnimatingPosition = false;
    Vector2 positionAnimationTarget;
    float zIndex = 0;
    bool isFalling = false;
    bool isDropping = false;

    BoardTileBehavior* Behavior() const { return behavior.get(); }
    bool IsAvailable() const { return isStable && !isAnimating && !isWaitingHit && !isBeingDestroyed; }
    bool IsAvailableIgnoreWaitingHit() const { return isStable && !isAnimating && !isBeingDestroyed; }

    // Makes boardObj from the tile template under `parent`, with `kindObject` (may be null) as its mainObj.
    void Init(GameObject* kindObject, GameObject* parent);
    void setObjPosition(float x, float y);
    void SetCurrentPosition(float x, float y) { setObjPosition(x, y); }
    void SetCurrentPosition(float x, float y, float z);
    void SetTargetPosition(float x, float y);
    void SetCurrentTargetPosition(float x, float y);
    void SetCurrentPositionFromBoardCoordinates();
    // One step of the target motion; true once at rest. A tile without scene object arrives at once.
    bool UpdatePosition(float acceleration, float maxSpeed);
    float AnimateToPosition(float spd, bool setIsAnimating);
    float AnimateToPosition(float spd, int32_t x, int32_t y, bool setIsAnimating);
    float AnimateToPositionTime(float time, int32_t x, int32_t y, bool setIsAnimating);
    float AnimateAppear();
    void AnimateFall();
    void AnimateDrop();
    // The landing's scale and offset at `t` seconds into it (0 .. kDropTime).
    static void DropPose(float t, float tileSize, GameObject& target);
    static constexpr float kDropTime = 0.25f;
    void UpdateZ();
    void updateZ() { zIndex = 0; }
    void ScheduleDestroy(float delay);
    void Destroy();

  private:
    void releaseMainObj();
    void stopMotion();
    bool warnedNoObject_ = false;
};

}  // namespace zb
