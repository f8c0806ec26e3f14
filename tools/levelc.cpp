// levelc: turns the level files of one map into its table JSON, which tablec then compiles.
//     levelc <map id> <table.json> <level file>...
// The files are read in the order given (the build passes them sorted by name). Errors go to stderr as
// "<file>:<line>: <problem>" and the exit status is 1; the table is written durably, as tablec writes its output.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Resources.h"
#include "tools/LevelConverter.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: levelc <map id> <table.json> <level file>...\n";
        return 2;
    }
    const int32_t mapId = std::atoi(argv[1]);
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot read the file\n";
            return 1;
        }
        files.emplace_back(argv[i], std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    zb::LevelConverter::Result result = zb::LevelConverter::ConvertMap(mapId, files);
    if (!result.ok()) {
        for (const std::string& error : result.errors) std::cerr << error << "\n";
        return 1;
    }
    std::string error;
    if (!zb::WriteFileDurably(argv[2], result.json, error, 0644)) {
        std::cerr << argv[2] << ": cannot write the table: " << error << "\n";
        return 1;
    }
    return 0;
}
