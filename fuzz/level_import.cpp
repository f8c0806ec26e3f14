// Fuzz target over the level import and the board's set-up from it: the bytes drive a level record (its size, the
// four layer lists of any length with any ids, meta codes, kinds, generation rule, teleporters, conveyors and zones
// with any squares), which is imported and built into a move board, refilled and moved along its conveyors.
// Nothing may read or write outside a layer, and nothing may loop for ever.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "board/BoardMoveFarType.h"
#include "board/BoardTileInitializer.h"
#include "board/GameBoardImporter.h"
#include "board/GameBoardMove.h"
#include "config/Conveyor.h"
#include "config/ConveyorItem.h"
#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "config/Level.h"
#include "config/TeleporterItem.h"
#include "config/TileObject.h"
#include "config/Zone.h"
#include "config/ZoneItem.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using zb::Constants;
using zb::RecordPtr;
using zb::TableList;

// Gives an empty list rather than a null one; in these records the two are different inputs, and
// Layer produces both.
template <class E>
TableList<E> NewList() {
    return std::make_shared<std::vector<E>>();
}

// Both ends are included. Once the input bytes run out the provider returns lo, so the counts
// drawn from 0 become 0 and the loops below end.
int32_t Small(FuzzedDataProvider& in, int32_t lo, int32_t hi) {
    return in.ConsumeIntegralInRange<int32_t>(lo, hi);
}

// Mostly ids the catalogue knows, sometimes any number.
int32_t TileId(FuzzedDataProvider& in) {
    static const int32_t known[] = {0,  1,  2,  10, 11, 15, 20, 25, 30,  35,  36,  37, 40,
                                    41, 45, 47, 50, 51, 60, 71, 75, 150, 152, 157, 158};
    // Half the draws take a listed id, which random 32-bit numbers would rarely hit; the other
    // half may be negative or huge.
    if (in.ConsumeBool()) return known[in.ConsumeIntegralInRange<size_t>(0, std::size(known) - 1)];
    return in.ConsumeIntegral<int32_t>();
}

// Makes one layer: null in one case of 16, otherwise a list that half the time aims at exactly one
// entry per square and half the time at 0 to cells + 3 entries, so it can be too short or too long
// for the board. It also stops when the bytes run out, which can leave a full-length layer short.
TableList<RecordPtr<Constants::TileObject>> Layer(FuzzedDataProvider& in, int32_t cells) {
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0) return nullptr;
    auto list = NewList<RecordPtr<Constants::TileObject>>();
    const int32_t n = in.ConsumeBool() ? cells : Small(in, 0, cells + 3);
    for (int32_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
        auto t = std::make_shared<Constants::TileObject>();
        t->id = TileId(in);
        t->param = Small(in, -2, 14);
        t->param2 = Small(in, -2, 4);
        t->generatedItem = in.ConsumeBool();
        t->preventShuffle = in.ConsumeBool();
        // About one entry in 32 is null. The record's fields have been drawn by then, so a null
        // entry uses up input like a real one.
        list->push_back(in.ConsumeIntegralInRange<int>(0, 31) == 0 ? nullptr : t);
    }
    return list;
}

}  // namespace

// libFuzzer calls this once before the first input, so the log sink and the resource folder hold
// for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zb::SetLogSink([](zb::LogLevel, std::string_view) {});
    zb::Resources::SetFolder(ZB_RESOURCE_DIR);
    return 0;
}

