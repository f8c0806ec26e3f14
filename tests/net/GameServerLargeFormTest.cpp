// The loopback game server takes a form of any size: the record of a player well into the map is larger than the
// 8 KB the HTTP library's own form reading accepts.
#include <gtest/gtest.h>

#include <string>

#include "game/GameData.h"
#include "tests/net/GameServerFixture.h"

namespace zb {
namespace {

class GameServerLargeFormTest : public test::GameServerFixture {};

TEST_F(GameServerLargeFormTest, ARecordOfManyKilobytesRegistersAndSynchronises) {
    GameData d = GameData::Default();
    for (int32_t id = 1; id <= 1500; ++id) d.tutorialsDone.push_back(100000 + id);
    const std::string record = d.Serialize();
    ASSERT_GT(record.size(), 8192u);
    Account a = Register(test::kDevice, record);
    ASSERT_GT(a.userId, 0) << "registered";
    EXPECT_EQ(test::IntOf(Synchronize(a), "result"), test::GameServer::RESULT_OK);
}

}  // namespace
}  // namespace zb
