// The reshuffle of a board left without a move, on a level board in play: the pieces trade squares, the ice that
// covers a piece travels with it and stays a single cover on a single square, and every move's settle phase comes
// to rest. The fixture level (levels/covered-reshuffle.level) is a shallow field of six kinds, half of it iced, over
// two rows of ground: few moves are ever left, so the board reshuffles again and again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardMoveFarType.h"
#include "board/GameBoardImporter.h"
#include "config/BJDeserializer.h"
#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "engine/base/Random.h"
#include "tests/board/PetBoardFixture.h"
#include "tools/LevelConverter.h"
#include "tools/TableCompiler.h"

namespace zb::test {
namespace {

using C = Constants;
using S = GameBoard::GameState;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A level file read as the game reads the map: converted, compiled and deserialised.
std::shared_ptr<C::Level> LevelFromFile(const std::string& name) {
    LevelConverter::Catalogue catalogue;
    std::string error;
    if (!LevelConverter::ReadCatalogue(ReadText(ZB_SOURCE_DIR "/data/tables/MAIN_TILE_OBJECTS.json"), catalogue,
                                       error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    const std::string text = ReadText(std::filesystem::path(ZB_SOURCE_DIR) / "tests/board/levels" / name);
    LevelConverter::Result r = LevelConverter::ConvertMap(1, catalogue, {{name, text}});
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    TableCompiler::Result compiled = TableCompiler::Compile(r.json);
    for (const std::string& e : compiled.errors) ADD_FAILURE() << e;
    if (!r.ok() || !compiled.ok()) return nullptr;
    BJDeserializer in(compiled.bytes);
    auto maps = C::LevelSetMap::BinaryDeserializeDictionary(in);
    auto* map = maps ? maps->Find(1) : nullptr;
    if (!map || !(*map)->levelsList || (*map)->levelsList->empty()) return nullptr;
    return (*(*map)->levelsList)[0];
}

// The level board, counting the reshuffles it makes.
class CountingBoard : public PetBoard {
  public:
    int32_t reshuffles = 0;

  protected:
    void onShuffleTiles(const std::vector<ShuffleItem>& items) override {
        ++reshuffles;
        PetBoard::onShuffleTiles(items);
    }
};

class GameBoardReshuffleTest : public PetBoardTest {
  protected:
    void TearDown() override {
        if (driver) driver->board = nullptr;
        counting.reset();
        PetBoardTest::TearDown();
    }

    // The level's board in play, built as the board scene builds it, driven every frame and fixed step.
    CountingBoard& Play(const C::Level& level) {
        counting = std::make_unique<CountingBoard>();
        services = std::make_shared<CountingServices>();
        counting->SetHelpers(GameBoardImporter::GetGoals(level.goalType, level.goalParams),
                             std::make_unique<DynamicDifficulty>(counting.get(), 1, 1, false),
                             C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, services);
        counting->Initialize(GameBoardImporter::GetBoardInitialState(level, counting.get(), true), conts, nullptr,
                             std::make_unique<BoardMoveFarType>(), std::make_unique<PetTileInitializer>(3), {},
                             BoardSettings::Played(), cam);
        counting->currentState = S::Play;
        if (!driver) driver = conts.boardCont->AddComponent<Driver>();
        driver->board = counting.get();
        shown = counting.get();
        return *counting;
    }

    // Where the board's covers stand wrong: a cover held by two squares, or by a square other than its own.
    static std::string CoverFaults(const GameBoard& b) {
        std::string out;
        std::map<const BoardTile*, int32_t> held;
        for (int32_t y = 0; y < b.height; ++y)
            for (int32_t x = 0; x < b.width; ++x)
                if (const BoardTile* f = b.GetFgTile(x, y); f && !f->IsEmpty()) {
                    if (++held[f] == 2)
                        out += "a cover on two squares, one at " + std::to_string(x) + "," + std::to_string(y) + "; ";
                    if (f->x != x || f->y != y)
                        out += "the cover at " + std::to_string(x) + "," + std::to_string(y) + " thinks it is at " +
                               std::to_string(f->x) + "," + std::to_string(f->y) + "; ";
                }
        return out;
    }

    std::unique_ptr<CountingBoard> counting;
};

TEST_F(GameBoardReshuffleTest, IcedPiecesCarryTheirIceAndEveryMoveComesToRest) {
    const std::shared_ptr<C::Level> level = LevelFromFile("covered-reshuffle.level");
    ASSERT_TRUE(level);
    for (uint32_t seed : {29u, 34u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed);
        CountingBoard& b = Play(*level);
        b.movesLeft = b.numMovesTotal = level->movesA;
        int32_t moves = 0;
        while (b.MovesLeft() > 0 && !b.GoalsDone()) {
            // A settle phase, reshuffle and all, takes a few seconds at most; one that never ends is the fault.
            ASSERT_TRUE(StepUntil([&] { return b.AtRest() || b.currentState == S::Done; }, 60 * 20))
                << "the board never came to rest after move " << moves << "\n"
                << Main();
            ASSERT_EQ(CoverFaults(b), "") << "after move " << moves << "\n" << Main();
            if (b.currentState != S::Play) break;
            std::optional<CanMatchInfo> info = b.Matcher()->CheckCanMatch(true, false);
            ASSERT_TRUE(info && !info->hints.empty()) << "a board at rest offers a move\n" << Main();
            const HintInfo& h = info->hints[static_cast<size_t>(moves) % info->hints.size()];
            ASSERT_TRUE(h.moveFrom && h.moveTo);
            const int32_t before = b.MovesLeft();
            Slide(h.moveFrom->X(), h.moveFrom->Y(), h.moveTo->X(), h.moveTo->Y());
            ASSERT_TRUE(StepUntil([&] { return b.MovesLeft() != before; }, 60)) << "the move was not taken";
            ++moves;
        }
        // The last move settles too, and the level ends out of moves.
        ASSERT_TRUE(StepUntil([&] { return b.currentState == S::Done; }, 60 * 20)) << Main();
        EXPECT_EQ(CoverFaults(b), "") << Main();
        EXPECT_EQ(moves, level->movesA) << "every move was played";
        EXPECT_GE(b.reshuffles, 1) << "the level reshuffled in play, as it was built to";
    }
}

}  // namespace
}  // namespace zb::test
