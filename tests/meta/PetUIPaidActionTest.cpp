// One paid action on the road a player takes, with the real hub, cafe, pets and panel: a tap on the hungry pet, the
// feed icon dragged onto it with the scripted pointer, the crackers paid, action 19 queued with the pet and its need,
// the cutscene on the pet, the reward credited and the panel back after it; the same interrupted by a kill during the
// cutscene keeps everything on the device; and the wash paid only at its fifteenth foam blob.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "engine/io/SettingsStore.h"
#include "game/ActionData.h"
#include "game/MobilePrefs.h"
#include "tests/meta/CafeFixture.h"
#include "tests/support/KilledChild.h"

namespace zb::test {
namespace {

class PetUIPaidActionTest : public CafeTest {
  protected:
    // Into the cafe, a tap on the pet and its panel open beside it once the zoom is over.
    void OpenPanel(int32_t id) {
        EnterCafe();
        TapAt(ScreenOfPet(id));
        Seconds(0.6f);
        ASSERT_TRUE(panel->isShown);
        ASSERT_EQ(panel->petId, id);
    }
    // The paid icon pressed and dragged onto the pet; `release` lifts the finger there.
    void DragPaidIcon(bool release) {
        const Vector2 from = ScreenOf(panel->paidAction->gameObject());
        const Vector2 to = Middle();
        const int32_t f = runner->frame();
        std::vector<ScriptedInput> script{{ScriptedInput::Press, f, 0, from}};
        for (int32_t i = 1; i <= 12; ++i)
            script.push_back({ScriptedInput::Move, f + i, 0, from + (to - from) * (static_cast<float>(i) / 12)});
        if (release) script.push_back({ScriptedInput::Release, f + 13, 0, to});
        runner->Script(std::move(script));
        Frames(15);
    }
    int32_t Actions19() const {
        int32_t n = 0;
        for (const auto& a : actions)
            if (a.action == C::ACTION_PET_HAPPINESS_ACTION && a.intParam1 == 1) ++n;
        return n;
    }
};

TEST_F(PetUIPaidActionTest, FeedingByDragPaysQueuesTheActionPlaysTheCutsceneAndCreditsTheReward) {
    SetPet(1, C::PET_STATE_HUNGRY | C::PET_STATE_UNHAPPY);
    const int32_t boosters = Stock(C::POWERUP_BOOSTER1);
    OpenPanel(1);
    EXPECT_EQ(panel->actionId, C::PET_CRACKERS_ACTION_FEED);
    DragPaidIcon(true);
    EXPECT_EQ(gm->Crackers(), 70);
    ASSERT_EQ(Actions19(), 1);
    for (const auto& a : actions)
        if (a.action == C::ACTION_PET_HAPPINESS_ACTION) {
            EXPECT_EQ(a.intParam2, C::PET_STATE_HUNGRY);
        }
    EXPECT_TRUE(Pet(1)->IsAnimatingAction());
    // The first action ever gives the booster, at once; the need answered is gone, the other stays.
    EXPECT_EQ(Stock(C::POWERUP_BOOSTER1), boosters + 1);
    EXPECT_EQ(gm->GetPet(1)->state, C::PET_STATE_UNHAPPY);
    EXPECT_GT(gm->GetPet(1)->nextCollectTime, 0);
    EXPECT_FALSE(panel->isShown);

    // The cutscene ends: the cafe is unlocked and the panel comes back for the next need.
    ASSERT_TRUE(runner->RunUntil([&] { return !Pet(1)->IsAnimatingAction(); }, 60 * 10));
    Frames(3);
    EXPECT_TRUE(panel->isShown);
    EXPECT_EQ(panel->actionId, C::PET_CRACKERS_ACTION_PLAY);
    EXPECT_EQ(gm->Crackers(), 70);
    EXPECT_EQ(Actions19(), 1);
}

TEST_F(PetUIPaidActionTest, TheWashIsPaidAtItsFifteenthBlobAndACancelledWashIsFree) {
    SetPet(1, C::PET_STATE_DIRTY);
    OpenPanel(1);
    // Lifted after the drop: the wash is cancelled and nothing is paid.
    DragPaidIcon(true);
    Frames(2);
    EXPECT_FALSE(cafe->PetDraggingEnabled());
    EXPECT_EQ(gm->Crackers(), 100);
    EXPECT_EQ(Actions19(), 0);
    EXPECT_TRUE(panel->isShown);

    // Held on: rubbed over the pet until fifteen blobs are down.
    DragPaidIcon(false);
    ASSERT_TRUE(cafe->PetDraggingEnabled());
    std::vector<Vector2> spots;
    for (float dz : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
        for (float dx : {-0.48f, -0.16f, 0.16f, 0.48f}) spots.push_back(ScreenOnPet(1, dx, dz));
    size_t next = 0;
    while (cafe->PetDraggingEnabled() && next < spots.size()) {
        EXPECT_EQ(gm->Crackers(), 100);
        MoveTo(spots[next++], 8);
    }
    EXPECT_FALSE(cafe->PetDraggingEnabled());
    EXPECT_EQ(next, 15u);  // each spot one blob, the fifteenth finishing the wash
    EXPECT_EQ(gm->Crackers(), 70);
    EXPECT_EQ(Actions19(), 1);
    Lift(spots[next - 1]);
    EXPECT_EQ(gm->GetPet(1)->state, C::PET_STATE_NONE);
}

TEST_F(PetUIPaidActionTest, AKillDuringTheCutsceneKeepsThePaymentTheRewardAndTheAction) {
    const std::filesystem::path saves = folder / "saves";
    ASSERT_TRUE(RunAndKill([&](const auto& ready) {
        Prefs::Open(saves);
        MobilePrefs::ForgetInstance();
        gm->Restore();
        SetPet(1, C::PET_STATE_HUNGRY);
        gm->data.crackers = 100;
        gm->SaveNow();
        OpenPanel(1);
        DragPaidIcon(true);
        Seconds(1.0f);  // well inside the feeding scene
        if (!Pet(1)->IsAnimatingAction()) _exit(3);
        Prefs::WaitForSaves();
        ready();
    })) << "the child did not reach the cutscene";

    SettingsStore store(saves);
    GameData record = GameData::FromText(store.GetString("gameData"));
    ASSERT_TRUE(record.isValid);
    EXPECT_EQ(record.crackers, 70);
    int32_t state = -1, boosters = 0;
    for (const auto& p : record.pets)
        if (p && p->id == 1) state = p->state;
    for (const auto& p : record.powerups)
        if (p && p->id == C::POWERUP_BOOSTER1) boosters = p->amount;
    EXPECT_EQ(state, C::PET_STATE_NONE);
    EXPECT_GE(boosters, 1);
    const JsonValue history = Json::Deserialize(store.GetString("localHistory"));
    ASSERT_TRUE(history.IsArray());
    int32_t found = 0;
    for (const auto& a : history.AsArray())
        if (auto action = ActionData::Deserialize(a); action && action->action == C::ACTION_PET_HAPPINESS_ACTION)
            ++found;
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace zb::test
