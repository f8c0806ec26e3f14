// The cafe pets' fixture: the pets' fixture (tables, art, the map camera "MapController") with a fresh player, the
// interface root "/GUI" with its camera and the need bubbles' overlay, a recording cafe, and pet 1 standing in it as
// the scene builds it. Frames may be made to last 1/64 s, so that the timed queues' waits come out in whole frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/PetAnimator.h"
#include "meta/PetIconOverlay.h"
#include "platform/AudioMgr.h"
#include "tests/meta/PetFixture.h"

namespace zb::test {

// A cafe that only records the taps on its pets' bubbles; its own building is left out (no pet container).
class RecordingCafe : public CafeController {
  public:
    std::vector<int32_t> iconTaps;
    bool shown = true;
    bool IsEnabled() const override { return shown; }
    void PetIconClicked(int32_t petId) override { iconTaps.push_back(petId); }
};

// What a pet's model is asked to play, frame by frame: the state it goes to (its name without the model's prefix),
// each bark, and the pet's action flag, as "<frame>:<what>".
class PetProbe : public Component {
  public:
    Handle<CafePet> pet;
    std::vector<std::string> events;
    int32_t startFrame = 0;

    void LateUpdate() override { Look(); }
    // Records what changed since the last look (the test calls it right after a call it makes between frames).
    void Look() {
        CafePet* p = pet.get();
        if (p == nullptr || !p->anim || !p->anim->anim) return;
        const Animator* a = p->anim->anim.get();
        std::string state = a->nextStateName().empty() ? a->currentStateName() : a->nextStateName();
        const std::string& prefix = p->anim->animatorName;
        if (state.rfind(prefix, 0) == 0) state = state.substr(prefix.size());
        if (state != lastState) {
            add("state " + state);
            lastState = state;
        }
        if (p->IsAnimatingAction() != animating) {
            animating = p->IsAnimatingAction();
            add(animating ? "animating" : "still");
        }
        const auto& calls = AudioMgr::Instance().calls();
        for (; seenCalls < calls.size(); ++seenCalls)
            if (calls[seenCalls] == "PlaySoundGroup(pet_bark)") add("bark");
    }
    void add(const std::string& what) { events.push_back(std::to_string(Frame()) + ":" + what); }
    int32_t Frame() const { return Time::frameCount() - startFrame; }
    // Starts the record anew, with frame 0 the last frame run.
    void Restart() {
        Look();
        events.clear();
        startFrame = Time::frameCount();
    }

  private:
    std::string lastState;
    bool animating = false;
    size_t seenCalls = 0;
};

class CafePetTestBase : public PetFixture {
  protected:
    void SetUp() override {
        PetFixture::SetUp();
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        AudioMgr::Instance().clearCalls();
        gui = GameObject::Create("GUI");
        GameObject* guiCamObj = GameObject::Create("GUICamera", gui);
        guiCamObj->setLocalPosition({0, 0, -500});
        guiCamera = guiCamObj->AddComponent<Camera>();
        guiCamera->orthographic = true;
        guiCamera->orthographicSize = 960;
        GameObject::Create(PetIconOverlay::kName, gui);
        cafeObj = GameObject::Create("Cafe");
        cafe = cafeObj->AddComponent<RecordingCafe>();
        petCont = GameObject::Create("CafePets", cafeObj);
        pet = CafePet::Build(1, petCont);
        pet->Init(cafe);
        camObj->LookAt(pet->gameObject()->position() + Vector3{0, 1, 0});
        probe = GameObject::Create("Probe")->AddComponent<PetProbe>();
        probe->pet = Handle<CafePet>(pet);
    }

    // Pet 1's record with these mood bits, stored in the player's record and handed to the pet.
    void SetRecord(int32_t state, bool unlocked = true) {
        auto record = gm->GetPet(1);
        record->isUnlocked = unlocked;
        record->state = state;
        gm->UpdatePet(record);
        pet->InitState(*gm->GetPet(1));
    }
    std::string TargetState() const {
        const Animator* a = pet->anim->anim.get();
        const std::string& s = a->nextStateName().empty() ? a->currentStateName() : a->nextStateName();
        return s.substr(pet->anim->animatorName.size());
    }
    int32_t Barks() const {
        int32_t n = 0;
        for (const auto& c : AudioMgr::Instance().calls()) n += c == "PlaySoundGroup(pet_bark)";
        return n;
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / dt))); }
    // Frames of 1/64 s: every wait of the timed queues then ends on a whole frame, without rounding.
    void UseFrames64() {
        dt = 1.0f / 64.0f;
        UseFrameTime(dt);
    }

    float dt = 1.0f / 60.0f;
    GameManager* gm = nullptr;
    GameObject* gui = nullptr;
    Camera* guiCamera = nullptr;
    GameObject* cafeObj = nullptr;
    RecordingCafe* cafe = nullptr;
    GameObject* petCont = nullptr;
    CafePet* pet = nullptr;
    PetProbe* probe = nullptr;
};

}  // namespace zb::test
