// levelc: turns the level files of one map into its table JSON, which tablec then compiles.
//     levelc --tiles <MAIN_TILE_OBJECTS.json> <map id> <table.json> <level file>...
// The files are read in the order given (the build passes them sorted by name); a legend line's tile object is
// checked against the tile-object catalogue given by --tiles. Errors go to stderr as "<file>:<line>: <problem>" in
// printable text, and the exit status is 1 (2 for a command line it cannot read); the table is written durably, as
// tablec writes its output.
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "tools/LevelConverter.h"

namespace {

using zb::LevelConverter;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int Usage() {
    std::cerr << "usage: levelc --tiles <MAIN_TILE_OBJECTS.json> <map id> <table.json> <level file>...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The catalogue goes through the game's own table reader, whose debug lines are no business of a build step.
    zb::SetLogSink([](zb::LogLevel level, std::string_view line) {
        if (level != zb::LogLevel::Info) std::cerr << "levelc: " << LevelConverter::Printable(line) << "\n";
    });
    if (argc < 6 || std::string(argv[1]) != "--tiles") return Usage();
    const std::string tiles = argv[2];
    const std::string mapText = argv[3];
    int32_t mapId = 0;
    auto [end, ec] = std::from_chars(mapText.data(), mapText.data() + mapText.size(), mapId);
    if (ec != std::errc() || end != mapText.data() + mapText.size() || mapId < 1) {
        std::cerr << "levelc: the map id '" << LevelConverter::Printable(mapText) << "' is not a whole number >= 1\n";
        return Usage();
    }
    std::string catalogueJson;
    if (!ReadFile(tiles, catalogueJson)) {
        std::cerr << LevelConverter::Printable(tiles) << ": cannot read the tile-object catalogue\n";
        return 1;
    }
    LevelConverter::Catalogue catalogue;
    std::string error;
    if (!LevelConverter::ReadCatalogue(catalogueJson, catalogue, error)) {
        std::cerr << LevelConverter::Printable(tiles + ": " + error) << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 5; i < argc; ++i) {
        std::string text;
        if (!ReadFile(argv[i], text)) {
            std::cerr << LevelConverter::Printable(argv[i]) << ": cannot read the file\n";
            return 1;
        }
        files.emplace_back(argv[i], std::move(text));
    }
    LevelConverter::Result result = LevelConverter::ConvertMap(mapId, catalogue, files);
    if (!result.ok()) {
        for (const std::string& e : result.errors) std::cerr << e << "\n";
        return 1;
    }
    if (!zb::WriteFileDurably(argv[4], result.json, error, 0644)) {
        std::cerr << LevelConverter::Printable(argv[4]) << ": cannot write the table: " << error << "\n";
        return 1;
    }
    return 0;
}
