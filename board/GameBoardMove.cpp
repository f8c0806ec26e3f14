/*
 * Finds lines and crossings of like pieces, clears them and refills the board until it rests. An
 * Init call opens a shuffle and, where needed, queues a first hit or effect; Update then runs
 * checkShuffle in each Shuffle frame until it returns 1. One settlePass moves tiles, applies what
 * is due, refills, and searches for groups when tiles have landed. The search reads the board
 * through Search, a snapshot taken at its start, and hands back groups which resolveGroup then
 * clears. The first fill works on init_ instead and draws kinds that make no ready line where it
 * can.
 */
#include "board/GameBoardMove.h"

#include <limits>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace zb {

using BC = BoardConstants;
using D = SquareTile::Direction;
using GameState = GameBoard::GameState;

std::optional<MatchedGroup> GameBoardMove::getMatchedGroup(int32_t type, const std::vector<MatchedGroup>& matchedGroups,
                                                           std::span<const Point> points) const {
    // Checked before anything is built: most candidates fail on their first squares.
    const BoardTile* first = nullptr;
    for (const Point& p : points) {
        const BoardTile* t = GetMainTile(p.x, p.y);
        // The order of the two tests matters: Object() is used only once CanMainTileBeMatched has
        // accepted the tile.
        if (!CanMainTileBeMatched(t, true) || !t->Object()->IsAvailable()) return std::nullopt;
        if (!first) first = t;
        if (t->param != first->param) return std::nullopt;
    }
    // Overlap is judged by squares.
    for (const MatchedGroup& g : matchedGroups)
        for (const SquareTile* s : g.groupTiles)
            for (const Point& p : points)
                if (s->X() == p.x && s->Y() == p.y) return std::nullopt;
    return makeGroup(type, points);
}

// Checks nothing itself: each point must hold a tile with an object, which both callers have
// tested. The group keeps raw pointers, so whoever removes tiles while using it must keep them
// alive, as settlePass does.
MatchedGroup GameBoardMove::makeGroup(int32_t type, std::span<const Point> points) const {
    std::vector<BoardTile*> tiles;
    std::vector<BoardTile*> moved;
    std::vector<SquareTile*> squares;
    tiles.reserve(points.size());
    squares.reserve(points.size());
    for (const Point& p : points) {
        BoardTile* t = GetMainTile(p.x, p.y);
        tiles.push_back(t);
        // The pieces marked as moved are listed apart; settlePass clears the mark when the board
        // comes to rest.
        if (t->Object()->wasMoved) moved.push_back(t);
        squares.push_back(squareBoard_->GetTile(p.x, p.y));
    }
    return MatchedGroup(std::move(tiles), std::move(squares), type, std::move(moved));
}

std::optional<MatchedGroup> GameBoardMove::getMatchedGroupFromDirections(
    int32_t x, int32_t y, int32_t type, int32_t top, int32_t right, int32_t bot, int32_t left,
    const std::vector<MatchedGroup>& matchedGroups) const {
    const SquareTile* s = squareBoard_->GetTile(x, y);
    if (!s) return std::nullopt;
    std::vector<Point> points{{x, y}};
    // The centre is already in the list, so the arms add only the squares beyond it; a count of 0
    // leaves an arm out.
    const std::pair<D, int32_t> runs[] = {{D::Top, top}, {D::Right, right}, {D::Bot, bot}, {D::Left, left}};
    for (const auto& [dir, count] : runs)
        for (const SquareTile* t : s->GetTilesInDirection(dir, count)) points.push_back({t->X(), t->Y()});
    return getMatchedGroup(type, matchedGroups, points);
}

// Counts the like pieces next to the square without the square itself: from the left end of a row
// of three, Right gives 2.
int32_t GameBoardMove::getNumTilesDirection(int32_t x, int32_t y, D dir,
                                            const std::vector<MatchedGroup>& matchedGroups) const {
    const BoardTile* start = GetMainTile(x, y);
    const auto& o = SquareTile::NEIGHBORHOOD[static_cast<size_t>(dir)];
    int32_t n = 0;
    for (int32_t cx = x + o[0], cy = y + o[1]; IsOnBoard(cx, cy); cx += o[0], cy += o[1]) {
        if (!CanMainTilesBeMatched(start, GetMainTile(cx, cy), true)) break;
        if (matchedGroupsContain(cx, cy, matchedGroups)) break;
        ++n;
    }
    return n;
}

