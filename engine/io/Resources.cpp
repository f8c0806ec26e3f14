#include "engine/io/Resources.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"

namespace zb {
namespace {

constexpr std::string_view kExtensions[] = {".bytes", ".txt", ".json"};

std::optional<std::filesystem::path>& folderSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// Names come from tables and server data too, so nothing may reach outside the resource folder.
bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path executableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::filesystem::path Resources::Find(std::string_view name) {
    if (!isSafeName(name)) {
        LogWarning("Resources: refusing resource name " + quoted(name));
        return {};
    }
    std::filesystem::path base = Folder() / std::filesystem::path(name);
    if (isRegularFile(base)) return base;
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::vector<uint8_t> Resources::LoadBytes(std::string_view name) {
    std::filesystem::path path = Find(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        LogWarning("Resources: cannot read " + path.string());
        return {};
    }
    return bytes;
}

std::string Resources::LoadText(std::string_view name) {
    std::vector<uint8_t> bytes = LoadBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

void Resources::SetFolder(std::filesystem::path folder) {
    if (folder.empty()) {
        folderSlot().reset();
    } else {
        folderSlot() = std::move(folder);
    }
}

std::filesystem::path Resources::Folder() {
    std::optional<std::filesystem::path>& folder = folderSlot();
    if (!folder) folder = DefaultFolder();
    return *folder;
}

std::filesystem::path Resources::DefaultFolder() {
    std::filesystem::path beside = executableFolder() / "resources";
    std::error_code error;
    if (!beside.parent_path().empty() && std::filesystem::is_directory(beside, error)) return beside;
#ifdef ZB_RESOURCE_DIR
    return std::filesystem::path(ZB_RESOURCE_DIR);
#else
    return beside;
#endif
}

}  // namespace zb
