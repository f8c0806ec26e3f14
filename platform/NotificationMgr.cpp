/*
 * Plans local notifications when the player leaves the game and clears them on return. Planning
 * collects entries in notificationList, with times as delays from now: pets first, then messages
 * for days 2, 5, 10, 30 and 90. Committing cancels the earlier plan, schedules the new one and
 * stores it with absolute times. The next clearing compares those times with the clock to learn
 * which random facts have been shown, and filterRandomFacts leaves these out of later plans.
 */
#include "platform/NotificationMgr.h"

#include <algorithm>
#include <ctime>

#include "core/Base64.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utf16.h"
#include "core/Utils.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

// The planner's trace, in the debug log (the texts are the player's own, so never in a release build's log).
void note(const std::string& line) {
    Utils::DebugLog(line);
}

std::string randomPowerupEmoji() {
    static const std::vector<std::string> emoji = {"\xF0\x9F\x92\xA3", "\xF0\x9F\x92\xA5", "\xF0\x9F\x9A\x80"};
    return Utils::GetRandomItem(emoji);
}

}  // namespace

// ---- the object

NotificationMgr* NotificationMgr::Instance() {
    GameObject* obj = GameObject::FindGlobal("/NotificationMgr");
    if (!obj) return nullptr;
    DontDestroyOnLoad(obj);
    return obj->GetComponent<NotificationMgr>();
}

NotificationMgr* NotificationMgr::Create(std::shared_ptr<NotificationPlayer> player,
                                         std::shared_ptr<NotificationsAndroid> service) {
    GameObject* obj = GameObject::Create(kName);
    DontDestroyOnLoad(obj);
    auto* mgr = obj->AddComponent<NotificationMgr>();
    mgr->player = std::move(player);
    // A null service keeps the one the component already has. A null player is accepted too:
    // planning and clearing then do nothing.
    if (service) mgr->service = std::move(service);
    return mgr;
}

void NotificationMgr::Start() {
    ClearAllNotifications();
}

void NotificationMgr::OnApplicationPause(bool paused) {
    if (paused) {
        InitNotificationsFromSettings();
    } else {
        ClearAllNotifications();
    }
}

void NotificationMgr::OnApplicationQuit() {
    InitNotificationsFromSettings();
}

// ---- cancelling

void NotificationMgr::ClearAllNotifications() {
    if (!player) return;
    const int32_t now = Utils::GetUnixTimestamp();
    // Stored times are absolute, so an entry earlier than now counts as shown. This has to happen
    // before the stored list is emptied below.
    for (const NotificationInfo& shown : player->StoredNotifications())
        if (shown.time < now) notifNameFired(shown.body);
    player->StoreNotifications({});
    note("ClearAllNotifications");
    service->ClearAllNotifications();
}

void NotificationMgr::notifNameFired(std::string_view text) {
    const int32_t index = getTrackingId(text, player->RandomFacts());
    // Pet messages and tips normally match no fact and end here.
    if (index < 0) return;
    std::vector<int32_t> ids = player->RandomFactIds();
    if (std::find(ids.begin(), ids.end(), index) != ids.end()) return;
    // The stored id is the fact's position in RandomFacts(), so reordering that list changes what
    // the stored ids mean.
    ids.push_back(index);
    player->StoreRandomFactIds(std::move(ids));
}

int32_t NotificationMgr::getTrackingId(std::string_view text, const std::vector<std::string>& facts) {
    // The exact pass covers the whole list first, so a merely similar fact further up cannot win
    // over the identical one. The second pass takes the first fact within four edits, not the
    // nearest.
    for (size_t i = 0; i < facts.size(); ++i)
        if (facts[i] == text) return static_cast<int32_t>(i);
    for (size_t i = 0; i < facts.size(); ++i)
        if (editDistance(facts[i], text) < 5) return static_cast<int32_t>(i);
    return -1;
}

// Counts the insertions, deletions, replacements and swaps of neighbours that turn one text into
// the other. Cell (i, j) holds the distance between the first i units of `a` and the first j units
// of `b`, so the last cell is the answer.
int32_t NotificationMgr::editDistance(std::string_view a, std::string_view b) {
    const std::u16string s = Utf16::ToUnits(a), t = Utf16::ToUnits(b);
    const size_t n = s.size(), m = t.size();
    std::vector<int32_t> d((n + 1) * (m + 1));
    auto at = [m, &d](size_t i, size_t j) -> int32_t& { return d[i * (m + 1) + j]; };
    for (size_t i = 0; i <= n; ++i) at(i, 0) = static_cast<int32_t>(i);
    for (size_t j = 0; j <= m; ++j) at(0, j) = static_cast<int32_t>(j);
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const int32_t cost = s[i - 1] == t[j - 1] ? 0 : 1;
            int32_t best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            // Two swapped neighbours cost one edit instead of two: for "cat" and "act", cell (2,
            // 2) becomes cell (0, 0) + 1 = 1, and the equal last letter keeps it at 1.
            if (i > 1 && j > 1 && s[i - 1] == t[j - 2] && s[i - 2] == t[j - 1])
                best = std::min(best, at(i - 2, j - 2) + 1);
            at(i, j) = best;
        }
    }
    return at(n, m);
}

