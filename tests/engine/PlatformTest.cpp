// Device facts: language from the locale variables, screen size, platform kind, data folder, version.
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "tests/engine/SettingsStoreTestUtil.h"

namespace zb {
namespace {

using settings_test::ScopedEnv;

// LC_ALL is asked first, then LC_MESSAGES, then LANG, and the first one holding text decides
// alone. Its value is cut at the dot or at sign and lowered: de_AT.UTF-8 gives de_at.
TEST(Platform, LanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // An empty value counts as not set, so pt_BR wins behind an empty LC_ALL. C and POSIX do end
    // the search: they give en, and the fr_FR behind C is not reached.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "de_AT.UTF-8", "de_at"},
        {nullptr, "fr_FR", "de_AT.UTF-8", "fr_fr"},
        {"ru_RU.KOI8-R", "fr_FR", "de_AT", "ru_ru"},
        {"", "", "es_ES@euro", "es_es"},
        {"", "pt_BR", "de", "pt_br"},
        {"C", "fr_FR", nullptr, "en"},
        {"POSIX", nullptr, nullptr, "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "", "en"},
        {nullptr, nullptr, "DE", "de"},
    };
    for (const Case& c : cases) {
        // All three are given for each case, so that the locale of the machine running the test
        // cannot decide the result.
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lcMessages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Platform::Language(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

TEST(Platform, ScreenSizeDefaultsToPortraitAndTakesTheBackendsSize) {
    EXPECT_EQ(Platform::ScreenWidth(), 720);
    EXPECT_EQ(Platform::ScreenHeight(), 1280);
    Platform::SetScreenSize(1920, 1080);
    EXPECT_EQ(Platform::ScreenWidth(), 1920);
    EXPECT_EQ(Platform::ScreenHeight(), 1080);
    settings_test::LogRecorder log;
    // A zero width is refused with one logged problem, and the old width stays.
    Platform::SetScreenSize(0, 600);
    EXPECT_EQ(Platform::ScreenWidth(), 1920);
    EXPECT_EQ(log.problems().size(), 1u);
    // The size is static and outlives this test, so the default is put back for the tests that
    // follow.
    Platform::SetScreenSize(720, 1280);
}

TEST(Platform, IsNeitherTheEditorNorAPhone) {
    EXPECT_FALSE(Platform::IsEditor());
    EXPECT_FALSE(Platform::IsMobile());
    EXPECT_EQ(Platform::Version(), ZB_VERSION);
}

TEST(Platform, DataFolderFollowsTheOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Platform::DataFolder(), std::filesystem::path("/data/xdg/zembrolia"));
    }
    {
        // The XDG rules call a relative path invalid, so the lookup goes on to HOME as if nothing
        // were set.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(Platform::DataFolder(), std::filesystem::path("/home/player/.local/share/zembrolia"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Platform::DataFolder(), std::filesystem::path("/home/player/.local/share/zembrolia"));
    Platform::SetDataFolder("/given/by/flag");
    EXPECT_EQ(Platform::DataFolder(), std::filesystem::path("/given/by/flag"));
    // An empty path takes the override away; left in place, it would still win over the
    // environment in later tests.
    Platform::SetDataFolder({});
    EXPECT_EQ(Platform::DataFolder(), std::filesystem::path("/home/player/.local/share/zembrolia"));
}

}  // namespace
}  // namespace zb
