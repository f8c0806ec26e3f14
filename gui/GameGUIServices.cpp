/*
 * Answers the interface's questions by passing each one on to the game manager, the stored
 * settings or the flow services at the moment of the call. It holds no state of its own, so there
 * is nothing to refresh. Install() must run before the interface relies on these answers, and the
 * game manager must exist by the time they are asked for.
 */
#include "gui/GameGUIServices.h"

#include <memory>

#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"

namespace zb {
namespace {

// The stored settings keep their times as 32-bit Unix seconds.
int32_t storedTime(int64_t time) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(time)));
}

}  // namespace

void GameGUIServices::Install() {
    // The base class's name is needed here, because this class's own Install() hides the one that
    // takes a provider.
    GUIServices::Install(std::make_unique<GameGUIServices>());
}

int32_t GameGUIServices::Lives() const {
    return GameManager::Instance()->Lives();
}

int32_t GameGUIServices::HighestLevelId(int32_t mapId) const {
    return GameManager::Instance()->GetHighestUnlockedLevelId(mapId);
}

bool GameGUIServices::IsSocialConnected() const {
    // The game manager is asked only when the flow services have the feature enabled.
    return GameFlowServices::Instance().IsFacebookEnabled() && GameManager::Instance()->IsFacebookValid();
}

int32_t GameGUIServices::UnlockedPets() const {
    return GameManager::Instance()->GetNumUnlockedPets();
}

int32_t GameGUIServices::UnhappyUnlockedPets() const {
    return GameManager::Instance()->GetNumUnhappyPets();
}

bool GameGUIServices::HasActiveWheel() const {
    const auto& wheel = GameManager::Instance()->Wheel();
    // The null test has to come first, as there may be no wheel at all; a finished wheel or one
    // without items does not count as active.
    return wheel && !wheel->isDone && !wheel->items.empty();
}

int32_t GameGUIServices::RatePopupIndex() const {
    return MobilePrefs::Instance().RatePopupIndex();
}

int64_t GameGUIServices::RatePopupLastTime() const {
    return MobilePrefs::Instance().RatePopupLastTime();
}

// Index and time are written together, so the stored time belongs to the stored index.
void GameGUIServices::SetRatePopup(int32_t index, int64_t time) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetRatePopupIndex(index);
    prefs.SetRatePopupLastTime(storedTime(time));
}

int32_t GameGUIServices::FacebookPopupIndex() const {
    return MobilePrefs::Instance().FacebookPopupIndex();
}

int64_t GameGUIServices::FacebookPopupLastTime() const {
    return MobilePrefs::Instance().FacebookPopupLastTime();
}

void GameGUIServices::SetFacebookPopup(int32_t index, int64_t time) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetFacebookPopupIndex(index);
    prefs.SetFacebookPopupLastTime(storedTime(time));
}

int64_t GameGUIServices::LastWheelTime() const {
    return MobilePrefs::Instance().LastWheelTime();
}

bool GameGUIServices::IsRewardedVideoAvailable() const {
    return GameFlowServices::Instance().IsRewardedVideoAvailable();
}

}  // namespace zb