// ---- planning

void NotificationMgr::addNotification(int32_t time, std::string body, int32_t id) {
    // The first entry added wins and a later one too close to it is dropped, so the order of
    // planning is the order of priority. The subtraction is done in 64 bits so that it cannot
    // overflow.
    for (const NotificationInfo& e : notificationList)
        if (std::abs(static_cast<int64_t>(e.time) - time) < MIN_NOTIFICATION_DELAY) return;
    notificationList.push_back({time, std::move(body), id});
}

// Moves a delay that would end at night to 9:00 local time; 9:00 up to 22:59 is left alone. At
// 20:00 a delay of 12600 s ends at 23:30 and becomes 46800 s, 9:00 the next morning, if the clocks
// do not change. If the time cannot be converted, the delay is returned unchanged.
int32_t NotificationMgr::DayOnlyDelay(int32_t now, int32_t delay) {
    const std::time_t target = static_cast<std::time_t>(now) + delay;
    std::tm local{};
    if (!localtime_r(&target, &local)) return delay;
    if (local.tm_hour >= 9 && local.tm_hour < 23) return delay;
    // From 23:00 on the morning belongs to the next day; before 9:00 it is still the same day.
    // mktime carries a day past the month's end into the next month.
    if (local.tm_hour >= 23) local.tm_mday += 1;
    local.tm_hour = 9;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // the morning's own offset, across a change of summer time
    const std::time_t morning = std::mktime(&local);
    if (morning == static_cast<std::time_t>(-1)) return delay;
    return static_cast<int32_t>(morning - static_cast<std::time_t>(now));
}

void NotificationMgr::addNotificationDayOnly(int32_t time, std::string body, int32_t id) {
    addNotification(DayOnlyDelay(Utils::GetUnixTimestamp(), time), std::move(body), id);
}

