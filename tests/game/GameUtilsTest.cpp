// Level lookups with stored server updates (precedence, copies, pruning, adding), the check of unplayable
// tunings, the tuning variant, the language pick and the game-active flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Game.h"
#include "config/LevelUpdate.h"
#include "core/EventManager.h"
#include "core/T.h"
#include "core/ValueUpdateEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

// Follows a level update from the stored list to the level the game plays. SetUp writes two maps;
// the tests put updates into MobilePrefs, directly or through AddUpdatedLevel, and read the
// outcome with GetLevel, CheckUpdatedLevels or the stored text. Calling
// MobilePrefs::ForgetInstance between two reads shows what was really saved, since the next
// instance loads from Prefs again. The later tests set the user, the locale or the game record and
// check the variant, the language, the client version and the lives event.
class GameUtilsTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        // Map 1: levels 1..3 (level 3 has version 3); map 2: a level 7 of its own.
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1), MakeLevel(3, 3, 2), MakeLevel(7, 1)}),
                   MakeMap(2, {MakeLevel(7, 1)})});
    }
    // Gives the versions in list order, so a test can check the order and the contents in one
    // comparison.
    static std::vector<int32_t> StoredVersions() {
        std::vector<int32_t> versions;
        for (const auto& u : MobilePrefs::Instance().UpdatedLevels()) versions.push_back(u->version);
        return versions;
    }
};

TEST_F(GameUtilsTest, NewerUpdateIsAppliedToACopy) {
    // Version 5 is above the table's 3, so this update applies.
    StoreUpdates({MakeUpdate(1, 3, 5)});
    // A plain pointer into the cached table; it is valid only while the maps cache is not cleared.
    auto table = Constants::getMAPS()->Find(1)->get()->levels->Find(3)->get();
    auto level = GameUtils::GetLevel(1, 3);
    ASSERT_TRUE(level);
    EXPECT_NE(level.get(), table);
    EXPECT_EQ(level->version, 5);
    EXPECT_EQ(level->movesA, 30);
    EXPECT_EQ(level->movesB, 28);
    EXPECT_EQ(level->star1ScoreA, 500);
    EXPECT_EQ(level->star2ScoreB, 610);
    EXPECT_EQ(level->star3ScoreB, 710);
    EXPECT_EQ(level->difficultyA, 8);
    EXPECT_EQ(level->difficultyB, 9);
    // An update carries no matchables, so these come from the table's level.
    EXPECT_EQ(*level->matchables, (std::vector<int32_t>{1, 2, 3}));

    // Every lookup is a fresh copy; the table's record keeps its own tuning.
    auto again = GameUtils::GetLevel(1, 3);
    EXPECT_NE(again, level);
    EXPECT_EQ(again->Serialize(), level->Serialize());
    // The list is copied too, not shared, so a caller that changes its level cannot change the
    // table through it.
    EXPECT_NE(again->matchables, level->matchables);
    EXPECT_EQ(table->version, 3);
    EXPECT_EQ(table->movesA, 20);
}

TEST_F(GameUtilsTest, OlderOrEqualUpdatesLeaveTheTableLevel) {
    // This holds the table's own shared record. The comparison below is of pointers, so it proves
    // that no copy is made when no update applies.
    auto table = *Constants::getMAPS()->Find(1)->get()->levels->Find(3);
    for (int32_t version : {2, 3}) {
        StoreUpdates({MakeUpdate(1, 3, version)});
        EXPECT_EQ(GameUtils::GetLevel(1, 3), table) << version;
    }
}

TEST_F(GameUtilsTest, HighestVersionWinsAndTheEarliestOfEqualOnes) {
    auto late = MakeUpdate(1, 3, 7);
    late->movesA = 77;
    // The same two updates are stored in both orders to show that the version decides, not the
    // position.
    StoreUpdates({MakeUpdate(1, 3, 5), late});
    EXPECT_EQ(GameUtils::GetLevel(1, 3)->movesA, 77);
    StoreUpdates({late, MakeUpdate(1, 3, 5)});
    EXPECT_EQ(GameUtils::GetLevel(1, 3)->movesA, 77);

    auto first = MakeUpdate(1, 3, 6);
    first->movesA = 61;
    auto second = MakeUpdate(1, 3, 6);
    second->movesA = 62;
    // Both have version 6, so the one stored first wins and gives 61 moves.
    StoreUpdates({first, second});
    EXPECT_EQ(GameUtils::GetLevel(1, 3)->movesA, 61);
}

