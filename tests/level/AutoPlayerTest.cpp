// The automatic player: seeded playouts of a level board through the scripted pointer, the level board's seed and
// the player's own.
#include "level/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Random.h"
#include "tests/board/PetBoardFixture.h"

namespace zb::test {
namespace {

class AutoPlayerTest : public PetBoardTest {
  protected:
    AutoPlayResult PlayOnce(uint32_t boardSeed, int32_t playerSeed, int32_t moves, int32_t left) {
        conts.boardCont->SetActive(true);  // a won game before hid it
        Random::InitState(boardSeed);
        Exposed& b = Pet(kPetRows, moves, 1, left);
        AutoPlayer player(*runner, cam, playerSeed);
        return player.Play(b, 60 * 120);
    }
};

TEST_F(AutoPlayerTest, TheSameSeedsGiveTheSameGame) {
    const AutoPlayResult a = PlayOnce(5, 9, 8, 12);
    const AutoPlayResult b = PlayOnce(5, 9, 8, 12);
    EXPECT_TRUE(a.ended);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.Line(), b.Line());
    EXPECT_GT(a.movesUsed, 0);
}

TEST_F(AutoPlayerTest, WinsAnEasyLevelAndLosesAHardOne) {
    const AutoPlayResult easy = PlayOnce(3, 1, 15, 3);
    EXPECT_TRUE(easy.won) << easy.Line();
    EXPECT_GE(easy.stars, 1);
    EXPECT_GT(easy.score, 0);
    const AutoPlayResult hard = PlayOnce(3, 1, 3, 200);
    EXPECT_TRUE(hard.ended);
    EXPECT_FALSE(hard.won) << hard.Line();
    EXPECT_EQ(hard.movesUsed, 3);
}

}  // namespace
}  // namespace zb::test
