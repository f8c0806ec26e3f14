// Boards for the tile kinds, drawn as text, one string per row and one layer per list of rows:
//   main (one character a square): '1'..'6' a piece of that kind, '.' empty, '#' a hole (no square), 'R' rock,
//     'B' blocker, 'F' fishbowl, 'C' cow, 'S' an item to bring down, 'L' ladybug, 'W' water bag, 'U' balloon,
//     'T' a Tolliks piece, 't' the second Tolliks kind, 'Z' beaver
//   foreground and background (two characters a square, a letter and its layer param; ".." none): 'I' ice,
//     'H' chains, 'X' crate, 'G' ground, 'O' ground with ore, 'w' water; 'g' grass, 'v' vorn
// A fixed seed, the shipped catalogue and templates, the game's tile factory with its real pieces, and a small board
// that removes destroyed tiles at once and counts moves. The helpers drive the hooks in the board's own order; Play()
// makes whole moves through the board's settle phase.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/GameBoardMove.h"
#include "board/TileCatalogue.h"
#include "config/Constants.h"
#include "engine/base/Time.h"
#include "engine/io/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "level/BoardRegistration.h"
#include "level/PetTileInitializer.h"
#include "tests/board/BoardSceneFixture.h"
#include "tests/support/EngineFixture.h"
#include "tiles/TileKit.h"

namespace zb::test {

using BC = BoardConstants;
using C = Constants;

// The game's tile factory, real pieces included.
using TestTileFactory = PetTileInitializer;

// The level board's plain removal (at once here), its move count, and the goal tiles it receives.
class TestBoard : public GameBoardMove {
  public:
    void onTileDestroy(BoardTile* tile) override {
        ++destroyed[tile->id];
        if (removeDelay <= 0) {
            remove(tile);
            return;
        }
        // As the level board's shrink: the tile stays in its cell, animating, until it is taken off.
        if (tile->Object()) tile->Object()->isAnimating = true;
        pending.push_back({tile->weak_from_this().lock(), removeDelay});
    }
    void Update() override {
        for (auto it = pending.begin(); it != pending.end();) {
            it->second -= Time::deltaTime();
            if (it->second > 0) {
                ++it;
                continue;
            }
            const BoardTilePtr t = it->first;
            it = pending.erase(it);
            if (t) remove(t.get());
        }
        GameBoardMove::Update();
    }
    void remove(BoardTile* tile) {
        if (tile->layer == BC::BOARD_LAYER_BG2 || GetLayerTile(tile->layer, tile->x, tile->y) == tile)
            DestroyTileDirect(tile);
    }

    float removeDelay = 0;
    std::vector<std::pair<BoardTilePtr, float>> pending;
    void onGoalTileGenerate(BoardTile* tile) override { goalTiles.push_back(tile->id); }
    void onMatchStarted(int32_t /*matchType*/) override { decrementMoves(); }