bool GameBoardMove::matchedGroupsContain(int32_t x, int32_t y, const std::vector<MatchedGroup>& matchedGroups) {
    for (const MatchedGroup& g : matchedGroups)
        for (const BoardTile* t : g.group)
            if (t->x == x && t->y == y) return true;
    return false;
}

// The search's view of the board, taken once: the kind of every square whose piece can take part (kNone
// otherwise), and which squares, and which tiles' own coordinates, groups have claimed so far.
struct GameBoardMove::Search {
    // The lowest int32_t is reserved as the mark for no piece, so no piece may have it as its
    // param.
    static constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
    // A borrowed reference: a Search serves one call of GetMatchedGroups and must not outlive a
    // change of the board, since kind is not refreshed.
    const GameBoardMove& board;
    std::vector<int32_t> kind;
    std::vector<char> square;
    std::vector<char> own;

    explicit Search(const GameBoardMove& b) : board(b) {
        const size_t n = static_cast<size_t>(b.width) * static_cast<size_t>(b.height);
        kind.assign(n, kNone);
        square.assign(n, 0);
        own.assign(n, 0);
        for (int32_t y = 0; y < b.height; ++y)
            for (int32_t x = 0; x < b.width; ++x) {
                const BoardTile* t = b.GetMainTile(x, y);
                if (b.CanMainTileBeMatched(t, true)) kind[static_cast<size_t>(b.GetIndex(x, y))] = t->param;
            }
    }
    int32_t kindAt(int32_t x, int32_t y) const {
        // Off the board everything reads as kNone, so candidates may name squares past the edge
        // without a check of their own.
        return board.IsOnBoard(x, y) ? kind[static_cast<size_t>(board.GetIndex(x, y))] : kNone;
    }
    // The same test as getMatchedGroup, on the arrays; the group is built only when it passes.
    std::optional<MatchedGroup> group(int32_t type, std::span<const Point> points) {
        // Reads the first point unchecked, so the list must not be empty.
        const int32_t k = kindAt(points.front().x, points.front().y);
        if (k == kNone) return std::nullopt;
        for (const Point& p : points)
            if (kindAt(p.x, p.y) != k || square[static_cast<size_t>(board.GetIndex(p.x, p.y))]) return std::nullopt;
        return board.makeGroup(type, points);
    }
    // An empty optional is ignored, so the result of group() can be passed straight in. The
    // squares are marked before the group is moved into the list, since it is empty afterwards.
    void add(std::vector<MatchedGroup>& groups, std::optional<MatchedGroup> g) {
        if (!g) return;
        for (const SquareTile* s : g->groupTiles) square[static_cast<size_t>(board.GetIndex(s->X(), s->Y()))] = 1;
        for (const BoardTile* t : g->group)
            if (board.IsOnBoard(t->x, t->y)) own[static_cast<size_t>(board.GetIndex(t->x, t->y))] = 1;
        groups.push_back(std::move(*g));
    }
    // getNumTilesDirection on the arrays: like pieces in a row, up to a square a grouped piece calls its own.
    int32_t run(int32_t x, int32_t y, D dir) const {
        // The caller must have ruled out kNone for this square, or neighbouring empty squares
        // would count as like pieces.
        const int32_t k = kindAt(x, y);
        const auto& o = SquareTile::NEIGHBORHOOD[static_cast<size_t>(dir)];
        int32_t n = 0;
        for (int32_t cx = x + o[0], cy = y + o[1]; board.IsOnBoard(cx, cy); cx += o[0], cy += o[1]) {
            const size_t i = static_cast<size_t>(board.GetIndex(cx, cy));
            if (kind[i] != k || own[i]) break;
            ++n;
        }
        return n;
    }
    std::optional<MatchedGroup> fromDirections(int32_t x, int32_t y, int32_t type, int32_t top, int32_t right,
                                               int32_t bot, int32_t left) {
        std::vector<Point> points{{x, y}};
        const std::pair<D, int32_t> runs[] = {{D::Top, top}, {D::Right, right}, {D::Bot, bot}, {D::Left, left}};
        for (const auto& [dir, count] : runs) {
            const auto& o = SquareTile::NEIGHBORHOOD[static_cast<size_t>(dir)];
            // Stops at the edge even when count would go further.
            for (int32_t i = 1; i <= count && board.IsOnBoard(x + o[0] * i, y + o[1] * i); ++i)
                points.push_back({x + o[0] * i, y + o[1] * i});
        }
        return group(type, points);
    }
};

