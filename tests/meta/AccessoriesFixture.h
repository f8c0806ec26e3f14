// The accessories view's test fixture: the map's fixture with a pet table whose pets have accessories of their own
// (prices and unlock levels chosen per test), levels 1..10 of the main map with the first ones done, the view's area
// on a map camera object, the accessories window over it and the hub that carries the window's commands to the
// view, and swipes and taps through the scripted pointer (the real input path).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/BJSerializer.h"
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "gui/GUITutorials.h"
#include "level/InitScript.h"
#include "meta/AccPet.h"
#include "meta/AccessoriesController.h"
#include "meta/AccessoriesWindow.h"
#include "meta/AccessoryIcon.h"
#include "meta/MapManager.h"
#include "meta/PetAnimator.h"
#include "meta/PetArt.h"
#include "tests/meta/MapFixture.h"

namespace zb::test {

class AccessoriesTest : public MapTest {
  protected:
    struct Acc {
        int32_t id;
        std::string name;
        int32_t cost;
        int32_t level;
    };
    using PetAccs = std::pair<int32_t, std::vector<Acc>>;

    void SetUp() override {
        MapTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 10; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(1, levels)});
        AllTutorialsDone();
        InitScript::INITIALIZING = false;
    }
    void TearDown() override {
        MapManager::restoreOnCreate = true;
        MapTest::TearDown();
    }

    // The default table: pet 1 with three accessories (unlocked at levels 1, 3 and 5), pet 2 with two, pet 3 with
    // one.
    static std::vector<PetAccs> DefaultPets() {
        return {{1, {{1, "Top Hat", 50, 1}, {2, "Straw Hat", 80, 3}, {3, "Bow Tie", 120, 5}}},
                {2, {{1, "Bandana", 60, 1}, {2, "Sunglasses", 70, 2}}},
                {3, {{1, "Crown", 90, 1}}}};
    }
    void WriteAccessoryPets(const std::vector<PetAccs>& pets) {
        auto dict = std::make_shared<TableDictionary<std::shared_ptr<Constants::PetInfo>>>();
        for (const auto& [id, accs] : pets) {
            auto list = std::make_shared<std::vector<RecordPtr<Constants::PetAccessoryInfo>>>();
            for (const Acc& a : accs)
                list->push_back(std::make_shared<Constants::PetAccessoryInfo>(a.id, a.name, a.cost, a.level));
            dict->Set(id, std::make_shared<Constants::PetInfo>(id, "pet", 60,
                                                               std::make_shared<TableDictionary<int32_t>>(), list));
        }
        BJSerializer ser;
        Constants::PetInfo::BinarySerializeDictionary(ser, dict);
        WriteResource("Constants_PETS", ser.Bytes());
        Constants::clearPETSCache();
    }
    // Levels 1..n done: level n + 1 is the highest unlocked.
    void CompleteLevels(int32_t n) {
        for (int32_t id = 1; id <= n; ++id) {
            auto r = gm->GetLevel(1, id)->Copy(1);
            r->stars = 1;
            r->score = 1000;
            gm->UpdateLevel(r);
        }
    }
    void UnlockPets(const std::vector<int32_t>& ids) {
        for (int32_t id : ids) {
            auto pet = gm->GetPet(id);
            pet->isUnlocked = true;
            gm->UpdatePet(pet);
        }
    }
    void Own(int32_t petId, std::vector<int32_t> owned, std::vector<int32_t> active) {
        auto rec = gm->GetPetAccessories(petId);
        rec->accessoriesOwned = std::move(owned);
        rec->accessoriesActive = std::move(active);
        gm->UpdatePetAccessories(rec);
    }

    // The table, the progress (levels 1..3 done) and the pets unlocked, then the view, the window and the hub.
    void BuildView(const std::vector<PetAccs>& pets, const std::vector<int32_t>& unlocked) {
        WriteAccessoryPets(pets);
        CompleteLevels(3);
        GUITutorials::Reset();  // the tutorials' levels come from these tables
        UnlockPets(unlocked);
        PetArt::Register();
        map = GameObject::Create("Map");
        GameObject* camObj = GameObject::Create("MapController", map);
        auto* camera = camObj->AddComponent<Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 50.0f;
        view = AccessoriesController::Build(map, camObj);
        window = AccessoriesWindow::Build(gui);
        MapManager::restoreOnCreate = false;
        hub = GameObject::Create(MapManager::kName)->AddComponent<MapManager>();
        MapManager::restoreOnCreate = true;
        Frames(2);
    }
    // The view entered as the hub enters it from the cafe, on `petId`.
    void Enter(int32_t petId) {
        view->SetIsEnabled(true);
        view->SetActivePets(gm->GetUnlockedPets());
        view->SelectPet(petId);
        Send(AccessoriesWindow::kName, "Show", false);
        Frames(40);  // the bar slides in
        bus->Clear();
        actions.clear();
    }
    AccPet* Pet(int32_t id) const { return view->Pet(id); }
    AccessoryIcon* Icon(int32_t i) const { return window->accessories[static_cast<size_t>(i)].get(); }
    // The pet ids of the accessories the view's pet wears, as its model shows them.
    std::vector<std::string> Worn(int32_t petId) const {
        std::vector<std::string> names;
        for (const auto& h : Pet(petId)->anim->accs)
            if (const GameObject* g = h.get(); g && !g->destroying()) names.push_back(g->name());
        return names;
    }
    // The windows' commands to the hub about the pets' accessories, as the fake cafe records them.
    std::vector<std::string> HubHeard(const std::string& action) const {
        std::vector<std::string> out;
        for (const auto& l : bus->cafe)
            if (l.rfind("MapManager:" + action, 0) == 0) out.push_back(l);
        return out;
    }

    // A press at `from`, one move a frame by `step` pixels for `moves` frames, and a release where it ends.
    void Swipe(Vector2 from, float step, int32_t moves) {
        const int32_t f = runner->frame();
        std::vector<ScriptedInput> script{{ScriptedInput::Press, f, 0, from}};
        Vector2 at = from;
        for (int32_t i = 1; i <= moves; ++i) {
            at.x += step;
            script.push_back({ScriptedInput::Move, f + i, 0, at});
        }
        script.push_back({ScriptedInput::Release, f + moves + 1, 0, at});
        runner->Script(std::move(script));
        Frames(moves + 2);
    }

    GameObject* map = nullptr;
    AccessoriesController* view = nullptr;
    AccessoriesWindow* window = nullptr;
    MapManager* hub = nullptr;
};

}  // namespace zb::test
