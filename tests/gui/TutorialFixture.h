// The fixture of the tutorial tests: the flow fixture (tables, the player's record, the interface with its
// camera, the bus recorder, taps) with the tutorial container in the interface and a registry built afresh from
// each test's tables, over a main map of levels 1 to 30 in a chain.
#pragma once

#include <memory>
#include <vector>

#include "game/GameUtils.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"
#include "gui/GUIUtils.h"
#include "platform/AnalyticsManager.h"
#include "tests/gui/FlowFixture.h"

namespace zb::test {

class TutorialTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 30; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(Constants::MAP_MAIN, levels)});
        WritePets({{1, {{2, 3}}}});
        GUITutorials::Reset();
        AnalyticsManager::Instance().clearCalls();
        cont = GUITutorialCont::Build(gui);
        Frames(1);
    }
    void TearDown() override {
        GameUtils::SetGameActive(false);
        GameUtils::SetActiveGameMapId(0);
        GameUtils::SetActiveGameId(0);
        GUIUtils::SetNagDisabled(false);
        FlowTest::TearDown();
    }

  public:
    // Levels 1 .. n-1 won: level n is the highest unlocked of the main map.
    void UnlockUpTo(int32_t n) {
        for (int32_t id = 1; id < n; ++id) {
            auto r = gm->GetLevel(Constants::MAP_MAIN, id);
            r->stars = 3;
            gm->UpdateLevel(r);
        }
    }
    static void Playing(int32_t mapId, int32_t levelId) {
        GameUtils::SetGameActive(true);
        GameUtils::SetActiveGameMapId(mapId);
        GameUtils::SetActiveGameId(levelId);
    }
    void Done(int32_t id) { gm->data.tutorialsDone.push_back(id); }
    static bool Analytics(const std::string& call) {
        const auto& c = AnalyticsManager::Instance().calls();
        return std::find(c.begin(), c.end(), call) != c.end();
    }

    GUITutorialCont* cont = nullptr;
};

}  // namespace zb::test