TEST_F(GameUtilsTest, UpdatesAreKeyedByMapAndLevel) {
    // The update names map 1 only, so level 7 of map 2 keeps version 1 and its 20 moves.
    StoreUpdates({MakeUpdate(1, 7, 9)});
    EXPECT_EQ(GameUtils::GetLevel(1, 7)->version, 9);
    EXPECT_EQ(GameUtils::GetLevel(2, 7)->version, 1);
    EXPECT_EQ(GameUtils::GetLevel(2, 7)->movesA, 20);
}

TEST_F(GameUtilsTest, VariantsFlagOfTheUpdateIsNotApplied) {
    auto update = MakeUpdate(1, 3, 5);
    update->variantsEnabled = true;
    StoreUpdates({update});
    // The copy keeps the table's flag, so a server update cannot switch the B numbers on for a
    // level.
    EXPECT_FALSE(GameUtils::GetLevel(1, 3)->variantsEnabled);
}

TEST_F(GameUtilsTest, UnknownMapOrLevel) {
    // An update changes a level that the table has; it does not create a missing map or level.
    StoreUpdates({MakeUpdate(9, 1, 5), MakeUpdate(1, 99, 5)});
    EXPECT_EQ(GameUtils::GetLevel(9, 1), nullptr);
    EXPECT_EQ(GameUtils::GetLevel(1, 99), nullptr);
}

TEST_F(GameUtilsTest, UnreadableMapsTableGivesNoLevel) {
    // These two bytes are not a readable maps table. The cache has to be cleared by hand, as
    // WriteResource does not do it.
    WriteResource("Constants_MAPS", {0x24, 0x05});
    Constants::clearMAPSCache();
    EXPECT_EQ(GameUtils::GetLevel(1, 1), nullptr);
    EXPECT_TRUE(Logged("Constants_MAPS"));
}

TEST_F(GameUtilsTest, PruningKeepsOnlyNewerUpdatesOfKnownLevels) {
    // Only two survive: version 4 of level 3 (the table has 3) and version 2 of map 2's level 7
    // (the table has 1). Version 3 of level 3 and version 1 of level 1 only equal the table, and
    // map 9 and level 99 are unknown.
    StoreUpdates({MakeUpdate(1, 3, 3), MakeUpdate(1, 3, 4), MakeUpdate(9, 1, 5), MakeUpdate(1, 99, 5),
                  MakeUpdate(1, 1, 1), MakeUpdate(2, 7, 2)});
    GameUtils::CheckUpdatedLevels();
    const auto& list = MobilePrefs::Instance().UpdatedLevels();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, 3);
    EXPECT_EQ(list[0]->version, 4);
    EXPECT_EQ(list[1]->mapId, 2);
    // The pruned list is what is stored.
    MobilePrefs::ForgetInstance();
    EXPECT_EQ(MobilePrefs::Instance().UpdatedLevels().size(), 2u);
}

TEST_F(GameUtilsTest, PruningKeepsTheStoredUpdatesWhenTheMapsCannotBeRead) {
    StoreUpdates({MakeUpdate(1, 3, 5), MakeUpdate(2, 7, 2)});
    // The saved text is kept for comparison, which would reveal even a rewrite that leaves the
    // versions alike.
    const std::string stored = Prefs::GetString("updatedLevels");
    WriteResource("Constants_MAPS", {0x24, 0x05});
    Constants::clearMAPSCache();
    GameUtils::CheckUpdatedLevels();
    // A table that fails to load says nothing about the updates: they stay, stored as they were.
    EXPECT_EQ(StoredVersions(), (std::vector<int32_t>{5, 2}));
    EXPECT_EQ(Prefs::GetString("updatedLevels"), stored);
    EXPECT_TRUE(Logged("Stored level updates are kept"));
    MobilePrefs::ForgetInstance();
    EXPECT_EQ(StoredVersions(), (std::vector<int32_t>{5, 2}));
}

