// Stored settings: defaults of a fresh install, the stored forms of flags and ids, the level-update list's text,
// and a stored list that cannot be read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "config/Constants.h"
#include "config/LevelUpdate.h"
#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "game/ActionQueue.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

using MobilePrefsTest = test::GameTablesTest;

TEST_F(MobilePrefsTest, FreshInstallDefaults) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    // The instance is built on first use and shared afterwards, so a reference taken once sees the
    // same values as a later call to Instance().
    EXPECT_EQ(&prefs, &MobilePrefs::Instance());
    EXPECT_TRUE(prefs.ShadowsEnabled());
    EXPECT_FALSE(prefs.IsUserRegistered());
    EXPECT_EQ(prefs.UserId(), 0);
    EXPECT_EQ(prefs.DeviceHash().size(), 32u);  // made and stored at once
    // The store is read directly here. No setter has run in this test, so the hash can only be
    // there if building the instance wrote it.
    EXPECT_EQ(Prefs::GetString("deviceHash"), prefs.DeviceHash());
    EXPECT_TRUE(prefs.UpdatedLevels().empty());
}

TEST_F(MobilePrefsTest, AFirstRunStoresTheNewPlayerAndEveryDefault) {
    WritePowerups();
    MobilePrefs& prefs = MobilePrefs::Instance();
    EXPECT_EQ(prefs.GameDataString(), GameData::Default().Serialize());
    EXPECT_EQ(Prefs::GetString("gameData"), prefs.GameDataString());
    // After a first run the current record and the last good copy hold the same text.
    EXPECT_EQ(Prefs::GetString(MobilePrefs::LAST_GOOD_GAME_DATA_KEY), prefs.GameDataString());
    // A first run starts this counter at 1, while Reset writes 0 for the same key, as
    // ResetWritesTheConstructorsValues checks. The two paths do not leave identical stores.
    EXPECT_EQ(prefs.LastLocalHistoryId(), 1);
    EXPECT_TRUE(prefs.PushPopupEnabled());
    EXPECT_FALSE(prefs.GpsEnabled());
    EXPECT_FALSE(prefs.HelpOpened());
    EXPECT_EQ(prefs.HighestLevelId(), 0);
    EXPECT_EQ(prefs.AuthHash(), "");
    // Ids and counters in this table are stored as decimal text and lists as JSON arrays, so they
    // are read with GetString. The flags and times in the next table are stored as integers.
    struct Stored {
        const char* key;
        const char* text;
    } texts[] = {{"userId", "0"},         {"lastLocalHistoryId", "1"}, {"authHash", ""},
                 {"currentVersion", ""},  {"localHistory", "[]"},      {"localNotifications", "[]"},
                 {"updatedLevels", "[]"}, {"randomFactIds", "[]"},     {"lastSelectedPowerups", "[]"}};
    // The fallback "absent" separates a missing key from one stored as empty text. With an empty
    // fallback, authHash and currentVersion would pass even if nothing had been written.
    for (const Stored& t : texts) EXPECT_EQ(Prefs::GetString(t.key, "absent"), t.text) << t.key;
    struct StoredInt {
        const char* key;
        int32_t value;
    } ints[] = {{"userRegistered", 0},      {"highestLevelId", 0},   {"livesFromUserId", 0},
                {"currentVersionCount", 0}, {"pushPopupEnabled", 1}, {"shadowsEnabled", 1},
                {"ratePopupLastTime", 0},   {"ratePopupIndex", 0},   {"facebookPopupLastTime", 0},
                {"facebookPopupIndex", 0},  {"gpsEnabled", 0},       {"helpOpened", 0},
                {"lastPushPopup", 0},       {"lastWheelTime", 0}};
    // The expected values are 0 or 1, so a key that was not written reads as -1 and fails.
    for (const StoredInt& i : ints) EXPECT_EQ(Prefs::GetInt(i.key, -1), i.value) << i.key;
}

