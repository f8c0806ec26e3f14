// The start of the tests that build their own scene: the shipped resources, an in-memory store, no window open and a
// new player's record.
#pragma once

#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"

namespace zb::test {

inline GameManager* NewPlayerInMemory() {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    Prefs::OpenInMemory();
    GUIManager::Clear();
    GUIWindow::ClearWindowsOpen();
    GameManager* gm = GameManager::Instance();
    gm->Init(GameData::Default());
    return gm;
}

// A window test's start as a fresh process has it: the shipped resources, an in-memory store with no settings read
// yet, no window open and the level flow's own services.
inline void FreshWindowState() {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    Prefs::OpenInMemory();
    MobilePrefs::ForgetInstance();
    GUIManager::Clear();
    GUIWindow::ClearWindowsOpen();
    GameFlowServices::Install(nullptr);
}

}  // namespace zb::test