TEST_F(GameUtilsTest, AddingReplacesSameOrHigherAndRefusesLower) {
    StoreUpdates({MakeUpdate(1, 3, 5), MakeUpdate(1, 2, 4)});
    const std::string stored = Prefs::GetString("updatedLevels");

    // Version 4 is below the stored 5 for this level, so it is refused. The other stored 4 belongs
    // to level 2 and plays no part.
    GameUtils::AddUpdatedLevel(MakeUpdate(1, 3, 4));
    EXPECT_EQ(StoredVersions(), (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(Prefs::GetString("updatedLevels"), stored);

    // An equal version replaces the stored one, so the server can send corrected numbers under the
    // same version.
    auto same = MakeUpdate(1, 3, 5);
    same->movesA = 55;
    GameUtils::AddUpdatedLevel(same);
    const auto& list = MobilePrefs::Instance().UpdatedLevels();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, 2);  // the new one stands at the end
    EXPECT_EQ(list[1]->movesA, 55);

    // Level 1 has no stored update yet, so this one is simply appended.
    GameUtils::AddUpdatedLevel(MakeUpdate(1, 1, 2));
    EXPECT_EQ(MobilePrefs::Instance().UpdatedLevels().size(), 3u);
    MobilePrefs::ForgetInstance();
    // List order after reloading: level 2 with version 4, level 3 with version 5, level 1 with
    // version 2.
    EXPECT_EQ(StoredVersions(), (std::vector<int32_t>{4, 5, 2}));
}

TEST_F(GameUtilsTest, AddingRemovesEveryStoredUpdateOfTheLevelAndOnlyOfThatMap) {
    // Map 2 has a level 3 update of a higher version: it belongs to another level and neither blocks nor goes.
    StoreUpdates({MakeUpdate(1, 3, 5), MakeUpdate(2, 3, 9), MakeUpdate(1, 2, 4), MakeUpdate(1, 3, 4)});
    // Version 6 beats both stored updates of this level, 5 and 4, and both must go. The other two
    // entries keep their order and the new one is appended.
    GameUtils::AddUpdatedLevel(MakeUpdate(1, 3, 6));
    const auto& list = MobilePrefs::Instance().UpdatedLevels();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->mapId, 2);
    EXPECT_EQ(list[0]->version, 9);
    EXPECT_EQ(list[1]->id, 2);
    EXPECT_EQ(list[2]->id, 3);
    EXPECT_EQ(list[2]->mapId, 1);
    EXPECT_EQ(list[2]->version, 6);
}

TEST_F(GameUtilsTest, UnplayableServerTuningIsRaisedAndLogged) {
    // The arguments end with moves A and B (0, -4) and the star pairs -10/0, 3000/100 and 2000/50.
    // Moves and the first star score are raised to at least 1, and each later star score to at
    // least the one before: 2000 becomes 3000 and 50 becomes 100.
    auto bad = std::make_shared<LevelUpdate>(3, 1, 5, false, 0, 0, 0, -4, -10, 0, 3000, 100, 2000, 50);
    GameUtils::AddUpdatedLevel(bad);
    // The log line is checked before any lookup, so the check already runs when the update is
    // added.
    EXPECT_TRUE(Logged("level 3 of map 1"));
    auto level = GameUtils::GetLevel(1, 3);
    EXPECT_EQ(level->movesA, 1);
    EXPECT_EQ(level->movesB, 1);
    EXPECT_EQ(level->star1ScoreA, 1);
    EXPECT_EQ(level->star2ScoreA, 3000);
    EXPECT_EQ(level->star3ScoreA, 3000);
    EXPECT_EQ(level->star1ScoreB, 1);
    EXPECT_EQ(level->star2ScoreB, 100);
    EXPECT_EQ(level->star3ScoreB, 100);
    EXPECT_EQ(level->version, 5);
}

TEST_F(GameUtilsTest, UnplayableStoredTuningIsRaisedWhenApplied) {
    // A list stored by an older release, never checked.
    Prefs::SetString("updatedLevels",
                     R"([{"id":3,"mapId":1,"version":5,"movesA":0,"movesB":0,"star1ScoreA":5,"star2ScoreA":4,)"
                     R"("star1ScoreB":7,"star2ScoreB":6}])");
    // The text went into Prefs behind the back of the current instance; only a new one reads it.
    MobilePrefs::ForgetInstance();
    // GetLevel raises the numbers itself, without an earlier check of the list. For A, the second
    // score 4 goes up to 5 and the third, absent from the text, follows to 5; for B, 6 and the
    // absent one go up to 7.
    auto level = GameUtils::GetLevel(1, 3);
    EXPECT_EQ(level->movesA, 1);
    EXPECT_EQ(level->star1ScoreA, 5);
    EXPECT_EQ(level->star2ScoreA, 5);
    EXPECT_EQ(level->star3ScoreA, 5);
    EXPECT_EQ(level->star2ScoreB, 7);
    EXPECT_EQ(level->star3ScoreB, 7);
    // The check also corrects the list itself, so afterwards the entry holds 1 move and not 0.
    GameUtils::CheckUpdatedLevels();
    EXPECT_TRUE(Logged("Stored level update for level 3"));
    EXPECT_EQ(MobilePrefs::Instance().UpdatedLevels()[0]->movesA, 1);
}

