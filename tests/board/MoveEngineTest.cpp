// One move from the player's drag to a board at rest, through the real input path (scripted presses, moves and
// releases read as touches over an orthographic camera): drags that stop or snap back, an accepted slide and its
// cascade, the move check's reshuffle and kind change, the bounded first fill, and a scripted game of 30 moves with
// invariants after every move and a golden trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "engine/base/Random.h"

#include "tests/board/TestLevelBoard.h"

namespace zb {
namespace {

using BC = BoardConstants;
using GS = GameBoard::GameState;

class MoveEngineTest : public test::MoveBoardTest {
  protected:
    BoardMoveFarType& Matcher() { return *static_cast<BoardMoveFarType*>(level->Matcher()); }

    // Every main tile in one square, at its own coordinates; no line at rest; a move (or a reshuffle) left; pieces
    // show the kind they match.
    void CheckInvariants(const char* when) {
        SCOPED_TRACE(when);
        std::set<const BoardTile*> seen;
        for (int32_t y = 0; y < level->height; ++y)
            for (int32_t x = 0; x < level->width; ++x) {
                const BoardTile* t = level->GetMainTile(x, y);
                if (!t) continue;
                EXPECT_TRUE(seen.insert(t).second) << "a tile in two squares at " << x << "," << y;
                EXPECT_EQ(t->x, x);
                EXPECT_EQ(t->y, y);
                if (t->IsMatchable() && t->Object()->mainObj) {
                    EXPECT_EQ(t->Object()->mainObj->name(), "Matchable" + std::to_string(t->param));
                }
            }
        EXPECT_TRUE(level->GetMatchedGroups().empty()) << "a line at rest\n" << Main();
        const auto check = Matcher().CheckCanMatch(false, false);
        ASSERT_TRUE(check.has_value());
        EXPECT_NE(check->result, BC::MATCH_CHECK_NO_MORE_MOVES) << Main();
        EXPECT_EQ(level->currentState, GS::Play);
    }

