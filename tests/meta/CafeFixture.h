// The cafe's test fixture: the map fixture with the tables of three pets (pet 3 locked) and one pets progression row,
// the map's world with the real cafe and its pets, the pet panel and the hub, all as the map scene builds them, and
// the screen points where the map's camera shows a pet or a point on a pet.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/Constants.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "level/InitScript.h"
#include "level/TutorialHooks.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/MapManager.h"
#include "meta/MapScene.h"
#include "meta/PetUI.h"
#include "tests/meta/MapFixture.h"

namespace zb::test {

class CafeTest : public MapTest {
  protected:
    using C = Constants;

    void SetUp() override {
        MapTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 30; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(C::MAP_MAIN, levels)});
        WritePets({{1, {{3, 1}}}, {2, {{8, 2}}}, {3, {{12, 1}}}});
        WriteProgression(1, 30, 100, 250);
        AllTutorialsDone();
        InitScript::INITIALIZING = false;
        TutorialHooks::Clear();
        for (int32_t id : {1, 2}) SetPet(id, C::PET_STATE_NONE);
        gm->data.crackers = 100;

        BuildWorld(MapScene::MakeLayout());
        cafe = controller->gameObject()->GetComponent<CafeController>();
        panel = PetUI::Build(gui);
        MapManager::restoreOnCreate = false;
        hub = GameObject::Create(MapManager::kName)->AddComponent<MapManager>();
        MapManager::restoreOnCreate = true;
        Frames(2);
    }
    void TearDown() override {
        MapManager::restoreOnCreate = true;
        TutorialHooks::Clear();
        MapTest::TearDown();
    }

    void WriteProgression(int32_t numActions, int32_t cost, int32_t coins, int32_t plus) {
        auto list = std::make_shared<std::vector<std::shared_ptr<C::PetsProgInfo>>>();
        list->push_back(std::make_shared<C::PetsProgInfo>(100, numActions, cost, coins, plus));
        BJSerializer ser;
        C::PetsProgInfo::BinarySerializeList(ser, list);
        WriteResource("Constants_PET_PROGRESSION", ser.Bytes());
        C::clearPET_PROGRESSIONCache();
    }
    void SetPet(int32_t id, int32_t state, bool unlocked = true) {
        auto p = gm->GetPet(id);
        p->isUnlocked = unlocked;
        p->state = state;
        gm->UpdatePet(p);
    }
    static void Command(WindowEvent e) {
        e.name = MapManager::kName;
        EventManager::Instance()->TriggerEvent(std::move(e));
    }
    static void Command(const char* action, int32_t param = 0, int32_t param2 = 0) {
        Command(WindowEvent(MapManager::kName, action, param, param2, 0, 0));
    }
    // Into the cafe, the camera's glide over, and the pets brought up to date.
    void EnterCafe() {
        Command("EnableCafe");
        Seconds(0.7f);
        ASSERT_TRUE(cafe->IsEnabled());
    }
    CafePet* Pet(int32_t id) const { return cafe->Pet(id); }
    GameObject* Model(int32_t id) const {
        CafePet* p = Pet(id);
        return p ? p->model() : nullptr;
    }
    Vector2 ScreenOfPet(int32_t id) const { return ScreenOfWorld(Model(id)->position()); }
    // A point on top of the pet's collider, `dx` across and `dz` along it from its middle (model units).
    Vector2 ScreenOnPet(int32_t id, float dx, float dz) const {
        GameObject* m = Model(id);
        const auto* box = m->GetComponent<BoxCollider>();
        const Vector3 local = box->center + Vector3{dx, box->size.y / 2, dz};
        return ScreenOfWorld(m->TransformPoint(local));
    }
    // A press held at `at` (no release).
    void Press(Vector2 at) {
        runner->Script({{ScriptedInput::Press, runner->frame(), 0, at}});
        Frames(1);
    }
    void MoveTo(Vector2 at, int32_t frames = 1) {
        runner->Script({{ScriptedInput::Move, runner->frame(), 0, at}});
        Frames(frames);
    }
    void Lift(Vector2 at) {
        runner->Script({{ScriptedInput::Release, runner->frame(), 0, at}});
        Frames(2);
    }
    // The panel's drop target on screen.
    Vector2 Middle() const { return ScreenOf(panel->midCollider->gameObject()); }

    CafeController* cafe = nullptr;
    PetUI* panel = nullptr;
    MapManager* hub = nullptr;
};

}  // namespace zb::test
