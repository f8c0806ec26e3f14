/*
 * Turns level text files into the JSON of one map table. ConvertMap hands each file to ReadLevel,
 * which first takes the lines one by one, then checks what needs the whole file, and last builds
 * the squares. Problems are collected in one shared error list instead of stopping at the first,
 * and MapJson runs only if that list stays empty. The catalogue has to be filled by ReadCatalogue
 * beforehand, because legend lines are checked against it.
 */
#include "tools/LevelConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "config/BJDeserializer.h"
#include "config/Constants.h"
#include "config/MainTileObject.h"
#include "core/Utils.h"
#include "tools/TableCompiler.h"

namespace zb {

namespace {

using C = Constants;
using Layer = LevelConverter::Layer;

// The game's one level set allows boards up to this size.
constexpr int32_t kMaxWidth = 8;
constexpr int32_t kMaxHeight = 10;
// Layer values double as indexes into a Square's id and param arrays: 0 and 1 for the backgrounds,
// 2 for main, 3 for the foreground. Meta would be 4, past their end, which is why its code is
// stored separately. Reordering the enum changes what these arrays mean.
constexpr int kMain = static_cast<int>(LevelConverter::Layer::Main);

// Splits on any run of whitespace, so no word is ever empty and a blank line gives an empty list.
// ReadLevel relies on both when it looks at the first character of the first word.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Succeeds only if the whole word is a number that fits: "12x", "+5" and an overflowing value all
// fail. After "12x" v already holds 12, so callers must go by the result and not by v.
bool Int(const std::string& s, int32_t& v) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc{} && p == end;
}

// std::stod throws on text that is no number or is out of range, which becomes false here. It also
// accepts "inf", "nan" and a number followed by other text, so the last line refuses those.
bool Real(const std::string& s, double& v) {
    try {
        size_t used = 0;
        v = std::stod(s, &used);
        return used == s.size() && std::isfinite(v);
    } catch (...) {
        return false;
    }
}

const char* LayerName(Layer l) {
    switch (l) {
        case Layer::Background2:
            return "bg2";
        case Layer::Background:
            return "bg";
        case Layer::Main:
            return "main";
        case Layer::Foreground:
            return "fg";
        case Layer::Meta:
            return "meta";
    }
    return "?";
}

// Compares against LayerName, so both directions share one spelling of each layer. On failure l
// keeps its value.
bool LayerFromName(const std::string& s, Layer& l) {
    for (Layer c : {Layer::Background2, Layer::Background, Layer::Main, Layer::Foreground, Layer::Meta})
        if (s == LayerName(c)) {
            l = c;
            return true;
        }
    return false;
}

// The words that begin a level file's lines.
bool IsKey(const std::string& word) {
    // Keep this in step with the key branches in ReadLevel. It is consulted once the board has
    // begun, and a key absent here would then be read as a row of squares.
    static const std::set<std::string> keys = {"level", "moves",   "stars",  "matchables", "coefs",
                                               "goal",  "release", "legend", "board"};
    return keys.count(word) != 0;
}

// What is wrong with a legend line's tile object on its layer; empty when it may stand there.
std::string TileProblem(const LevelConverter::Catalogue& catalogue, Layer layer, int32_t id) {
    // Meta codes are not looked up in the catalogue; they are accepted as one unbroken range, both
    // ends included.
    if (layer == Layer::Meta) {
        if (id >= C::META_TILE_OBJECT_NONE && id <= C::META_TILE_OBJECT_TOP_REMOVE) return {};
        return "meta code " + std::to_string(id) + " is none of the meta codes " +
               std::to_string(C::META_TILE_OBJECT_NONE) + " to " + std::to_string(C::META_TILE_OBJECT_TOP_REMOVE);
    }
    auto it = catalogue.find(id);
    if (it == catalogue.end()) return "tile id " + std::to_string(id) + " is not in the tile-object catalogue";
    const std::vector<int32_t>& layers = it->second.layers;
    // The catalogue's layer numbers are compared directly with the Layer values, so the two
    // numberings have to agree.
    if (std::find(layers.begin(), layers.end(), static_cast<int32_t>(layer)) != layers.end()) return {};
    std::string names;
    for (int32_t l : layers)
        if (l >= 0 && l <= static_cast<int32_t>(Layer::Meta))
            names += (names.empty() ? "" : ", ") + std::string(LayerName(static_cast<Layer>(l)));
    return "tile id " + std::to_string(id) + " (" + it->second.name + ") does not stand in the " + LayerName(layer) +
           " layer (it stands in: " + (names.empty() ? "none" : names) + ")";
}

}  // namespace

