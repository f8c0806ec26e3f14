// The player record: the new player's exact text, the lenient reader, failures that leave isValid false, the values
// that must survive a restart, the maps' order, copies, server times, statistics and pet moods, and the log form of a
// record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Json.h"
#include "engine/base/Time.h"
#include "game/GameData.h"
#include "platform/AchievementsMgr.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

class GameDataTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WritePowerups();
    }
    static GameData Read(const std::string& json) { return GameData::FromText(json); }
};

constexpr const char* kStats =
    R"({"sessions":0,"levelsPlayed":0,"crackersBought":0,"lastSeenAccessories":0,"powerupsUsed":0,)"
    R"("boostersUsed":0,"effectsUsed":0,"colMatchables":0,"colMechanics1":0,"colMechanics2":0,"colMechanics3":0,)"
    R"("colMechanics4":0,"colMechanics5":0})";

TEST_F(GameDataTest, TheNewPlayersRecordHasThisExactText) {
    // Compared as text, so member order and number format count as much as the values. A renamed,
    // moved or added member fails here.
    const std::string expected =
        std::string(R"({"userId":0,"fbUid":"","firstName":"","fullName":"","email":"","coins":1000,"crackers":100,)"
                    R"("lives":5,"lastLifeTime":0,"registeredTime":0,"nextPetCollectTime":0,"difficultyHistory":0,)"
                    R"("settings":{"sounds":true,"music":true,"notifications":true},"stats":)") +
        kStats +
        R"(,"pets":[],"petAccessories":[],"maps":{},"powerups":[{"id":1,"amount":2},{"id":2,"amount":2},)"
        R"({"id":3,"amount":2},{"id":4,"amount":2},{"id":5,"amount":2},{"id":6,"amount":2},{"id":7,"amount":2}],)"
        R"("tutorialsDone":[],"pushTokensIos":[],"pushTokensAndroid":[],)"
        R"("petHappiness":{"randomSeed":123456789,"lastUpdateTime":2147483647,"happiness":1000},)"
        R"("wheel":{"isDone":true,"validTo":0,"items":[],"rewardType":0,"rewardParam":0,"endGameRewardType":0,)"
        R"("endGameRewardParam":0}})";
    GameData fresh = GameData::Default();
    EXPECT_TRUE(fresh.isValid);  // a whole record: the game manager adopts it like one read whole
    EXPECT_EQ(fresh.Serialize(), expected);
}

TEST_F(GameDataTest, AnEmptyObjectKeepsTheConstructorValues) {
    // Not the same as Default(): a new player has 1000 coins, but a record read from an empty
    // object starts at 0. Members missing from the text are no error, so the record is still
    // valid.
    GameData d = Read("{}");
    EXPECT_TRUE(d.isValid);
    EXPECT_EQ(d.coins, 0);
    EXPECT_EQ(d.firstName, "You");
    EXPECT_EQ(d.fullName, "You");
    EXPECT_EQ(d.petHappiness->happiness, 0);
    EXPECT_TRUE(d.wheel->isDone);
    EXPECT_TRUE(d.settings->music);
    EXPECT_TRUE(d.maps.empty());
}

