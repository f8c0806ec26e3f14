// The quit question: "Are you sure you want to quit?" through the device's yes/no dialog, and the application ends
// on "yes". The game asks it when the back key finds no window to close. One component on a root object that
// survives scene loads (`Install`); the question's state is shared, so only one question is ever on screen.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace zb {

class AndroidNativeManager : public Component {
  public:
    static constexpr const char* kObjectName = "AndroidNativeManager";
    // A quit question is on screen.
    static bool isShowingDialog;

    void Start() override { isShowingDialog = false; }

    // Shows the question unless one is showing already.
    static void OpenQuitDialog();
    // The dialog's answer: closes the question, and quits the application on exactly "yes".
    static void YesNoDialogResult(const std::string& result);

    // Runs just before the application is asked to quit (the game saves the player's record here).
    static std::function<void()>& beforeQuit();
    // The manager's object, made when missing; the manager.
    static AndroidNativeManager* Install();
};

}  // namespace zb
