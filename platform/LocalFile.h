// Text files of the local stand-ins in the data folder, written whole: a temporary file flushed and renamed over
// the old one, so a crash in between leaves the previous version.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zb::LocalFile {

// False (with a log line naming the file) when it could not be written; the old file is then left as it was.
bool Write(const std::filesystem::path& file, const std::string& text);
// Empty when the file is missing or unreadable.
std::optional<std::string> Read(const std::filesystem::path& file);

}  // namespace zb::LocalFile
