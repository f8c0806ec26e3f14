// A fresh folder under the system's temporary folder, named after the caller and this process, so that two test
// programs (or two checkouts tested at once on one machine) never share one.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace zb::test {

inline std::filesystem::path FreshTempFolder(const std::string& stem) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb-" + stem + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace zb::test