TEST_F(GameUtilsTest, VariantFromUserIdOrDeviceHash) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetIsUserRegistered(true);
    // The variant is the id's lowest bit: 7 gives 1 and 8 gives 0.
    prefs.SetUserId(7);
    EXPECT_EQ(GameUtils::GetVariant(), 1);
    prefs.SetUserId(8);
    EXPECT_EQ(GameUtils::GetVariant(), 0);

    // Without a registered user, GetVariant falls back to the device hash.
    prefs.SetIsUserRegistered(false);
    // The sum of the first four UTF-16 units: U+1F600 counts as its two units D83D and DE00.
    const std::pair<const char*, int32_t> cases[] = {{"", 0},
                                                     {"ABC", 0},
                                                     {"ABD", 0},  // odd, but fewer than four units
                                                     {"ABCD", 0},
                                                     {"ABCE", 1},
                                                     {"ABCEXXXX", 1},
                                                     {"\xF0\x9F\x98\x80"
                                                      "AB",
                                                      0},
                                                     {"\xF0\x9F\x98\x80"
                                                      "AC",
                                                      1}};
    // The variant is the parity of that sum: "ABCD" is 65 + 66 + 67 + 68 = 266, so 0, and "ABCE"
    // is 267, so 1. D83D is odd and DE00 even, so with "AB" the sum is even and with "AC" odd.
    // Summing UTF-8 bytes instead would give 1 for the first emoji case.
    for (const auto& [hash, expected] : cases) {
        prefs.SetDeviceHash(hash);
        EXPECT_EQ(GameUtils::GetVariantDevice(), expected) << hash;
        EXPECT_EQ(GameUtils::GetVariant(), expected);
    }
}

TEST_F(GameUtilsTest, LanguagePickByPrefix) {
    // Codes are compared without regard to case, so "de_AT" and "DE_at" fit both "de" and "DE",
    // and record 2 wins over 5. A locale that fits no code gives 1, English.
    WriteTranslations({{3, "ru", {}}, {2, "de", {{"Play", "Spielen"}}}, {5, "DE", {}}});
    const std::pair<const char*, int32_t> cases[] = {{"de_AT.UTF-8", 2}, {"DE_at", 2}, {"ru_RU", 3},
                                                     {"en_US.UTF-8", 1}, {"C", 1},     {"fr_FR", 1}};
    // Both variables are overridden for the whole test so that the locale of the machine it runs
    // on cannot affect the pick.
    test::ScopedEnv messages("LC_MESSAGES", nullptr);
    test::ScopedEnv lang("LANG", nullptr);
    for (const auto& [locale, expected] : cases) {
        // Declared inside the loop so that each locale is set for its own round only.
        test::ScopedEnv all("LC_ALL", locale);
        EXPECT_EQ(GameUtils::GetLanguage(), expected) << locale;
    }
}

TEST_F(GameUtilsTest, EmptyCodeMatchesEveryDevice) {
    // An empty code is a prefix of any locale, so record 2 matches "ru_RU" before the better
    // fitting "ru" is reached.
    WriteTranslations({{2, "", {}}, {3, "ru", {}}});
    test::ScopedEnv all("LC_ALL", "ru_RU");
    EXPECT_EQ(GameUtils::GetLanguage(), 2);
}

TEST_F(GameUtilsTest, LanguageWithoutTranslationTableIsEnglish) {
    // The fixture writes no translations table, so even a German locale has nothing to match.
    test::ScopedEnv all("LC_ALL", "de_DE");
    EXPECT_EQ(GameUtils::GetLanguage(), Constants::LANGUAGE_ENGLISH);
}

