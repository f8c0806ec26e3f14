// The listener base of the game's window kinds, and the registry of open windows that other subsystems read to hold
// back their own popups while a window is open.
#pragma once

#include <cstdint>
#include <vector>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GUIWindow : public SafeEventListener {
  public:
    // How many windows are open now; never below 0.
    static int32_t WINDOWS_OPEN;

    // A window (or the transition screen) reports that it opened or closed.
    static void OnWindowOpen(GUIWindow* window);
    static void OnWindowClose(GUIWindow* window);
    // The count goes back to 0 (start-up calls it); the set of open windows is left as it is.
    static void ClearWindowsOpen();

    static bool IsWindowOpen(const GUIWindow* window);

  private:
    // The set of open windows, held weakly: a window destroyed while open drops out of it.
    static std::vector<Handle<GUIWindow>> openWindows;
};

}  // namespace zb