std::string LevelConverter::Printable(std::string_view text) {
    return Utils::Printable(text);
}

bool LevelConverter::ReadCatalogue(std::string_view tableJson, Catalogue& catalogue, std::string& error) {
    // Cleared before anything can fail, so a failed read does not leave the entries of an earlier
    // table behind.
    catalogue.clear();
    TableCompiler::Result compiled = TableCompiler::Compile(tableJson);
    if (!compiled.ok()) {
        // Only the first compile problem is passed on, since the caller receives a single string.
        error = compiled.errors.front();
        return false;
    }
    try {
        BJDeserializer in(compiled.bytes);
        auto table = C::MainTileObject::BinaryDeserializeDictionary(in);
        if (!table) throw BJDeserializerError("the table is null");
        for (const auto& [id, kind] : *table) {
            if (!kind) continue;
            // A missing name becomes empty text and a missing layer list becomes an empty one;
            // TileProblem then refuses that kind on every layer it looks up here.
            TileKind k{kind->name.value_or(""), kind->layers ? *kind->layers : std::vector<int32_t>{}};
            // Keyed by the object's own id, not by its key in the table; if two entries share an
            // id, emplace keeps the first.
            catalogue.emplace(kind->id, std::move(k));
        }
    } catch (const std::exception& e) {
        error = std::string("not a table of tile objects (MainTileObject): ") + e.what();
        return false;
    }
    if (catalogue.empty()) {
        error = "the catalogue holds no tile object";
        return false;
    }
    return true;
}

// Built once, on the first call, and shared from then on. ReadLevel adds a file's own symbols to a
// copy, so they do not carry over into the next file.
const std::map<char, LevelConverter::Symbol>& LevelConverter::Legend() {
    static const std::map<char, Symbol> legend = [] {
        std::map<char, Symbol> m;
        m['.'] = {Layer::Main, C::TILE_OBJECT_MATCHABLE, 0};
        // The parameter is the piece kind: '3' places a matchable with parameter 3, while '.'
        // above has parameter 0.
        for (int32_t k = 1; k <= 6; ++k) m[static_cast<char>('0' + k)] = {Layer::Main, C::TILE_OBJECT_MATCHABLE, k};
        m['t'] = {Layer::Main, C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK};
        // Marks a square that is not part of the board. ReadLevel refuses background or foreground
        // objects on it and passes over it when placing default generators.
        m['-'] = {Layer::Main, C::TILE_OBJECT_NULL, 0};
        m['_'] = {Layer::Main, C::TILE_OBJECT_EMPTY, 0};
        m['o'] = {Layer::Main, C::TILE_OBJECT_BLOCKER1, 0};
        m['w'] = {Layer::Main, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT, 0};
        m['r'] = {Layer::Main, C::TILE_OBJECT_BRING_DOWN1, 0};
        m['x'] = {Layer::Main, C::TILE_OBJECT_BLOCKER_STATIC2, 0};
        m['b'] = {Layer::Background, C::TILE_OBJECT_BG_REMOVE1, 0};
        m['h'] = {Layer::Background, C::TILE_OBJECT_BG_REMOVE2, 0};
        m['m'] = {Layer::Background, C::TILE_OBJECT_BG_SPREAD, 0};
        m['g'] = {Layer::Background2, C::TILE_OBJECT_BG2_COLLECT1x1, 0};
        m['c'] = {Layer::Foreground, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, 0};
        m['k'] = {Layer::Foreground, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, 0};
        m['i'] = {Layer::Foreground, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH, 0};
        m['d'] = {Layer::Foreground, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1, 0};
        m['^'] = {Layer::Meta, C::META_TILE_OBJECT_TOP, 0};
        m['v'] = {Layer::Meta, C::META_TILE_OBJECT_BOTTOM, 0};
        return m;
    }();
    return legend;
}

