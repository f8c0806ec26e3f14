// The goal counters of the level's interface (and of the transition's goal preview): fixed slots, one per goal, each
// with the goal tile's picture, the amount still to collect and a tick once it is met. Unused slots are hidden and
// the row is re-centred; its background shrinks by at most one slot.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "level/UIGoals.h"

namespace zb {

class GameObject;
class SlicedSprite;
class Sprite;
class TextMesh;

class GameGoalItem : public Component {
  public:
    Handle<Sprite> tick;
    Handle<TextMesh> amount;
    Handle<GameObject> cont;  // receives the tile's picture; items collected fly here
    int32_t tileId = 0;
    int32_t tileType = 0;
    int32_t goalType = 0;

    void Init(int32_t id, int32_t type, int32_t listGoalType, int32_t value);
    // What is left: the amount while above 0, else the tick.
    void SetLeft(int32_t left);
};

class GameGoals : public Component {
  public:
    // A goal item's type that stands for any colour.
    static constexpr int32_t MATCHABLE_RANDOM_ID = 0;

    Handle<GameObject> cont;
    Handle<SlicedSprite> bgSprite;
    std::vector<Handle<GameGoalItem>> goals;
    float itemWidth = 100.0f;
    float initialWidth = 0.0f;

    void Awake() override;
    void Init(const UIGoals& questGoals);
    void SetValue(const UIGoals::Item& goal);
    // The first slot with that id and the type (or the any-colour type); its picture's holder, else null.
    GameObject* GetGoalPosition(int32_t id, int32_t type) const;

    // A row of `slots` counters under `parent` (the scene's layout), with a background of `slots` × `itemWidth`.
    static GameGoals* Build(GameObject* parent, int32_t slots);

  private:
    bool widthRead_ = false;
};

}  // namespace zb