// Larger shapes go first: fives, then T and L, then fours, then threes. A square claimed by one
// group is closed to the later ones, so this order decides which group a piece falls to. Nothing
// on the board is changed.
std::vector<MatchedGroup> GameBoardMove::GetMatchedGroups() const {
    std::vector<MatchedGroup> groups;
    if (!squareBoard_) return groups;
    const auto& order = squareBoard_->GetTilesFromBottom();
    Search search(*this);

    for (const SquareTile* s : order) {
        const int32_t x = s->X(), y = s->Y();
        if (search.kindAt(x, y) == Search::kNone) continue;  // every candidate of this square starts here
        // Each candidate is a line of five with two more pieces standing on its middle square.
        // From (2, 6) the first one takes x = 2 to 6 in row 6 together with (4, 5) and (4, 4).
        // They are tried before the plain five, which would claim the middle and leave the two
        // extra pieces behind.
        const Point sevens[4][7] = {
            {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}, {x + 4, y}, {x + 2, y - 1}, {x + 2, y - 2}},
            {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}, {x + 4, y}, {x + 2, y + 1}, {x + 2, y + 2}},
            {{x, y}, {x, y - 1}, {x, y - 2}, {x, y - 3}, {x, y - 4}, {x - 1, y - 2}, {x - 2, y - 2}},
            {{x, y}, {x, y - 1}, {x, y - 2}, {x, y - 3}, {x, y - 4}, {x + 1, y - 2}, {x + 2, y - 2}},
        };
        for (const auto& pts : sevens) search.add(groups, search.group(BC::GROUP_5, pts));
        // The plain fives are the first five points of the first and third candidates.
        search.add(groups, search.group(BC::GROUP_5, std::span<const Point>(sevens[0], 5)));
        search.add(groups, search.group(BC::GROUP_5, std::span<const Point>(sevens[2], 5)));
    }

    for (const SquareTile* s : order) {
        const int32_t x = s->X(), y = s->Y();
        // Squares already in a group are skipped at once. The runs below also stop at grouped
        // pieces, so the arms hold free pieces only.
        if (search.kindAt(x, y) == Search::kNone || search.own[static_cast<size_t>(GetIndex(x, y))]) continue;
        const int32_t top = search.run(x, y, D::Top);
        const int32_t right = search.run(x, y, D::Right);
        const int32_t bot = search.run(x, y, D::Bot);
        const int32_t left = search.run(x, y, D::Left);
        // The tests need minimum lengths, but the full runs are passed on, so longer arms go in
        // whole. The arm given as 0 is left out even if it has pieces: top 1, right 2, bot 1 and
        // left 1 give a T of five squares without the left one.
        if (top >= 1 && right >= 2 && bot >= 1)
            search.add(groups, search.fromDirections(x, y, BC::GROUP_T, top, right, bot, 0));
        else if (top >= 1 && bot >= 1 && left >= 2)
            search.add(groups, search.fromDirections(x, y, BC::GROUP_T, top, 0, bot, left));
        else if (right >= 1 && top >= 2 && left >= 1)
            search.add(groups, search.fromDirections(x, y, BC::GROUP_T, top, right, 0, left));
        else if (right >= 1 && bot >= 2 && left >= 1)
            search.add(groups, search.fromDirections(x, y, BC::GROUP_T, 0, right, bot, left));
        // A separate test, not an else: if a T has just claimed this square, group() refuses the
        // L. With top 2, right 2 and the other arms 0 no T fits, and an L of five squares is made.
        if (right >= 2 && (top >= 2 || bot >= 2))
            search.add(groups, search.fromDirections(x, y, BC::GROUP_L, top, right, bot, 0));
        else if (left >= 2 && (top >= 2 || bot >= 2))
            search.add(groups, search.fromDirections(x, y, BC::GROUP_L, top, 0, bot, left));
    }

    // The length is the outer loop, so all fours on the board are claimed before any three.
    // Otherwise the first three pieces of a row of four could go as a three and leave the last one
    // over.
    for (int32_t len : {4, 3}) {
        const int32_t type = len == 4 ? BC::GROUP_4 : BC::GROUP_3;
        for (const SquareTile* s : order) {
            const int32_t x = s->X(), y = s->Y();
            if (search.kindAt(x, y) == Search::kNone) continue;
            Point across[4], up[4];
            for (int32_t i = 0; i < len; ++i) {
                across[i] = {x + i, y};
                up[i] = {x, y - i};
            }
            // Lines run only towards growing x and falling y, which is enough because every square
            // is tried as a start.
            search.add(groups, search.group(type, std::span<const Point>(across, static_cast<size_t>(len))));
            search.add(groups, search.group(type, std::span<const Point>(up, static_cast<size_t>(len))));
        }
    }
    return groups;
}

