// The pets' test fixture: the fixed-step engine with the game's compiled tables, the pets' art registered and a
// perspective camera named as the map's ("MapController"), which the pets turn their heads to.
#pragma once

#include <gtest/gtest.h>

#include "config/Constants.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"
#include "meta/PetArt.h"
#include "tests/support/EngineFixture.h"

namespace zb::test {

class PetFixture : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Constants::clearResourceTableCaches();
        GUIManager::Clear();
        PetArt::Register();
        camObj = GameObject::Create("MapController");
        camObj->setLocalPosition({0, 10.8f, -13});  // 30 degrees above the heads
        camera = camObj->AddComponent<Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 35.0f;
    }
    void TearDown() override {
        GUIManager::Clear();
        EngineTest::TearDown();
        Resources::SetFolder({});
    }
    GameObject* camObj = nullptr;
    Camera* camera = nullptr;
};

}  // namespace zb::test
