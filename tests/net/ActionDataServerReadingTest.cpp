// ActionData's JSON as the game server reads it: the client's writer and the server's strict reader agree on fresh
// records, omitted members, escaping and 64-bit ids, and the server's responses read back into ActionResponse. The
// device hash the server keeps is the one MobilePrefs made.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>
#include <vector>

#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "tests/net/GameServerFixture.h"
#include "tests/support/loopback/RecordRules.h"

namespace zb {
namespace {

using test::ServerAction;

// Checks the action record's JSON from both ends. Client records are serialized, read by the
// server's reader and compared member by member; hand-written texts that break the format must be
// refused with an error. Two tests then use a running server: one follows a 64-bit id out in a
// batch and back in its response, the other registers with a generated device hash and looks it up
// in the account. A failed read yields a default ServerAction, so the comparison still runs after
// the failure is reported.
ServerAction ReadByServer(const ActionData& a) {
    std::string error;
    const auto read = ServerAction::Read(Json::Deserialize(a.Serialize()), error);
    EXPECT_TRUE(read) << a.Serialize() << ": " << error;
    return read.value_or(ServerAction{});
}

// Compares against the record's values, not its text, so an omitted member passes only if the
// server fills in the client's default. Slot i of an array matches the member numbered i + 1.
void ExpectSame(const ActionData& a, const ServerAction& s) {
    const std::string text = a.Serialize();
    EXPECT_EQ(s.id, a.id) << text;
    EXPECT_EQ(s.action, a.action) << text;
    const int32_t ints[] = {a.intParam1, a.intParam2, a.intParam3, a.intParam4};
    const std::string* texts[] = {&a.stringParam1, &a.stringParam2, &a.stringParam3, &a.stringParam4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.intParam[i], ints[i]) << text;
        EXPECT_EQ(s.stringParam[i], *texts[i]) << text;
    }
    EXPECT_EQ(s.intList, a.intList) << text;
    EXPECT_EQ(s.strList, a.strList) << text;
    EXPECT_EQ(s.longParam1, a.longParam1) << text;
    EXPECT_EQ(s.timeParam1, a.timeParam1) << text;
}

TEST(ActionDataServerReadingTest, TheServerReadsEveryMemberTheClientWrites) {
    std::vector<ActionData> cases;
    cases.emplace_back();  // fresh: {"id":0,"action":0,"timeParam1":0}
    ActionData ints(2);
    ints.id = 7;
    ints.intParam1 = 5;
    ints.intParam3 = -1;  // intParam2 and 4 left out
    ints.timeParam1 = -12;
    cases.push_back(ints);
    ActionData wide(80);
    // This is 2^53 + 1; passed through a double it would come back as 9007199254740992.
    wide.id = INT64_C(9007199254740993);  // beyond a double's exact integers
    wide.longParam1 = INT64_MIN;
    wide.intParam4 = INT32_MIN;
    wide.timeParam1 = INT32_MAX;
    cases.push_back(wide);
    ActionData texts(80);
    // 2^32, whose low 32 bits are all zero: a cut id would read as 0, the id of a fresh record.
    texts.id = 4294967296;
    texts.stringParam1 = "quote \" backslash \\ slash / newline \n tab \t";
    // The length covers the whole literal: 8 characters, 2 control bytes, then 13 more. Changing
    // the text means changing the 23.
    texts.stringParam2 = std::string("control \x01\x1f and nul-free", 23);
    texts.stringParam3 = "\xC3\xA9t\xC3\xA9 \xF0\x9F\x90\xB6 \xE2\x80\xA8";  // é, a dog emoji, a line separator
    texts.stringParam4 = "{\"event\":\"level_start\",\"params\":[1,2]}";
    // The empty element and the one with a comma would expose a list that is joined and split on
    // separators.
    texts.strList = {"", "a,b", "\"", "\xF0\x9F\x98\x80"};
    texts.intList = {0, -5, INT32_MAX};
    cases.push_back(texts);
    for (const ActionData& a : cases) ExpectSame(a, ReadByServer(a));

    // Pins the exact text: id, action and timeParam1 are written even at zero, while other members
    // appear only when set.
    EXPECT_EQ(ActionData().Serialize(), "{\"id\":0,\"action\":0,\"timeParam1\":0}");
    EXPECT_EQ(ints.Serialize(), "{\"id\":7,\"action\":2,\"timeParam1\":-12,\"intParam1\":5,\"intParam3\":-1}");
}

TEST(ActionDataServerReadingTest, TheServerRejectsWhatTheClientNeverWrites) {
    // Each text breaks one rule, so no refusal can hide behind another; the last one has a member
    // the reader doesn't know.
    const char* bad[] = {
        "[]",
        "{\"action\":2}",
        "{\"id\":\"7\",\"action\":2}",
        "{\"id\":7,\"action\":2,\"intParam1\":1.5}",
        "{\"id\":7,\"action\":2,\"intList\":[1,\"2\"]}",
        "{\"id\":7,\"action\":2,\"strList\":\"x\"}",
        "{\"id\":7,\"action\":2,\"stringParam1\":3}",
        "{\"id\":7,\"action\":2,\"intParam5\":3}",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ServerAction::Read(Json::Deserialize(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

class ActionDataServerTest : public test::GameServerFixture {};

TEST_F(ActionDataServerTest, SixtyFourBitIdsAndResponsesCrossTheWireWhole) {
    Account a = Register(test::kDevice, GameData().Serialize());
    ActionData wheel(10);
    wheel.id = INT64_C(6000000000);
    const JsonObject reply = ReplyOf(SendBatch(a, "[" + wheel.Serialize() + "]"));
    ASSERT_NE(reply.Find("responses"), nullptr);
    const auto response = ActionResponse::Deserialize(reply.Find("responses")->AsArray()[0]);
    EXPECT_EQ(response->id, wheel.id);
    EXPECT_EQ(server.AppliedCount(test::kDevice, wheel.id), 1);
    // Cut to 32 bits, 6000000000 would become 1705032704, so nothing may be counted under that id.
    EXPECT_EQ(server.AppliedCount(test::kDevice, static_cast<int32_t>(wheel.id)), 0) << "not cut to 32 bits";
    // The wheel's JSON arrives escaped inside a text and reads back as the record's wheel.
    const auto parsed = GameDataWheel::Deserialize(Json::Deserialize(response->stringParam1));
    EXPECT_EQ(parsed->items.size(), 8u);
}

TEST_F(ActionDataServerTest, TheDeviceHashTheServerStoresIsMobilePrefsOwn) {
    Prefs::OpenInMemory();
    // Dropped after the store is opened, so the next Instance() is built over the in-memory
    // settings.
    MobilePrefs::ForgetInstance();
    GameManager::Instance()->Init(GameData());
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.GenerateDeviceHash();
    const std::string hash = prefs.DeviceHash();
    // regex_match must cover the whole string, so a longer hash fails as well as a shorter one.
    EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9A-F]{32}"))) << hash;
    const Account a = Register(hash, GameData().Serialize());
    ASSERT_GT(a.userId, 0) << "the server takes it as a device hash";
    EXPECT_EQ(server.Devices(a.userId), std::set<std::string>{hash});
    MobilePrefs::ForgetInstance();
}

}  // namespace
}  // namespace zb