// ------------------------------------------------------------------------------------------------ frame loop

void GameBoardMove::Update() {
    switch (currentState) {
        case GameState::Play:
            onUpdatePlay();
            // The board's own step comes first, and input is read only while matchingEnabled is
            // set.
            if (matchingEnabled && matcher_) matcher_->OnUpdatePlay();
            break;
        case GameState::Animate:
            countDownAnimate(Time::deltaTime());
            break;
        case GameState::Shuffle:
            // 1 means the board has come to rest; 0 keeps the state at Shuffle for another frame.
            if (checkShuffle() == 1) settlePhaseDone();
            break;
        case GameState::Callback:
            runStateCallback();
            break;
        case GameState::SelectPowerup:
            if (matchingEnabled && matcher_) matcher_->OnUpdateSelectPowerup();
            break;
        default:
            break;
    }
}

// Queues no hit: the pieces to clear are already in place, and the search in settlePass finds
// them.
void GameBoardMove::InitMatching() {
    initShuffle([this] { postShuffle(); });
    matchStarted(BC::MATCH_TYPE_NORMAL);
}

void GameBoardMove::InitMatchingEffectStandalone(int32_t x, int32_t y, SquareTile::Direction dir) {
    initShuffle([this] { postShuffle(); });
    addHit(x, y, squareBoard_->GetTile(x, y), dir, 0, true);
    matchStarted(BC::MATCH_TYPE_EFFECT);
}

void GameBoardMove::InitPowerup(int32_t x, int32_t y) {
    initShuffle([this] { postShuffle(); });
    SquareTile* s = squareBoard_->GetTile(x, y);
    addHit(x, y, s, D::Top, 0, true);
    // The hit and the powerup's effect are queued apart, and the effect needs a square that
    // exists, since it starts from there.
    if (s) tileEffectQueue.push_back({s, currentPowerupId, D::Top, 0, true});
    matchStarted(BC::MATCH_TYPE_POWERUP);
}

// ----------------------------------------------------------------------------------------------- settle pass

int32_t GameBoardMove::checkShuffle() {
    return settlePass(false);
}

void GameBoardMove::resolveGroup(const MatchedGroup& group) {
    // A special piece fires once, here, in its own direction; its destruction by the match below queues nothing.
    for (BoardTile* t : group.group)
        if (t->IsEffect() && t->effectId != BC::TILE_EFFECT_NONE && !t->effectFired)
            if (SquareTile* s = squareBoard_->GetTile(t->x, t->y)) {
                tileEffectQueue.push_back({s, t->effectId, t->effectDirection, 0, true});
                t->effectFired = true;
            }
    // Runs after the effects are queued, because it may destroy the pieces whose effect and
    // direction were read above.
    const std::vector<SquareTile*> finalTiles = applyMatchedSquares(group.groupTiles, group.group);
    if (!finalTiles.empty()) onTilesMatched(group, finalTiles);
}

