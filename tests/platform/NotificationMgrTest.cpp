// Local notifications: the planned set (pets, tips, facts, call-backs and their ids), the night rule in fixed time
// zones and across changes of summer time, the 3600 s gap, the shown facts (edit distance over UTF-16 with emoji,
// the round of facts starting again), the Base64 text handed to the service, the lifecycle, and the local stand-in's
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/Json.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/LocalFile.h"
#include "platform/NotificationMgr.h"
#include "platform/NotificationsAndroid.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Runs NotificationMgr between two in-memory ends: a player whose fields are the game state it
// reads and writes back, and a service that records what is scheduled. Tests set the fields, fix
// clock and zone through the fixture, then call InitNotificationsFromSettings or pause the engine,
// and compare the recorded calls with the player's stored set. Fields that the cancel at start
// reads must be set before Make, because Make already runs the frame that does it.
class FakePlayer : public NotificationPlayer {
  public:
    bool on = true;
    std::vector<Pet> pets;
    std::vector<std::string> powerups = {"Hammer", "Bomb"};
    int32_t level = 20, lastLevel = 100, sessions = 1;
    bool englishName = false;
    std::vector<std::string> messages = {"We miss you!", "Come back and play!"};
    std::vector<std::string> messagesName = {"Rex misses you, Ann!"};
    std::vector<std::string> facts = {"Dogs sweat through their paws.", "A dog's nose print is unique.",
                                      "Puppies are born deaf."};
    // The set the manager last committed. It is read back on cancelling, where entries whose time
    // has passed tell which facts were shown.
    std::vector<NotificationInfo> stored;
    std::vector<int32_t> factIds;
    int factIdStores = 0;

    bool NotificationsOn() const override { return on; }
    std::string Title() const override { return "Zembrolia"; }
    std::vector<Pet> UnlockedPets() const override { return pets; }
    std::vector<std::string> AvailablePowerupNames() const override { return powerups; }
    int32_t HighestUnlockedLevel() const override { return level; }
    int32_t LastLevel() const override { return lastLevel; }
    int32_t Sessions() const override { return sessions; }
    bool HasEnglishName() const override { return englishName; }
    std::vector<std::string> NotificationMessages() const override { return messages; }
    std::vector<std::string> NotificationMessagesName() const override { return messagesName; }
    std::vector<std::string> RandomFacts() const override { return facts; }
    std::vector<NotificationInfo> StoredNotifications() const override { return stored; }
    void StoreNotifications(std::vector<NotificationInfo> list) override { stored = std::move(list); }
    std::vector<int32_t> RandomFactIds() const override { return factIds; }
    void StoreRandomFactIds(std::vector<int32_t> ids) override {
        factIds = std::move(ids);
        ++factIdStores;
    }
};

class FakeService : public NotificationsAndroid {
  public:
    struct Call {
        int32_t delay;
        std::string title, text;
        int32_t id;
    };
    std::vector<Call> scheduled;
    int clears = 0;
    void ScheduleLocalNotification(int32_t delay, const std::string& title, const std::string& base64Text,
                                   int32_t id) override {
        // Decoded here so that tests compare plain text. A text that is not Base64 becomes a
        // marker that matches no expected text.
        scheduled.push_back({delay, title, Base64::Decode(base64Text).value_or("<not base64>"), id});
    }
    void ClearAllNotifications() override {
        ++clears;
        // Forgets the cancelled calls, so the list holds just what was planned since the last
        // cancel.
        scheduled.clear();
    }
};

// Unix seconds of a UTC wall time.
int32_t utc(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // timegm reads the fields as UTC whatever TZ holds; mktime would shift them by the zone a test
    // has set.
    return static_cast<int32_t>(timegm(&t));
}

class NotificationMgrTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Left empty when TZ was not set, so that TearDown can unset it again instead of leaving
        // an empty value.
        if (const char* tz = std::getenv("TZ")) oldTz = tz;
        UseZone("UTC0");
        SetNow(utc(2026, 6, 1, 10, 0));
        player = std::make_shared<FakePlayer>();
        service = std::make_shared<FakeService>();
    }
    void TearDown() override {
        // The override captures this fixture, so it has to go before the fixture does.
        Time::SetUnixClockOverride(nullptr);
        if (oldTz) {
            setenv("TZ", oldTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        EngineTest::TearDown();
    }
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again after the change.
        tzset();
    }
    void SetNow(int32_t unix) {
        now = unix;
        // The clock is in milliseconds. The seconds are widened first, because a present-day time
        // multiplied by 1000 does not fit 32 bits.
        Time::SetUnixClockOverride([this] { return static_cast<int64_t>(now) * 1000; });
    }
    NotificationMgr* Make() {
        NotificationMgr* mgr = NotificationMgr::Create(player, service);
        Frames(1);  // Start: everything cancelled
        return mgr;
    }
    std::vector<int32_t> ScheduledIds() const {
        std::vector<int32_t> ids;
        for (const auto& c : service->scheduled) ids.push_back(c.id);
        return ids;
    }

    std::optional<std::string> oldTz;
    int32_t now = 0;
    std::shared_ptr<FakePlayer> player;
    std::shared_ptr<FakeService> service;
};

