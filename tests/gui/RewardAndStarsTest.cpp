// The reward display (the amount label, the icon, the credit) and the big stars of the end-of-level window.
#include <gtest/gtest.h>

#include <string>

#include "config/Constants.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/BigWindowStar.h"
#include "gui/RewardContScript.h"
#include "tests/gui/FlowFixture.h"

namespace zb {
namespace {

// Checks the reward display and the big end-of-level stars by stepping frames and sampling their
// state. The fixture builds one reward display in the level-end scene and runs a frame before each
// test, while the star test builds its own star. Showing a reward is expected to credit the
// counters read through gm and play its sound at once, then animate the container's scale over
// later frames. A frame stands for a sixtieth of a second, so 24 frames make 0.4 s.
class RewardAndStarsTest : public test::LevelEndTestOn<test::FlowTest> {
  protected:
    void SetUp() override {
        LevelEndTestOn::SetUp();
        reward = RewardContScript::Build(scene.gui, {540, -960, -50});
        Frames(1);
    }
    // The last child of rewardParent, or null when it has none, which lets the table test stop
    // before reading a name.
    GameObject* Icon() const {
        GameObject* parent = reward->rewardParent.get();
        return parent->childCount() > 0 ? parent->GetChild(parent->childCount() - 1) : nullptr;
    }
    bool AmountShown() const { return reward->rewardAmountCont->activeSelf(); }

    RewardContScript* reward = nullptr;
};

// The rows share one display and one set of counters, so credits pile up and are measured as
// differences from values read just before the call.
TEST_F(RewardAndStarsTest, EachRewardShowsItsIconAndCreditsItsKind) {
    // For power-ups the parameter picks which one: {REWARD_POWERUPS, 3} raises power-up 3 by one
    // and shows no amount.
    struct Case {
        int32_t type, param;
        const char* icon;
        bool amount;
    } cases[] = {
        {Constants::REWARD_COINS, 250, "RewardItemCoins", true},
        {Constants::REWARD_COINS, 1, "RewardItemCoins", false},
        {Constants::REWARD_CRACKERS, 20, "RewardItemCrackers", true},
        {Constants::REWARD_LIVES, 1, "RewardItemLives", false},
        {Constants::REWARD_POWERUPS, 3, "RewardItemPowerup", false},
        {Constants::REWARD_MOVES, 5, "RewardItemMoves", true},
    };
    gm->SetLives(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon + std::string(" ") + std::to_string(c.param));
        const int32_t coins = gm->Coins(), crackers = gm->Crackers(), lives = gm->Lives();
        const int32_t powerup = gm->GetPowerup(3)->amount;
        reward->ShowReward(c.type, c.param, true);
        ASSERT_NE(Icon(), nullptr);
        EXPECT_EQ(Icon()->name(), c.icon);
        EXPECT_EQ(AmountShown(), c.amount);
        if (c.amount) {
            EXPECT_EQ(reward->rewardAmountText->text(), std::to_string(c.param));
        }
        // The zero branches check that one kind does not leak into another; the moves row must
        // leave all four counters unchanged.
        EXPECT_EQ(gm->Coins() - coins, c.type == Constants::REWARD_COINS ? c.param : 0);
        EXPECT_EQ(gm->Crackers() - crackers, c.type == Constants::REWARD_CRACKERS ? c.param : 0);
        EXPECT_EQ(gm->Lives() - lives, c.type == Constants::REWARD_LIVES ? c.param : 0);
        // A power-up reward is one unit of that power-up, whatever the parameter's size.
        EXPECT_EQ(gm->GetPowerup(3)->amount - powerup, c.type == Constants::REWARD_POWERUPS ? 1 : 0);
        EXPECT_EQ(AudioMgr::Instance().calls().back(), "PlaySound(got_reward)");
        reward->Hide();
        // A frame passes before the parent is checked for being empty; a leftover icon could
        // otherwise be taken for the next row's.
        Frames(1);
        EXPECT_FALSE(reward->rewardCont->activeSelf());
        EXPECT_EQ(reward->rewardParent->childCount(), 0);
    }
}

TEST_F(RewardAndStarsTest, AOneTimeRewardPopsPulsesAndVanishesAStayingOneKeepsPulsing) {
    reward->ShowReward(Constants::REWARD_COINS, 100, true);
    GameObject* cont = reward->rewardCont.get();
    EXPECT_EQ(cont->localScale().x, 0.0f);
    Frames(26);  // the pop's 0.4 s, from the queue's first step
    EXPECT_NEAR(cont->localScale().x, 1.1f, 0.02f);
    Frames(100);  // past 2 s
    EXPECT_NEAR(cont->localScale().x, 0.0f, 0.02f);

    // The container has just shrunk to zero, so this also checks that a new reward brings the
    // scale back.
    reward->ShowReward(Constants::REWARD_COINS, 100, false);
    Frames(24);
    EXPECT_NEAR(cont->localScale().x, 1.05f, 0.02f);
    Frames(60);  // 1.4 s: the pulse's low point
    EXPECT_NEAR(cont->localScale().x, 0.95f, 0.02f);
    // 24 + 60 + 240 frames are 5.4 s, well past the 2 s of a one-time reward. The bound of 0.9
    // lies under the pulse's low of 0.95, so the phase does not matter.
    Frames(60 * 4);
    EXPECT_GT(cont->localScale().x, 0.9f);  // still there
}

TEST_F(RewardAndStarsTest, ABigStarLightsPopsItsEffectAndClearsAgain) {
    BigWindowStar* star = BigWindowStar::Build(scene.gui, {540, -600, -50}, 180);
    GameObject* lit = star->fgSprite->gameObject();
    EXPECT_FALSE(lit->activeSelf());
    EXPECT_FALSE(star->bandAidSprite->gameObject()->activeSelf());
    star->Activate();
    EXPECT_TRUE(lit->activeSelf());
    EXPECT_EQ(lit->localScale().x, 0.0f);
    // 6 frames are 0.1 s and 6 + 12 are 0.3 s, so the effect must appear between the two samples,
    // not together with Activate.
    Frames(6);
    EXPECT_EQ(star->effect.get(), nullptr);
    Frames(12);  // 0.3 s: the effect has come
    ASSERT_NE(star->effect.get(), nullptr);
    EXPECT_EQ(star->effect->localPosition().z, -100.0f);
    EXPECT_TRUE(star->partSystemGlitter->isPlaying());
    Frames(30);
    EXPECT_NEAR(lit->localScale().x, 1.0f, 1e-4f);
    Frames(60 * 5);
    EXPECT_EQ(star->effect.get(), nullptr);  // gone 5 s after it came

    star->ActiveBandAid();
    Frames(30);
    EXPECT_TRUE(star->bandAidSprite->gameObject()->activeSelf());
    EXPECT_NEAR(star->bandAidSprite->gameObject()->localScale().x, 1.0f, 1e-4f);
    // Stopping the glitter is not enough: particles already in the air must go too, hence the
    // separate count check.
    star->Deactivate();
    EXPECT_FALSE(lit->activeSelf());
    EXPECT_FALSE(star->bandAidSprite->gameObject()->activeSelf());
    EXPECT_FALSE(star->partSystemGlitter->isPlaying());
    EXPECT_EQ(star->partSystemGlitter->particleCount(), 0);
    star->SetState(true);
    EXPECT_TRUE(lit->activeSelf());
}

}  // namespace
}  // namespace zb