// One step of settling: returns 1 when the board is at rest and this pass has searched for groups,
// otherwise 0. The order matters, as tiles land and due hits clear before the refill, and the
// search sees the refilled board. A board that rests without a search is not finished yet, so the
// pass runs a second time with the search forced.
int32_t GameBoardMove::settlePass(bool secondRun) {
    bool becameStable = false;
    const std::vector<BoardTilePtr> landed = shuffleMoveTiles(becameStable);
    // Forces a search although nothing has landed, as when a move has just been made on a resting
    // board.
    if (firstShuffle) {
        becameStable = true;
        firstShuffle = false;
    }
    if (checkZones)
        for (auto& z : zones_)
            if (z) z->CheckZoneState();
    checkZones = false;
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        BoardTile* t = GetMainTile(s->X(), s->Y());
        if (t && t->Object() && t->Object()->isEffectActive && t->Object()->IsAvailable()) {
            t->Object()->isEffectActive = false;
            DestroyTile(t, false, false);
        }
    }
    // On the immediate second run the queues count the frame once more, as the pass is simply run again.
    applyDueHits(Time::deltaTime());
    applyDueEffects(Time::deltaTime());
    processSignals();
    // The work is in the condition: it repeats until a step reports that nothing more can move or
    // appear.
    while (refillStep()) {
    }
    if (becameStable) {
        // The groups hold the board's own tiles, which their hooks may remove: keep them alive through the walk.
        const std::vector<MatchedGroup> groups = GetMatchedGroups();
        std::vector<BoardTilePtr> keep;
        for (const MatchedGroup& g : groups)
            for (BoardTile* t : g.group) keep.push_back(sharedOf(t));
        // All groups were found before the first is cleared, so clearing one does not change which
        // others exist.
        for (const MatchedGroup& g : groups) resolveGroup(g);
        // The zones are looked at on the next pass, once these matches have been applied.
        if (!groups.empty()) checkZones = true;
    }
    // Called a second time for signals that resolving the groups may have raised since the first
    // call.
    processSignals();
    // Placed after the refill, so pieces it has just set loose begin to fall in the same pass.
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        BoardTile* t = GetMainTile(s->X(), s->Y());
        if (t && t->Object() && !t->Object()->isStable && t->Object()->Behavior())
            t->Object()->Behavior()->AnimateFall();
    }
    // At rest means that every piece with an object on these three layers is available. The flag
    // is needed because the inner break leaves only the loop over layers.
    bool atRest = true;
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        for (int32_t layer : {BC::BOARD_LAYER_BG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_FG}) {
            const BoardTile* t = GetLayerTile(layer, s->X(), s->Y());
            if (t && t->Object() && !t->Object()->IsAvailable()) {
                atRest = false;
                break;
            }
        }
        if (!atRest) break;
    }
    // The hook is called at most once a pass, however many tiles have landed. Stability is asked
    // again because a landed piece may have been set moving since.
    for (const BoardTilePtr& t : landed)
        if (t && t->Object() && t->Object()->isStable) {
            onShuffleTilesBecameStable();
            break;
        }
    if (!atRest) return 0;
    if (becameStable) {
        for (auto& z : zones_)
            if (z) z->CheckZoneState();
        // The marks belong to the move just settled; left standing, they would show up in the
        // moved list of the next groups.
        for (const BoardTilePtr& t : mainTiles)
            if (t && t->Object()) t->Object()->wasMoved = false;
        return 1;
    }
    if (secondRun) return 0;  // cannot happen: the second run always searches
    // Makes the nested call treat the board as just landed and search it. That call cannot get
    // here again, so the recursion is one level deep.
    firstShuffle = true;
    return settlePass(true);
}

// ------------------------------------------------------------------------------------------------ first fill