    std::map<int32_t, int32_t> destroyed;
    std::vector<int32_t> goalTiles;
};

inline BoardTilePtr MainFromChar(char c) {
    auto tile = [](int32_t id, int32_t param) {
        return std::make_shared<BoardTile>(id, BC::BOARD_LAYER_MAIN, TileCatalogue::TileType(id), param, 0);
    };
    switch (c) {
        case '.':
            return std::make_shared<BoardTile>(C::TILE_OBJECT_EMPTY, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_EMPTY, 0,
                                               0);
        case '#':
            return std::make_shared<BoardTile>(C::TILE_OBJECT_NULL, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_NULL, 0, 0);
        case 'R':
            return tile(C::TILE_OBJECT_BLOCKER_STATIC2, 0);
        case 'B':
            return tile(C::TILE_OBJECT_BLOCKER1, 0);
        case 'F':
            return tile(C::TILE_OBJECT_MATCH_NEXT_GENERATE, 0);
        case 'C':
            return tile(C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT, 0);
        case 'S':
            return tile(C::TILE_OBJECT_BRING_DOWN1, 0);
        case 'L':
            return tile(C::TILE_OBJECT_DUPLICATE_MATCHABLE, 0);
        case 'W':
            return tile(C::TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD, 0);
        case 'U':
            return tile(C::TILE_OBJECT_MOVE_UP_LIVES, 0);
        case 'Z':
            return tile(C::TILE_OBJECT_BLOCKER_SPREAD, 0);
        case 'T':
            return tile(C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK);
        case 't':
            return tile(C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK2);
        default:
            return tile(C::TILE_OBJECT_MATCHABLE, c - '0');
    }
}

inline BoardTilePtr CoverFromCode(char letter, char digit, int32_t layer) {
    int32_t id = C::TILE_OBJECT_EMPTY;
    switch (letter) {
        case 'I':
            id = C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH;
            break;
        case 'H':
            id = C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC;
            break;
        case 'X':
            id = C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC;
            break;
        case 'G':
            id = C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1;
            break;
        case 'O':
            id = C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2;
            break;
        case 'w':
            id = C::TILE_OBJECT_FG_BLOCKER_SPREAD;
            break;
        case 'g':
            id = C::TILE_OBJECT_BG_REMOVE1;
            break;
        case 'v':
            id = C::TILE_OBJECT_BG_REMOVE2;
            break;
        default:
            break;
    }
    if (id == C::TILE_OBJECT_EMPTY)
        return std::make_shared<BoardTile>(C::TILE_OBJECT_EMPTY, layer, BC::TILE_SPECIAL_EMPTY, 0, 0);
    return std::make_shared<BoardTile>(id, layer, TileCatalogue::TileType(id),
                                       digit >= '0' && digit <= '9' ? digit - '0' : 0, 0);
}

struct Bg2Item {
    int32_t id, x, y, param = 0;
};

struct Layout {
    std::vector<std::string> main;
    std::vector<std::string> fg;  // empty: no foreground
    std::vector<std::string> bg;  // empty: no background
    std::vector<Bg2Item> bg2;
    std::vector<int32_t> topExits;     // column of a top exit square in the top row
    std::vector<int32_t> bottomExits;  // column of a bottom exit square in the bottom row
    std::vector<TeleporterItem> teleporters;
    bool refill = false;  // every top square refills its column
    int32_t moves = 20;
    int32_t gameId = 3;
};

class TileTest : public BoardSceneTest<TestBoard> {
  protected:
    TestBoard& Build(const Layout& l) {
        auto state = std::make_unique<BoardInitialState>();
        state->width = static_cast<int32_t>(l.main[0].size());
        state->height = static_cast<int32_t>(l.main.size());
        const size_t n = static_cast<size_t>(state->width * state->height);
        for (const std::string& r : l.main)
            for (char c : r) state->mainTiles.push_back(MainFromChar(c));
        auto twoChar = [&](const std::vector<std::string>& rows, int32_t layer, std::vector<BoardTilePtr>& out) {
            out.assign(n, nullptr);
            for (size_t y = 0; y < rows.size(); ++y)
                for (size_t x = 0; 2 * x + 1 < rows[y].size(); ++x)
                    out[y * static_cast<size_t>(state->width) + x] =
                        CoverFromCode(rows[y][2 * x], rows[y][2 * x + 1], layer);
        };
        twoChar(l.fg.empty() ? std::vector<std::string>(state->height, std::string(2 * state->width, '.')) : l.fg,
                BC::BOARD_LAYER_FG, state->fgTiles);
        twoChar(l.bg, BC::BOARD_LAYER_BG, state->bgTiles);
        state->bg2Tiles.assign(n, nullptr);
        for (const Bg2Item& b : l.bg2) {
            auto t = std::make_shared<BoardTile>(b.id, BC::BOARD_LAYER_BG2, TileCatalogue::TileType(b.id), b.param, 0);
            if (const auto* rec = TileCatalogue::Find(b.id)) {
                t->isMultitile = rec->isMultitile;
                t->sizeX = rec->sizeX;
                t->sizeY = rec->sizeY;
            }
            state->bg2Tiles[static_cast<size_t>(b.y * state->width + b.x)] = t;
        }
        state->metaTiles.assign(n, 0);
        for (int32_t x : l.topExits) state->metaTiles[static_cast<size_t>(x)] |= BC::META_REMOVE_TOP;
        if (l.refill)
            for (int32_t x = 0; x < state->width; ++x)
                state->metaTiles[static_cast<size_t>(x)] |= BC::META_GENERATE_TILE;
        for (int32_t x : l.bottomExits)
            state->metaTiles[static_cast<size_t>((state->height - 1) * state->width + x)] |= BC::META_REMOVE_BOTTOM;
        state->matchableParams = {1, 2, 3, 4, 5, 6};
        for (int32_t k : state->matchableParams) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
        state->moves = l.moves;
        state->teleporters = l.teleporters;
        board = std::make_unique<TestBoard>();
        board->Initialize(std::move(state), conts, nullptr, nullptr, std::make_unique<TestTileFactory>(l.gameId), {},
                          BoardSettings::Played(), nullptr);
        board->SetState(GameBoard::GameState::Play);
        return *board;
    }