int32_t NotificationMgr::getPetFeedTimes(int32_t id) {
    const int32_t now = Utils::GetUnixTimestamp();
    std::vector<std::pair<int32_t, std::string>> pets;
    for (const NotificationPlayer::Pet& pet : player->UnlockedPets())
        pets.emplace_back(std::max<int64_t>(kPetDelayFloor, static_cast<int64_t>(pet.nextCollectTime) - now), pet.name);
    std::stable_sort(pets.begin(), pets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Keeps only the soonest and the latest pet: waits of 100, 200, 300 and 400 leave 100 and 400.
    if (pets.size() > 2) pets.erase(pets.begin() + 1, pets.end() - 1);
    for (const auto& [delay, name] : pets) {
        std::string body;
        switch (Utils::GetRandomInt(0, 3)) {
            case 0:
                body = Sprintf::s(T::_("Woof woof %s %s is waiting for a snack!"), "\xF0\x9F\x90\xBE", name);
                break;
            case 1:
                body = Sprintf::s(T::_("%s Feed %s and get free power-ups and coins!"), "\xF0\x9F\x8D\x96", name);
                break;
            default:
                body = Sprintf::s(T::_("Hi, %s here %s I'm hungry!"), name, "\xF0\x9F\x90\xB6");
                break;
        }
        addNotificationDayOnly(delay, std::move(body), id);
        // The id advances even if the entry was dropped as too close, so ids can have gaps but do
        // not repeat. The caller continues from the returned one.
        ++id;
    }
    return id;
}

// Gives at most two texts: one about a power-up and one about the highest unlocked level. The
// level text is left out at the last level, so the list is empty there if the player has no
// power-up either.
NotificationMgr::List NotificationMgr::tips() {
    auto list = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> names = player->AvailablePowerupNames();
    const int32_t level = player->HighestUnlockedLevel();
    const bool notLast = level != player->LastLevel();
    if (names.empty()) {
        if (notLast)
            list->push_back(
                Sprintf::s(T::_("Blast through level %d right now! %s You can do it!"), level, randomPowerupEmoji()));
        return list;
    }
    // With two or more names the first is removed, so the second text names another power-up; a
    // single name serves both.
    const std::string first = names.size() >= 2 ? Utils::GetRandomItemAndRemove(names) : names.front();
    list->push_back(Sprintf::s(T::_("Having trouble? %s This %s will help you win!"), randomPowerupEmoji(), first));
    if (notLast) {
        const std::string second = Utils::GetRandomItem(names);
        const char* format = Utils::GetRandomBool() ? "Clear level %d with %s %s right now!"
                                                    : "Blast through level %d with %s %s right now!";
        list->push_back(Sprintf::s(T::_(format), level, randomPowerupEmoji(), second));
    }
    return list;
}

NotificationMgr::List NotificationMgr::filterRandomFacts() {
    const std::vector<std::string> facts = player->RandomFacts();
    const std::vector<int32_t> shown = player->RandomFactIds();
    auto unshown = std::make_shared<std::vector<std::string>>();
    // With three facts and the shown ids 0 and 2, only fact 1 is left.
    for (size_t i = 0; i < facts.size(); ++i)
        if (std::find(shown.begin(), shown.end(), static_cast<int32_t>(i)) == shown.end()) unshown->push_back(facts[i]);
    if (unshown->empty()) {
        // Every fact has been shown: start the round again.
        if (!shown.empty()) player->StoreRandomFactIds({});
        *unshown = facts;
    }
    return unshown;
}

NotificationMgr::List NotificationMgr::refreshMessagesStatic(const List& list) {
    // Hands back the same shared list while it has texts, so later draws go on shrinking it; a
    // used-up list is replaced by a full copy of the facts.
    if (!list->empty()) return list;
    return std::make_shared<std::vector<std::string>>(player->RandomFacts());
}

void NotificationMgr::getNextMessageNotification(int32_t day, const List& messages, const List& messagesLowPriority,
                                                 int32_t notifId) {
    std::vector<std::string>* from = !messages->empty()              ? messages.get()
                                     : !messagesLowPriority->empty() ? messagesLowPriority.get()
                                                                     : nullptr;
    if (!from) return;
    // The drawn text leaves its shared list, so later days do not draw that entry again, even if
    // addNotification drops it.
    std::string text = Utils::GetRandomItemAndRemove(*from);
    addNotificationDayOnly(day * INTERVAL_DAY, std::move(text), notifId);
}

void NotificationMgr::InitNotificationsFromSettings() {
    if (!player || !player->NotificationsOn()) return;
    note("InitNotificationsFromSettings");
    // After a commit the list holds absolute times, which must not mix with the new delays.
    notificationList.clear();
    // Pets come first and take the ids from 1. With two pets this returns 3, and the five messages
    // use 3 to 7.
    const int32_t id = getPetFeedTimes(1);
    const List messagesLowPriority = tips();
    const List facts = filterRandomFacts();
    List general;
    if (player->Sessions() < 3 || Utils::GetProbabilityOutcome(0.5f)) {
        general = std::make_shared<std::vector<std::string>>(
            player->HasEnglishName() ? player->NotificationMessagesName() : player->NotificationMessages());
    } else {
        // From the third session on, half of the plans use the tips on day 2 as well. It is the
        // same list, so a tip drawn then is gone for the later days.
        general = messagesLowPriority;
    }
    getNextMessageNotification(2, general, facts, id);
    // Refreshed before each use: if day 5 takes the last unshown fact, day 10 already has the full
    // set to fall back on.
    const List facts5 = refreshMessagesStatic(facts);
    getNextMessageNotification(5, facts5, messagesLowPriority, id + 1);
    const List facts10 = refreshMessagesStatic(facts5);
    getNextMessageNotification(10, messagesLowPriority, facts10, id + 2);
    const List facts30 = refreshMessagesStatic(facts10);
    getNextMessageNotification(30, facts30, messagesLowPriority, id + 3);
    getNextMessageNotification(90, refreshMessagesStatic(facts30), messagesLowPriority, id + 4);
    commitNotifications();
}

// ---- committing

void NotificationMgr::commitNotifications() {
    // Cancels the earlier plan so that nothing is scheduled twice. It empties the stored list, not
    // notificationList.
    ClearAllNotifications();
    std::stable_sort(notificationList.begin(), notificationList.end(),
                     [](const NotificationInfo& a, const NotificationInfo& b) { return a.time < b.time; });
    // One time for the whole plan, so all stored times count from the same moment.
    const int32_t now = Utils::GetUnixTimestamp();
    for (NotificationInfo& entry : notificationList) fireNotification(entry, now);
    // Must follow the loop, which has turned the delays into absolute times.
    player->StoreNotifications(notificationList);
}

void NotificationMgr::fireNotification(NotificationInfo& entry, int32_t now) {
    note(Sprintf::s("Add notification in %d (%d): %s", entry.time, now + entry.time, entry.body));
    // The service gets the delay and a Base64 body, while the stored entry keeps the plain text,
    // which notifNameFired needs to recognise a fact.
    service->ScheduleLocalNotification(entry.time, player->Title(), Base64::Encode(entry.body), entry.id);
    entry.time = now + entry.time;
}

}  // namespace zb
