// The cafe tutorials' tables, shared by the runs on injected moments (tests/level/CafeTutorialsTest.cpp) and the
// runs on the real cafe (tests/level/CafeTutorialsOnTheCafeTest.cpp): a row is a moment the cafe sends (or a step of
// the test's own: "Continue", "Won L", "Start L", "Wait S") with the commands the tutorial gives the cafe at once and
// on the next frame, the bubble, highlight and hands it leaves, its step, its done mark and pet 1's mood.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "tests/level/CafeTutorialFixture.h"

namespace zb::test::CafeTables {

using C = Constants;

inline constexpr int32_t kHungryDirty = C::PET_STATE_HUNGRY | C::PET_STATE_DIRTY;
inline constexpr int32_t kAllNeeds = C::PET_STATE_HUNGRY | C::PET_STATE_UNHAPPY | C::PET_STATE_DIRTY;
// The mood edits' value updates: the happiness (queued by the record) and the animated pet refresh.
inline const std::string kHappiness = "Value:2048";
inline const std::string kPets = "Value:256";

inline const char* const kTapDaisy = "Tap on Daisy to feed her with pet crackers!";
inline const char* const kPowerup = "Congratulations, you got a free power-up!";
inline const char* const kWash = "Daisy has also gotten herself dirty. Let's wash her!";
inline const char* const kClean =
    "Good job, she's all sparkly clean now! We should take good care of her and come back later!";
inline const char* const kPlay = "You can play with Daisy anytime you want!";
inline const char* const kDrag = "Just drag an action to her!";
inline const char* const kPlayed = "Awesome job! Daisy's happy as a clam!";
inline const char* const kIcon = "This icon lets you switch between the map and the Pet Cafe!";
inline const char* const kHat = "I bet this top hat will make Daisy happy :)";
inline const char* const kCutie = "There she is! Isn't she a cutie?";
inline const char* const kCrackers =
    "Daisy loves eating dog crackers! The more stars you win the more dog crackers you get!";

// The first visit, from level 2 with Daisy at 300 and no needs.
inline std::vector<CafeRow> Unlock() {
    return {
        {"PetActionFinished", {}, {}, "", false, 0, 0, false, 300, C::PET_STATE_NONE},
        {"PetCafeOpen",
         {"MenuUI:ShowBotLeft(animate=false)"},
         {kHappiness, kPets, "MapManager:LockCafe"},
         kTapDaisy,
         true,
         0,
         1,
         false,
         C::INITIAL_HAPPINESS,
         kHungryDirty},
        {"PetCafeOpen", {}, {}, kTapDaisy, true, 0, 1},
        {"PetSelected",
         {"PetUI:PreventClose"},
         {kHappiness, kPets},
         "",
         false,
         1,
         2,
         false,
         C::INITIAL_HAPPINESS,
         kHungryDirty},
        // A drag let go while feeding shows nothing new.
        {"PetActionCancelProgress", {}, {}, "", false, 1, 2},
        {"PetActionStarted", {}, {}, "", false, 0, 3},
        {"PetActionCancelProgress", {}, {}, "", false, 0, 3},
        {"PetActionFinished",
         {},
         {kHappiness, kPets},
         kPowerup,
         true,
         0,
         4,
         false,
         C::MAX_PET_HAPPINESS,
         C::PET_STATE_DIRTY},
        {"Continue", {}, {"MapManager:RestorePetUI(param=1)", "PetUI:PreventClose"}, kWash, true, 1, 5},
        {"PetActionDragStarted", {}, {}, "", false, 0, 5},
        {"PetActionCancelProgress", {}, {}, "", false, 1, 5},
        {"PetActionStarted", {}, {}, "", false, 0, 6},
        {"PetActionFinished", {}, {}, kClean, true, 0, 7},
        {"Continue",
         {"MapManager:HardUnlockCafe", "MapManager:UnlockController", "MapManager:LeaveCafe",
          "MapManager:SetCafeZoomLevel(fparam=1)", "MenuUI:ShowBotLeft"},
         {},
         "",
         false,
         0,
         -1,
         true,
         C::MAX_PET_HAPPINESS,
         C::PET_STATE_DIRTY},
    };
}

// Playing, from level 5 after the first visit, Daisy at 300 with every need.
inline std::vector<CafeRow> Play() {
    return {
        {"PetCafeOpen",
         {kPets, "MapManager:LockCafePetState(param=1)", "MapManager:LockCafe", "MenuUI:ShowBotLeft(animate=false)"},
         {kHappiness, kPets},
         kPlay,
         true,
         0,
         1,
         false,
         C::MAX_PET_HAPPINESS,
         C::PET_STATE_NONE},
        {"PetCafeOpen", {}, {}, kPlay, true, 0, 1},
        {"PetSelected", {"PetUI:PreventClose"}, {}, kDrag, true, 1, 2},
        {"PetActionDragStarted", {}, {}, kDrag, true, 0, 2},
        {"PetActionCancelProgress", {}, {}, kDrag, true, 1, 2},
        {"PetActionStarted", {}, {}, "", false, 0, 2},
        {"PetActionFinished", {}, {}, kPlayed, true, 0, 3},
        // The last cafe text ends only through its button.
        {"PetDeselected", {}, {}, kPlayed, true, 0, 3},
        {"MapOpen", {}, {}, kPlayed, true, 0, 3},
        {"Continue", {}, {"MapManager:HardUnlockCafe", "MapManager:RestorePetUI(param=1)"}, "", false, 0, 4},
        {"PetDeselected", {"MenuUI:ShowBotLeft"}, {"MapManager:LockController"}, kIcon, true, 0, 4},
        {"PetDeselected", {"MenuUI:ShowBotLeft"}, {"MapManager:LockController"}, kIcon, true, 0, 4},
        {"MapOpen", {"MapManager:UnlockController"}, {}, "", false, 0, -1, true},
    };
}

// The first accessory, from level 3 with 10 coins and the pet owning and wearing accessory 2; `coins` afterwards.
struct AccRow {
    CafeRow row;
    int32_t coins;
};
inline std::vector<AccRow> Acc() {
    return {
        {{"AccessoriesWindow", {}, {}, "", false, 0, 0}, 10},
        {{"Won 1", {}, {}, "", false, 0, 0}, 10},  // below the hat's level
        {{"Won 2", {}, {}, "", false, 0, 1}, 10},
        {{"AccessoriesWindow", {"Value:256(animate=false)"}, {"Value:1(animate=false)"}, kHat, true, 0, 2}, 60},
        // A second opening gives nothing more.
        {{"AccessoriesWindow", {}, {}, kHat, true, 0, 2}, 60},
        {{"AccessoryBoughtTutorial",
          {},
          {"MapManager:ToggleAcc(animate=false)", "MapManager:SetCafePetAccessories(param=1,ilist=[])",
           "MapManager:PlayCafePetAnimation(category=Idle,param=1)"},
          kCutie,
          true,
          0,
          2},
         60},
        {{"Wait 1.1",
          {},
          {"MapManager:SetCafePetAccessories(param=1,ilist=[1])", "MapManager:PlayCafeAccessoryEffect(param=1)"},
          kCutie,
          true,
          0,
          2},
         60},
        {{"Continue", {}, {}, "", false, 0, -1, true}, 60},
    };
}

// The happiness reset at the start of level 20 (after playing is done), Daisy at 900 without needs; started again
// at level 19 with her at 500, nothing more.
inline std::vector<CafeRow> ResetHappiness() {
    return {
        {"Start 20", {}, {kHappiness, kPets}, "", false, 0, -1, true, 0, kAllNeeds},
        {"Start 19", {}, {}, "", false, 0, -1, true, 500, C::PET_STATE_NONE},
    };
}

// The crackers' bubble over the end window, from level 4: nothing is sent to the cafe.
struct CrackersRow {
    const char* what;
    std::string bubble;
    bool done;
};
inline std::vector<CrackersRow> Crackers() {
    return {
        {"Won 2 with 4 crackers", "", false},  // below its level
        {"Won 3", "", false},                  // no crackers: it waits
        {"Won 3 with 2 crackers", kCrackers, false},
        {"Won 4 with 2 crackers", kCrackers, false},  // shown already
        {"Continue", "", true},
    };
}

}  // namespace zb::test::CafeTables
