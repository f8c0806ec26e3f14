// The three other move types on boards the tests build: the neighbour exchange on the move board, and the chain
// and rectangle drawings on the connect board, whose due matches are applied so that a drawn chain clears.
#include <gtest/gtest.h>

#include "board/BoardConnectType.h"
#include "board/BoardMoveNextType.h"
#include "tests/board/TestLevelBoard.h"

namespace zb {
namespace {

using GS = GameBoard::GameState;

class AlternativeMovesTest : public test::MoveBoardTest {
  protected:
    void TearDown() override {
        if (driver) driver->board = nullptr;
        connect.reset();
        test::MoveBoardTest::TearDown();
    }
    test::TestLevelBoard& Exchange(const std::vector<std::string>& rows) {
        level = std::make_unique<test::TestLevelBoard>();
        Install(*level, std::make_unique<BoardMoveNextType>(), rows, {1, 2, 3, 4, 5}, true);
        return *level;
    }
    template <class Matcher>
    test::TestConnectBoard& Connect(const std::vector<std::string>& rows) {
        connect = std::make_unique<test::TestConnectBoard>();
        Install(*connect, std::make_unique<Matcher>(), rows, {1, 2, 3, 4, 5}, true);
        return *connect;
    }
    // Press, pass over the squares in turn, release.
    void Draw(const std::vector<std::pair<int32_t, int32_t>>& path) {
        std::vector<ScriptedInput> script;
        int32_t f = frame + 1;
        script.push_back({ScriptedInput::Press, f, 0, Screen(path[0].first, path[0].second)});
        for (size_t i = 1; i < path.size(); ++i)
            script.push_back({ScriptedInput::Move, f += 2, 0, Screen(path[i].first, path[i].second)});
        script.push_back({ScriptedInput::Release, f += 2, 0, Screen(path.back().first, path.back().second)});
        runner->Script(script);
        Step(f - frame + 2);
    }
    std::unique_ptr<test::TestConnectBoard> connect;
};

const std::vector<std::string> kExchangeRows = {"11213", "34521", "21354"};

TEST_F(AlternativeMovesTest, NeighbourExchangeMakesALine) {
    Exchange(kExchangeRows);
    Draw({{2, 0}, {3, 0}});
    ASSERT_TRUE(SettleToPlay());  // the pieces travel first; the match starts when they are there
    EXPECT_EQ(level->movesStarted, 1);
    EXPECT_TRUE(level->GetMatchedGroups().empty());
    EXPECT_GE(level->destroyed.size(), 3u);
}

TEST_F(AlternativeMovesTest, NeighbourExchangeRefusals) {
    Exchange(kExchangeRows);
    const std::string before = Main();
    Draw({{2, 0}, {3, 1}});  // a diagonal: nothing
    Draw({{2, 0}, {2, 0}});  // back onto itself: nothing
    EXPECT_EQ(Main(), before);
    Draw({{0, 1}, {1, 1}});                    // no line: out and back
    EXPECT_NE(level->currentState, GS::Play);  // the pieces are still travelling
    ASSERT_TRUE(SettleToPlay());
    EXPECT_EQ(Main(), before);
    EXPECT_EQ(level->movesStarted, 0);
}

TEST_F(AlternativeMovesTest, ADrawnChainClears) {
    Connect<BoardConnectType>({"1234", "2154", "3412"});
    Draw({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(connect->movesStarted, 1);
    ASSERT_TRUE(SettleToPlay());
    EXPECT_EQ(connect->destroyed, (std::vector<int32_t>{1, 1, 1}));  // the due matches were applied
}

TEST_F(AlternativeMovesTest, ShortChainsAndStepsBack) {
    Connect<BoardConnectType>({"1234", "2154", "3412"});
    auto& type = *static_cast<BoardConnectType*>(connect->Matcher());
    Draw({{0, 0}, {1, 1}});                  // two pieces: undone
    Draw({{0, 0}, {1, 1}, {2, 2}, {1, 1}});  // back onto the middle of the previous piece: the last one goes
    EXPECT_TRUE(type.selectedTilesList.empty());
    EXPECT_EQ(connect->movesStarted, 0);
    EXPECT_TRUE(connect->destroyed.empty());
}

TEST_F(AlternativeMovesTest, ARectangleBetweenLikeCornersClearsItsLikePieces) {
    Connect<BoardRectangleType>({"1231", "2452", "1341"});
    Draw({{0, 0}, {0, 0}});  // released on the pressed piece
    Draw({{0, 0}, {1, 0}});  // on an unlike piece
    EXPECT_EQ(connect->movesStarted, 0);
    Draw({{0, 0}, {3, 2}});
    EXPECT_EQ(connect->movesStarted, 1);
    ASSERT_TRUE(SettleToPlay());
    EXPECT_EQ(connect->destroyed, (std::vector<int32_t>{1, 1, 1, 1}));
}

}  // namespace
}  // namespace zb
