// The settings store on real files: round trips, typed keys, file modes, the previous generation, save failures.
#include "engine/io/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/engine/SettingsStoreTestUtil.h"

namespace zb {
namespace {

using settings_test::FilesStartingWith;
using settings_test::LogRecorder;
using settings_test::ReadFile;
using settings_test::TempFolder;

// Runs the store against real files in temporary folders, and without a folder for the memory
// case. Most tests save from one store and read the result back through a second one on the same
// folder, so a value that stayed only in memory cannot pass. Where messages matter, a LogRecorder
// is set up just before the step that should, or should not, complain.
uint32_t bitsOf(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type and keeps the permission, set-id and sticky bits: a regular file's
    // 0100600 becomes 0600. If stat failed, `info` is still zeroed and the result is 0, which
    // matches none of the expected modes.
    return info.st_mode & 07777;
}

// The keys hold separators, line breaks, a NUL, non-ASCII text and nothing at all. They must stay
// distinct, because the test stores "value k" under key k and a repeated key would overwrite the
// earlier one. The explicit length 10 keeps the part after the NUL, where a plain literal would
// stop at "nul".
const std::vector<std::string>& oddKeys() {
    static const std::vector<std::string> keys = {
        "plain",
        "with space",
        " leading and trailing ",
        "a=b",
        "=",
        "line\nbreak",
        "cr\r\nlf",
        "tab\tkey",
        "ünïcødé 🎲",
        "日本語",
        std::string("nul\0inside", 10),
        "",
        "[brackets]",
        "\"quoted\"",
    };
    return keys;
}

// Makes 8 MiB of bytes that are the same on every call, since the seed is fixed and unsigned
// arithmetic wraps modulo 2^32. Each byte is the top eight bits of x, as the low bits of such a
// generator repeat after a short period. The first step gives x = 3554416254, so the first byte is
// 211 (0xD3).
std::string largeValue() {
    std::string value(8 * 1024 * 1024, '\0');
    uint32_t x = 12345;
    for (char& c : value) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return value;
}

TEST(SettingsStore, EveryTypeAndOddKeysSurviveSaveAndReopen) {
    TempFolder folder;
    const std::vector<int32_t> ints = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max()};
    const std::vector<std::string> strings = {"",           "text",      "ünïcødé 🎲", std::string("a\0b", 3),
                                              "x=y\nz=w\n", largeValue()};
    {
        LogRecorder log;
        SettingsStore store(folder.path());
        EXPECT_EQ(store.source(), SettingsStore::Source::Nothing);
        for (size_t k = 0; k < oddKeys().size(); ++k) store.SetString(oddKeys()[k], "value " + std::to_string(k));
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i) store.SetString("string" + std::to_string(i), strings[i]);
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
        EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    }
    LogRecorder log;
    SettingsStore store(folder.path());
    EXPECT_EQ(store.source(), SettingsStore::Source::Current);
    EXPECT_FALSE(store.dirty());
    for (size_t k = 0; k < oddKeys().size(); ++k) {
        EXPECT_TRUE(store.HasKey(oddKeys()[k])) << k;
        EXPECT_EQ(store.GetString(oddKeys()[k]), "value " + std::to_string(k)) << k;
    }
    // The default 77 is none of the stored numbers, so a key that is missing or has the wrong type
    // cannot pass as a match.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 77), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        // Compared by bits because NaN never equals itself, and -0.0f == 0.0f would hide a lost
        // sign.
        EXPECT_EQ(bitsOf(store.GetFloat("float" + std::to_string(i), 77.0f)), bitsOf(floats[i])) << i;
    }
    // EXPECT_TRUE on the comparison rather than EXPECT_EQ, which would print both 8 MiB strings on
    // a failure.
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_TRUE(store.GetString("string" + std::to_string(i)) == strings[i]);
    EXPECT_TRUE(log.problems().empty());
}

