// A fresh folder under the system's temporary folder, named after the caller and this process, so that two test
// programs (or two checkouts tested at once on one machine) never share one. Every folder made here is removed when
// the test program exits, so runs leave nothing behind in the shared temporary folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zb::test {

namespace detail {
// A forked child that exits normally runs this too: only the process that made the folders removes them.
struct MadeTempFolders {
    pid_t owner = ::getpid();
    std::vector<std::filesystem::path> folders;
    ~MadeTempFolders() {
        if (::getpid() != owner) return;
        std::error_code ignored;
        for (const auto& dir : folders) std::filesystem::remove_all(dir, ignored);
    }
};
inline MadeTempFolders& TempFoldersToRemove() {
    static MadeTempFolders made;
    return made;
}
}  // namespace detail

inline std::filesystem::path FreshTempFolder(const std::string& stem) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb-" + stem + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    detail::TempFoldersToRemove().folders.push_back(dir);
    return dir;
}

}  // namespace zb::test
