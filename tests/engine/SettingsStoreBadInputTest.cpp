// Settings files that cannot be read back whole: each is logged, set aside under a new name and the previous
// generation is loaded in its place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "engine/io/SettingsStore.h"
#include "tests/engine/SettingsStoreTestUtil.h"

namespace zb {
namespace {

using settings_test::FilesStartingWith;
using settings_test::LogRecorder;
using settings_test::ReadFile;
using settings_test::TempFolder;
using settings_test::WriteFile;

struct BadCase;

// Two saved generations: the previous one has gen 1, the current one gen 2 (and a longer text, so that the two
// files differ in length too).
class SettingsStoreBadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingsStore store(folder.path());
        store.SetInt("gen", 1);
        store.SetString("name", "first");
        ASSERT_TRUE(store.Save());
        store.SetInt("gen", 2);
        store.SetString("name", "second generation");
        store.SetFloat("ratio", 0.25f);
        ASSERT_TRUE(store.Save());
        good = ReadFile(current());
        previous = ReadFile(folder / SettingsStore::kPreviousFileName);
    }

    std::filesystem::path current() const { return folder / SettingsStore::kFileName; }

    // Opens a store over a damaged current file and checks that the previous generation came back.
    void expectPreviousLoaded(const std::string& what) {
        SettingsStore store(folder.path());
        EXPECT_EQ(store.source(), SettingsStore::Source::Previous) << what;
        EXPECT_EQ(store.GetInt("gen"), 1) << what;
        EXPECT_EQ(store.GetString("name"), "first") << what;
        EXPECT_FALSE(store.HasKey("ratio")) << what;
    }

    // Damages the current file as `bad` says and checks the whole fallback: log lines, the file set aside with its
    // bytes intact, the previous generation loaded and left as it was.
    void checkBadCase(const BadCase& bad);

    void removeSetAside() {
        for (const auto& path : FilesStartingWith(folder.path(), "settings.bad-")) std::filesystem::remove_all(path);
    }

    TempFolder folder;
    std::string good;
    std::string previous;
};

struct BadCase {
    const char* name;
    const char* reason;  // the word in the log line and in the set-aside name
    std::function<void(const std::filesystem::path&, const std::string&)> damage;
};