TEST_F(MobilePrefsTest, ListsAndNotificationsKeepTheirStoredForms) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    auto note = std::make_shared<MobilePrefs::LocalNotificationInfo>();
    note->time = 1700000000;
    note->body = "Your \"lives\" are full";
    note->id = 3;
    prefs.SetLocalNotifications({note});
    prefs.SetRandomFactIds({4, 9});
    // This field is assigned directly, without a setter. SetLastWheelTime, called next, writes
    // every key and so carries this list into the store as well; with the two swapped, the
    // assignment would come after the last write.
    prefs._lastSelectedPowerups = {1, 3};
    prefs.SetLastWheelTime(77);
    // The whole text is compared, so the order of the members (time, body, id) and the escaping of
    // the quotes are part of the stored form.
    EXPECT_EQ(Prefs::GetString("localNotifications"),
              R"([{"time":1700000000,"body":"Your \"lives\" are full","id":3}])");
    // Dropping the instance makes the checks below read what was stored, not what was still in
    // memory.
    MobilePrefs::ForgetInstance();
    MobilePrefs& again = MobilePrefs::Instance();
    ASSERT_EQ(again.LocalNotifications().size(), 1u);
    EXPECT_EQ(again.LocalNotifications()[0]->body, "Your \"lives\" are full");
    EXPECT_EQ(again.RandomFactIds(), (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(again._lastSelectedPowerups, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(again.LastWheelTime(), 77);
    again.ClearLocalNotifications();
    EXPECT_EQ(Prefs::GetString("localNotifications"), "[]");
    // A notification without a body reads with an empty one.
    Prefs::SetString("localNotifications", R"([{"time":5,"id":2}])");
    // The text was put into the store behind the instance's back, so the instance has to be built
    // again to see it.
    MobilePrefs::ForgetInstance();
    EXPECT_EQ(MobilePrefs::Instance().LocalNotifications()[0]->body, "");
}

TEST_F(MobilePrefsTest, AShortDeviceHashIsRemade) {
    // 31 characters is one short of the required 32. The text is stored before the instance is
    // first used in this test, because the length is checked when the stored value is read.
    Prefs::SetString("deviceHash", std::string(31, 'A'));
    EXPECT_EQ(MobilePrefs::Instance().DeviceHash().size(), 32u);
    EXPECT_NE(MobilePrefs::Instance().DeviceHash(), std::string(31, 'A'));
    // Exactly 32 characters is long enough: the value survives a reread unchanged, even though it
    // is one letter repeated.
    const std::string kept(32, 'B');
    MobilePrefs::Instance().SetDeviceHash(kept);
    MobilePrefs::ForgetInstance();
    EXPECT_EQ(MobilePrefs::Instance().DeviceHash(), kept);
}

TEST_F(MobilePrefsTest, ResetWritesTheConstructorsValues) {
    // Starting from 40 makes the reset visible: afterwards the store holds 0 while the instance in
    // memory still answers 40.
    MobilePrefs::Instance().SetHighestLevelId(40);
    MobilePrefs::Reset();
    EXPECT_EQ(Prefs::GetInt("highestLevelId", -1), 0);
    EXPECT_EQ(Prefs::GetString("lastLocalHistoryId"), "0");
    // The key is emptied, not removed; a removed key would read as "absent".
    EXPECT_EQ(Prefs::GetString("gameData", "absent"), "");
    EXPECT_EQ(Prefs::GetInt("pushPopupEnabled"), 1);
    EXPECT_EQ(MobilePrefs::Instance().HighestLevelId(), 40);  // the shared instance is not touched
}

TEST_F(MobilePrefsTest, TheSettingsFileIsTheOwnersAlone) {
    // Permissions can only be checked on a real file, so the store is opened in a folder of the
    // fixture.
    Prefs::Open(folder / "data");
    MobilePrefs::ForgetInstance();
    MobilePrefs::Instance().SetAuthHash("credential");
    // The save must have finished before stat looks at the file.
    ASSERT_TRUE(Prefs::WaitForSaves());
    struct stat info {};
    ASSERT_EQ(::stat((folder / "data" / "settings").c_str(), &info), 0);
    // The mask 0777 drops the file-type bits and keeps the permissions. 0600 lets the owner read
    // and write and gives nobody else any access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folder / "data").c_str(), &info), 0);
    // Only the bits of group and others are tested. A folder with mode 0700 gives 0 here, while
    // 0750 would give 050 and fail.
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

// A whole run of record changes, in a debug build with every debug line on: no line carries the credential, the
// e-mail address or a push token.
TEST_F(MobilePrefsTest, NoLogLineCarriesTheCredentialTheAddressOrAToken) {
    WritePowerups();
    WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1)})});
    const std::string secrets[] = {"S3CRET-CREDENTIAL", "player@example.org", "PUSH-TOKEN-77"};
    GameData server = GameData::Default();
    server.userId = 42;
    server.email = secrets[1];
    server.pushTokensAndroid = {secrets[2]};
    std::string serverText = server.Serialize();
    // Position 1 is just after the opening brace, so the new member becomes the first one and its
    // trailing comma joins it to the rest of the record.
    serverText.insert(1, "\"authHash\":\"" + secrets[0] + "\",");  // the server's copy carries the credential

    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetAuthHash(secrets[0]);
    ASSERT_TRUE(prefs.SetGameDataString(serverText));
    MobilePrefs::ForgetInstance();  // a restart logs the stored record
    GameManager* gm = GameManager::Instance();
    gm->Restore();
    // This proves the record with the address really was loaded. Otherwise the search of the log
    // could pass simply because there was nothing to leak.
    EXPECT_EQ(gm->data.email, secrets[1]);
    gm->Buy(10, Constants::CURRENCY_COINS);
    gm->SetTutorialDone(1);
    gm->UpdateStats();
    gm->SetPushTokensAndroid({secrets[2], "another"});
    Frames(2);
    // This text is valid JSON, but its "maps" is a number. It also contains the address, so the
    // message about the refusal is checked too.
    MobilePrefs::Instance().SetGameDataString("{\"maps\":1,\"email\":\"" + secrets[1] + "\"}");  // refused
    // The credential was inserted at the front, so the first 200 characters still contain it and
    // the damaged text is a real test of what gets logged.
    Prefs::SetString("gameData", serverText.substr(0, 200));
    MobilePrefs::ForgetInstance();
    gm->Restore();  // damaged: set aside and restored, all logged
    // Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(logLines.empty());
    for (const std::string& line : logLines) {
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(MobilePrefsTest, SettersWriteEveryKeyAtOnce) {
    MobilePrefs::Instance().SetShadowsEnabled(false);
    // The fallback 7 is neither of the stored forms of a flag, so a missing key cannot pass as
    // false.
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

// The lists' texts are made again only when their entries changed; every way of changing them must still reach
// the store.
TEST_F(MobilePrefsTest, EveryChangeOfAListReachesTheStoreWhateverCommitsIt) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    auto action = [](int64_t id) {
        auto a = std::make_shared<ActionData>(Constants::ACTION_LEVEL_COMPLETED);
        a->id = id;
        return a;
    };
    // The ids are parsed from the stored text and not taken from the list in memory, since a text
    // that was not made again is exactly what this test must catch.
    auto storedIds = [] {
        std::vector<int64_t> ids;
        const JsonValue stored = Json::Deserialize(Prefs::GetString("localHistory"));
        for (const JsonValue& a : stored.AsArray()) ids.push_back(ActionData::Deserialize(a)->id);
        return ids;
    };
    prefs.SetLocalHistory({action(1), action(2)});
    EXPECT_EQ(storedIds(), (std::vector<int64_t>{1, 2}));
    // Added in place, committed by another setter.
    prefs.LocalHistory().push_back(action(3));
    // This setter has nothing to do with the history, but its commit has to notice the added
    // entry.
    prefs.SetRatePopupIndex(1);
    EXPECT_EQ(storedIds(), (std::vector<int64_t>{1, 2, 3}));
    // Removed and replaced in place.
    prefs.LocalHistory().erase(prefs.LocalHistory().begin());
    // After the erase the list is {2, 3}, so index 1 is the entry with id 3 and the result is {2,
    // 9}. The replacement keeps the length at two, so comparing lengths alone would miss it.
    prefs.LocalHistory()[1] = action(9);
    prefs.SetRatePopupIndex(2);
    EXPECT_EQ(storedIds(), (std::vector<int64_t>{2, 9}));
    // An entry changed in place, stored through its list's setter.
    prefs.LocalHistory()[0]->id = 7;
    // The list holds the same pointers as before and only the object behind one of them changed.
    // Handing the list to its own setter is what gets the text made again.
    prefs.SetLocalHistory(prefs.LocalHistory());
    EXPECT_EQ(storedIds(), (std::vector<int64_t>{7, 9}));
    prefs.ClearLocalNotifications();
    EXPECT_EQ(Prefs::GetString("localNotifications"), "[]");
}

// Values read from one store are never written into another: after an open, the instance reads the new store.
TEST_F(MobilePrefsTest, AnotherStoreOpenedIsReadAgainBeforeAnythingIsWritten) {
    Prefs::OpenInMemory();
    Prefs::SetString("authHash", "the player's credential");
    Prefs::SetString("deviceHash", std::string(32, 'd'));
    MobilePrefs& prefs = MobilePrefs::Instance();
    EXPECT_EQ(prefs.AuthHash(), "the player's credential");
    // From here on the instance still holds the values of the first store, until Instance() is
    // called again.
    Prefs::OpenInMemory();
    Prefs::SetString("authHash", "another store's");
    // The hash has the full 32 characters, so it is kept when read; a shorter one would be remade
    // and the last check would fail.
    Prefs::SetString("deviceHash", std::string(32, 'e'));
    EXPECT_EQ(&MobilePrefs::Instance(), &prefs) << "the instance stays where it is, for whoever holds it";
    EXPECT_EQ(MobilePrefs::Instance().AuthHash(), "another store's");
    // Setting one value writes every key, so this is the step where leftovers of the first store
    // would overwrite the second.
    MobilePrefs::Instance().SetRatePopupIndex(3);
    EXPECT_EQ(Prefs::GetString("authHash"), "another store's");
    EXPECT_EQ(Prefs::GetString("deviceHash"), std::string(32, 'e'));
}

TEST_F(MobilePrefsTest, StoredFormsAreReadLeniently) {
    Prefs::SetInt("userRegistered", 5);
    Prefs::SetString("userId", "12x34");
    Prefs::SetInt("shadowsEnabled", 0);
    MobilePrefs& prefs = MobilePrefs::Instance();
    EXPECT_TRUE(prefs.IsUserRegistered());
    // Characters that are not digits are skipped. Stopping at the "x" would give 12 instead of
    // 1234.
    EXPECT_EQ(prefs.UserId(), 1234);
    EXPECT_FALSE(prefs.ShadowsEnabled());
    // Any nonzero number reads as true, and the commit writes it back in its plain form: the
    // stored 5 becomes 1.
    prefs.commit();
    EXPECT_EQ(Prefs::GetInt("userRegistered"), 1);

    // A leading minus sign is kept, unlike the letter above.
    Prefs::SetString("userId", "-7");
    MobilePrefs::ForgetInstance();
    EXPECT_EQ(MobilePrefs::Instance().UserId(), -7);
}

TEST_F(MobilePrefsTest, UpdatedLevelsTextIsAnArrayOfTheRecords) {
    MobilePrefs::Instance().SetUpdatedLevels({MakeUpdate(1, 3, 5)});
    // The arguments of MakeUpdate appear here as mapId 1, id 3 and version 5. The comparison is
    // exact, so reordering or renaming a member changes the stored form and fails.
    EXPECT_EQ(Prefs::GetString("updatedLevels"),
              "[{\"id\":3,\"mapId\":1,\"version\":5,\"variantsEnabled\":false,\"difficultyA\":8,\"difficultyB\":9,"
              "\"movesA\":30,\"movesB\":28,\"star1ScoreA\":500,\"star1ScoreB\":510,\"star2ScoreA\":600,"
              "\"star2ScoreB\":610,\"star3ScoreA\":700,\"star3ScoreB\":710}]");
    MobilePrefs::ForgetInstance();
    const auto& list = MobilePrefs::Instance().UpdatedLevels();
    ASSERT_EQ(list.size(), 1u);
    // This is the last member of the text, with a value unlike its neighbours, so the record was
    // read through to its end.
    EXPECT_EQ(list[0]->star3ScoreB, 710);
}

TEST_F(MobilePrefsTest, NonArrayTextsGiveAnEmptyList) {
    for (const char* text : {"[]", "{}", "5", "not json", "[7, {\"id\": 2}]"}) {
        Prefs::SetString("updatedLevels", text);
        // Each round needs a new instance, or the list read in the first round would answer for
        // all of them.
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
    EXPECT_TRUE(Logged("Stored \"updatedLevels\" could not be read"));
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UNREADABLE_UPDATED_LEVELS_KEY), broken);
    // The next save writes a readable list; the bad text stays where it was put aside.
    prefs.SetShadowsEnabled(true);
    // Changing the shadows flag wrote the list too, because a setter stores every key.
    EXPECT_EQ(Prefs::GetString("updatedLevels"), "[]");
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UNREADABLE_UPDATED_LEVELS_KEY), broken);
    // Every stored list behaves so, truncated texts (which read as nothing) included.
    Prefs::SetString("localHistory", R"([{"id":2,"action":5},{"id":3,"act)");
    MobilePrefs::ForgetInstance();
    EXPECT_TRUE(MobilePrefs::Instance().LocalHistory().empty());
    // The first entry of the cut text is complete, yet the list comes out empty: a text is read
    // whole or not at all. The bad text is kept unchanged under a key derived from the list's own
    // key.
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UnreadableKey("localHistory")), R"([{"id":2,"action":5},{"id":3,"act)");
}

}  // namespace
}  // namespace zb
