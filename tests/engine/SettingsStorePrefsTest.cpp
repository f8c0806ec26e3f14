// The static settings facade over the one process-wide store.
#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/platform/Platform.h"
#include "tests/engine/SettingsStoreTestUtil.h"

namespace zb {
namespace {

using settings_test::LogRecorder;
using settings_test::TempFolder;

// Drives the one process-wide store through the static Prefs calls, on a temporary folder that is
// new for each test. The tests open, replace and close that shared store themselves, so what one
// leaves open would outlast its body. The fixture's teardown therefore puts a memory store in its
// place and clears the platform's data folder before the next test runs.
class PrefsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Must come while `folder` still exists: replacing an open store saves its pending values,
        // and the fixture's members are destroyed only after TearDown.
        Prefs::OpenInMemory();
        Platform::SetDataFolder({});
    }
    TempFolder folder;
};

TEST_F(PrefsTest, ValuesSavedThroughTheFacadeAreThereAfterReopening) {
    Prefs::Open(folder.path());
    Prefs::SetInt("shadowsEnabled", 1);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("gameData", "{\"coins\":5}");
    EXPECT_TRUE(Prefs::HasKey("volume"));
    EXPECT_TRUE(Prefs::Save());
    // Set after the Save, so only the replacement on the next line can carry it to the file.
    Prefs::SetInt("unsaved", 3);
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("shadowsEnabled"));

    Prefs::Open(folder.path());
    EXPECT_EQ(Prefs::GetInt("shadowsEnabled", 0), 1);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("gameData"), "{\"coins\":5}");
    EXPECT_EQ(Prefs::GetString("absent", "dflt"), "dflt");
    // Replacing the store saved what the old one had not yet saved, as the engine does at quit.
    EXPECT_EQ(Prefs::GetInt("unsaved"), 3);

    Prefs::DeleteKey("volume");
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("gameData"));
    // No Save follows DeleteAll, so the emptied state reaches the file through Close alone.
    Prefs::Close();
    Prefs::Open(folder.path());
    EXPECT_FALSE(Prefs::HasKey("gameData"));
}

TEST_F(PrefsTest, OpenWithoutAFolderUsesThePlatformDataFolder) {
    Platform::SetDataFolder(folder / "data");
    SettingsStore& store = Prefs::Open();
    EXPECT_EQ(store.folder(), folder / "data");
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::WaitForSaves());
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / SettingsStore::kFileName));
}

// A value read before the open comes from an empty stand-in: saving it would replace the player's stored one.
TEST_F(PrefsTest, SettingsUsedBeforeOpeningAreNeverSavedAndDoNotSurviveTheOpen) {
    {
        SettingsStore stored(folder.path());
        stored.SetString("gameData", "the player's record");
        ASSERT_TRUE(stored.Save());
    }
    Prefs::Close();
    const uint64_t before = Prefs::Generation();
    LogRecorder log;
    EXPECT_EQ(Prefs::GetString("gameData", "absent"), "absent");
    Prefs::SetString("gameData", "a new player's record");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Store().persistent());
    EXPECT_TRUE(log.hasProblemWith("before the store was opened", "read as empty"));
    EXPECT_TRUE(log.hasProblemWith("not saved", "before the store was opened"));

    Prefs::Open(folder.path());
    EXPECT_NE(Prefs::Generation(), before);
    EXPECT_EQ(Prefs::GetString("gameData"), "the player's record");
    EXPECT_TRUE(log.hasProblemWith("set before the store was opened are dropped"));
    Prefs::Close();
    // Read by a separate store once the shared one is closed, which shows that closing did not
    // write the dropped value either.
    EXPECT_EQ(SettingsStore(folder.path()).GetString("gameData"), "the player's record");
}

}  // namespace
}  // namespace zb
