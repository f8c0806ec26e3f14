/*
 * Steps through the sound manager's name list, one entry each time a countdown runs out.
 * RegisterScene builds the stage and gives the component its label; from then on Update moves the
 * index and sets the next wait from the length of the sound just started.
 */
#include "level/SoundsScene.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "platform/AudioMgr.h"

namespace zb {

bool SoundsScene::done() const {
    return next_ >= AudioMgr::Instance().soundNames().size();
}

void SoundsScene::Update() {
    // Real time: the scene plays its list even while the game's clock stands.
    wait_ -= Time::unscaledDeltaTime();
    if (wait_ > 0.0f || done()) return;
    AudioMgr& mgr = AudioMgr::Instance();
    const std::string& name = mgr.soundNames()[next_++];
    // The index has already moved on, so the line counts from 1: the first of 40 sounds reads
    // "1/40" and its name.
    std::string line = std::to_string(next_);
    line.append("/").append(std::to_string(mgr.soundNames().size())).append(" ").append(name);
    LogInfo("sounds: " + line);
    if (TextMesh* t = label.get()) t->setText(done() ? line + "\n(all played)" : line);
    const float length = mgr.PlaySound(name);
    const AudioMgr::SoundInfo* info = mgr.sound(name);
    const float minDelay = info && info->soundGroup ? info->soundGroup->minDelay : 0.0f;
    // A sound of 1.0 s in a group with a minimum delay of 2.0 s gives max(1.25, 2.05), so the next
    // one starts after 2.05 s.
    wait_ = std::max(length + kGap, minDelay + 0.05f);
}

void SoundsScene::RegisterScene() {
    SceneManager::Register(kSceneName, [] {
        AudioMgr::MakeClips();
        GUIBuilder::RegisterArt();
        GUIBuilder::InterfaceCamera({0.12f, 0.16f, 0.24f, 1.0f});
        GameObject* gui = GameObject::Create("GUI");
        gui->AddComponent<GUIContainer>();
        GUIBuilder::Text("Title", "Sounds", gui, {540, -600, 0}, 84.0f, {1.0f, 0.9f, 0.5f, 1.0f});
        GUIBuilder::Text("Hint", "Every sound of the game, once, in order", gui, {540, -700, 0}, 36.0f,
                         {0.8f, 0.85f, 0.95f, 1.0f});
        auto* scene = gui->AddComponent<SoundsScene>();
        scene->label = Handle<TextMesh>(GUIBuilder::Text("Name", "", gui, {540, -960, 0}, 64.0f));
    });
}

}  // namespace zb
