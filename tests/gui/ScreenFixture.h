// The fixture of the screen-dependent interface tests: each test may change the screen size and gets the one before
// back, with a fresh interface manager.
#pragma once

#include <cstdint>

#include "engine/platform/Platform.h"
#include "gui/GUIManager.h"
#include "tests/support/EngineFixture.h"

namespace zb::test {

// Over any engine fixture (the level-flow tests put it over the one with game tables).
template <class Base>
class ScreenTestOn : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        savedW_ = Platform::ScreenWidth();
        savedH_ = Platform::ScreenHeight();
    }
    void TearDown() override {
        Platform::SetScreenSize(savedW_, savedH_);
        GUIManager::Clear();
        Base::TearDown();
    }
    // A screen of w × h pixels and a manager made for it.
    static GUIManager* ForScreen(int32_t w, int32_t h) {
        Platform::SetScreenSize(w, h);
        GUIManager::Clear();
        return GUIManager::Instance();
    }

  private:
    int32_t savedW_ = 0, savedH_ = 0;
};

class ScreenTest : public ScreenTestOn<EngineTest> {};

}  // namespace zb::test
