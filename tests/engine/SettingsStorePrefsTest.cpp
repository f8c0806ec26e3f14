// The static settings facade over the one process-wide store.
#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/platform/Platform.h"
#include "tests/engine/SettingsStoreTestUtil.h"

namespace zb {
namespace {

using settings_test::LogRecorder;
using settings_test::TempFolder;

class PrefsTest : public ::testing::Test {
  protected:
    void TearDown() override {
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
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / SettingsStore::kFileName));
}

TEST_F(PrefsTest, UseBeforeOpeningWarnsOnceAndKeepsValuesInMemory) {
    Prefs::Close();
    LogRecorder log;
    Prefs::SetInt("early", 4);
    EXPECT_EQ(Prefs::GetInt("early"), 4);
    EXPECT_FALSE(Prefs::Store().persistent());
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_TRUE(log.hasProblemWith("before the store was opened"));
}

}  // namespace
}  // namespace zb