// Compares no results: a finding is a crash, a sanitizer report or a timeout. The order of the
// draws is in effect the input format, so adding, removing or moving one makes a saved input build
// a different level.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Constants::Level level;
    // One size in eight is any 32-bit number, zero and negatives included; the rest lie in 1 to
    // 10. An empty input gives the smallest int32_t for both sides.
    level.width = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? in.ConsumeIntegral<int32_t>() : Small(in, 1, 10);
    level.height = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? in.ConsumeIntegral<int32_t>() : Small(in, 1, 10);
    // The sides are multiplied only when both are within 1 to 10, so the product stays at or below
    // 100 and cannot overflow. A 7 by 8 level gives 56, hence layers of up to 59 entries; a size
    // out of range gets a drawn count instead.
    const int32_t cells = level.width > 0 && level.height > 0 && level.width <= 10 && level.height <= 10
                              ? level.width * level.height
                              : Small(in, 0, 20);
    level.variantsEnabled = in.ConsumeBool();
    level.movesA = in.ConsumeIntegral<int32_t>();
    level.matchables = NewList<int32_t>();
    for (int32_t i = Small(in, 0, 6); i > 0; --i) level.matchables->push_back(Small(in, -1, 11));
    level.matchableCoefs = NewList<double>();
    // Drawn with its own count, so there may be more or fewer coefficients than matchables. The
    // values are finite but may be negative or enormous.
    for (int32_t i = Small(in, 0, 6); i > 0; --i) level.matchableCoefs->push_back(in.ConsumeFloatingPoint<double>());
    level.metaTiles = NewList<int32_t>();
    for (int32_t i = Small(in, 0, cells + 2); i > 0; --i) level.metaTiles->push_back(Small(in, 4998, 5006));
    level.background2Tiles = Layer(in, cells);
    level.backgroundTiles = Layer(in, cells);
    level.mainTiles = Layer(in, cells);
    level.foregroundTiles = Layer(in, cells);
    if (in.ConsumeBool()) {
        auto g = std::make_shared<Constants::GenerateItemsInfo>();
        g->type = Small(in, -1, 3);
        g->typeParam = Small(in, -2, 5);
        g->typeParam2 = Small(in, -2, 3);
        g->generateType = Small(in, -1, 8);
        g->generateTypeParam1 = Small(in, -3, 12);
        g->generateTypeParam2 = Small(in, -3, 12);
        g->items = NewList<RecordPtr<Constants::GenerateItemsInfoItem>>();
        for (int32_t i = Small(in, 0, 4); i > 0; --i) {
            auto item = std::make_shared<Constants::GenerateItemsInfoItem>();
            item->delay = Small(in, -1, 3);
            item->id = TileId(in);
            // Unlike the neighbouring fields this count spans all of int32_t, so sums over the
            // items meet extreme values.
            item->count = in.ConsumeIntegral<int32_t>();
            g->items->push_back(item);
        }
        level.generateItems = g;
    }
    level.teleporters = NewList<RecordPtr<Constants::TeleporterItem>>();
    for (int32_t i = Small(in, 0, 3); i > 0; --i) {
        auto t = std::make_shared<Constants::TeleporterItem>();
        // The comma operator fixes the order of these draws, which function arguments would not.
        // The range -2 to 12 reaches past both edges of a 10-wide board, and the two ends may
        // coincide or form a loop with another teleporter.
        t->fromX = Small(in, -2, 12), t->fromY = Small(in, -2, 12), t->toX = Small(in, -2, 12),
        t->toY = Small(in, -2, 12);
        level.teleporters->push_back(t);
    }
    level.conveyors = NewList<RecordPtr<Constants::Conveyor>>();
    for (int32_t i = Small(in, 0, 2); i > 0; --i) {
        auto c = std::make_shared<Constants::Conveyor>();
        c->items = NewList<RecordPtr<Constants::ConveyorItem>>();
        // The squares are drawn independently, so a conveyor may be empty, repeat a square, have
        // gaps or leave the board.
        for (int32_t j = Small(in, 0, 5); j > 0; --j) {
            auto item = std::make_shared<Constants::ConveyorItem>();
            item->x = Small(in, -2, 12), item->y = Small(in, -2, 12), item->direction = Small(in, -3, 6);
            item->connection = in.ConsumeBool();
            item->connectionX = Small(in, -2, 12), item->connectionY = Small(in, -2, 12);
            c->items->push_back(item);
        }
        level.conveyors->push_back(c);
    }
    level.zones = NewList<RecordPtr<Constants::Zone>>();
    if (in.ConsumeBool()) {
        auto z = std::make_shared<Constants::Zone>();
        z->items = NewList<RecordPtr<Constants::ZoneItem>>();
        level.zones->push_back(z);
    }

    auto state = zb::GameBoardImporter::GetBoardInitialState(level, nullptr, in.ConsumeBool());
    // The move board: its first fill and the start-up repair (move check, reshuffle, kind change) run too.
    zb::GameBoardMove board;
    // The board takes over the imported state and is local to this call, so the next input starts
    // with a new one.
    board.Initialize(std::move(state), {}, nullptr, std::make_unique<zb::BoardMoveFarType>(),
                     std::make_unique<zb::BoardTileInitializer>(), {}, zb::BoardSettings::Played(), nullptr);
    // A few of the operations the table's squares feed.
    board.GetGeneratedTiles();
    board.Generate()->ComputeGenerateItemsOnScreen();
    board.Generate()->IncrementMoves();
    board.Generate()->CheckGenerateItemsOnBoard();
    // Asks one column beyond either edge: on a 7-wide board x runs from -1 to 7, while its columns
    // are 0 to 6.
    for (int32_t x = -1; x <= board.Width(); ++x) board.GetTeleporter(x, 0);
    // Walks the teleporters held by the board's initial state, not the raw level records.
    for (const zb::TeleporterItem& t : board.Init()->teleporters)
        board.GetMoveHeightFollowTeleporters(t.toX, t.toY, zb::SquareTile::Direction::Bot);
    // The work is in the condition. A refill that never settles would hang here and show up as a
    // libFuzzer timeout.
    while (board.refillStep()) {
    }
    // Comes after the refill has reported no further step, so the conveyors act on a settled
    // board.
    board.postShuffleConveyor();
    return 0;
}