    SquareTile* Sq(int32_t x, int32_t y) { return board->GetSquareBoard().GetTile(x, y); }
    BoardTileBehavior* Behavior(int32_t layer, int32_t x, int32_t y) {
        BoardTile* t = board->GetLayerTile(layer, x, y);
        return t && t->Object() ? t->Object()->Behavior() : nullptr;
    }
    template <class T>
    T* Kind(int32_t layer, int32_t x, int32_t y) {
        return dynamic_cast<T*>(Behavior(layer, x, y));
    }
    // Gives a tile another kind (the older forms and the creatures that the factory never selects), set up unless
    // asked not to.
    void Give(BoardTile* tile, std::unique_ptr<BoardTileBehavior> kind, bool setUp = true) {
        tile->Object()->behavior = std::move(kind);
        tile->Object()->behavior->Init(board.get(), tile);
        if (setUp) tile->Object()->behavior->SetUp();
    }
    int32_t Count(int32_t layer, int32_t id) const {
        return static_cast<int32_t>(board->GetObjectsById(layer, id).size());
    }

    // ---- the board's hooks, in its order
    void MoveStart() { board->matchStarted(BC::MATCH_TYPE_NORMAL); }
    // A matched group on these squares: the foreground tile of a square may take the match there; the main and
    // background tiles of the squares passed get it, then every tile hears of it. The number of squares passed.
    int32_t Match(const std::vector<std::pair<int32_t, int32_t>>& cells) {
        std::vector<SquareTile*> group;
        std::vector<BoardTile*> mainTiles;
        std::vector<BoardTilePtr> keep;
        for (auto [x, y] : cells) {
            group.push_back(Sq(x, y));
            if (BoardTile* m = board->GetMainTile(x, y)) {
                mainTiles.push_back(m);
                keep.push_back(m->weak_from_this().lock());
            }
        }
        auto usable = [](BoardTile* t) {
            return t && t->Object() && t->Object()->IsAvailable() && t->Object()->Behavior();
        };
        std::vector<SquareTile*> passed;
        for (SquareTile* s : group) {
            BoardTile* fg = board->GetFgTile(s->X(), s->Y());
            if (usable(fg) && fg->Object()->Behavior()->TilesMatched(group)) continue;
            passed.push_back(s);
        }
        for (int32_t layer : {BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_BG})
            for (SquareTile* s : passed)
                if (BoardTile* t = board->GetLayerTile(layer, s->X(), s->Y()); usable(t))
                    t->Object()->Behavior()->TilesMatched(passed);
        if (!passed.empty())
            board->forAllTileBehaviors(
                [&](BoardTile* t) { t->Object()->Behavior()->TilesMatchedOnBoard(passed, mainTiles); });
        board->processSignals();
        return static_cast<int32_t>(passed.size());
    }
    // A hit on a square: its tiles from the foreground down, each told whether an upper one took it. The answers.
    std::vector<bool> Hit(int32_t x, int32_t y) {
        std::vector<BoardTilePtr> tiles;
        for (int32_t layer : {BC::BOARD_LAYER_FG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_BG})
            if (BoardTile* t = board->GetLayerTile(layer, x, y); t && t->Object() && t->Object()->Behavior())
                tiles.push_back(t->weak_from_this().lock());
        std::vector<bool> answers;
        bool wasProcessed = false;
        for (const BoardTilePtr& t : tiles) {
            if (!t->Object()->IsAvailable()) continue;
            const bool took = t->Object()->Behavior()->TileHit(wasProcessed, Sq(x, y));
            answers.push_back(took);
            wasProcessed = took || wasProcessed;
        }
        board->processSignals();
        return answers;
    }
    // The end of a move: every tile asked; the longest wait of those that are done.
    float MoveEnd() {
        float longest = 0;
        board->forAllTileBehaviors([&](BoardTile* t) {
            float wait = 0;
            if (!t->Object()->Behavior()->MoveEnded(wait)) longest = std::max(longest, wait);
        });
        return longest;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 2); }

