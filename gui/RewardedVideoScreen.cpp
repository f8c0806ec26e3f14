/*
 * Shows a countdown screen and reports how it ended through the caller's callback. Play builds the
 * screen and stores the callback in its component. Running out of time, WatchToTheEnd and Close
 * all lead to end(), where `done_` lets only the first of them through.
 */
#include "gui/RewardedVideoScreen.h"

#include <algorithm>
#include <cmath>

#include "core/Sprintf.h"
#include "core/T.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"

namespace zb {

void RewardedVideoScreen::Play(float seconds, std::function<void(bool)> finished) {
    GUIBuilder::RegisterArt();
    GUIManager* m = GUIManager::Instance();
    const float vw = m->VirtualWidth(), vh = m->VirtualHeight();
    GameObject* root = GameObject::Create(kName, GameObject::FindGlobal("/GUI"));
    // In front of the windows and the loading text.
    root->setLocalPosition({vw / 2, -vh / 2, -940});
    auto* screen = root->AddComponent<RewardedVideoScreen>();
    screen->timeLeft = seconds;
    screen->finished = std::move(finished);
    SlicedSprite* dark = GUIBuilder::Panel("Screen", root, {0, 0, 0}, {vw, vh}, {0.08f, 0.08f, 0.12f, 1.0f});
    // The collider covers the whole panel to catch taps; the buttons lie in front of it at z -2
    // and so still get theirs.
    dark->gameObject()->AddComponent<BoxCollider>()->size = {vw, vh, 1};
    GUIBuilder::Text("Title", T::_("Video"), root, {0, 120, -1}, 80.0f);
    screen->countText = Handle<TextMesh>(GUIBuilder::Text("Count", "", root, {0, -40, -1}, 56.0f));
    GUIBuilder::Button("CloseButton", T::_("Close"), root, {-250, -300, -2}, {300, 110}, root, "Close",
                       {0.55f, 0.55f, 0.6f, 1.0f});
    GUIBuilder::Button("WatchButton", T::_("Watch to the end"), root, {190, -300, -2}, {460, 110}, root,
                       "WatchToTheEnd", {0.3f, 0.7f, 0.25f, 1.0f});
    screen->refresh();
}

void RewardedVideoScreen::refresh() {
    // Rounding up keeps 0 for the very end: 4.2 shows 5 and 0.3 shows 1. The max stops a last
    // frame that overshoots from going below 0.
    if (TextMesh* t = countText.get())
        t->setText(Sprintf::s("%d", static_cast<int32_t>(std::ceil(std::max(timeLeft, 0.0f)))));
}

void RewardedVideoScreen::Update() {
    if (done_) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    timeLeft -= Time::unscaledDeltaTime();
    refresh();
    if (timeLeft <= 0.0f) end(true);
}

void RewardedVideoScreen::Close() {
    end(false);
}

void RewardedVideoScreen::WatchToTheEnd() {
    end(true);
}

void RewardedVideoScreen::end(bool watched) {
    if (done_) return;
    // Set before the callback, so a callback that leads back here does not report twice. The
    // callback is read after Destroy, so Destroy must leave this component alive until the method
    // returns.
    done_ = true;
    Destroy(gameObject());
    if (finished) finished(watched);
}

}  // namespace zb