    // Runs `moves` slides taken from the move check's first hint, settling after each; returns the trace.
    std::string PlayGame(int32_t moves, const std::function<void(int)>& check) {
        test::TestLevelBoard& lv = *level;
        std::string trace;
        auto& matcher = *static_cast<BoardMoveFarType*>(lv.Matcher());
        for (int32_t m = 0; m < moves; ++m) {
            const auto info = matcher.CheckCanMatch(true, false);
            if (!info || info->hints.empty()) break;
            const HintInfo& h = info->hints.front();
            const size_t groupsBefore = lv.groups.size();
            Slide(h.moveFrom->X(), h.moveFrom->Y(), h.moveTo->X(), h.moveTo->Y());
            check(m);
            uint64_t hash = 1469598103934665603ull;
            for (const BoardTilePtr& tile : lv.mainTiles)
                hash = (hash ^ static_cast<uint64_t>(tile ? tile->param + 1 : 0)) * 1099511628211ull;
            char line[96];
            std::snprintf(line, sizeof line, "%d:%zu:%d:%016llx;", m, lv.groups.size() - groupsBefore, lv.score.Score(),
                          static_cast<unsigned long long>(hash));
            trace += line;
        }
        return trace;
    }
};

TEST_F(MoveEngineTest, ASlideStopsBeforeAPieceThatCannotMove) {
    Level({"12R34", "34512", "12345"}, {1, 2, 3, 4, 5}, false);
    const std::string before = Main();
    runner->Script({{ScriptedInput::Press, 1, 0, Screen(0, 0)}, {ScriptedInput::Move, 3, 0, Screen(4, 0)}});
    Step(5);
    ASSERT_NE(Matcher().selectedTile, nullptr);
    EXPECT_EQ(Main(), "21R34\n34512\n12345\n");  // stopped on the last square before the rock
    // Diagonal: every piece of the row and column returns while the pointer is still down.
    runner->Script({{ScriptedInput::Move, frame + 1, 0, Screen(2, 2)}});
    Step(3);
    EXPECT_EQ(Main(), before);
    runner->Script({{ScriptedInput::Release, frame + 1, 0, Screen(2, 2)}});
    Step(3);
    EXPECT_EQ(level->movesStarted, 0);
    EXPECT_EQ(level->currentState, GS::Play);
}

TEST_F(MoveEngineTest, ASlideThatMakesNoLineSnapsBack) {
    Level({"12345", "34512", "12345"}, {1, 2, 3, 4, 5}, false);
    const std::string before = Main();
    Slide(0, 0, 2, 0);
    EXPECT_EQ(Main(), before);
    EXPECT_EQ(level->movesStarted, 0);
    EXPECT_EQ(level->currentState, GS::Play);
    EXPECT_TRUE(SettleToPlay());
    EXPECT_EQ(level->MovesLeft(), 40);
}

TEST_F(MoveEngineTest, AnAcceptedSlideMatchesCascadesAndComesToRest) {
    // Sliding the 1 at (4,2) left to (2,2) makes 1 1 1 in the bottom row: the pieces between shift right.
    Level({"23451", "34512", "11241"}, {1, 2, 3, 4, 5});
    Slide(4, 2, 2, 2);
    EXPECT_EQ(level->movesStarted, 1);
    ASSERT_TRUE(SettleToPlay());
    EXPECT_EQ(level->MovesLeft(), 39);
    EXPECT_EQ(level->movesFinished, 1);
    ASSERT_FALSE(level->groups.empty());
    EXPECT_EQ(level->groups[0], BC::GROUP_3);
    EXPECT_GE(level->score.Score(), 120);
    CheckInvariants("after the slide");
}

TEST_F(MoveEngineTest, AnAimedRocketFiresAlongItsRowStepByStep) {
    Level({"12345", "3E123", "45312", "12453"}, {1, 2, 3, 4, 5});
    BoardTile* rocket = level->GetMainTile(1, 1);
    rocket->effectId = BC::TILE_EFFECT_DIRECTION;
    Slide(1, 1, 4, 1);  // aim right and release
    EXPECT_EQ(level->movesStarted, 1);
    // The rocket's hit lands at once, its effect fires on the next pass and reaches (2,1), (3,1), (4,1) 0.05 s apart.
    std::vector<int32_t> frameOfHit;
    for (int32_t f = 0; f < 30 && frameOfHit.size() < 3; ++f) {
        for (int32_t x = 2; x < 5; ++x) {
            const BoardTile* t = level->GetMainTile(x, 1);
            if (t && t->Object()->isBeingDestroyed && static_cast<int32_t>(frameOfHit.size()) == x - 2)
                frameOfHit.push_back(f);
        }
        Step(1);
    }
    ASSERT_EQ(frameOfHit.size(), 3u);
    EXPECT_LT(frameOfHit[0], frameOfHit[1]);
    EXPECT_LT(frameOfHit[1], frameOfHit[2]);
    ASSERT_TRUE(SettleToPlay());
    CheckInvariants("after the rocket");
    EXPECT_GE(level->destroyed.size(), 4u);  // the rocket went with the three pieces to its right
}

TEST_F(MoveEngineTest, TheFirstFillNeverLoopsForEver) {
    // One kind only: every draw at the third square makes a line. The fill stops drawing and says so.
    Level({"000"}, {4}, false);
    EXPECT_TRUE(Logged("every kind makes a line"));
    EXPECT_EQ(Main(), "444\n");
    // No kinds at all: the random pieces stay unset, with a log line, and the board still builds.
    Level({"00"}, {}, false);
    EXPECT_TRUE(Logged("no matchable kinds"));
}

TEST_F(MoveEngineTest, AFailedKindChangeChangesNothing) {
    Level({"123"}, {1, 2, 3}, false);
    for (int32_t x = 0; x < 3; ++x)
        level->ReplaceTile(x, 0, BC::BOARD_LAYER_MAIN, test::TileFromChar(static_cast<char>('1' + x)), false);
    const auto info = Matcher().CheckCanMatch(true, false);  // the hint request
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->result, BC::MATCH_CHECK_NO_MORE_MOVES);
    EXPECT_EQ(Main(), "123\n");  // no piece matches as a kind it does not show
    for (int32_t x = 0; x < 3; ++x) {
        const BoardTile* t = level->GetMainTile(x, 0);
        EXPECT_EQ(t->Object()->mainObj->name(), "Matchable" + std::to_string(t->param));
    }
}

TEST_F(MoveEngineTest, AKindChangeIsShownByTheStartUpRepair) {
    Level({"12345"}, {1, 2, 3, 4, 5}, false);  // no move, no reshuffle: the repair changes kinds
    int32_t ones = 0;
    for (int32_t x = 0; x < 5; ++x) {
        const BoardTile* t = level->GetMainTile(x, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Object()->mainObj->name(), "Matchable" + std::to_string(t->param));
        ones += t->param == 1;
    }
    EXPECT_EQ(ones, 3);
    EXPECT_TRUE(level->GetMatchedGroups().empty());
    EXPECT_EQ(Matcher().CheckCanMatch(false, false)->result, BC::MATCH_CHECK_OK);
}

TEST_F(MoveEngineTest, AKindChangeAfterAMoveIsShown) {
    Level({"12345"}, {1, 2, 3, 4, 5}, false);
    for (int32_t x = 0; x < 5; ++x)
        level->ReplaceTile(x, 0, BC::BOARD_LAYER_MAIN, test::TileFromChar(static_cast<char>('1' + x)), false);
    level->postBehaviorMoveEnded();  // the end of a move: no move, no reshuffle of these kinds
    ASSERT_TRUE(SettleToPlay());
    int32_t most = 0;
    for (int32_t k = 1; k <= 5; ++k) {
        int32_t n = 0;
        for (int32_t x = 0; x < 5; ++x) n += level->GetMainTile(x, 0)->param == k;
        most = std::max(most, n);
    }
    EXPECT_EQ(most, 3) << Main();
    CheckInvariants("after the reshuffle with a kind change");
}

TEST_F(MoveEngineTest, HintsAreSlides) {
    Level({"11.1", "2323"}, {1, 2, 3}, false);
    const auto info = Matcher().CheckCanMatch(true, false);
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->result, BC::MATCH_CHECK_OK);
    ASSERT_FALSE(info->hints.empty());
}

