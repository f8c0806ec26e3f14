// The game utilities around the player: A/B numbers of a level, stars and crackers, level order, power-up and pet
// lookups and names, the pet progression rows, scene helpers, the platform and the device hash.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "config/Constants.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

// Checks the player-side helpers of GameUtils against small tables with known numbers. SetUp
// writes power-ups, two pets and one map of three levels; the tests then set the user id or the
// level stars through MobilePrefs and GameManager and compare what GameUtils returns. Only level 2
// has variants, which lets one test compare it with a plain level under the same user.
class GameUtilsPlayerTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WritePowerups();
        // Pet 1 needs 1 star on level 1 and pet 2 needs 3 stars on level 2. No pet refers to level
        // 3.
        WritePets({{1, {{1, 1}}}, {2, {{2, 3}}}});
        auto varied = MakeLevel(2, 1, 1);
        varied->variantsEnabled = true;
        // The previous-level ids chain the levels as 1, 2, 3, which makes 3 the last and highest.
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), varied, MakeLevel(3, 1, 2)})});
    }
};

TEST_F(GameUtilsPlayerTest, TheBNumbersApplyOnlyToVariantBPlayersOnLevelsWithVariants) {
    // Only a registered player's variant comes from the user id; otherwise the device hash would
    // decide and the ids below would have no effect.
    MobilePrefs::Instance().SetIsUserRegistered(true);
    const auto plain = GameUtils::GetLevel(1, 1);
    const auto varied = GameUtils::GetLevel(1, 2);
    // An even id gives variant A and an odd one variant B, so 8 reads the A numbers and 7 the B
    // numbers.
    for (int64_t userId : {8, 7}) {  // variant A, then B
        MobilePrefs::Instance().SetUserId(userId);
        const bool b = userId == 7;
        EXPECT_EQ(GameUtils::GetLevelMoves(*varied), b ? 18 : 20);
        EXPECT_EQ(GameUtils::GetLevelStar1Score(*varied), b ? 1100 : 1000);
        EXPECT_EQ(GameUtils::GetLevelStar3Score(*varied), b ? 3100 : 3000);
        EXPECT_EQ(GameUtils::GetLevelDifficulty(*varied), b ? 5 : 4);
        // The plain level lacks the variants flag, so its 20 moves hold for both users, although
        // its B value is 18.
        EXPECT_EQ(GameUtils::GetLevelMoves(*plain), 20);
    }
}

TEST_F(GameUtilsPlayerTest, StarsAndCrackers) {
    const auto level = GameUtils::GetLevel(1, 1);  // star scores 1000/2000/3000
    // The thresholds are inclusive: 1999 is still one star and 2000 is two. A score below the
    // first threshold, even 0, also counts as one star.
    const std::pair<int32_t, int32_t> stars[] = {{0, 1}, {999, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}};
    for (const auto& [score, want] : stars) EXPECT_EQ(GameUtils::GetLevelStars(*level, score), want) << score;
    // Stars gained for the first time pay 10, 15 and 20. From 0 to 3 that is 45, from 1 to 3 it is
    // 15 + 20 = 35. An equal or lower result pays nothing and never a negative amount.
    struct Crackers {
        int32_t oldStars, newStars, want;
    } crackers[] = {{0, 1, 10}, {0, 3, 45}, {1, 3, 35}, {2, 3, 20}, {3, 3, 0}, {1, 1, 0}, {2, 1, 0}};
    for (const auto& c : crackers)
        EXPECT_EQ(GameUtils::GetLevelCrackers(c.oldStars, c.newStars), c.want) << c.oldStars << "->" << c.newStars;
}

TEST_F(GameUtilsPlayerTest, LevelOrder) {
    EXPECT_EQ(GameUtils::GetLevelsList(1).size(), 3u);
    // An unknown map gives an empty list, while the single-level lookups below give null.
    EXPECT_TRUE(GameUtils::GetLevelsList(4).empty());
    EXPECT_EQ(GameUtils::GetNextLevel(1, 1)->id, 2);
    // The last level and a level that is not in the map both have no next level.
    EXPECT_EQ(GameUtils::GetNextLevel(1, 3), nullptr);
    EXPECT_EQ(GameUtils::GetNextLevel(1, 9), nullptr);
    EXPECT_EQ(GameUtils::GetHighestLevel(1)->id, 3);
    EXPECT_EQ(GameUtils::GetHighestLevel(4), nullptr);
}

