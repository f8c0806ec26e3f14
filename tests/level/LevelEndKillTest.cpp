// A win is on the device once the end-of-level window has shown: a player killed at once after the show, or one
// frame later, finds the level's result, the crackers and the level-done action at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "config/Constants.h"
#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "engine/io/SettingsStore.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/MobilePrefs.h"
#include "level/EndGameWindow.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

class LevelEndKillTest : public test::LevelEndTest {
  protected:
    // Starts from the stored state, wins level 1 with two stars, runs `frames` frames and is killed.
    void winAndWait(const std::filesystem::path& saves, int frames, const std::function<void()>& ready) {
        Prefs::Open(saves);
        MobilePrefs::ForgetInstance();
        gm->Restore();
        gm->SetLives(3);
        gm->SaveNow();
        EndGameWindow::Build(scene.gui, scene.bg);
        EventManager::Instance()->TriggerEvent(test::EndWindowShow(test::WonLevel(1, 1, 0, 2, 2500, 25)));
        Frames(frames);
        // What the frames handed to the writer thread is on the device once its write is done.
        Prefs::WaitForSaves();
        ready();
    }
};

TEST_F(LevelEndKillTest, AWinSurvivesAKillRightAfterTheShowAndOneFrameLater) {
    for (int frames : {0, 1}) {
        SCOPED_TRACE(frames);
        const std::filesystem::path saves = folder / ("saves" + std::to_string(frames));
        ASSERT_TRUE(test::RunAndKill([&](const auto& ready) { winAndWait(saves, frames, ready); }))
            << "the child did not win";

        // The next start.
        SettingsStore store(saves);
        GameData record = GameData::FromText(store.GetString("gameData"));
        ASSERT_TRUE(record.isValid);
        int32_t stars = 0, score = 0;
        for (const auto& r : record.maps[1])
            if (r->id == 1) {
                stars = r->stars;
                score = r->score;
            }
        EXPECT_EQ(stars, 2);
        EXPECT_EQ(score, 2500);
        EXPECT_EQ(record.crackers, Constants::STARTING_CRACKERS + 25);
        // The life spent on the level comes back in the same frame; it is on the device once the frame has ended.
        if (frames > 0) {
            EXPECT_EQ(record.lives, 4);
        }
        const JsonValue history = Json::Deserialize(store.GetString("localHistory"));
        ASSERT_TRUE(history.IsArray());
        bool done = false;
        for (const auto& a : history.AsArray()) {
            auto action = ActionData::Deserialize(a);
            if (action->action == Constants::ACTION_LEVEL_COMPLETED)
                done = action->intParam2 == 1 && action->intParam3 == 2 && action->intParam4 == 2500;
        }
        EXPECT_TRUE(done);
    }
}

}  // namespace
}  // namespace zb
