// A disk that fills up while the player plays: the first failed save is told on screen, in the message dialog;
// the record stays in memory, the next saves try again, and once there is room the progress reaches the disk.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include "app/StartupChecks.h"
#include "engine/io/Prefs.h"
#include "engine/io/SettingsStore.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIWindow.h"
#include "gui/InGameOkDialog.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/PassThroughFileOps.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

// The system's calls, but every write finds the disk full while `full` is set.
class FillingDisk : public test::PassThroughFileOps {
  public:
    std::atomic<bool> full{false};

    ssize_t Write(int fd, const void* data, size_t size) override {
        if (full) {
            errno = ENOSPC;
            return -1;
        }
        return System().Write(fd, data, size);
    }
};

class SaveProblemDialogTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        folder = test::FreshTempFolder("save-problem");
        Prefs::Open(folder, disk);
        MobilePrefs::ForgetInstance();
        InstallSaveProblemDialog();
        gm = GameManager::Instance();
        gm->Restore();
        Frames(2);
    }
    void TearDown() override {
        Prefs::SetSaveProblemHandler({});
        Prefs::OpenInMemory();
        MobilePrefs::ForgetInstance();
        WindowTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // Earns a coin, lets the frame save it and the writer try it, and the next frame tell what became of it.
    void EarnACoin() {
        gm->AddReward(Constants::REWARD_COINS, 1);
        Frames(1);
        Prefs::WaitForSaves();
        Frames(1);
    }
    GUIWindow* Dialog() const {
        GameObject* dialog = GameObject::FindGlobal(InGameOkDialog::kName);
        return dialog ? dialog->GetComponent<GUIWindow>() : nullptr;
    }
    std::string DialogText() const {
        GameObject* body = GameObject::FindGlobal(InGameOkDialog::kName);
        body = body ? body->Find("WindowCont/Body") : nullptr;
        return body ? body->GetComponent<TextMesh>()->text() : std::string();
    }
    int32_t StoredCoins() const { return GameData::FromText(SettingsStore(folder).GetString("gameData")).coins; }

    FillingDisk disk;
    std::filesystem::path folder;
    GameManager* gm = nullptr;
};

TEST_F(SaveProblemDialogTest, AFullDiskIsToldOnceTheRecordStaysAndTheNextSaveWithRoomWritesIt) {
    const int32_t start = gm->Coins();
    EarnACoin();
    EXPECT_EQ(StoredCoins(), start + 1);
    EXPECT_EQ(Dialog(), nullptr);

    disk.full = true;
    EarnACoin();
    Frames(30);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->isShown);
    EXPECT_EQ(DialogText(),
              InGameOkDialog::Wrap("Your progress could not be saved: the disk is full", InGameOkDialog::kLineWidth));
    EXPECT_TRUE(Logged("not saved"));
    // Closed by the player, and not shown again while the disk stays full.
    Tap(Close(Dialog()));
    Frames(30);
    EarnACoin();
    EarnACoin();
    Frames(30);
    EXPECT_FALSE(Dialog()->isShown);
    EXPECT_EQ(gm->Coins(), start + 4);
    EXPECT_EQ(StoredCoins(), start + 1);

    disk.full = false;
    EarnACoin();
    EXPECT_EQ(StoredCoins(), start + 5);
    EXPECT_FALSE(Dialog()->isShown);
}

}  // namespace
}  // namespace zb