TEST_F(GameUtilsPlayerTest, PowerupNamesAndEffects) {
    EXPECT_EQ(GameUtils::GetPowerupObjectName(3), "Booster3");
    EXPECT_EQ(GameUtils::GetPowerupName(6), "Triple Rocket");
    EXPECT_EQ(GameUtils::GetPowerupDetails(1), "Start the game with 2 Bombs.");
    EXPECT_EQ(GameUtils::GetEffectIdFromPowerup(5), Constants::TILE_EFFECT_CROSS);
    EXPECT_EQ(GameUtils::GetEffectIdFromPowerup(6), Constants::TILE_EFFECT_3VERTICAL);
    EXPECT_EQ(GameUtils::GetEffectIdFromPowerup(7), Constants::TILE_EFFECT_DESTROY_ALL_TYPE);
    // An unknown power-up falls back to the small bomb effect, whereas its name is empty and its
    // record is null.
    EXPECT_EQ(GameUtils::GetEffectIdFromPowerup(99), Constants::TILE_EFFECT_BOMB_SMALL);
    EXPECT_EQ(GameUtils::GetPowerupName(99), "");
    EXPECT_EQ(GameUtils::GetBigPowerup(4), "PowerupBig4");
    EXPECT_EQ(GameUtils::GetPetAccessoryName(2, 5, true), "Pet2Acc5GUI");
    EXPECT_EQ(GameUtils::GetPetAccessoryName(2, 5, false), "Pet2Acc5");
    EXPECT_EQ(GameUtils::GetPowerup(4)->cost, 400);
    EXPECT_EQ(GameUtils::GetPowerup(99), nullptr);
}

TEST_F(GameUtilsPlayerTest, PetLookups) {
    // The pet is found through its band aids: level 2 is a key of pet 2, level 3 of none.
    EXPECT_EQ(GameUtils::GetPetFromLevelId(2)->id, 2);
    EXPECT_EQ(GameUtils::GetPetFromLevelId(3), nullptr);
    EXPECT_EQ(GameUtils::GetPetAccessory(1, 1)->cost, 50);
    EXPECT_EQ(GameUtils::GetPetAccessory(1, 9), nullptr);
    EXPECT_EQ(GameUtils::GetPetAccessory(9, 1), nullptr);
    GameManager* gm = GameManager::Instance();
    gm->Init(GameData::Default());
    EXPECT_EQ(GameUtils::GetNumUnlockedPetAccessories(), 0);  // no pet unlocked yet
    // One star on level 1 meets pet 1's band aid, and CheckPetUnlocks then unlocks the pet. An
    // accessory counts only when its pet is unlocked and the player has come far enough.
    auto level = gm->GetLevel(1, 1);
    level->stars = 1;
    gm->UpdateLevel(level);
    gm->CheckPetUnlocks();
    EXPECT_EQ(GameUtils::GetNumUnlockedPetAccessories(), 0);  // the hat opens above level 2
    level = gm->GetLevel(1, 2);
    level->stars = 1;
    gm->UpdateLevel(level);
    // Level 2 now has a star, which opens pet 1's hat. Pet 2 has the same hat but needs 3 stars
    // there, so the count is 1 and not 2.
    EXPECT_EQ(GameUtils::GetNumUnlockedPetAccessories(), 1);
    // Without progression tables there is no row and no cost.
    EXPECT_EQ(GameUtils::GetPetsProgression(), nullptr);
    EXPECT_EQ(GameUtils::GetPetsCollectCost(), 0);
}

TEST_F(GameUtilsPlayerTest, CloneCopiesATemplateInstanceAtItsWorldPlace) {
    // Clone rebuilds an object from its template, so the probe must be made from a registered one.
    Template::Register("CloneProbe", [](GameObject& root) { root.AddComponent<Sprite>(); });
    GameObject* parent = GameObject::Create("Parent");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 1});
    GameObject* probe = Instantiate("CloneProbe", parent);
    probe->setLocalPosition({1, 2, 0});
    GameObject* copy = GameUtils::Clone(probe);
    ASSERT_NE(copy, nullptr);
    // The copy has no parent, so its own values must hold the world place. With the parent at 10
    // and scale 2, x is 10 + 2 * 1 = 12, y is 0 + 2 * 2 = 4 and the scale is 2.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_NEAR(copy->position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(copy->position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(copy->localScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(GameUtils::Clone(nullptr), nullptr);
    EXPECT_EQ(GameUtils::Clone(parent), nullptr);  // hand-made: nothing to copy from
    EXPECT_TRUE(Logged("was not made from a template"));

    GameObject* child = GameObject::Create("Label", copy);
    auto* text = child->AddComponent<TextMesh>();
    // The label is switched off to show that the alpha also reaches inactive children.
    child->SetActive(false);
    GameUtils::SetSpritesTextsAlpha(copy, 0.25f);
    EXPECT_FLOAT_EQ(copy->GetComponent<Sprite>()->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(text->color().a, 0.25f);
}

TEST_F(GameUtilsPlayerTest, PlatformAndDeviceHash) {
    EXPECT_EQ(GameUtils::GetPlatform(), Constants::PLATFORM_GOOGLE);
    EXPECT_EQ(GameUtils::GetPlatformHumanReadable(), "google");
    const std::string hash = GameUtils::GenerateHash();
    ASSERT_EQ(hash.size(), 32u);
    // isxdigit accepts lower case too, so islower is checked as well: the hash is 32 digits or
    // upper-case letters A to F. The cast is needed because a negative char is undefined for these
    // functions.
    for (char c : hash) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::islower(c)) << hash;
}

}  // namespace
}  // namespace zb
