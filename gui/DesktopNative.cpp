/*
 * Answers the device requests on the desktop by passing them to the platform layer, GUIServices or
 * the game's own dialogs. Install sets this plug-in and three hooks, and Uninstall clears them
 * again. The save and sound hooks look up GameManager each time they run, so they can be set
 * before one exists.
 */
#include "gui/DesktopNative.h"

#include <memory>

#include "engine/platform/Platform.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "gui/GUIContainer.h"
#include "gui/GUIServices.h"
#include "gui/InGameOkDialog.h"
#include "gui/InGameYesNoDialog.h"
#include "platform/AndroidNativeManager.h"
#include "platform/AudioMgr.h"

namespace zb {

std::string DesktopNative::GetLanguage() {
    return Platform::Language();
}

void DesktopNative::OpenGooglePlayUrl(const std::string& url) {
    GUIServices::Instance().OpenStorePage(url, false);
}

void DesktopNative::OpenAmazonUrl(const std::string& url) {
    GUIServices::Instance().OpenStorePage(url, true);
}

void DesktopNative::YesNoDialog(const std::string& message, const std::string& yes, const std::string& no) {
    // No answer is returned here: the dialog's callback hands it to
    // AndroidNativeManager::YesNoDialogResult.
    InGameYesNoDialog::Show(message, yes, no,
                            [](const std::string& answer) { AndroidNativeManager::YesNoDialogResult(answer); });
}

void DesktopNative::OkDialog(const std::string& message, const std::string& ok) {
    InGameOkDialog::Show(message, ok);
}

void DesktopNative::Install() {
    AndroidUtils::Install(std::make_unique<DesktopNative>());
    AndroidNativeManager::Install();
    GUIContainer::onBackWithoutWindow() = [] { AndroidNativeManager::OpenQuitDialog(); };
    AndroidNativeManager::beforeQuit() = [] {
        if (GameManager* gm = GameManager::Existing()) gm->SaveNow();
    };
    AudioMgr::SetSoundSwitch([] {
        GameManager* gm = GameManager::Existing();
        const auto& settings = gm ? gm->Settings() : nullptr;
        // Without a manager or settings the sounds are on; only settings with sounds switched off
        // silence them.
        return !settings || settings->sounds;
    });
}

void DesktopNative::Uninstall() {
    AndroidUtils::Install(nullptr);
    GUIContainer::onBackWithoutWindow() = nullptr;
    AndroidNativeManager::beforeQuit() = nullptr;
    AudioMgr::SetSoundSwitch(nullptr);
}

}  // namespace zb
