// The level buttons: the list of the map's levels (id, place, label side) with the state the hub gives each
// (MapLevelController), and the visible button of a level (MapLevelInner, from the template "MapLevelInner"), made
// only when the map controller asks for it. MapLevel is the marker with which a map's levels are laid out by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "board/SquareTile.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class MapLevelInner;
class TextMesh;

class MapLevel : public Component {
  public:
    enum class State : int32_t { Locked = 0, Current = 1, Unlocked = 2 };

    int32_t id = 0;
    int32_t nodeId = 0;
    SquareTile::Direction textPosition = SquareTile::Direction::Bot;

    // The level id a marker's object name gives: all its digits in order, negative when it holds a minus sign.
    static int32_t IdFromName(std::string_view name);
    void Init();
};

struct MapLevelInfo {
    int32_t id = 0;
    Vector3 position;  // local, under the controller
    SquareTile::Direction textPosition = SquareTile::Direction::Bot;
    MapLevel::State currentState = MapLevel::State::Locked;
    int32_t currentStars = 0;
    bool currentBandAid = false;  // the level still holds an uncollected band aid
};

class MapLevelInner : public Component {
  public:
    static constexpr const char* kTemplate = "MapLevelInner";

    Handle<GameObject> lockedCont, unlockedCont, unlockedBandAidCont, currentCont, doneCont;
    Handle<GameObject> stars1Cont, stars2Cont, stars3Cont;
    Handle<TextMesh> levelText;
    int32_t currentStars = 0;
    MapLevel::State currentState = MapLevel::State::Locked;
    bool currentBandAid = false;
    bool isLocked = false;
    Vector3 currentAnimFrom{0, -0.5f, 0};
    Vector3 currentAnimTo{0, 0.2f, 0};
    float textCenterLength = 1.18f;
    bool wasInitialized = false;

    void Init(int32_t levelId, SquareTile::Direction side);
    void SetState(MapLevel::State state, int32_t stars, bool bandAid, bool force);
    void SetUpCurrent();
    void AnimateCurrent();
    void updateState(MapLevel::State state, bool bandAid);
    void updateStars(int32_t stars);

    // The label's yaw for a side: -65 degrees right, 115 left, 25 for every other side.
    static float LabelAngle(SquareTile::Direction side);
};

class MapLevelController : public Component {
  public:
    std::vector<MapLevelInfo> levels;      // in path order
    std::map<int32_t, size_t> levelInfos;  // level id -> index in `levels`
    std::map<int32_t, Handle<MapLevelInner>> levelObjects;
    bool wasInitialized = false;

    // Made when first needed (the map controller calls it before it reads the list): a scene fills `levels` first.
    void Init();
    // Called with every button made, for the scene's art around it (the path to the next level, decorations).
    std::function<void(MapLevelInner&, const MapLevelInfo&)> onButtonMade;
    const std::vector<MapLevelInfo>& GetLevels() {
        Init();
        return levels;
    }
    bool HasLevel(int32_t id) const { return Info(id) != nullptr; }
    static int32_t GetNodeId(int32_t id) { return id - 1; }
    const MapLevelInfo* Info(int32_t id) const;
    // The button of a level, or null while it has none.
    MapLevelInner* Button(int32_t id) const;
    void SetState(int32_t id, MapLevel::State state, int32_t stars, bool bandAid, bool force);
    void SetUpCurrent(int32_t id);
    void AnimateCurrent(int32_t id);
    void InitState(int32_t id);
    // Only the buttons of levels from..to are drawn; the others (kept with their states) wait hidden.
    void ShowRange(int32_t from, int32_t to);

  private:
    MapLevelInner* initInner(int32_t id, bool applyState);
};

}  // namespace zb
