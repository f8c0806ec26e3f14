// tablec: compiles a table authored as JSON into the tagged binary resource the game reads, and writes the
// manifest of the compiled tables that the game checks them against at start-up.
//     tablec <table.json> <resource file>
//     tablec --manifest <manifest file> <resource file>...
// Errors go to stderr as "<table.json>: <path>: <problem>" (or "<file>: <problem>") and the exit status is 1; the
// resource and the manifest are written durably through a temporary file and a rename, so a failed or interrupted
// run never leaves a partial one behind.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/TableManifest.h"
#include "engine/io/Resources.h"
#include "tools/TableCompiler.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// One line per resource, named by its table ("Constants_MAPS.bytes" is MAPS), sorted by name.
int WriteManifest(const std::filesystem::path& manifest, const std::vector<std::filesystem::path>& resources) {
    const std::string prefix = zb::Constants::ResourceName("");
    std::vector<zb::TableManifestEntry> entries;
    for (const std::filesystem::path& resource : resources) {
        const std::string stem = resource.stem().string();
        if (stem.rfind(prefix, 0) != 0 || stem.size() == prefix.size()) {
            std::cerr << resource.string() << ": not a table resource (" << prefix << "<NAME>.bytes)\n";
            return 1;
        }
        std::string bytes;
        if (!ReadFile(resource, bytes)) {
            std::cerr << resource.string() << ": cannot read the resource\n";
            return 1;
        }
        entries.push_back(
            zb::TableManifest::EntryOf(stem.substr(prefix.size()), std::vector<uint8_t>(bytes.begin(), bytes.end())));
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.table < b.table; });
    std::string error;
    if (!zb::WriteFileDurably(manifest, zb::TableManifest::Text(entries), error, 0644)) {
        std::cerr << manifest.string() << ": cannot write the manifest: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--manifest")
        return WriteManifest(argv[2], std::vector<std::filesystem::path>(argv + 3, argv + argc));
    if (argc != 3) {
        std::cerr << "usage: tablec <table.json> <resource file>\n"
                     "       tablec --manifest <manifest file> <resource file>...\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    std::string text;
    if (!ReadFile(input, text)) {
        std::cerr << input.string() << ": cannot read the file\n";
        return 1;
    }
    zb::TableCompiler::Result result = zb::TableCompiler::Compile(text);
    if (!result.ok()) {
        for (const std::string& error : result.errors) std::cerr << input.string() << ": " << error << "\n";
        return 1;
    }
    std::string error;
    if (!zb::TableCompiler::WriteResource(output, result.bytes, &error)) {
        std::cerr << output.string() << ": cannot write the resource: " << error << "\n";
        return 1;
    }
    return 0;
}
