// The level flow's own pictures until the game's art lands: the frames of the start window's boosters, stars (and
// the empty places of stars not yet earned) and band aids, the tick of a met goal or a ticked booster, the plus of
// a booster to buy, the transition's "Loading1..3" pictures, the booster and power-up pictures ("Booster1..3",
// "Powerup1..4") and a picture for every tile a goal counter shows. All are templates or frames drawn at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zb {

class GameObject;

class LevelArt {
  public:
    static constexpr const char* kCollection = "level";

    // Registers the frames and templates (idempotent).
    static void Register();

    // The template name of the picture of a board tile (tile-object id, its parameter), as the board's tile factory
    // names it. The board installs its factory's naming; until then a stand-in picture of that name is registered.
    static std::string TilePictureName(int32_t tileId, int32_t tileType);
    // A power-up button's look: unlocked or locked by the main map's highest unlocked level against the power-up's
    // unlock level, and the power-up's picture in `pictureCont` at the origin with scale 1.
    static void ShowPowerupButton(int32_t powerupId, GameObject* unlockedCont, GameObject* lockedCont,
                                  GameObject* pictureCont);
    using TileNamer = std::function<std::string(int32_t tileId, int32_t tileType)>;
    // Null goes back to the stand-in pictures.
    static void SetTileNamer(TileNamer namer);
    // A goal counter's copy of a tile picture loses the parts the board's tile object lists as not wanted there;
    // the board installs how (the stand-in pictures have no such parts).
    using GoalPictureTrim = std::function<void(GameObject& picture)>;
    static void SetGoalPictureTrim(GoalPictureTrim trim);
    static void TrimGoalPicture(GameObject& picture);
};

}  // namespace zb
