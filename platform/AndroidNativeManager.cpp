/*
 * Asks the quit question through the installed plug-in and handles its answer, with
 * isShowingDialog set from the asking until the answer arrives, so that repeated requests in
 * between are dropped.
 */
#include "platform/AndroidNativeManager.h"

#include "core/T.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/AndroidUtils.h"

namespace zb {

bool AndroidNativeManager::isShowingDialog = false;

std::function<void()>& AndroidNativeManager::beforeQuit() {
    static std::function<void()> hook;
    return hook;
}

void AndroidNativeManager::OpenQuitDialog() {
    if (isShowingDialog) return;
    // Set first: a dialog that answers at once must find the question open.
    isShowingDialog = true;
    AndroidUtils::YesNoDialog(T::_("Are you sure you want to quit?"), T::_("Yes"), T::_("No"));
}

void AndroidNativeManager::YesNoDialogResult(const std::string& result) {
    // Cleared whatever the answer is, so after a no the question can be asked again.
    isShowingDialog = false;
    if (result != "yes") return;
    LogInfo("AndroidNativeManager: the player chose to quit");
    // The save comes before the quit request; with no hook set, the quit goes ahead without it.
    if (const auto& save = beforeQuit()) Engine::Guard("AndroidNativeManager: saving before quitting", save);
    Engine::Get().RequestQuit();
}

AndroidNativeManager* AndroidNativeManager::Install() {
    GameObject* go = GameObject::FindGlobal(std::string("/") + kObjectName);
    if (go == nullptr) go = GameObject::Create(kObjectName);
    Engine::Get().DontDestroyOnLoad(go);
    return go->GetOrAddComponent<AndroidNativeManager>();
}

}  // namespace zb
