/*
 * Turns a list of table sizes and checksums into text and back, and compares the tables on disk
 * with it. Text writes the lines that Parse reads, so the two must agree on word order, number
 * bases and the eight-digit checksum. CheckResourceTables finds and parses the list, matches its
 * names with those in Constants in both directions, measures each table through EntryOf, and has
 * Constants read them last. It stops at the first problem and returns that as its message.
 */
#include "config/TableManifest.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "config/Constants.h"
#include "core/Utils.h"
#include "engine/io/Resources.h"

namespace zb {

namespace {

// Explicit ranges keep the test independent of the locale. A lower-case letter, a space or an
// empty name is refused.
bool IsTableName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// from_chars skips no spaces and reports overflow through ec. It stops at the first character that
// is not a digit, so "482x" parses as 482 without an error and only the comparison of p with the
// end refuses it.
template <class T>
bool ParseWhole(std::string_view s, T& out, int base) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string Hex(uint32_t v) {
    // Eight digits and the closing null. The zero padding matters: 0x1f becomes "0000001f", and
    // Parse refuses any other length.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// Any byte of the manifest may be damaged: what is echoed back stays printable.
std::string Printable(std::string_view s) {
    return Utils::Printable(s);
}

const char* kRebuild = "rebuild the game to write its resources folder anew";

}  // namespace

uint32_t TableManifest::Crc32(const std::vector<uint8_t>& bytes) {
    // zlib takes the length as uInt: feed a large table in pieces.
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t at = 0;
    // Each piece continues from the crc of the one before, so the result equals that of a single
    // pass. Empty input skips the loop and keeps zlib's starting value.
    while (at < bytes.size()) {
        const size_t n = std::min<size_t>(bytes.size() - at, 1u << 30);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
        at += n;
    }
    return static_cast<uint32_t>(crc);
}

TableManifestEntry TableManifest::EntryOf(std::string table, const std::vector<uint8_t>& bytes) {
    // Filled by position: the order must follow the members of TableManifestEntry.
    return {std::move(table), bytes.size(), Crc32(bytes)};
}

std::string TableManifest::Text(const std::vector<TableManifestEntry>& entries) {
    // The leading # makes Parse skip this line.
    std::string text = "# written by the build: table, size in bytes, CRC-32; the game checks its tables against it\n";
    for (const TableManifestEntry& e : entries)
        text += e.table + " " + std::to_string(e.size) + " " + Hex(e.crc32) + "\n";
    return text;
}

// A failure leaves `entries` empty, never half filled. Text with only blank or comment lines
// succeeds with no entries.
bool TableManifest::Parse(std::string_view text, std::vector<TableManifestEntry>& entries, std::string& error) {
    entries.clear();
    std::set<std::string> seen;
    std::istringstream in{std::string(text)};
    int32_t lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNo;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            entries.clear();
            return false;
        };
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // The empty test must come first, since a blank line has no w[0].
        if (w.empty() || w[0][0] == '#') continue;
        TableManifestEntry e;
        // The word count is tested first because the later tests index w[1] and w[2]. The length
        // test is needed as ParseWhole alone would take a shorter checksum such as "1f".
        if (w.size() != 3 || !IsTableName(w[0]) || !ParseWhole(w[1], e.size, 10) || w[2].size() != 8 ||
            !ParseWhole(w[2], e.crc32, 16)) {
            std::string what = "'";
            what += Printable(line);
            what += "' is not a table name, a size and an 8-digit CRC-32";
            return fail(what);
        }
        if (!seen.insert(w[0]).second) return fail("the table " + w[0] + " is listed twice");
        e.table = w[0];
        entries.push_back(std::move(e));
    }
    error.clear();
    return true;
}

std::string CheckResourceTables() {
    const std::filesystem::path manifestPath = Resources::Folder() / TableManifest::kFileName;
    const std::filesystem::path found = Resources::Find(TableManifest::kFileName);
    if (found.empty()) {
        return "the resource folder " + Resources::Folder().string() + " has no table manifest (" +
               TableManifest::kFileName + "), which the build writes beside the tables; " + kRebuild;
    }
    std::vector<TableManifestEntry> entries;
    std::string error;
    if (!TableManifest::Parse(Resources::LoadText(TableManifest::kFileName), entries, error))
        return "the table manifest " + manifestPath.string() + " is damaged (" + error + "); " + kRebuild;

    const std::vector<std::string_view>& read = Constants::ResourceTableNames();
    for (const TableManifestEntry& e : entries) {
        if (std::find(read.begin(), read.end(), e.table) == read.end()) {
            return "the table manifest " + manifestPath.string() + " lists " + e.table +
                   ", a table this game does not read: it comes from another build; " + kRebuild;
        }
    }
    // Walks the names the game reads, not the entries, so a table absent from the manifest is
    // noticed.
    for (std::string_view table : read) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.table == table; });
        if (it == entries.end()) {
            return "the table " + std::string(table) + " is not in the table manifest " + manifestPath.string() +
                   ", so it cannot be checked; " + kRebuild;
        }
        const std::string resource = Constants::ResourceName(table);
        const std::filesystem::path path = Resources::Find(resource);
        if (path.empty()) {
            return "the table " + std::string(table) + " is missing from the resource folder " +
                   Resources::Folder().string() + "; " + kRebuild;
        }
        const TableManifestEntry actual = TableManifest::EntryOf(std::string(table), Resources::LoadBytes(resource));
        if (actual.size != it->size) {
            return "the table " + std::string(table) + " is damaged: " + path.string() + " holds " +
                   std::to_string(actual.size) + " bytes where the build wrote " + std::to_string(it->size) + "; " +
                   kRebuild;
        }
        // Reached only when the sizes agree, so a difference here means changed content of the
        // same length.
        if (actual.crc32 != it->crc32) {
            return "the table " + std::string(table) + " is damaged: the CRC-32 of " + path.string() + " is " +
                   Hex(actual.crc32) + " where the table manifest says " + Hex(it->crc32) + "; " + kRebuild;
        }
    }
    if (std::string problem = Constants::ReadResourceTables(); !problem.empty()) return problem + "; " + kRebuild;
    return {};
}

}  // namespace zb