void GameBoardMove::safeAddInitTile(int32_t x, int32_t y, std::vector<BoardTile*>& tiles) const {
    // A square off the board or without a tile is left out silently; the list then has fewer than
    // three entries and isMatch refuses it.
    if (!init_ || x < 0 || y < 0 || x >= init_->width || y >= init_->height) return;
    const size_t i = static_cast<size_t>(x + y * init_->width);
    if (i < init_->mainTiles.size() && init_->mainTiles[i]) tiles.push_back(init_->mainTiles[i].get());
}

bool GameBoardMove::isMatch(const std::vector<BoardTile*>& tiles) {
    if (tiles.size() < 3) return false;
    for (const BoardTile* t : tiles)
        if (!t->IsMatchable() || t->param != tiles.front()->param) return false;
    return true;
}

bool GameBoardMove::checkTiles(const std::vector<Point>& points) const {
    std::vector<BoardTile*> tiles;
    for (const Point& p : points) safeAddInitTile(p.x, p.y, tiles);
    return isMatch(tiles);
}

// Tries the six lines of three through the square: across and down, each with the square at one
// end, in the middle and at the other end. Both sides are needed although the fill runs in order,
// because pieces the level has fixed may already stand ahead of it.
bool GameBoardMove::fillMakesLine(int32_t c, int32_t r) const {
    return checkTiles({{c, r}, {c - 1, r}, {c - 2, r}}) || checkTiles({{c, r}, {c - 1, r}, {c + 1, r}}) ||
           checkTiles({{c, r}, {c + 1, r}, {c + 2, r}}) || checkTiles({{c, r}, {c, r - 1}, {c, r - 2}}) ||
           checkTiles({{c, r}, {c, r - 1}, {c, r + 1}}) || checkTiles({{c, r}, {c, r + 1}, {c, r + 2}});
}

void GameBoardMove::initInitialTiles() {
    if (!init_) return;
    const std::vector<int32_t> kinds = GetAllMatchableIds();
    bool reported = false;
    for (int32_t c = 0; c < init_->width; ++c)
        for (int32_t r = 0; r < init_->height; ++r) {
            const size_t i = static_cast<size_t>(c + r * init_->width);
            BoardTile* t = i < init_->mainTiles.size() ? init_->mainTiles[i].get() : nullptr;
            // Only pieces marked as random get a kind; those the level has fixed stay and count as
            // neighbours.
            if (!t || !t->IsMatchable() || t->param != BC::MATCHABLE_RANDOM_ID) continue;
            // The walk goes on without kinds, but the error is logged once and not for every
            // piece.
            if (kinds.empty()) {
                if (!reported)
                    LogError("GameBoardMove: the level has no matchable kinds; its random pieces stay unset");
                reported = true;
                continue;
            }
            // Draws are bounded: a level whose every kind makes a line would otherwise redraw for ever.
            bool placed = false;
            for (int32_t draw = 0; draw < kMaxFillDraws && !placed; ++draw) {
                t->param = GetRandomMatchableId();
                placed = !fillMakesLine(c, r);
            }
            // Reached when the random draws have all failed: trying each kind once settles whether
            // any of them fits here.
            for (size_t k = 0; k < kinds.size() && !placed; ++k) {
                t->param = kinds[k];
                placed = !fillMakesLine(c, r);
            }
            if (!placed) {
                // No kind fits, so the first one is taken; a ready line is accepted so that the
                // piece still gets a real kind.
                t->param = kinds.front();
                LogWarning("GameBoardMove: every kind makes a line at [" + std::to_string(c) + "," + std::to_string(r) +
                           "] in the first fill; kind " + std::to_string(t->param) + " kept");
            }
        }
}

std::string GameBoardMove::debugSquareTileList(const std::vector<SquareTile*>& squares) {
    std::string out;
    for (const SquareTile* s : squares)
        if (s) out += Sprintf::s("[%d,%d], ", s->X(), s->Y());
    // With no squares, or only null ones, out is empty and size() - 2 would wrap round. Otherwise
    // the last comma and blank are cut: (1, 2) and (3, 4) give "[1,2], [3,4]".
    if (out.size() <= 1) return {};
    return out.substr(0, out.size() - 2);
}

}  // namespace zb