    // ---- whole moves through the board
    // Runs the settle phase to rest; false when it did not end within the frames given.
    // The board is a plain object: its driver calls it once a frame, as here.
    bool SettleToPlay(int32_t maxFrames = 3000) {
        for (int32_t f = 0; f < maxFrames; ++f) {
            Frames(1);
            board->Update();
            if (board->currentState == GameBoard::GameState::Play) return true;
        }
        return false;
    }
    // The automatic player's slide: the first exchange of two movable pieces (in an order drawn from its own
    // generator) that makes a line; false when there is none.
    bool PlayOneMove(std::mt19937& rng) {
        std::vector<std::pair<SquareTile*, SquareTile*>> pairs;
        for (const SquareTile* s : board->GetSquareBoard().GetTilesFromBottom())
            for (SquareTile* n : {s->Right(), s->Bot()})
                if (n) pairs.push_back({const_cast<SquareTile*>(s), n});
        std::shuffle(pairs.begin(), pairs.end(), rng);
        for (auto [a, b] : pairs) {
            BoardTile* ta = board->GetMainTile(a->X(), a->Y());
            BoardTile* tb = board->GetMainTile(b->X(), b->Y());
            if (!board->CanMainTileBeMoved(ta, true) || !board->CanMainTileBeMoved(tb, true)) continue;
            if (board->HasForegroundTile(a->X(), a->Y()) || board->HasForegroundTile(b->X(), b->Y())) continue;
            swap(ta, tb);
            if (!board->GetMatchedGroups().empty()) {
                board->InitMatching();
                return true;
            }
            swap(ta, tb);
        }
        return false;
    }
    void swap(BoardTile* ta, BoardTile* tb) {
        const BoardTilePtr ka = ta->weak_from_this().lock(), kb = tb->weak_from_this().lock();
        const int32_t ax = ta->x, ay = ta->y, bx = tb->x, by = tb->y;
        board->moveTileTo(ta, bx, by, false, true, false);
        board->moveTileTo(tb, ax, ay, false, true, false);
    }

    // What must hold whenever the board is at rest.
    void ExpectBoardSound() {
        ASSERT_EQ(board->collectingAnimations, 0);
        for (int32_t layer : {BC::BOARD_LAYER_BG2, BC::BOARD_LAYER_BG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_FG})
            for (int32_t y = 0; y < board->height; ++y)
                for (int32_t x = 0; x < board->width; ++x) {
                    const BoardTile* t = board->GetLayerTile(layer, x, y);
                    if (!t) continue;
                    const bool covers =
                        x >= t->x && y >= t->y && x < t->x + std::max(t->sizeX, 1) && y < t->y + std::max(t->sizeY, 1);
                    ASSERT_TRUE((t->x == x && t->y == y) || (t->isMultitile && covers))
                        << "tile " << t->id << " at " << x << "," << y << " thinks it is at " << t->PositionString();
                    ASSERT_EQ(t->layer, layer) << t->PositionString();
                    ASSERT_TRUE(t->Object()) << t->PositionString();
                    ASSERT_FALSE(t->Object()->isBeingDestroyed) << "tile " << t->id << " " << t->PositionString();
                    if (t->IsEmpty() || t->IsEmptyFallThrough()) continue;
                    ASSERT_TRUE(t->Object()->Behavior()) << t->PositionString();
                    if (layer == BC::BOARD_LAYER_FG && TileKit::IsHole(*board, x, y))
                        ADD_FAILURE() << "a cover over a hole at " << x << "," << y;
                }
    }

    // Plays until the moves run out, no slide is left, or `done` answers true; the invariants after every settle.
    int32_t Playout(uint32_t seed, const std::function<bool()>& done) {
        std::mt19937 rng(seed);
        board->removeDelay = 0.3f;
        int32_t made = 0;
        while (board->MovesLeft() > 0 && !done()) {
            if (!PlayOneMove(rng)) break;
            ++made;
            EXPECT_TRUE(SettleToPlay()) << "move " << made << " did not settle";
            ExpectBoardSound();
            if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) break;
        }
        return made;
    }
};

}  // namespace zb::test
