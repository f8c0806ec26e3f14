// Shipped resources (tables, texts) by name, read from the resource folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class Resources {
  public:
    // Names are paths inside the resource folder without extension ("Constants_MAPS", "texts/intro"). The file
    // is the name as given, else the name with ".bytes", ".txt" or ".json", in that order. A missing resource
    // gives an empty result; a name with a ".." part or a leading '/' is refused with a log line.
    static std::vector<uint8_t> LoadBytes(std::string_view name);
    static std::string LoadText(std::string_view name);
    // The file that LoadBytes would read; empty when there is none.
    static std::filesystem::path Find(std::string_view name);

    // Set at start-up; an empty path goes back to the default.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    // The folder "resources" beside the executable when it exists, otherwise the build's resource folder.
    static std::filesystem::path DefaultFolder();
};

}  // namespace zb