// Used by goal and release lines, whereas board rows use the one-character symbols of Legend. Both
// tables map to the same constants, so "rose" and 'r' mean the same object. "milk" has a name here
// but no built-in symbol.
const std::map<std::string, int32_t>& LevelConverter::Names() {
    static const std::map<std::string, int32_t> names = {
        {"piece", C::TILE_OBJECT_MATCHABLE},
        {"gummy", C::TILE_OBJECT_BG2_COLLECT1x1},
        {"biscuit", C::TILE_OBJECT_BG_REMOVE1},
        {"vorn", C::TILE_OBJECT_BG_REMOVE2},
        {"marmelade", C::TILE_OBJECT_BG_SPREAD},
        {"crate", C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC},
        {"chain", C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC},
        {"ice", C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH},
        {"ground", C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1},
        {"croissant", C::TILE_OBJECT_BLOCKER1},
        {"rose", C::TILE_OBJECT_BRING_DOWN1},
        {"cow", C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT},
        {"milk", C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM},
        {"rock", C::TILE_OBJECT_BLOCKER_STATIC2},
    };
    return names;
}

// Returns true only if this file added no error. Most problems are recorded and reading goes on,
// so one run reports as many as it can. Pass a fresh Level: goals are appended to whatever it
// already holds, and after a failure it may be partly filled.
bool LevelConverter::ReadLevel(std::string_view text, const std::string& file, const Catalogue& catalogue, Level& level,
                               std::vector<std::string>& errors) {
    // The list may already hold problems of earlier files, so this file is judged by whether the
    // list grew, not by whether it is empty.
    const size_t errorsBefore = errors.size();
    std::map<char, Symbol> legend = Legend();
    std::map<char, int32_t> legendLines;                             // the file's own symbols, by their line
    std::vector<std::pair<int32_t, std::vector<std::string>>> rows;  // line number, squares
    bool inBoard = false, sawLevel = false, sawMoves = false, sawStars = false, sawBoard = false;
    int32_t lineNo = 0;
    int32_t blankInBoard = 0;  // the first blank line after the board line, until a row shows it was inside
    // The file's bytes are the designer's: whatever of them a message echoes stays printable.
    auto fail = [&](int32_t line, const std::string& what) {
        errors.push_back(Printable(file + ":" + std::to_string(line) + ": " + what));
    };
    if (text.empty()) {
        fail(1, "the file is empty; a level file starts with its level line ('level N')");
        return false;
    }
    // Reports an unknown name itself; callers only have to skip the entry.
    auto name = [&](const std::string& n, int32_t line, int32_t& id) {
        auto it = Names().find(n);
        if (it == Names().end()) {
            fail(line, "unknown name '" + n + "'");
            return false;
        }
        id = it->second;
        return true;
    };

    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#') {
            if (inBoard && w.empty() && blankInBoard == 0) blankInBoard = lineNo;
            continue;
        }
        if (inBoard) {
            // The board runs to the end of the file: a line after it, or a gap in it, would be read as rows.
            if (IsKey(w[0])) {
                fail(lineNo, "a " + w[0] + " line after the board; the board comes last in a level file");
            } else {
                if (blankInBoard != 0)
                    fail(blankInBoard, "a blank line inside the board; its rows follow the board line without a gap");
                rows.emplace_back(lineNo, w);
            }
            blankInBoard = 0;
            continue;
        }
        const std::string& key = w[0];
        // The number of words after the key. The branches test it before touching w[1] or ints[0],
        // which do not exist on a line holding just the key.
        const size_t n = w.size() - 1;
        std::vector<int32_t> ints;
        bool allInts = true;
        // Every argument is tried as an integer whatever the key. For "goal crate" this only sets
        // allInts to false, which the goal branch does not look at. After the first word that
        // fails, the rest are stored as 0.
        for (size_t i = 1; i < w.size(); ++i) {
            int32_t v = 0;
            allInts = allInts && Int(w[i], v);
            ints.push_back(v);
        }
        if (key == "level") {
            if (n != 1 || !allInts || ints[0] < 1) fail(lineNo, "level takes one id >= 1");
            // Stored, and marked as seen, even when the line was refused, so that the same mistake
            // is not reported again below as a missing line.
            level.id = ints.empty() ? 0 : ints[0];
            level.idLine = lineNo;
            sawLevel = true;
        } else if (key == "moves") {
            if (n != 1 || !allInts || ints[0] < 1) fail(lineNo, "moves takes one number >= 1");
            level.moves = ints.empty() ? 0 : ints[0];
            sawMoves = true;
        } else if (key == "stars") {
            // Equal neighbours are refused too: 1000 2500 4000 passes, 1000 1000 4000 does not.
            if (n != 3 || !allInts || ints[0] < 1 || ints[0] >= ints[1] || ints[1] >= ints[2]) {
                fail(lineNo, "stars takes three rising scores >= 1");
            } else {
                std::copy(ints.begin(), ints.end(), level.stars);
            }
            sawStars = true;
        } else if (key == "matchables") {
            // The set drops repeats and sorts, so one size comparison finds duplicates and its two
            // ends give the range. "matchables 1 2 2 4" has n = 4 but three unique kinds and is
            // refused. The test of n comes first because an empty set has no first element to
            // read.
            std::set<int32_t> unique(ints.begin(), ints.end());
            if (n < 3 || !allInts || unique.size() != n || *unique.begin() < 1 || *unique.rbegin() > 6)
                fail(lineNo, "matchables takes three or more different kinds from 1 to 6");
            level.matchables = ints;
        } else if (key == "coefs") {
            // A later coefs line replaces an earlier one instead of adding to it.
            level.coefs.clear();
            for (size_t i = 1; i < w.size(); ++i) {
                double v = 0;
                if (!Real(w[i], v) || v < 0) {
                    fail(lineNo, "coefs takes weights >= 0");
                    break;
                }
                level.coefs.push_back(v);
            }
        } else if (key == "goal") {
            Goal g;
            // The name lambda has already reported an unknown name, so only a missing one needs a
            // message here.
            if (n < 1 || !name(w[1], lineNo, g.id)) {
                if (n < 1) fail(lineNo, "goal takes a name");
                continue;
            }
            std::vector<int32_t> rest;
            for (size_t i = 2; i < w.size(); ++i) {
                int32_t v = 0;
                if (!Int(w[i], v) || v < 1) {
                    fail(lineNo, "goal numbers are whole numbers >= 1");
                    rest.clear();
                    break;
                }
                rest.push_back(v);
            }
            // Pieces need a kind as well as a count: "goal piece 3 20" gives type 3 and param 20.
            // For other goals type stays 0 and the single number is the count.
            if (g.id == C::TILE_OBJECT_MATCHABLE) {
                if (rest.size() != 2) {
                    fail(lineNo, "goal piece takes a kind and a count");
                    continue;
                }
                g.type = rest[0], g.param = rest[1];
            } else if (rest.size() > 1) {
                fail(lineNo, "goal " + w[1] + " takes at most a count (none: all on the board)");
                continue;
            } else {
                // A count of 0 stands for all on the board. It can only come from leaving the
                // number out, since a written 0 is refused above.
                g.param = rest.empty() ? 0 : rest[0];
            }
            level.goals.push_back(g);
        } else if (key == "release") {
            int32_t v = 0;
            if (n < 3 || (w[1] != "max" && w[1] != "every") || !Int(w[2], v) || v < 1) {
                fail(lineNo, "release takes 'max N' or 'every N', then the names released");
                continue;
            }
            // The mode word decides the type and also which field receives the number: "max 2"
            // fills releaseMax, "every 5" fills releaseDelay.
            level.releaseType =
                w[1] == "max" ? C::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN : C::GENERATE_ITEMS_TYPE_CUSTOM_DELAY;
            (w[1] == "max" ? level.releaseMax : level.releaseDelay) = v;
            // The names of a later release line replace those of an earlier one. An unknown name
            // is reported and the remaining names are still read.
            level.releases.clear();
            for (size_t i = 3; i < w.size(); ++i) {
                Release r;
                if (name(w[i], lineNo, r.id)) level.releases.push_back(r);
            }
        } else if (key == "legend") {
            Layer layer{};
            int32_t id = 0, param = 0;
            // The word count is tested first so that w[1] to w[3] exist, and w[4] is read only
            // when n is 4. The parameter may be left out and is then 0. A character of several
            // bytes fails the size test, as a symbol is one byte.
            if ((n != 3 && n != 4) || w[1].size() != 1 || !LayerFromName(w[2], layer) || !Int(w[3], id) ||
                (n == 4 && !Int(w[4], param))) {
                fail(lineNo, "legend takes a symbol, a layer (bg2, bg, main, fg, meta), an id and a parameter");
                continue;
            }
            const char symbol = w[1][0];
            const unsigned char code = static_cast<unsigned char>(symbol);
            // Accepts the ASCII characters from '!' to '~'. A blank could not be a symbol anyway,
            // because blanks separate the squares.
            if (code < 0x21 || code > 0x7e) {
                fail(lineNo, "legend symbol '" + w[1] + "' is not a printable character");
                continue;
            }
            if (symbol == '#') {
                fail(lineNo, "legend symbol '#' would start a comment in a board row");
                continue;
            }
            // A symbol means one thing in every square of the file: a second meaning would change squares already
            // drawn with the first.
            if (auto at = legendLines.find(symbol); at != legendLines.end()) {
                fail(lineNo, "legend symbol '" + w[1] + "' is already defined at line " + std::to_string(at->second));
                continue;
            }
            // The file's own symbols are in this map as well, so the legendLines test has to come
            // first; otherwise a repeated one would be reported as built in.
            if (legend.count(symbol) != 0) {
                fail(lineNo, "legend symbol '" + w[1] + "' is already a symbol of every level file");
                continue;
            }
            if (param < 0) {
                fail(lineNo, "legend parameter " + std::to_string(param) + " is below 0");
                continue;
            }
            if (std::string problem = TileProblem(catalogue, layer, id); !problem.empty()) {
                fail(lineNo, "legend '" + w[1] + "': " + problem);
                continue;
            }
            // Added only after every check has passed, and to both maps together: legend gives the
            // meaning, legendLines the line to quote if the symbol is defined again. A refused
            // symbol is therefore unknown to the board rows.
            legend[symbol] = {layer, id, param};
            legendLines[symbol] = lineNo;
        } else if (key == "board") {
            if (sawBoard) fail(lineNo, "a second board");
            // From here on every line that is neither blank nor a comment is a row or an error, so
            // all settings and legend lines must come before it.
            inBoard = sawBoard = true;
        } else {
            fail(lineNo, "unknown line '" + key + "'");
        }
    }

    // The checks from here on need the whole file. A missing line has no number of its own, so
    // these errors carry the number of the last line read.
    if (!sawLevel) fail(lineNo, "no level line");
    if (!sawMoves) fail(lineNo, "no moves line");
    if (!sawStars) fail(lineNo, "no stars line");
    if (level.matchables.empty()) fail(lineNo, "no matchables line");
    // No coefs at all is allowed, and MapJson then writes an empty list.
    if (!level.coefs.empty() && level.coefs.size() != level.matchables.size())
        fail(lineNo, "coefs needs one weight per matchable");
    if (level.goals.empty()) fail(lineNo, "no goal");
    // Checked only now because a goal line may stand above the matchables line.
    for (const Goal& g : level.goals)
        if (g.id == C::TILE_OBJECT_MATCHABLE &&
            std::find(level.matchables.begin(), level.matchables.end(), g.type) == level.matchables.end())
            fail(lineNo, "goal piece " + std::to_string(g.type) + " is not one of the matchables");
    // Marmelade never leaves the board: its goal is the squares it covers, which the board counts as they stand
    // (the on-screen goal type), and that type counts every goal of the level so.
    const bool spread = std::any_of(level.goals.begin(), level.goals.end(),
                                    [](const Goal& g) { return g.id == C::TILE_OBJECT_BG_SPREAD; });
    level.goalType = spread ? C::GOAL_ON_SCREEN : C::GOAL_COLLECT;
    if (spread)
        for (const Goal& g : level.goals) {
            // One message is enough however many other goals there are, hence the break.
            if (g.id != C::TILE_OBJECT_BG_SPREAD) {
                fail(lineNo, "a marmelade goal counts the squares it covers; the level can have no other kind of goal");
                break;
            }
            // For other goals 0 means all on the board; squares to cover need an actual number.
            if (g.param == 0) fail(lineNo, "goal marmelade takes the number of squares to cover");
        }
    // Has to return here, because the code below reads rows[0].
    if (rows.empty()) {
        fail(lineNo, "no board");
        return false;
    }

    // The first row sets the width, and later rows are measured against it. If the first has 8
    // squares and the third 7, the error names the third row's line.
    level.height = static_cast<int32_t>(rows.size());
    level.width = static_cast<int32_t>(rows[0].second.size());
    if (level.width < 3 || level.width > kMaxWidth || level.height < 3 || level.height > kMaxHeight)
        fail(rows[0].first, "the board is " + std::to_string(level.width) + " x " + std::to_string(level.height) +
                                "; it must be 3 x 3 to " + std::to_string(kMaxWidth) + " x " +
                                std::to_string(kMaxHeight));
    bool anyGenerator = false;
    level.squares.clear();
    for (const auto& [line, squares] : rows) {
        if (static_cast<int32_t>(squares.size()) != level.width)
            fail(line, "this row has " + std::to_string(squares.size()) + " squares, the first has " +
                           std::to_string(level.width));
        for (const std::string& token : squares) {
            Square sq;
            std::set<Layer> seen;
            // Each character is one symbol. "b." sets the background through 'b' and the main
            // layer through '.'; a lone "b" leaves the main layer at Square's default, a random
            // piece.
            for (char c : token) {
                auto it = legend.find(c);
                if (it == legend.end()) {
                    fail(line, std::string("unknown symbol '") + c + "' in '" + token + "'");
                    continue;
                }
                const Symbol& s = it->second;
                // insert reports false if the layer was already there. Meta counts as a layer too,
                // so "^v" is refused although neither symbol places an object.
                if (!seen.insert(s.layer).second) {
                    fail(line, "two " + std::string(LayerName(s.layer)) + " symbols in '" + token + "'");
                    continue;
                }
                if (s.layer == Layer::Meta) {
                    sq.meta = s.id;
                    // Only the top code counts as a generator; other meta codes leave the default
                    // placement below in force.
                    anyGenerator = anyGenerator || s.id == C::META_TILE_OBJECT_TOP;
                } else {
                    sq.id[static_cast<int>(s.layer)] = s.id;
                    sq.param[static_cast<int>(s.layer)] = s.param;
                }
            }
            // Id 0 means no object, so any other value in the layers around main is an object
            // placed on a missing square.
            if (sq.id[kMain] == C::TILE_OBJECT_NULL && (sq.id[0] || sq.id[1] || sq.id[3]))
                fail(line, "'" + token + "' puts an object on a square that is not there");
            level.squares.push_back(sq);
        }
    }
    // Nothing below may run after an error: the index x + y * width holds only if every row had
    // the same number of squares.
    if (errors.size() != errorsBefore) return false;
    // Without marked generators, pieces enter at the top square of every column.
    if (!anyGenerator) {
        for (int32_t x = 0; x < level.width; ++x)
            for (int32_t y = 0; y < level.height; ++y) {
                // Walks down column x past missing squares and stops at the first one present.
                // With width 8, if column 2 has '-' in row 0 and '.' in row 1, index 2 is skipped
                // and index 10 becomes the generator. A meta code set by the file is kept.
                Square& sq = level.squares[static_cast<size_t>(x + y * level.width)];
                if (sq.id[kMain] == C::TILE_OBJECT_NULL) continue;
                if (sq.meta == 0) sq.meta = C::META_TILE_OBJECT_TOP;
                break;
            }
    }
    return true;
}

