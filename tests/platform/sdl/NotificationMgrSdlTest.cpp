// The local notifications through the real window: minimising it plans the set into the local stand-in's file,
// restoring it cancels them and empties the file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "engine/sdl/SdlBackend.h"
#include "platform/LocalFile.h"
#include "platform/NotificationMgr.h"
#include "platform/NotificationsAndroid.h"
#include "tests/sdl/SdlTestWindow.h"

namespace zb {
namespace {

// Follows SDL window events through to the file that the local notification service writes. The
// player's answers are fixed except for the stored set and the fact ids, which the manager writes
// back. Each step pushes an event, runs a frame so that it is handled, then counts the entries in
// the file. The test sets no clock, so it compares counts and not delays, which depend on the hour
// and zone of the run.
class OnePlayer : public NotificationPlayer {
  public:
    bool NotificationsOn() const override { return true; }
    std::string Title() const override { return "Zembrolia"; }
    std::vector<Pet> UnlockedPets() const override { return {}; }
    std::vector<std::string> AvailablePowerupNames() const override { return {"Hammer"}; }
    int32_t HighestUnlockedLevel() const override { return 4; }
    int32_t LastLevel() const override { return 100; }
    int32_t Sessions() const override { return 0; }
    bool HasEnglishName() const override { return false; }
    std::vector<std::string> NotificationMessages() const override { return {"Come back and play!"}; }
    std::vector<std::string> NotificationMessagesName() const override { return {}; }
    std::vector<std::string> RandomFacts() const override { return {"Puppies are born deaf."}; }
    std::vector<NotificationInfo> StoredNotifications() const override { return stored; }
    void StoreNotifications(std::vector<NotificationInfo> list) override { stored = std::move(list); }
    std::vector<int32_t> RandomFactIds() const override { return ids; }
    void StoreRandomFactIds(std::vector<int32_t> v) override { ids = std::move(v); }
    std::vector<NotificationInfo> stored;
    std::vector<int32_t> ids;
};

class NotificationMgrSdlTest : public test::SdlTestWindow<200, 200> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        // A skip in the base SetUp ends only that method, so this one has to stop by itself.
        if (IsSkipped()) return;
        folder = std::filesystem::path(testing::TempDir()) / "zb_notifications_window";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The window goes first: a plan written while it closes would still find its folder and is
        // then removed with it.
        SdlTestWindow::TearDown();
        std::filesystem::remove_all(folder);
    }
    size_t PlannedInFile() const {
        const JsonValue v = Json::Deserialize(LocalFile::Read(folder / LocalNotifications::kFileName).value_or(""));
        // 99 stands for a file that holds no array, so a failed read cannot pass for an empty
        // plan.
        return v.IsArray() ? v.AsArray().size() : 99;
    }
    std::filesystem::path folder;
};

TEST_F(NotificationMgrSdlTest, MinimisingPlansTheSetAndRestoringCancelsIt) {
    auto player = std::make_shared<OnePlayer>();
    NotificationMgr::Create(player, std::make_shared<LocalNotifications>(folder));
    Frames(2);
    EXPECT_EQ(PlannedInFile(), 0u) << "cancelled at start";
    SdlBackend::PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_EQ(PlannedInFile(), 5u);
    // The player's record must agree with the file, as both come from the same plan.
    EXPECT_EQ(player->stored.size(), 5u);
    SdlBackend::PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_EQ(PlannedInFile(), 0u);
    EXPECT_TRUE(player->stored.empty());
}

}  // namespace
}  // namespace zb