TEST_F(NotificationMgrTest, ThreeHungryPetsGiveTheSoonestAndTheLastThenTheCallBacks) {
    const int32_t hour = 3600;
    // Listed out of order on purpose: Bella is the soonest and Rex the last, and Max in between
    // gets no notification.
    player->pets = {{"Rex", now + 30 * hour}, {"Bella", now + 1 * hour}, {"Max", now + 5 * hour}};
    NotificationMgr* mgr = Make();
    mgr->InitNotificationsFromSettings();
    ASSERT_EQ(ScheduledIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    // Bella's 1 h is raised to the two-hour floor, which gives 12:00. Rex's 30 h ends at 16:00 the
    // next day and stays. The call-backs for days 2, 5, 10, 30 and 90 fall at 10:00, so the night
    // rule moves none of them.
    const std::vector<int32_t> delays = {2 * hour, 30 * hour, 2 * 86400, 5 * 86400, 10 * 86400, 30 * 86400, 90 * 86400};
    for (size_t i = 0; i < delays.size(); ++i) {
        EXPECT_EQ(service->scheduled[i].delay, delays[i]) << i;
        EXPECT_EQ(service->scheduled[i].title, "Zembrolia");
    }
    EXPECT_NE(service->scheduled[0].text.find("Bella"), std::string::npos) << service->scheduled[0].text;
    EXPECT_NE(service->scheduled[1].text.find("Rex"), std::string::npos) << service->scheduled[1].text;
    // The committed set keeps Unix times and the decoded texts.
    ASSERT_EQ(player->stored.size(), 7u);
    EXPECT_EQ(player->stored[0].time, now + 2 * hour);
    EXPECT_EQ(player->stored[6].time, now + 90 * 86400);
    EXPECT_EQ(player->stored[3].body, service->scheduled[3].text);
}

TEST_F(NotificationMgrTest, WithoutPetsTheCallBacksCarryIdsOneToFive) {
    Make()->InitNotificationsFromSettings();
    // Ids are handed out in planning order. With no pets to take the first ones, the call-backs
    // start at 1 instead of 3.
    EXPECT_EQ(ScheduledIds(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

// Pins the edges of the allowed hours: local times from 09:00:00 to 22:59:59 stay, and others move
// forward to the next 09:00. The expected values are delays from now, so a change of summer time
// in between alters them.
TEST_F(NotificationMgrTest, TheNightRuleMovesTargetsToNineInTheMorningInFixedZones) {
    struct Case {
        const char* name;
        const char* zone;
        int32_t now;  // Unix s
        int32_t delay;
        int32_t expected;
    };
    // In a POSIX zone text the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs
    // from the last Sunday of March to the last Sunday of October, ending at 03:00.
    const char* berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
    const int32_t h = 3600;
    for (const Case& c : {
             // 21:30 + 2 h is 23:30: 09:00 the next morning.
             Case{"21:30 + 2 h, winter", berlin, utc(2026, 1, 15, 20, 30), 2 * h, 11 * h + 1800},
             // The night of the spring change is an hour shorter.
             Case{"21:30 + 2 h, into summer time", berlin, utc(2026, 3, 28, 20, 30), 2 * h, 10 * h + 1800},
             // And the autumn one an hour longer.
             Case{"21:30 + 2 h, out of summer time", berlin, utc(2026, 10, 24, 19, 30), 2 * h, 12 * h + 1800},
             Case{"22:40 stays", berlin, utc(2026, 1, 15, 19, 40), 2 * h, 2 * h},
             Case{"08:59 goes to 09:00", berlin, utc(2026, 1, 15, 5, 59), 2 * h, 2 * h + 60},
             Case{"09:00 stays", berlin, utc(2026, 1, 15, 6, 0), 2 * h, 2 * h},
             Case{"22:59:59 stays", "JST-9", utc(2026, 1, 15, 11, 59) + 59, 2 * h, 2 * h},
             Case{"23:00 goes to the next day", "JST-9", utc(2026, 1, 15, 12, 0), 2 * h, 12 * h},
             Case{"00:30 goes to the same day", "UTC0", utc(2026, 1, 15, 22, 30), 2 * h, 10 * h + 1800},
         }) {
        UseZone(c.zone);
        // In winter 21:30 to 09:00 is 11.5 h, or 11 h + 1800 s. Into summer time it runs from
        // 20:30 UTC to 07:00 UTC, 10.5 h; out of it from 19:30 UTC to 08:00 UTC, 12.5 h.
        EXPECT_EQ(NotificationMgr::DayOnlyDelay(c.now, c.delay), c.expected) << c.name;
    }
}

TEST_F(NotificationMgrTest, APetLeavingAt2130IsPlannedForTheNextMorning) {
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    SetNow(utc(2026, 1, 15, 20, 30));  // 21:30 in Berlin
    // Rex is hungry at 22:30, which the night rule alone would allow. The two-hour floor first
    // makes it 23:30, and only then does the rule move it to 09:00, 11.5 h from now. In the other
    // order it would stay at 23:30.
    player->pets = {{"Rex", now + 3600}};
    Make()->InitNotificationsFromSettings();
    ASSERT_FALSE(service->scheduled.empty());
    EXPECT_EQ(service->scheduled[0].delay, 11 * 3600 + 1800);
    EXPECT_EQ(service->scheduled[0].id, 1);
}

TEST_F(NotificationMgrTest, EveryPlannedNotificationIsAnHourFromEveryOther) {
    // Two pets hungry half an hour apart, both beyond the two-hour floor: only the sooner is planned.
    player->pets = {{"Rex", now + 3 * 3600 + 1800}, {"Bella", now + 3 * 3600}};
    Make()->InitNotificationsFromSettings();
    ASSERT_GE(service->scheduled.size(), 2u);
    // Bella is listed second but is the sooner one. Rex, 1800 s later, falls inside the 3600 s gap
    // and is dropped.
    EXPECT_EQ(service->scheduled[0].delay, 3 * 3600);
    EXPECT_NE(service->scheduled[0].text.find("Bella"), std::string::npos);
    EXPECT_EQ(service->scheduled[1].id, 3) << "the dropped pet still used its id";
    // Compares every pair by absolute distance, so the check does not depend on the stored order.
    for (size_t i = 0; i < player->stored.size(); ++i)
        for (size_t j = i + 1; j < player->stored.size(); ++j)
            EXPECT_GE(std::abs(player->stored[i].time - player->stored[j].time),
                      NotificationMgr::MIN_NOTIFICATION_DELAY);
}

TEST_F(NotificationMgrTest, TheTextsComeFromTheirListsAndEmptyListsSkipTheirDay) {
    // Everything shown, no power-up and the last level reached: no tips; facts start their round again.
    player->powerups.clear();
    // Removes the tip about the level, as the cleared power-ups remove the other one.
    player->level = player->lastLevel;
    // Ids are positions in the list of facts, so these three mark the whole list as shown.
    player->factIds = {0, 1, 2};
    player->messages.clear();
    player->sessions = 1;
    Make()->InitNotificationsFromSettings();
    EXPECT_TRUE(player->factIds.empty()) << "the round of facts starts again";
    // Days 2, 5, 10 and 30 take the three facts (day 2 falls back to them), day 90 a full list again.
    ASSERT_EQ(service->scheduled.size(), 5u);
    for (const auto& c : service->scheduled)
        EXPECT_NE(std::find(player->facts.begin(), player->facts.end(), c.text), player->facts.end()) << c.text;

    // A player named in English gets the named texts on day 2.
    player->englishName = true;
    // The general list is filled again, so the named text must win over it and not just stand in
    // for an empty list.
    player->messages = {"We miss you!"};
    // The new manager's first frame clears the earlier plan, so entry 0 below is its own day 2.
    // The stored times still lie ahead, so no fact counts as shown.
    Make()->InitNotificationsFromSettings();
    ASSERT_FALSE(service->scheduled.empty());
    EXPECT_EQ(service->scheduled[0].text, "Rex misses you, Ann!");
}

TEST_F(NotificationMgrTest, TipsNameTheLevelAndThePowerups) {
    player->facts.clear();
    player->messages.clear();
    player->powerups = {"Hammer"};
    Make()->InitNotificationsFromSettings();
    // With no facts and no general texts, the two tips are all there is; each is used once.
    std::vector<std::string> texts;
    for (const auto& c : service->scheduled) texts.push_back(c.text);
    ASSERT_EQ(texts.size(), 2u);
    std::sort(texts.begin(), texts.end());
    // Either tip may come first in the plan. Sorting and this swap put the one that begins with
    // "Having" second, so that each check below meets its own text.
    if (texts[0].rfind("Having", 0) == 0) std::swap(texts[0], texts[1]);
    EXPECT_NE(texts[1].find("This Hammer will help you win!"), std::string::npos) << texts[1];
    EXPECT_NE(texts[0].find("level 20 with"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Hammer right now!"), std::string::npos) << texts[0];

    player->powerups.clear();
    Make()->InitNotificationsFromSettings();
    // One tip used once fills one day; the other four have no text and are skipped.
    ASSERT_EQ(service->scheduled.size(), 1u);
    EXPECT_NE(service->scheduled[0].text.find("Blast through level 20 right now!"), std::string::npos);
}

// A swap of two neighbours costs one, but swapped letters cannot be edited again: "ca" to "abc" is
// 3, where swapping and then inserting "b" between them would give 2. The accented case gives 2
// because each letter is one UTF-16 unit; counted in UTF-8 bytes it would be 4.
TEST_F(NotificationMgrTest, EditDistanceCountsUtf16UnitsAndSwaps) {
    struct Case {
        const char* a;
        const char* b;
        int32_t distance;
    };
    // In the first emoji case "b" is a literal of its own, since a hex escape takes in all hex
    // digits that follow it.
    for (const Case& c : {Case{"", "", 0}, Case{"abc", "abc", 0}, Case{"ab", "ba", 1}, Case{"kitten", "sitting", 3},
                          Case{"ca", "abc", 3},
                          // An emoji outside the basic plane is two units: dropping it costs two.
                          Case{"a\xF0\x9F\x90\xBE"
                               "b",
                               "ab", 2},
                          // Paw and puppy share their first unit.
                          Case{"\xF0\x9F\x90\xBE", "\xF0\x9F\x90\xB6", 1}, Case{"\xC3\xA9t\xC3\xA9", "ete", 2}})
        EXPECT_EQ(NotificationMgr::editDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

TEST_F(NotificationMgrTest, AShownFactIsRecognisedWithinFourEditsNotFive) {
    player->facts = {"Dogs \xF0\x9F\x90\xB6 sweat through their paws \xF0\x9F\x90\xBE", "Puppies are born deaf."};
    struct Case {
        const char* name;
        std::string shownText;
        bool recognised;
    };
    for (const Case& c : {
             Case{"the same text", player->facts[0], true},
             // Four edits: the puppy emoji dropped (two units), two letters changed.
             Case{"four edits", "Dogs  swezt thrxugh their paws \xF0\x9F\x90\xBE", true},
             Case{"five edits", "Dogs  swezt thrxugh their pawz \xF0\x9F\x90\xBE", false},
         }) {
        // Checks the case itself first: a slip in its text fails here and is not blamed on the
        // manager.
        ASSERT_EQ(NotificationMgr::editDistance(c.shownText, player->facts[0]) < 5, c.recognised) << c.name;
        // A case that is recognised leaves id 0 behind, which would spoil the next one.
        player->factIds.clear();
        // The first entry was due 10 s ago and counts as shown. The second matches its fact
        // exactly but is due in 100 s, so its id must not be stored.
        player->stored = {{now - 10, c.shownText, 3}, {now + 100, player->facts[1], 4}};  // the second not yet shown
        Make();
        EXPECT_EQ(player->factIds, c.recognised ? std::vector<int32_t>{0} : std::vector<int32_t>{}) << c.name;
        EXPECT_TRUE(player->stored.empty()) << "cancelling empties the stored set";
    }
}

TEST_F(NotificationMgrTest, TheLifecycleCancelsAtStartAndOnReturnAndPlansOnLeaving) {
    // Due in the future, so it is still pending when the manager starts and has to be cancelled.
    player->stored = {{now + 500, "left from last time", 1}};
    Make();
    EXPECT_EQ(service->clears, 1) << "cancelled at start";
    EXPECT_TRUE(player->stored.empty());

    Engine::Get().SetApplicationPaused(true);
    EXPECT_EQ(ScheduledIds().size(), 5u);
    EXPECT_EQ(player->stored.size(), 5u);
    Engine::Get().SetApplicationPaused(false);
    EXPECT_TRUE(service->scheduled.empty());
    EXPECT_TRUE(player->stored.empty());

    // With the setting off, leaving plans nothing.
    player->on = false;
    Engine::Get().SetApplicationPaused(true);
    EXPECT_TRUE(service->scheduled.empty());
    Engine::Get().SetApplicationPaused(false);

    // The setting is looked at on each leaving, not once at creation: the same manager plans again
    // as soon as it is on.
    player->on = true;
    Engine::Get().Shutdown();
    EXPECT_EQ(player->stored.size(), 5u) << "quitting plans the set";
}

TEST_F(NotificationMgrTest, InstanceFindsTheRootObjectOrNothing) {
    // Asking does not create a manager; there is none until Make.
    EXPECT_EQ(NotificationMgr::Instance(), nullptr);
    NotificationMgr* mgr = Make();
    EXPECT_EQ(NotificationMgr::Instance(), mgr);
}

TEST(LocalNotificationsTest, WritesThePlannedSetWithDecodedTextsAndEmptiesItOnCancel) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "zb_local_notifications";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // This test has no fixture to fix the clock. The delay of 7200 s makes the written time
    // 1,800,007,200: the file holds the moment, not the delay.
    Time::SetUnixClockOverride([] { return int64_t{1'800'000'000} * 1000; });
    LocalNotifications local(folder);
    local.ScheduleLocalNotification(7200, "Zembrolia", Base64::Encode("Hi, Rex here \xF0\x9F\x90\xB6 I'm \"hungry\"!"),
                                    1);
    // A text that cannot be decoded is not written, so the file still has one entry.
    local.ScheduleLocalNotification(60, "Zembrolia", "not base64!", 2);
    const JsonValue written = Json::Deserialize(LocalFile::Read(local.path()).value_or(""));
    ASSERT_TRUE(written.IsArray());
    ASSERT_EQ(written.AsArray().size(), 1u);
    const JsonObject& entry = written.AsArray()[0].AsObject();
    EXPECT_EQ(entry.Find("time")->AsInt(), 1'800'007'200);
    EXPECT_EQ(entry.Find("title")->AsString(), "Zembrolia");
    EXPECT_EQ(entry.Find("text")->AsString(), "Hi, Rex here \xF0\x9F\x90\xB6 I'm \"hungry\"!");
    EXPECT_EQ(entry.Find("id")->AsInt(), 1);
    local.ClearAllNotifications();
    // Cancelling leaves a file with an empty array; a deleted file would fail here.
    EXPECT_EQ(LocalFile::Read(local.path()), "[]");
    // Left in place, the fixed clock would carry over into later tests of the same process.
    Time::SetUnixClockOverride(nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zb
