// The manifest of the compiled tables: the build writes it beside them in the resource folder (tools/tablec
// --manifest), one line per table with its name, its size in bytes and its CRC-32 (zlib's), and the game checks
// every table against it at start-up before it reads them. A table that was cut short, had a byte changed or comes
// from another build is then refused by name instead of being read as something else, or not read until a level
// needs it.
//
//     # written by the build ...
//     MAPS 48211 9f03c2a1
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct TableManifestEntry {
    std::string table;  // the table's name ("MAPS"); its resource is Constants::ResourceName(table)
    uint64_t size = 0;
    uint32_t crc32 = 0;
};

class TableManifest {
  public:
    // The manifest's file in the resource folder.
    static constexpr const char* kFileName = "tables.manifest";

    static uint32_t Crc32(const std::vector<uint8_t>& bytes);
    static TableManifestEntry EntryOf(std::string table, const std::vector<uint8_t>& bytes);

    // The manifest's text, one line per entry in the order given, after a comment line.
    static std::string Text(const std::vector<TableManifestEntry>& entries);
    // Reads a manifest's text; false, with `error` as "line N: what is wrong", on the first line that is not an
    // entry, a comment or blank, and on a table listed twice.
    static bool Parse(std::string_view text, std::vector<TableManifestEntry>& entries, std::string& error);
};

// The start-up check of the game's tables in the resource folder (Resources::Folder()): the manifest is there and
// reads, lists every table the game reads and no other, each table has the size and CRC-32 it lists, and every table
// then reads whole (the registry keeps it, so nothing fails to read later in the run). Empty when all is well,
// else the one message that names the damaged table or manifest and says to rebuild. The registry's own log line
// for a table that does not read is left out: the message says it.
std::string CheckResourceTables();

}  // namespace zb
