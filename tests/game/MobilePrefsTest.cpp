// Stored settings: defaults of a fresh install, the stored forms of flags and ids, the level-update list's text,
// and a stored list that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "config/LevelUpdate.h"
#include "engine/io/Prefs.h"
#include "game/MobilePrefs.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

using MobilePrefsTest = test::GameTablesTest;

TEST_F(MobilePrefsTest, FreshInstallDefaults) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    EXPECT_EQ(&prefs, &MobilePrefs::Instance());
    EXPECT_TRUE(prefs.ShadowsEnabled());
    EXPECT_FALSE(prefs.IsUserRegistered());
    EXPECT_EQ(prefs.UserId(), 0);
    EXPECT_EQ(prefs.DeviceHash(), "");
    EXPECT_TRUE(prefs.UpdatedLevels().empty());
}

TEST_F(MobilePrefsTest, SettersWriteEveryKeyAtOnce) {
    MobilePrefs::Instance().SetShadowsEnabled(false);
    EXPECT_EQ(Prefs::GetInt("shadowsEnabled", 7), 0);
    EXPECT_EQ(Prefs::GetInt("userRegistered", 7), 0);
    EXPECT_EQ(Prefs::GetString("userId"), "0");
    EXPECT_EQ(Prefs::GetString("updatedLevels"), "[]");
    MobilePrefs::ForgetInstance();
    EXPECT_FALSE(MobilePrefs::Instance().ShadowsEnabled());
    MobilePrefs::Instance().SetShadowsEnabled(true);
    EXPECT_EQ(Prefs::GetInt("shadowsEnabled", 7), 1);
    EXPECT_FALSE(Prefs::Store().dirty());  // and saved at once, not at some later save
}

TEST_F(MobilePrefsTest, StoredFormsAreReadLeniently) {
    Prefs::SetInt("userRegistered", 5);
    Prefs::SetString("userId", "12x34");
    Prefs::SetInt("shadowsEnabled", 0);
    MobilePrefs& prefs = MobilePrefs::Instance();
    EXPECT_TRUE(prefs.IsUserRegistered());
    EXPECT_EQ(prefs.UserId(), 1234);
    EXPECT_FALSE(prefs.ShadowsEnabled());
    prefs.commit();
    EXPECT_EQ(Prefs::GetInt("userRegistered"), 1);

    Prefs::SetString("userId", "-7");
    MobilePrefs::ForgetInstance();
    EXPECT_EQ(MobilePrefs::Instance().UserId(), -7);
}

TEST_F(MobilePrefsTest, UpdatedLevelsTextIsAnArrayOfTheRecords) {
    MobilePrefs::Instance().SetUpdatedLevels({MakeUpdate(1, 3, 5)});
    EXPECT_EQ(Prefs::GetString("updatedLevels"),
              "[{\"id\":3,\"mapId\":1,\"version\":5,\"variantsEnabled\":false,\"difficultyA\":8,\"difficultyB\":9,"
              "\"movesA\":30,\"movesB\":28,\"star1ScoreA\":500,\"star1ScoreB\":510,\"star2ScoreA\":600,"
              "\"star2ScoreB\":610,\"star3ScoreA\":700,\"star3ScoreB\":710}]");
    MobilePrefs::ForgetInstance();
    const auto& list = MobilePrefs::Instance().UpdatedLevels();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->star3ScoreB, 710);
}

TEST_F(MobilePrefsTest, NonArrayTextsGiveAnEmptyList) {
    for (const char* text : {"[]", "{}", "5", "not json", "[7, {\"id\": 2}]"}) {
        Prefs::SetString("updatedLevels", text);
        MobilePrefs::ForgetInstance();
        const auto& list = MobilePrefs::Instance().UpdatedLevels();
        if (std::string(text).starts_with("[7")) {
            // Elements that are not objects read as empty records; the others are read.
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1]->id, 2);
        } else {
            EXPECT_TRUE(list.empty()) << text;
        }
    }
}

TEST_F(MobilePrefsTest, UnreadableListIsLoggedAndKeptAside) {
    const std::string broken = R"([{"id": 3, "id": 4}])";  // a repeated key fails the whole read
    Prefs::SetString("updatedLevels", broken);
    MobilePrefs& prefs = MobilePrefs::Instance();
    EXPECT_TRUE(prefs.UpdatedLevels().empty());
    EXPECT_TRUE(Logged("Stored level updates could not be read"));
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UNREADABLE_UPDATED_LEVELS_KEY), broken);
    // The next save writes a readable list; the bad text stays where it was put aside.
    prefs.SetShadowsEnabled(true);
    EXPECT_EQ(Prefs::GetString("updatedLevels"), "[]");
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UNREADABLE_UPDATED_LEVELS_KEY), broken);
}

}  // namespace
}  // namespace zb
