/*
 * Writes a text through a temporary neighbour file and reads a whole file back, byte for byte,
 * since both streams are binary.
 */
#include "platform/LocalFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/Utils.h"
#include "engine/base/Log.h"

namespace zb::LocalFile {

bool Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    // Appends to the full name ("save.json" becomes "save.json.tmp"), so the temporary file lies
    // in the same folder and the rename stays on one file system.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it is flushed, so the check comes after this. The block
        // then closes the stream before the rename.
        out.flush();
        if (!out) {
            std::string line = "could not write ";
            line += file.string();
            LogLine(LogLevel::Warning, line);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::string line = "could not write ";
        line += file.string();
        line += ": ";
        line += ec.message();
        LogLine(LogLevel::Warning, line);
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An existing but empty file gives an empty text, not nullopt.
    return text.str();
}

}  // namespace zb::LocalFile
