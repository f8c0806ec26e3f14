// The map's test fixture: the interface fixture of the level flow (tables, windows, game manager, recorded actions)
// on a design-sized screen, with a map world built from a layout the test chooses, presses, drags and taps through
// the scripted pointer (the real input path) at the screen points where the map camera shows a level or a pet, and
// a recorder of the map controller's tap messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "meta/MapController.h"
#include "meta/MapLayout.h"
#include "meta/MapPet.h"
#include "meta/MapScene.h"
#include "tests/gui/FlowFixture.h"

namespace zb::test {

// Receives "LevelSelected" and "PetSelected" as the hub would.
class TapRecorder : public Component {
  public:
    std::vector<std::string> taps;
    void LevelSelected(int32_t id) { taps.push_back("level " + std::to_string(id)); }
    void PetSelected(int32_t id) { taps.push_back("pet " + std::to_string(id)); }
    ZB_MESSAGES(TapRecorder, Component, ZB_MESSAGE(TapRecorder, LevelSelected), ZB_MESSAGE(TapRecorder, PetSelected))
};

class MapTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        ForScreen(1080, 1920);
    }

    // Levels 1..n in a straight row into the distance, 2.4 apart, with the camera's lowest node given.
    static MapLayout Row(int32_t n, int32_t minNode = 0) {
        MapLayout layout;
        layout.minNodeIndex = minNode;
        for (int32_t i = 0; i < n; ++i) layout.levels.push_back({i + 1, {0, 0, -2.4f * static_cast<float>(i)}});
        return layout;
    }
    MapController* BuildWorld(const MapLayout& layout, bool withCafe = true) {
        map = MapScene::BuildWorld(layout, withCafe);
        controller = map->Find("MapController")->GetComponent<MapController>();
        recorder = GameObject::Create("Taps")->AddComponent<TapRecorder>();
        controller->callbackObj = Handle<GameObject>(recorder->gameObject());
        controller->ensureBuilt();
        return controller;
    }
    Camera* MapCam() const { return controller->mapCamera->cam.get(); }
    Vector2 ScreenOfWorld(Vector3 world) const {
        const Vector3 p = MapCam()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Vector2 ScreenOfLevel(int32_t id) const {
        Vector2 p;
        EXPECT_TRUE(MapScene::LevelScreenPoint(id, p)) << "level " << id;
        return p;
    }
    // A press and a release one frame later at a screen point, then a frame for the release to land.
    void TapAt(Vector2 at) {
        const int32_t f = runner->frame();
        runner->Script({{ScriptedInput::Press, f, 0, at}, {ScriptedInput::Release, f + 1, 0, at}});
        Frames(3);
    }
    // A press at `from`, `steps` frames of even moves to `to`, and a release there (no pause before it).
    void Drag(Vector2 from, Vector2 to, int32_t steps) {
        const int32_t f = runner->frame();
        std::vector<ScriptedInput> script{{ScriptedInput::Press, f, 0, from}};
        for (int32_t i = 1; i <= steps; ++i)
            script.push_back({ScriptedInput::Move, f + i, 0, from + (to - from) * (static_cast<float>(i) / steps)});
        script.push_back({ScriptedInput::Release, f + steps + 1, 0, to});
        runner->Script(std::move(script));
        Frames(steps + 2);
    }

    GameObject* map = nullptr;
    MapController* controller = nullptr;
    TapRecorder* recorder = nullptr;
};

}  // namespace zb::test