TEST_F(MoveEngineTest, AScriptedGameOfThirtyMovesComesToRestAfterEveryMove) {
    Random::InitState(2024);
    Level({"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000",
           "00000000"});
    CheckInvariants("at the start");
    int32_t played = 0;
    const std::string trace = PlayGame(30, [&](int m) {
        ASSERT_TRUE(SettleToPlay()) << "move " << m << " never came to rest";
        CheckInvariants(("after move " + std::to_string(m)).c_str());
        ++played;
    });
    EXPECT_EQ(played, 30);
    EXPECT_EQ(level->movesStarted, 30);
    EXPECT_EQ(level->MovesLeft(), 10);
    // The same seed, level and slides give the same groups, scores and boards: any change shows here.
    RecordProperty("trace", trace);
    // Each entry: move, groups matched, score, hash of the kinds on the board.
    const char* const golden =
        "0:4:630:c9799679a5ccad1e;"
        "1:2:900:dba3a11c55a3a434;"
        "2:2:1170:900c55e0a09f1368;"
        "3:1:1290:6636cfe69ffe6484;"
        "4:2:1560:79628f12864e2498;"
        "5:4:2190:db1b451c588ef363;"
        "6:7:3760:c3939f9cd9840c81;"
        "7:1:3880:75b79a9abd24d275;"
        "8:5:4870:87213868623f3845;"
        "9:3:5420:008513c7253b0dd0;"
        "10:3:5870:92197ee0b2e57efe;"
        "11:1:5990:bbb7d7aa39862d3f;"
        "12:1:6110:1d1a8cc69dec6ccf;"
        "13:1:6230:8601e5401e6e164f;"
        "14:1:6350:da7980bc3cb02ba9;"
        "15:2:6620:a596a45a680c2f47;"
        "16:1:6740:f231be7946f2b6e2;"
        "17:4:7590:a0c5257bdd394beb;"
        "18:1:7710:85f1a0274a3b21e0;"
        "19:2:7980:c1d41cf81aee02e6;"
        "20:1:8100:e313fcac8170f551;"
        "21:5:8940:cf9b1271b12dd154;"
        "22:2:9290:8a5dff2297f31d84;"
        "23:1:9410:f6f9e47cc96b3ff7;"
        "24:3:9860:7eb641d1ae0f8304;"
        "25:1:9980:f884046e61008001;"
        "26:2:10250:806b40a1113fd3d7;"
        "27:3:10800:2c4cd6e08a1e13df;"
        "28:4:11610:aeb9ae053799b5bd;"
        "29:1:11730:4fb771aa7650d7ad;";
    EXPECT_EQ(trace, golden) << trace;
}

// The real pieces' own rules in play: a level with transform pieces, whose groups leave pearls, traced as above.
TEST_F(MoveEngineTest, AGameWithTransformPiecesLeavesPearlsInAFixedTrace) {
    Random::InitState(77);
    Level({"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000",
           "00000000"},
          {1, 2, 3, 4, Constants::MATCHABLE_TYPE_TRANSFORM1});
    int32_t pearlsSeen = 0;
    const std::string trace = PlayGame(20, [&](int m) {
        ASSERT_TRUE(SettleToPlay()) << "move " << m << " never came to rest";
        CheckInvariants(("after move " + std::to_string(m)).c_str());
        for (const BoardTilePtr& t : level->mainTiles)
            if (t && t->param == Constants::MATCHABLE_TYPE_TRANSFORM2) ++pearlsSeen;
    });
    EXPECT_GT(pearlsSeen, 0) << "no group of transform pieces left a pearl";
    const char* const golden =
        "0:9:1950:7db05b1eb01fd83e;"
        "1:1:2070:4298e6b23dba5f8c;"
        "2:3:2520:1d064d830f14c520;"
        "3:1:2640:b2c01a724fbf160b;"
        "4:2:3000:cae5328bb4000f6b;"
        "5:1:3120:ce605be2d06fb80d;"
        "6:3:3570:158f434344377400;"
        "7:1:3690:0bc95818783553f5;"
        "8:1:3810:03abbdcbc4a7edc4;"
        "9:2:4080:df71f137898efce9;"
        "10:1:4280:e0d2386cd02ab7ad;"
        "11:1:4400:3b94084e4bf6ce60;"
        "12:1:4520:23ccc0c254e53d99;"
        "13:2:4790:68c353afa8438bb7;"
        "14:3:5330:6e7b64e5e8699f92;"
        "15:2:5600:f4a83ed75c7b3f94;"
        "16:1:5720:3f1aa5c214b2287b;"
        "17:1:5840:d816e4f292297eed;"
        "18:1:5960:5369ec0a240e43e3;"
        "19:2:6230:5dfbeec76463b117;";
    EXPECT_EQ(trace, golden) << trace;
}

}  // namespace
}  // namespace zb
