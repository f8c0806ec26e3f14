/*
 * Keeps the one shared provider and the default answers, which use its own public fields. Instance
 * builds the default on first use, so callers get a provider even when Install has never run.
 */
#include "gui/GUIServices.h"

#include "engine/base/Log.h"
#include "gui/InGameOkDialog.h"

namespace zb {
namespace {

std::unique_ptr<GUIServices>& shared() {
    static std::unique_ptr<GUIServices> services;
    return services;
}

}  // namespace

GUIServices& GUIServices::Instance() {
    auto& s = shared();
    if (!s) s = std::make_unique<GUIServices>();
    return *s;
}

void GUIServices::Install(std::unique_ptr<GUIServices> services) {
    // The previous provider is destroyed by this assignment, so a reference obtained from Instance
    // earlier must not be used afterwards.
    shared() = services ? std::move(services) : std::make_unique<GUIServices>();
}

int32_t GUIServices::HighestLevelId(int32_t mapId) const {
    // Uses find because operator[] would insert an entry and does not compile in a const method.
    auto it = highestLevel.find(mapId);
    return it != highestLevel.end() ? it->second : 0;
}

void GUIServices::SetRatePopup(int32_t index, int64_t time) {
    ratePopupIndex = index;
    ratePopupLastTime = time;
}

void GUIServices::SetFacebookPopup(int32_t index, int64_t time) {
    facebookPopupIndex = index;
    facebookPopupLastTime = time;
}

void GUIServices::OkDialog(const std::string& message, const std::string& buttonText) {
    InGameOkDialog::Show(message, buttonText);
}

void GUIServices::OpenStorePage(std::string_view package, bool secondStore) {
    // The desktop has neither store; the store links open nothing here.
    LogInfo(std::string("Store page of ") + std::string(package) + (secondStore ? " (second store)" : "") +
            ": no store on this platform");
}

}  // namespace zb