namespace {

// Writes one layer as a JSON array in board order. The closing bracket is followed by a comma, so
// the caller must write another member afterwards; MapJson does so with metaTiles. Meta must not
// be passed, since the id and param arrays have no slot for it.
void TileList(std::ostringstream& o, const LevelConverter::Level& l, const char* key, Layer layer) {
    const int at = static_cast<int>(layer);
    o << "      \"" << key << "\": [";
    for (size_t i = 0; i < l.squares.size(); ++i) {
        // Starts a new line for each board row: with width 8, before squares 0, 8 and 16. The
        // width must not be 0 here, and ReadLevel accepts none below 3.
        if (i % static_cast<size_t>(l.width) == 0) o << "\n        ";
        o << "{\"id\": " << l.squares[i].id[at] << ", \"param\": " << l.squares[i].param[at] << "}"
          << (i + 1 < l.squares.size() ? ", " : "");
    }
    o << "\n      ],\n";
}

}  // namespace

// Writes the text piece by piece and checks nothing, so the levels should be ones ReadLevel
// accepted, in map order. Record members that a level file cannot set get fixed values here.
std::string LevelConverter::MapJson(int32_t mapId, const std::vector<Level>& levels) {
    std::ostringstream o;
    o << "{\n  \"recordType\": \"LevelSetMap\",\n  \"rows\": {\n    \"" << mapId << "\": {\"id\": " << mapId
      << ", \"levels\": {}, \"levelsList\": [\n";
    for (size_t li = 0; li < levels.size(); ++li) {
        const Level& l = levels[li];
        // Levels are chained by id: the first gets LEVEL_NONE as its predecessor, the third gets
        // the id of the second. The order of the vector therefore decides the chain.
        o << "    {\n      \"id\": " << l.id
          << ", \"hash\": \"\", \"previousLevelId\": " << (li == 0 ? C::LEVEL_NONE : levels[li - 1].id)
          << ", \"version\": 1, \"width\": " << l.width << ", \"height\": " << l.height
          << ", \"variantsEnabled\": false, \"difficultyA\": 1, \"difficultyB\": 1,\n"
          << "      \"movesA\": " << l.moves << ", \"movesB\": " << l.moves;
        // The keys count from 1 while the array counts from 0, so stars[0] becomes star1ScoreA and
        // star1ScoreB. The A and B variants receive the same score, as they do for the moves.
        for (int32_t s = 0; s < 3; ++s)
            o << ", \"star" << s + 1 << "ScoreA\": " << l.stars[s] << ", \"star" << s + 1 << "ScoreB\": " << l.stars[s];
        o << ",\n      \"managedMoves\": false, \"managedScore\": false, \"matchables\": [";
        for (size_t i = 0; i < l.matchables.size(); ++i) o << (i ? ", " : "") << l.matchables[i];
        o << "], \"matchableCoefs\": [";
        // The stream's default format keeps six significant digits, so a weight of 0.12345678 is
        // written as 0.123457.
        for (size_t i = 0; i < l.coefs.size(); ++i) o << (i ? ", " : "") << l.coefs[i];
        // ReadLevel sets goalType itself; the fallback serves a Level filled in some other way and
        // left at 0.
        o << "], \"helpDirection\": 0, \"goalType\": " << (l.goalType ? l.goalType : C::GOAL_COLLECT)
          << ",\n      \"goalParams\": [";
        for (size_t i = 0; i < l.goals.size(); ++i)
            o << (i ? ", " : "") << "{\"id\": " << l.goals[i].id << ", \"type\": " << l.goals[i].type
              << ", \"param\": " << l.goals[i].param << "}";
        o << "],\n      \"generateItems\": {\"type\": " << l.releaseType << ", \"typeParam\": " << l.releaseMax
          << ", \"typeParam2\": 0, \"generateType\": " << C::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS
          << ", \"generateTypeParam1\": 0, \"generateTypeParam2\": 0, \"items\": [";
        // Each released name becomes its own item with the same delay. With a single line "release
        // every 5 rose" the item carries delay 5; with "release max 2 rose" the 2 goes into
        // typeParam above and the delay stays 0.
        for (size_t i = 0; i < l.releases.size(); ++i)
            o << (i ? ", " : "") << "{\"delay\": " << l.releaseDelay << ", \"id\": " << l.releases[i].id
              << ", \"param\": " << l.releases[i].param << ", \"param2\": 0, \"count\": 1}";
        o << "]},\n      \"teleporters\": [], \"conveyors\": [], \"zones\": [], \"difficultyGoals\": [],\n";
        TileList(o, l, "background2Tiles", Layer::Background2);
        TileList(o, l, "backgroundTiles", Layer::Background);
        TileList(o, l, "mainTiles", Layer::Main);
        TileList(o, l, "foregroundTiles", Layer::Foreground);
        o << "      \"metaTiles\": [";
        // A square still at 0 is written with the explicit "none" code, so the list has one entry
        // per square in the same order as the tile lists.
        for (size_t i = 0; i < l.squares.size(); ++i)
            o << (i ? ", " : "") << (l.squares[i].meta ? l.squares[i].meta : C::META_TILE_OBJECT_NONE);
        // JSON allows no comma after the last element, so the last level gets none.
        o << "]\n    }" << (li + 1 < levels.size() ? "," : "") << "\n";
    }
    o << "    ]}\n  }\n}\n";
    return o.str();
}

// Reads all files even after one has failed, so that the result lists the problems of the whole
// map. On failure json stays empty, though levels may still hold the files that were read well.
LevelConverter::Result LevelConverter::ConvertMap(int32_t mapId, const Catalogue& catalogue,
                                                  const std::vector<std::pair<std::string, std::string>>& files) {
    Result r;
    int32_t expected = 0;
    for (const auto& [file, text] : files) {
        // Counts every file, including those that fail to read, so one bad file does not make the
        // following ones look misnumbered.
        ++expected;
        Level level;
        if (!ReadLevel(text, file, catalogue, level, r.errors)) continue;
        // The id must equal the file's position: the third file has to say "level 3". A gap, a
        // repeat or a wrong file order all show up here.
        if (level.id != expected) {
            r.errors.push_back(Printable(file + ":" + std::to_string(level.idLine) + ": level " +
                                         std::to_string(level.id) + " where level " + std::to_string(expected) +
                                         " comes next"));
            continue;
        }
        r.levels.push_back(std::move(level));
    }
    // An empty list would otherwise leave no errors and count as a successful map without levels.
    if (files.empty()) r.errors.push_back("no level files");
    if (r.ok()) r.json = MapJson(mapId, r.levels);
    return r;
}

}  // namespace zb
