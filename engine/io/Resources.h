// Shipped resources (tables, texts) by name, read from the resource folder; and the one durable file write that
// every writer of the game's files (the table compiler, the settings store) goes through.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileOps.h"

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

// Replaces the file at `path` with `data` so that a crash, a power cut or a full disk at any moment leaves either
// the old file or the new one whole, never a mix: the bytes go to `path` + ".tmp" (created afresh with `mode`,
// never through a link), are flushed to the disk, renamed over `path`, and the folder is flushed so that the
// rename itself lasts. `beforeReplace` runs once the new bytes are on the disk, just before the rename.
// False, with `error` saying which step failed (and errno that step's reason), when `path` was not replaced; the
// temporary file is gone again.
// True with `error` set (and errno its reason) when the file was replaced but the folder could not be flushed: the
// replacement may not outlast a power cut. Anything but a file at the
// temporary name is set aside (see SetPathAside) rather than left to fail every write.
bool WriteFileDurably(const std::filesystem::path& path, std::string_view data, std::string& error, mode_t mode = 0600,
                      const std::function<void()>& beforeReplace = {}, FileOps& ops = FileOps::System());

}  // namespace zb