TEST_F(GameDataTest, ScalarsReadLeniently) {
    // Integers are read by collecting digits: "12a3" gives 123, and a minus anywhere makes the
    // result negative, so "1-2" gives -12. Only the lower-case "true" counts as true. Text with no
    // number in it reads as 0, and none of these cases makes the record invalid.
    struct Case {
        const char* json;
        int32_t coins;
        bool sounds;
        int64_t userId;
        float difficulty;
    } cases[] = {
        {R"({"coins":"12a3"})", 123, true, 0, 0.0f},
        {R"({"coins":"-5"})", -5, true, 0, 0.0f},
        {R"({"coins":"1-2"})", -12, true, 0, 0.0f},
        {R"({"coins":7.5})", 75, true, 0, 0.0f},  // a float's text is "7.5": its digits
        {R"({"settings":{"sounds":"TRUE"}})", 0, false, 0, 0.0f},
        {R"({"settings":{"sounds":"true"}})", 0, true, 0, 0.0f},
        {R"({"settings":5})", 0, true, 0, 0.0f},  // no object: the constructor's record
        {R"({"userId":"9000000000"})", 0, true, 9000000000, 0.0f},
        {R"({"difficultyHistory":"0.5"})", 0, true, 0, 0.5f},
        {R"({"difficultyHistory":"x"})", 0, true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        GameData d = Read(c.json);
        EXPECT_TRUE(d.isValid) << c.json;
        EXPECT_EQ(d.coins, c.coins) << c.json;
        EXPECT_EQ(d.settings->sounds, c.sounds) << c.json;
        EXPECT_EQ(d.userId, c.userId) << c.json;
        // Exact comparison of floats works because 0.5 and 0 have exact binary forms.
        EXPECT_EQ(d.difficultyHistory, c.difficulty) << c.json;
    }
}

TEST_F(GameDataTest, AWrongShapeEndsTheReadingWithWhatWasReadSoFar) {
    // coins stands in front of the faulty member and so keeps its 5. In the powerups list the
    // first entry is kept and the reading stops at the bare 4, which leaves one. Text that yields
    // no object at all leaves both at 0.
    struct Case {
        const char* json;
        int32_t coins;
        size_t powerups;
    } cases[] = {
        {R"({"coins":5,"maps":[1]})", 5, 0},
        {R"({"coins":5,"maps":{"1":{"id":3}}})", 5, 0},
        {R"({"coins":5,"maps":{"1":[7]}})", 5, 0},
        {R"({"coins":5,"powerups":{"id":1}})", 5, 0},
        {R"({"coins":5,"powerups":[{"id":1,"amount":3},4]})", 5, 1},
        {R"({"coins":5,"pets":"none"})", 5, 0},
        {R"({"coins":5,"tutorialsDone":3})", 5, 0},
        {"[1,2]", 0, 0},
        {R"({"coins":5,"maps":{"1":[{"id":3)", 0, 0},  // truncated: the lenient reader gives no object
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        GameData d = Read(c.json);
        // Callers have to check isValid: the values read so far stay in the record, which
        // therefore looks usable.
        EXPECT_FALSE(d.isValid) << c.json;
        EXPECT_EQ(d.coins, c.coins) << c.json;
        EXPECT_EQ(d.powerups.size(), c.powerups) << c.json;
    }
    EXPECT_TRUE(Logged("The player record could not be read whole"));
}

TEST_F(GameDataTest, WhatAPlayerOwnsSurvivesWritingAndReadingBack) {
    GameData d = GameData::Default();
    // Needs more than 32 bits, so a narrowed user id would not survive the round trip.
    d.userId = 1234567890123;
    d.authHash = "secret-credential";
    d.fbUid = "fb1";
    d.firstName = "Ada";
    d.fullName = "Ada L";
    d.email = "player@example.com";
    // 1.25 has an exact binary form, so writing and reading it back cannot shift it.
    d.difficultyHistory = 1.25f;
    d.maps[1].push_back(std::make_shared<LevelData>(3, 2, 900, 1));
    d.maps[2].push_back(std::make_shared<LevelData>(1, 3, 5000, 4));
    auto pet = std::make_shared<PetData>();
    pet->id = 2;
    pet->isUnlocked = true;
    pet->state = 6;
    pet->nextCollectTime = 1700000000;
    d.pets.push_back(pet);
    auto acc = std::make_shared<PetAccessoriesData>();
    acc->petId = 2;
    acc->accessoriesOwned = {1, 3};
    acc->accessoriesActive = {3};
    d.petAccessories.push_back(acc);
    d.tutorialsDone = {1, 10002};
    d.pushTokensAndroid = {"token-a"};
    d.petHappiness->happiness = 640;
    d.wheel->isDone = false;
    d.wheel->validTo = 1800000000;
    d.wheel->rewardType = 3;
    d.wheel->rewardParam = 5;
    auto item = std::make_shared<DataWheelItem>();
    item->type = 1;
    item->param = 500;
    item->typeEndGame = 4;
    item->paramEndGame = 5;
    d.wheel->items.push_back(item);

    const std::string text = d.Serialize();
    EXPECT_EQ(text.find("secret-credential"), std::string::npos);  // the credential keeps its own key
    GameData back = Read(text);
    ASSERT_TRUE(back.isValid);
    // Comparing the texts covers every member that is written. The checks that follow look at
    // values one by one, because a member lost by both writer and reader would leave the texts
    // equal.
    EXPECT_EQ(back.Serialize(), text);
    EXPECT_EQ(back.authHash, "");
    EXPECT_EQ(back.userId, 1234567890123);
    // maps[1] adds an empty list when the key is missing, so the size has to be checked before the
    // first element is used.
    ASSERT_EQ(back.maps[1].size(), 1u);
    EXPECT_EQ(back.maps[1][0]->score, 900);
    EXPECT_EQ(back.maps[1][0]->mapId, 0);  // the map id is the key, not a member
    EXPECT_EQ(back.maps[1][0]->Copy(1)->mapId, 1);
    EXPECT_EQ(back.petHappiness->happiness, 640);
    EXPECT_EQ(back.petHappiness->lastUpdateTime, 2147483647);
    EXPECT_FALSE(back.wheel->isDone);
    ASSERT_EQ(back.wheel->items.size(), 1u);
    EXPECT_EQ(back.wheel->items[0]->paramEndGame, 5);
    EXPECT_EQ(back.petAccessories[0]->accessoriesOwned, (std::vector<int32_t>{1, 3}));

    GameData copy = d.Copy();
    EXPECT_TRUE(copy.isValid);
    EXPECT_EQ(copy.Serialize(), text);
    // Equal texts would also result from shared pointers; different addresses show that the pet
    // itself was copied, so changing one record leaves the other alone.
    EXPECT_NE(copy.pets[0], d.pets[0]);  // deep
}

TEST_F(GameDataTest, TheServersCopyGivesTheCredentialAndLaterMapsReplaceEarlierOnes) {
    // "1" and "01" are the same number and so the same map. The later list replaces the earlier
    // one as a whole: one level with id 2 remains, not two levels.
    GameData d = Read(R"({"authHash":"abc","maps":{"1":[{"id":1,"stars":1}],"01":[{"id":2,"stars":3}]}})");
    ASSERT_TRUE(d.isValid);
    EXPECT_EQ(d.authHash, "abc");
    ASSERT_EQ(d.maps[1].size(), 1u);
    EXPECT_EQ(d.maps[1][0]->id, 2);
}

TEST_F(GameDataTest, MapsKeepTheOrderTheyWereReadOrAddedIn) {
    struct Case {
        const char* json;
        std::vector<std::string> keys;
    } cases[] = {
        {R"({"maps":{"3":[{"id":1,"stars":2}],"1":[{"id":2}]}})", {"3", "1"}},
        {R"({"maps":{"10":[],"2":[],"1":[]}})", {"10", "2", "1"}},            // neither numeric nor text order
        {R"({"maps":{"2":[],"1":[{"id":1}],"01":[{"id":7}]}})", {"2", "1"}},  // a repeated map keeps its first place
    };
    for (const Case& c : cases) {
        GameData d = Read(c.json);
        ASSERT_TRUE(d.isValid) << c.json;
        const std::string text = d.Serialize();
        EXPECT_EQ(MapKeys(text), c.keys) << c.json;
        // Writing what was just read must give the same text again, so the order stays put over
        // repeated saves.
        EXPECT_EQ(Read(text).Serialize(), text) << c.json;
    }
    GameData d = Read(R"({"maps":{"3":[],"1":[]}})");
    d.maps[2].push_back(std::make_shared<LevelData>(1, 1, 100, 1));  // a map first played now comes last
    // Map 3 is already there, so a new level does not move it: the order is 3, 1 and then the new
    // 2.
    d.maps[3].push_back(std::make_shared<LevelData>(4, 1, 100, 1));
    EXPECT_EQ(MapKeys(d.Serialize()), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(MapKeys(d.Copy().Serialize()), (std::vector<std::string>{"3", "1", "2"}));
}

TEST_F(GameDataTest, ServerTimesGoRelativeAndBack) {
    // The clock is given in milliseconds while the record's times are in seconds, so "now" is
    // 1700000000.
    Time::SetUnixClockOverride([] { return int64_t{1700000000000}; });
    GameData d =
        Read(R"({"nextPetCollectTime":1700000100,"lastLifeTime":1699999000,)"
             R"("pets":[{"id":1,"nextCollectTime":1700000050}],"petHappiness":{"lastUpdateTime":1699999990}})");
    // Subtracts the current time from the stored times: 1700000100 becomes 100, and a moment ten
    // seconds ago becomes -10. Negative results are kept, not cut to 0.
    d.TimesToRelative();
    EXPECT_EQ(d.nextPetCollectTime, 100);
    EXPECT_EQ(d.pets[0]->nextCollectTime, 50);
    EXPECT_EQ(d.petHappiness->lastUpdateTime, -10);
    EXPECT_EQ(d.lastLifeTime, 1699999000);  // not converted
    // Adds the current time again. The exact values return only because the clock stands still;
    // otherwise they would shift by the time passed in between.
    d.TimesToAbsolute();
    EXPECT_EQ(d.nextPetCollectTime, 1700000100);
    EXPECT_EQ(d.pets[0]->nextCollectTime, 1700000050);
    EXPECT_EQ(d.petHappiness->lastUpdateTime, 1699999990);
    // The override is global, so it is taken out again; the checks above do not end the test
    // early, so this line is reached.
    Time::SetUnixClockOverride({});
}

TEST_F(GameDataTest, StatisticsSettersReportThreeAchievements) {
    // The manager is a shared instance that records its calls, so those of earlier tests are
    // cleared first.
    AchievementsMgr::Instance().clearCalls();
    GameDataStats stats;
    // One call reports to every step of the achievement, with the count and the step's goal: 25 of
    // 5, 25 of 25 and 25 of 100. Counts beyond a goal are passed on uncapped.
    stats.SetPowerupsUsed(25);
    stats.SetColMechanics5(7);
    // This setter reports nothing, so the expected list has no entry for it.
    stats.SetLastSeenAccessories(4);
    EXPECT_EQ(AchievementsMgr::Instance().calls(),
              (std::vector<std::string>{
                  "SetAchievementProgress(powerups_5,25,5)", "SetAchievementProgress(powerups_25,25,25)",
                  "SetAchievementProgress(powerups_100,25,100)", "SetAchievementProgress(mechanics5_10,7,10)",
                  "SetAchievementProgress(mechanics5_100,7,100)", "SetAchievementProgress(mechanics5_1000,7,1000)"}));
    // Reading stored counters reports nothing.
    AchievementsMgr::Instance().clearCalls();
    // Loading must not go through the reporting setters, or every start would report old progress
    // again.
    auto read = GameDataStats::Deserialize(Json::Deserialize(R"({"powerupsUsed":9})"));
    EXPECT_EQ(read->PowerupsUsed(), 9);
    EXPECT_TRUE(AchievementsMgr::Instance().calls().empty());
}

TEST_F(GameDataTest, PetMoods) {
    PetData pet;
    // The state is a set of bits, one per mood: 7 has three set. The number of moods is 0 as long
    // as the pet is locked, while the first mood is read from the bits regardless.
    pet.state = 7;
    EXPECT_EQ(pet.GetNumStates(), 0);  // locked
    EXPECT_EQ(pet.GetFirstState(), 1);
    pet.isUnlocked = true;
    EXPECT_EQ(pet.GetNumStates(), 3);
    // 6 is binary 110: the lowest bit is clear, so the first mood is 2 and two moods are left.
    pet.state = 6;
    EXPECT_EQ(pet.GetFirstState(), 2);
    EXPECT_EQ(pet.GetNumStates(), 2);
    pet.state = 0;
    EXPECT_EQ(pet.GetFirstState(), 0);
}

TEST_F(GameDataTest, TheLogFormHidesTheCredentialTheIdsTheAddressAndTokens) {
    // Each kind of private value appears once, next to a harmless coins member that must stay
    // readable in the log.
    const std::string logged = GameData::LogText(
        R"({"userId":5,"authHash":"s3cr3t","fbUid":"100007654321","email":"a@b.c","pushTokensAndroid":["tok"],)"
        R"("coins":3})");
    EXPECT_EQ(logged.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(logged.find("100007654321"), std::string::npos);
    // The member's name stays and only its value is replaced, so the log still shows that the id
    // was there.
    EXPECT_NE(logged.find(R"("fbUid":"<hidden>")"), std::string::npos);
    EXPECT_EQ(logged.find("a@b.c"), std::string::npos);
    EXPECT_EQ(logged.find("tok\""), std::string::npos);
    EXPECT_NE(logged.find("\"coins\":3"), std::string::npos);
    // Without its closing brace the text is no record, so its members cannot be masked one by one.
    // Only its length is logged, 20 characters, and none of its content.
    EXPECT_EQ(GameData::LogText(R"({"authHash":"s3cr3t")"), "(20 characters, not a record)");
}

}  // namespace
}  // namespace zb
