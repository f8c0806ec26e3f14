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

void RewardedVideoScreen::Play(float seconds, std::function<void()> finished) {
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
    dark->gameObject()->AddComponent<BoxCollider>()->size = {vw, vh, 1};
    GUIBuilder::Text("Title", T::_("Video"), root, {0, 120, -1}, 80.0f);
    screen->countText = Handle<TextMesh>(GUIBuilder::Text("Count", "", root, {0, -40, -1}, 56.0f));
    screen->refresh();
}

void RewardedVideoScreen::refresh() {
    if (TextMesh* t = countText.get())
        t->setText(Sprintf::s("%d", static_cast<int32_t>(std::ceil(std::max(timeLeft, 0.0f)))));
}

void RewardedVideoScreen::Update() {
    if (done_) return;
    timeLeft -= Time::unscaledDeltaTime();
    refresh();
    if (timeLeft > 0.0f) return;
    done_ = true;
    Destroy(gameObject());
    if (finished) finished();
}

}  // namespace zb
