// leveldraft: drafts levels `first` to `last` in the level authoring form into a folder, one NNN.level each, along
// the map's curve; a file already there is left as it is (it may be tuned by hand).
//     leveldraft <first> <last> <folder> [<level>:<kind>]...   e.g. 61:ground (the level a new kind comes in on)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/LevelDraft.h"

int main(int argc, char** argv) {
    using zb::LevelDraft;
    if (argc < 4) {
        std::cerr << "usage: leveldraft <first> <last> <folder> [<level>:<kind>]...\n";
        return 2;
    }
    const int first = std::atoi(argv[1]), last = std::atoi(argv[2]);
    if (first < 1 || last < first) {
        std::cerr << "leveldraft: the levels run from a first >= 1 to a last >= it\n";
        return 2;
    }
    std::vector<std::pair<int32_t, LevelDraft::Kind>> intro;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        const size_t colon = a.find(':');
        bool found = false;
        for (int k = 0; colon != std::string::npos && k <= static_cast<int>(LevelDraft::Kind::Marmelade); ++k)
            if (a.substr(colon + 1) == LevelDraft::Name(static_cast<LevelDraft::Kind>(k))) {
                intro.emplace_back(std::atoi(a.substr(0, colon).c_str()), static_cast<LevelDraft::Kind>(k));
                found = true;
            }
        if (!found) {
            std::cerr << "leveldraft: '" << a << "' is not <level>:<kind>\n";
            return 2;
        }
    }
    for (const LevelDraft::Plan& p : LevelDraft::Curve(first, last, intro)) {
        char name[32];
        std::snprintf(name, sizeof name, "%03d.level", p.id);
        const std::filesystem::path file = std::filesystem::path(argv[3]) / name;
        if (std::filesystem::exists(file)) continue;
        std::ofstream(file) << LevelDraft::Draft(p);
    }
    return 0;
}