TEST(SettingsStore, KeysAreTypedAndSettingReplacesTheType) {
    SettingsStore store;
    store.SetInt("n", 5);
    EXPECT_EQ(store.GetInt("n", -1), 5);
    // A read of another type gives the caller's default and does not convert: the stored 5 comes
    // back as 2.5f, not 5.0f.
    EXPECT_EQ(store.GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("n", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_EQ(store.GetString("absent"), "");

    store.SetString("n", "five");
    EXPECT_TRUE(store.HasKey("n"));
    EXPECT_EQ(store.GetInt("n", -1), -1);
    EXPECT_EQ(store.GetString("n"), "five");
    store.SetFloat("n", 0.5f);
    EXPECT_EQ(store.GetFloat("n"), 0.5f);
    EXPECT_EQ(store.GetString("n", "dflt"), "dflt");

    store.DeleteKey("n");
    EXPECT_FALSE(store.HasKey("n"));
    EXPECT_EQ(store.GetFloat("n", 3.0f), 3.0f);
    // Passes by returning: deleting a key that does not exist is allowed.
    store.DeleteKey("never there");
}

TEST(SettingsStore, OnlySavedChangesReachTheFile) {
    TempFolder folder;
    {
        SettingsStore store(folder.path());
        store.SetInt("kept", 1);
        store.SetString("deleted", "x");
        ASSERT_TRUE(store.Save());
        // Both changes come after the Save and the store then goes out of scope. Its destructor
        // must not write them, so the next store reads "kept" as 1, not 99.
        store.SetInt("unsaved", 2);
        store.SetInt("kept", 99);
    }
    {
        SettingsStore store(folder.path());
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_FALSE(store.HasKey("unsaved"));
        store.DeleteKey("deleted");
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(folder.path());
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_EQ(store.GetInt("kept"), 1);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("kept"));
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(folder.path());
    // A saved file without keys still counts as the current generation. Were it taken for a
    // missing one, the store would fall back to the previous file, where "kept" is still 1.
    EXPECT_EQ(store.source(), SettingsStore::Source::Current);
    EXPECT_FALSE(store.HasKey("kept"));
}

TEST(SettingsStore, FilesAreOwnerOnlyAndTheReplacedGenerationIsKept) {
    TempFolder folder;
    const std::filesystem::path nested = folder / "a" / "b" / "zembrolia";
    SettingsStore store(nested);
    // Checked before any save: opening the store already makes the whole chain of folders, and the
    // parents get the owner-only mode too.
    EXPECT_EQ(modeOf(folder / "a"), 0700u);
    EXPECT_EQ(modeOf(nested), 0700u);

    store.SetInt("gen", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(modeOf(store.filePath()), 0600u);
    // The first save replaces nothing, so there is no previous generation yet.
    EXPECT_FALSE(std::filesystem::exists(store.previousFilePath()));
    // Kept as raw bytes, because the next save must leave exactly this file as the previous
    // generation.
    const std::string first = ReadFile(store.filePath());

    store.SetInt("gen", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(store.previousFilePath()), first);
    EXPECT_EQ(modeOf(store.previousFilePath()), 0600u);
    const std::string second = ReadFile(store.filePath());
    EXPECT_NE(second, first);

    store.SetInt("gen", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(store.previousFilePath()), second);
    // Only the two generations remain: no temporary files are left behind.
    std::vector<std::filesystem::path> all = FilesStartingWith(nested, "");
    EXPECT_EQ(all.size(), 2u);
}

TEST(SettingsStore, MissingCurrentFileFallsBackToThePreviousGeneration) {
    TempFolder folder;
    {
        SettingsStore store(folder.path());
        store.SetInt("gen", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("gen", 2);
        ASSERT_TRUE(store.Save());
    }
    // Only the file of the first save is left, so the fallback must read gen 1, not 2.
    std::filesystem::remove(folder / SettingsStore::kFileName);
    LogRecorder log;
    SettingsStore store(folder.path());
    EXPECT_EQ(store.source(), SettingsStore::Source::Previous);
    EXPECT_EQ(store.GetInt("gen"), 1);
    EXPECT_TRUE(log.hasProblemWith("previous generation"));
}

TEST(SettingsStore, AFreshFolderStartsEmptyWithoutComplaint) {
    TempFolder folder;
    LogRecorder log;
    SettingsStore store(folder / "new");
    EXPECT_EQ(store.source(), SettingsStore::Source::Nothing);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(log.problems().empty());
}

TEST(SettingsStore, AFailedSaveIsReportedAndKeepsTheValues) {
    TempFolder folder;
    const std::filesystem::path where = folder / "data";
    SettingsStore store(where);
    store.SetInt("gen", 1);
    // A file where the folder should be: nothing can be written there, even by root.
    std::filesystem::remove_all(where);
    settings_test::WriteFile(where, "not a folder");

    LogRecorder log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("gen"), 1);
    EXPECT_TRUE(log.hasProblemWith("not saved"));
    EXPECT_EQ(ReadFile(where), "not a folder");

    // With the obstacle gone, the same store saves without being reopened. It has to make the
    // folder again, since the one from its opening was removed.
    std::filesystem::remove(where);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(where).GetInt("gen"), 1);
}

TEST(SettingsStore, AFileThatAppearedAfterOpeningIsSetAsideNotReplaced) {
    TempFolder folder;
    SettingsStore store(folder.path());
    // The store opened on an empty folder, so it has never read this file and cannot tell whether
    // its content matters. The save must succeed and still keep these bytes under another name.
    settings_test::WriteFile(store.filePath(), "written by someone else");
    store.SetInt("gen", 1);
    LogRecorder log;
    ASSERT_TRUE(store.Save());
    std::vector<std::filesystem::path> aside = FilesStartingWith(folder.path(), "settings.bad-unchecked-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), "written by someone else");
    // It never becomes the previous generation either.
    EXPECT_FALSE(std::filesystem::exists(store.previousFilePath()));
    EXPECT_EQ(SettingsStore(folder.path()).GetInt("gen"), 1);
}

TEST(SettingsStore, CanSaveTellsWhetherTheFolderTakesAFile) {
    TempFolder folder;
    std::string problem;
    SettingsStore store(folder / "data");
    EXPECT_TRUE(store.CanSave(problem)) << problem;
    // The check leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "data"));

    settings_test::WriteFile(folder / "file", "not a folder");
    // The parent is a regular file, so the folder cannot be made. Constructing the store still
    // works, and the trouble shows in CanSave, whose text must contain the blocking path.
    SettingsStore blocked(folder / "file" / "data");
    EXPECT_FALSE(blocked.CanSave(problem));
    EXPECT_NE(problem.find((folder / "file").string()), std::string::npos) << problem;
    EXPECT_TRUE(SettingsStore().CanSave(problem));
}

TEST(SettingsStore, AMemoryStoreWritesNothing) {
    SettingsStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.source(), SettingsStore::Source::Memory);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
}  // namespace zb