TEST_F(GameUtilsTest, TextSourceGivesThePlayersTranslations) {
    // "Play" is given twice for German and the later pair wins, so the text is "Los" and not
    // "Spielen".
    WriteTranslations({{2, "de", {{"Play", "Spielen"}, {"Play", "Los"}}}, {4, std::nullopt, {{"Play", "Jouer"}}}});
    test::ScopedEnv all("LC_ALL", "de_CH");
    GameUtils::InstallTextSource();
    // Drops texts loaded earlier, so the next T::_ call asks the source just installed.
    T::Reset();
    EXPECT_EQ(T::_("Play"), "Los");
    EXPECT_EQ(T::CurrentLanguage(), 2);
}

TEST_F(GameUtilsTest, ShippedTranslationsServeThePlayersLanguage) {
    // This leaves the test's folder for the shipped one. TearDown deletes only the fixture's own
    // folder, so the shipped tables are not touched.
    Resources::SetFolder(ZB_RESOURCE_DIR);
    GameUtils::InstallTextSource();
    const struct {
        const char* locale;
        int32_t language;
        const char* moves;
    } cases[] = {{"de_AT.UTF-8", Constants::LANGUAGE_GERMAN, "Züge"},
                 {"fr_CA", Constants::LANGUAGE_FRENCH, "Coups"},
                 {"es_MX", Constants::LANGUAGE_SPANISH, "Movimientos"},
                 {"en_GB", Constants::LANGUAGE_ENGLISH, "Moves"},
                 {"ru_RU", Constants::LANGUAGE_ENGLISH, "Moves"}};
    for (const auto& c : cases) {
        test::ScopedEnv all("LC_ALL", c.locale);
        // Both the table and the loaded texts must be dropped in each round, or the language of
        // the previous locale could remain.
        Constants::clearTRANSLATIONSCache();
        T::Reset();
        EXPECT_EQ(T::_("Moves"), c.moves) << c.locale;
        EXPECT_EQ(T::CurrentLanguage(), c.language) << c.locale;
    }
}

// Listens to value updates so that the bus queues them.
TEST_F(GameUtilsTest, ClientVersionComesFromTheGameRecord) {
    EXPECT_EQ(GameUtils::GetAndroidVersion(), 10201);  // "1.0.2", rc "01"
    // The registry hands out its own record; another release's texts give their own number.
    auto game = Constants::getGAME();
    // This edits the cached record in place, so GetAndroidVersion sees the change at once.
    // Clearing the cache below brings back the shipped values, also for later tests.
    game->version = "2.3.4";
    game->rc = "56";
    EXPECT_EQ(GameUtils::GetAndroidVersion(), 23456);
    game->version = "9";  // too short: the missing digits count 0
    game->rc = std::nullopt;
    EXPECT_EQ(GameUtils::GetAndroidVersion(), 90000);
    Constants::clearGAMECache();
    EXPECT_EQ(GameUtils::GetAndroidVersion(), 10201);
}

// Collects the type of each value update in order of arrival, so a test can check both how many
// came and which.
class ValueListener : public Component, public IEventListener {
  public:
    void HandleEvent(const IEvent& evt) override {
        // The cast lets other event classes pass without being recorded.
        if (auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt)) types.push_back(v->type);
    }
    std::vector<int32_t> types;
};

TEST_F(GameUtilsTest, LeavingALevelQueuesALivesUpdate) {
    auto* listener = GameObject::Create("Listener")->AddComponent<ValueListener>();
    // The event is subscribed to by its class name as text, so a misspelt name would not be caught
    // by the compiler.
    EventManager::Instance()->AddListener(listener, "ValueUpdateEvent");
    GameUtils::SetGameActive(true);
    EXPECT_TRUE(GameUtils::GameActive());
    // Events are queued and handed out while a frame runs, so the list can be judged only after
    // one. Entering a level queues nothing.
    Frames(1);
    EXPECT_TRUE(listener->types.empty());
    GameUtils::SetGameActive(false);
    // The second call changes nothing in the flag but still queues an event, so two lives updates
    // are expected.
    GameUtils::SetGameActive(false);
    EXPECT_FALSE(GameUtils::GameActive());
    Frames(1);
    EXPECT_EQ(listener->types, (std::vector<int32_t>{ValueUpdateEvent::LIVES, ValueUpdateEvent::LIVES}));
}

}  // namespace
}  // namespace zb
