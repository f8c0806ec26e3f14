// The level flow's analytics reports made events of the analytics manager, over any provider of the level flow's
// services (the game puts them over the adverts' provider): each report is still recorded as the provider records it,
// then sent as the event of the same name.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/GameFlowServices.h"
#include "platform/AnalyticsManager.h"

namespace zb {

// Sends each report twice: first to Base, then to the analytics manager's method of the same name
// with the same arguments. As the base is a template parameter, the class fits over
// GameFlowServices or a class derived from it, and it takes over that class's constructors. It
// holds no state of its own, and methods not overridden here stay those of Base.
template <class Base = GameFlowServices>
class AnalyticsFlowServices : public Base {
  public:
    using Base::Base;

    // The Base:: prefix makes the call non-virtual, so the provider's own version runs; a plain
    // call would come back to this override and recurse without end. The other overrides rely on
    // the same.
    void LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNo, bool cleared) override {
        Base::LevelStarted(mapId, levelId, version, tryNo, cleared);
        AnalyticsManager::Instance().LevelStarted(mapId, levelId, version, tryNo, cleared);
    }
    void LevelFailed(int32_t mapId, int32_t levelId, std::string_view reason, int32_t movesLeft, int32_t version,
                     int32_t tryNo, bool cleared) override {
        Base::LevelFailed(mapId, levelId, reason, movesLeft, version, tryNo, cleared);
        AnalyticsManager::Instance().LevelFailed(mapId, levelId, reason, movesLeft, version, tryNo, cleared);
    }
    // The table's type is named through GameFlowServices, so the signature does not depend on
    // which Base is used.
    void LevelDone(const GameFlowServices::Texts& table) override {
        Base::LevelDone(table);
        AnalyticsManager::Instance().LevelDone(table);
    }
    // The text is only viewed, so the caller's characters must stay alive until the second call
    // returns.
    void CoinsSpent(std::string_view item, int32_t amount) override {
        Base::CoinsSpent(item, amount);
        AnalyticsManager::Instance().CoinsSpent(item, amount);
    }
    void AccessoryBought(int32_t petId, int32_t accessoryId, std::string_view name) override {
        Base::AccessoryBought(petId, accessoryId, name);
        AnalyticsManager::Instance().AccessoryBought(petId, accessoryId, name);
    }
    void PowerupUsed(int32_t powerupId, int32_t mapId, int32_t levelId) override {
        Base::PowerupUsed(powerupId, mapId, levelId);
        AnalyticsManager::Instance().PowerupUsed(powerupId, mapId, levelId);
    }
    void PowerupBought(std::string_view internalName, int32_t mapId, int32_t levelId) override {
        Base::PowerupBought(internalName, mapId, levelId);
        AnalyticsManager::Instance().PowerupBought(internalName, mapId, levelId);
    }
    void CrackersBought(std::string_view referrer) override {
        Base::CrackersBought(referrer);
        AnalyticsManager::Instance().CrackersBought(referrer);
    }
    void Nop() override {
        Base::Nop();
        AnalyticsManager::Instance().Nop();
    }
    void Loaded(std::string_view name, int32_t seconds) override {
        Base::Loaded(name, seconds);
        AnalyticsManager::Instance().Loaded(name, seconds);
    }
    void WheelShown(std::string_view referrer) override {
        Base::WheelShown(referrer);
        AnalyticsManager::Instance().WheelShown(referrer);
    }
    void WheelSpin(std::string_view referrer) override {
        Base::WheelSpin(referrer);
        AnalyticsManager::Instance().WheelSpin(referrer);
    }
};

}  // namespace zb