void SettingsStoreBadInput::checkBadCase(const BadCase& bad) {
    SCOPED_TRACE(bad.name);
    WriteFile(current(), good);
    bad.damage(current(), good);
    // An unreadable file keeps the good bytes it had.
    const bool readable = std::filesystem::is_regular_file(current()) && ::access(current().c_str(), R_OK) == 0;
    const std::string damaged = readable ? ReadFile(current()) : good;

    LogRecorder log;
    expectPreviousLoaded(bad.name);
    EXPECT_TRUE(log.hasProblemWith(current().string(), bad.reason));
    EXPECT_TRUE(log.hasProblemWith("previous generation"));

    EXPECT_FALSE(std::filesystem::exists(current()));
    std::vector<std::filesystem::path> aside =
        FilesStartingWith(folder.path(), std::string("settings.bad-") + bad.reason + "-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::is_symlink(aside[0]), std::string(bad.reason) == "symlink");
    if (std::filesystem::is_regular_file(aside[0])) {
        ::chmod(aside[0].c_str(), 0600);
        EXPECT_EQ(ReadFile(aside[0]), damaged);
    }
    EXPECT_EQ(ReadFile(folder / SettingsStore::kPreviousFileName), previous);
    removeSetAside();
}

std::string withVersion(std::string data, uint32_t version) {
    for (int i = 0; i < 4; ++i) data[8 + i] = static_cast<char>((version >> (8 * i)) & 0xFF);
    return data;
}

const std::vector<BadCase>& badCases() {
    static const std::vector<BadCase> cases = {
        {"truncated to half", "truncated",
         [](const auto& path, const std::string& good) { WriteFile(path, good.substr(0, good.size() / 2)); }},
        {"last byte cut", "truncated",
         [](const auto& path, const std::string& good) { WriteFile(path, good.substr(0, good.size() - 1)); }},
        {"header cut", "truncated",
         [](const auto& path, const std::string& good) { WriteFile(path, good.substr(0, 12)); }},
        {"empty", "empty", [](const auto& path, const std::string&) { WriteFile(path, ""); }},
        {"garbage", "corrupt",
         [](const auto& path, const std::string&) { WriteFile(path, "gen=3\nname=not our format at all\n"); }},
        {"one payload byte changed", "corrupt",
         [](const auto& path, std::string data) {
             data[data.size() - 3] ^= 0x01;
             WriteFile(path, data);
         }},
        {"bytes appended", "corrupt", [](const auto& path, const std::string& good) { WriteFile(path, good + "x"); }},
        {"bytes after the last entry, sealed", "corrupt",
         [](const auto& path, const std::string& good) {
             WriteFile(path, SettingsStore::SealPayload(good.substr(24) + "x"));
         }},
        {"format version 0", "corrupt",
         [](const auto& path, const std::string& good) { WriteFile(path, withVersion(good, 0)); }},
        {"newer format version", "newer",
         [](const auto& path, const std::string& good) {
             WriteFile(path, withVersion(good, SettingsStore::kFormatVersion + 1));
         }},
        {"a folder in its place", "unreadable",
         [](const auto& path, const std::string&) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
        // Opening a FIFO for reading blocks until a writer comes: the start would hang for ever.
        {"a FIFO in its place", "special",
         [](const auto& path, const std::string&) {
             std::filesystem::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        // Even a link to a whole settings file is not followed: it could lead anywhere, and Save would replace
        // the link, not its target.
        {"a link to a good file", "symlink",
         [](const auto& path, const std::string& good) {
             const std::filesystem::path target = path.parent_path() / "elsewhere";
             WriteFile(target, good);
             std::filesystem::remove(path);
             std::filesystem::create_symlink(target, path);
         }},
        {"a link to a FIFO", "symlink",
         [](const auto& path, const std::string&) {
             const std::filesystem::path target = path.parent_path() / "fifo-elsewhere";
             ::unlink(target.c_str());
             ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
             std::filesystem::remove(path);
             std::filesystem::create_symlink(target, path);
         }},
        {"a dangling link", "symlink",
         [](const auto& path, const std::string&) {
             std::filesystem::remove(path);
             std::filesystem::create_symlink(path.parent_path() / "nowhere", path);
         }},
    };
    return cases;
}

TEST_F(SettingsStoreBadInput, EachBadFileIsLoggedSetAsideAndThePreviousGenerationLoaded) {
    for (const BadCase& bad : badCases()) checkBadCase(bad);
}

TEST_F(SettingsStoreBadInput, AnUnreadableFileIsLoggedSetAsideAndThePreviousGenerationLoaded) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: a file of mode 000 stays readable";
    checkBadCase({"unreadable", "unreadable",
                  [](const auto& path, const std::string&) { ASSERT_EQ(::chmod(path.c_str(), 0), 0); }});
}

TEST_F(SettingsStoreBadInput, SavingAfterAFallbackKeepsTheGoodPreviousGeneration) {
    WriteFile(current(), good.substr(0, 30));
    {
        SettingsStore store(folder.path());
        ASSERT_EQ(store.source(), SettingsStore::Source::Previous);
        store.SetInt("gen", 3);
        ASSERT_TRUE(store.Save());
    }
    // The damaged file never became the previous generation.
    EXPECT_EQ(ReadFile(folder / SettingsStore::kPreviousFileName), previous);
    EXPECT_EQ(FilesStartingWith(folder.path(), "settings.bad-truncated-").size(), 1u);
    SettingsStore store(folder.path());
    EXPECT_EQ(store.source(), SettingsStore::Source::Current);
    EXPECT_EQ(store.GetInt("gen"), 3);
    EXPECT_EQ(store.GetString("name"), "first");
}

TEST_F(SettingsStoreBadInput, EveryTruncationIsDetected) {
    for (size_t length = 0; length < good.size(); ++length) {
        WriteFile(current(), good.substr(0, length));
        LogRecorder log;
        expectPreviousLoaded("cut at " + std::to_string(length));
        EXPECT_TRUE(log.hasProblemWith(current().string(), length == 0 ? "empty" : "truncated")) << length;
        removeSetAside();
    }
}

TEST_F(SettingsStoreBadInput, EveryChangedByteIsDetected) {
    for (size_t at = 0; at < good.size(); ++at) {
        std::string data = good;
        data[at] = static_cast<char>(data[at] ^ 0xFF);
        WriteFile(current(), data);
        LogRecorder log;
        expectPreviousLoaded("byte " + std::to_string(at));
        EXPECT_EQ(FilesStartingWith(folder.path(), "settings.bad-").size(), 1u) << at;
        removeSetAside();
    }
}

TEST_F(SettingsStoreBadInput, SetAsideNeverOverwritesAnEarlierBadFile) {
    for (int round = 0; round < 3; ++round) {
        WriteFile(current(), "garbage " + std::to_string(round));
        SettingsStore store(folder.path());
        EXPECT_EQ(store.source(), SettingsStore::Source::Previous);
    }
    std::vector<std::string> contents;
    for (const auto& path : FilesStartingWith(folder.path(), "settings.bad-corrupt-"))
        contents.push_back(ReadFile(path));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(SettingsStoreBadInput, BothGenerationsBadGivesAnEmptyStoreAndKeepsBothFiles) {
    WriteFile(current(), "");
    WriteFile(folder / SettingsStore::kPreviousFileName, previous.substr(0, previous.size() - 4));
    LogRecorder log;
    {
        SettingsStore store(folder.path());
        EXPECT_EQ(store.source(), SettingsStore::Source::Nothing);
        EXPECT_FALSE(store.HasKey("gen"));
        EXPECT_TRUE(log.hasProblemWith("settings.prev", "truncated"));
        EXPECT_TRUE(log.hasProblemWith("empty settings"));
        store.SetInt("gen", 9);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(FilesStartingWith(folder.path(), "settings.bad-empty-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(folder.path(), "settings.prev.bad-truncated-").size(), 1u);
    EXPECT_EQ(SettingsStore(folder.path()).GetInt("gen"), 9);
}

// A file far above any real settings is refused before it is read: under a memory limit, reading a huge file whole
// would abort the start every time, before the file could ever be set aside.
TEST_F(SettingsStoreBadInput, AnOversizedFileIsSetAsideUnread) {
    WriteFile(current(), good);
    // Sparse: it takes no room on the disk.
    std::filesystem::resize_file(current(), SettingsStore::kMaxFileSize + 1);
    LogRecorder log;
    expectPreviousLoaded("oversized");
    EXPECT_TRUE(log.hasProblemWith(current().string(), "is oversized (67108865 bytes, above the 67108864"));
    std::vector<std::filesystem::path> aside = FilesStartingWith(folder.path(), "settings.bad-oversized-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), SettingsStore::kMaxFileSize + 1);

    // At the bound the file is read (and refused for what it holds, not for its size).
    WriteFile(current(), good);
    std::filesystem::resize_file(current(), SettingsStore::kMaxFileSize);
    log.clear();
    expectPreviousLoaded("at the bound");
    EXPECT_TRUE(log.hasProblemWith(current().string(), "corrupt"));
}

// The previous generation is read the same way as the current one.
TEST_F(SettingsStoreBadInput, AFifoAsThePreviousGenerationIsSetAside) {
    std::filesystem::remove(current());
    std::filesystem::remove(folder / SettingsStore::kPreviousFileName);
    ASSERT_EQ(::mkfifo((folder / SettingsStore::kPreviousFileName).c_str(), 0600), 0);
    LogRecorder log;
    SettingsStore store(folder.path());
    EXPECT_EQ(store.source(), SettingsStore::Source::Nothing);
    EXPECT_TRUE(log.hasProblemWith("settings.prev", "special (a FIFO)"));
    EXPECT_EQ(FilesStartingWith(folder.path(), "settings.prev.bad-special-").size(), 1u);
}

TEST_F(SettingsStoreBadInput, BadPreviousGenerationWithoutCurrentIsSetAside) {
    std::filesystem::remove(current());
    WriteFile(folder / SettingsStore::kPreviousFileName, "junk");
    LogRecorder log;
    SettingsStore store(folder.path());
    EXPECT_EQ(store.source(), SettingsStore::Source::Nothing);
    EXPECT_TRUE(log.hasProblemWith("settings.prev", "corrupt"));
    EXPECT_EQ(FilesStartingWith(folder.path(), "settings.prev.bad-corrupt-").size(), 1u);
}

}  // namespace
}  // namespace zb
