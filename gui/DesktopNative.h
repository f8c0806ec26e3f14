// The device services on the desktop: the language from the environment, no install referrer, store pages logged
// and not opened, and the device's dialogs drawn in the game (the message dialog and the yes/no dialog). `Install`
// also wires the game to them: the back key with no window to close asks the quit question, "yes" saves the
// player's record before the game ends, and the sound manager obeys the player's sound switch.
#pragma once

#include <string>

#include "platform/AndroidUtils.h"

namespace zb {

class DesktopNative : public NativePlugin {
  public:
    std::string GetLanguage() override;
    std::string GetReferrer() override { return "{}"; }
    void OpenGooglePlayUrl(const std::string& url) override;
    void OpenAmazonUrl(const std::string& url) override;
    void YesNoDialog(const std::string& message, const std::string& yes, const std::string& no) override;
    void OkDialog(const std::string& message, const std::string& ok) override;

    // Installs the plug-in and the wiring above (idempotent); the quit question's object is made in the scene now.
    static void Install();
    // Undoes `Install` (tests).
    static void Uninstall();
};

}  // namespace zb
