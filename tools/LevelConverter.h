// The level converter: levels authored as small text files (a grid of squares, each a few legend symbols, with the
// level's moves, star scores, pieces, goals and releases) become the map table the game reads, in the table JSON
// that tablec compiles. The designer edits the grid; the converter fills in the record's layers and defaults.
//
// A level file, line by line (blank lines and lines starting with '#' are skipped):
//     level 12                      its id; a map's levels are numbered 1, 2, 3, ... in file order
//     moves 25
//     stars 1000 2500 4000          the three star scores, rising
//     matchables 1 2 3 4 5          the piece kinds that come up (1 to 6), at least three
//     coefs 1 1 1 1 0.5             optional: the weight of each kind, one per matchable
//     goal piece 3 20               collect 20 pieces of kind 3
//     goal crate                    clear every crate on the board (a count may follow instead)
//     goal marmelade 30             spread marmelade over 30 squares: the board counts what it covers, so a level
//                                   with this goal has no goal of another kind
//     release max 2 rose            keep up to 2 roses on the board, entering through the generators
//     release every 5 rose          or one rose every 5 moves
//     legend Q fg 35 2              a new symbol for this file: layer, tile-object id (one of the catalogue's, on
//                                   a layer it may stand on; a meta code 5000 to 5004 in meta), parameter >= 0
//     board                         last: one line per row, top row first, squares separated by blanks
//       . . 1 b. c -
// The symbols of a square (in any order; at most one per layer) come from the legend below; a square without a
// piece symbol holds a random piece. Without any '^' the top square of every column is a generator. The rows follow
// the board line without a blank line among them, and nothing but comments and blank lines follows the last row.
// Every mistake is refused as "<file>:<line>: <problem>", its text kept printable (other bytes as \xNN).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class LevelConverter {
  public:
    enum class Layer { Background2, Background, Main, Foreground, Meta };

    struct Symbol {
        Layer layer = Layer::Main;
        int32_t id = 0;
        int32_t param = 0;
    };

    // One square: a tile object and its parameter per layer (indexed by `Layer`, the meta code apart).
    struct Square {
        int32_t id[4] = {0, 0, 10, 0};  // none in the backgrounds and the foreground, a random piece in the main layer
        int32_t param[4] = {0, 0, 0, 0};
        int32_t meta = 0;  // 0: left to the converter's default
    };

    struct Goal {
        int32_t id = 0, type = 0, param = 0;
    };

    struct Release {
        int32_t id = 0, param = 0;
    };

    // One level as read from its file.
    struct Level {
        int32_t id = 0;
        int32_t idLine = 0;  // the line of its level line
        int32_t moves = 0;
        int32_t stars[3] = {0, 0, 0};
        std::vector<int32_t> matchables;
        std::vector<double> coefs;
        std::vector<Goal> goals;
        int32_t goalType = 0;      // a GOAL_* code: on-screen with a marmelade goal, else collect
        int32_t releaseType = 0;   // a GENERATE_ITEMS_TYPE_* code
        int32_t releaseMax = 0;    // on-screen releases: how many to keep on the board
        int32_t releaseDelay = 0;  // delayed releases: moves between two
        std::vector<Release> releases;
        int32_t width = 0, height = 0;
        std::vector<Square> squares;  // row by row, top row first
    };

    struct Result {
        std::vector<Level> levels;
        std::string json;                 // the map table, when there are no errors
        std::vector<std::string> errors;  // "<file>:<line>: <problem>"
        bool ok() const { return errors.empty(); }
    };

    // One kind of the tile-object catalogue (the table MAIN_TILE_OBJECTS), as a legend line is checked against it.
    struct TileKind {
        std::string name;
        std::vector<int32_t> layers;  // the LAYER_* numbers it may stand on
    };
    using Catalogue = std::map<int32_t, TileKind>;

    // The symbols every level file may use.
    static const std::map<char, Symbol>& Legend();
    // The goal and release names ("piece", "crate", "rose", ...) with their tile-object ids.
    static const std::map<std::string, int32_t>& Names();

    // Reads the catalogue from its table JSON (data/tables/MAIN_TILE_OBJECTS.json), as strictly as tablec does;
    // false, with `error` saying why, when it does not compile.
    static bool ReadCatalogue(std::string_view tableJson, Catalogue& catalogue, std::string& error);
    // Reads one level file; problems go to `errors` with the file name and line.
    static bool ReadLevel(std::string_view text, const std::string& file, const Catalogue& catalogue, Level& level,
                          std::vector<std::string>& errors);
    // Reads the files of one map, in the order given, and writes its table JSON.
    static Result ConvertMap(int32_t mapId, const Catalogue& catalogue,
                             const std::vector<std::pair<std::string, std::string>>& files);
    // `text` with every byte outside printable ASCII written as \xNN.
    static std::string Printable(std::string_view text);
    // The table JSON of one map made of `levels`.
    static std::string MapJson(int32_t mapId, const std::vector<Level>& levels);
};

}  // namespace zb
