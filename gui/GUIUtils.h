// Static helpers other subsystems call: switch between the map's and the board's bars, return to the map, count
// numbers up, pop buttons in, read the pointer, start a level (or the lives shop first), show a message, decide the
// occasional nag popups, tell the lucky wheel's state and open store pages and links. Windows are reached only by
// window commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace zb {

class GameObject;
class TextMesh;

class GUIUtils {
  public:
    // Tutorials set it to keep the nag popups away.
    static bool NagDisabled() { return nagDisabled; }
    static void SetNagDisabled(bool value) { nagDisabled = value; }

    // ---- bars
    static void HideBoardUI(bool animate);
    static void ShowBoardUI(bool animate);
    static void ShowMapUI(bool animate);
    static void HideMapUI(bool animate);
    static void ShowIngameBuyBars();
    static void HideIngameBuyBars();
    // Leaves the board: no game active, the board destroyed, the backdrop hidden, the map camera back, the map's bars
    // in place of the board's.
    static void ReturnToMap();

    // ---- animation
    // From the number the text shows now (or `from`) to `value` over `time`, with digit groups when `doFormat`.
    static void AnimateIntText(TextMesh* textMesh, int32_t value, float time, bool doFormat);
    static void AnimateIntText(TextMesh* textMesh, int32_t from, int32_t value, float time, bool doFormat);
    // Switches `cont` on and pops it from nothing to full size.
    static void AnimateShowButton(GameObject* cont, float time);

    // The first touch's screen position, else the mouse's while its primary button is held; false when neither.
    static bool GetPointerPos(Vector3& pos);

    // ---- flow
    // With no lives, the lives shop first (the level's start window follows once lives are bought); else the start
    // window of the level.
    static void ShowSelectLevel(int32_t mapId, int32_t levelId, bool animate);
    // A message with an "OK" button; the title is not shown.
    static void NativeOKDialog(const std::string& title, const std::string& message);
    // The feed-the-pets window when an unlocked pet is unhappy.
    static bool ShowGameStartPopup();
    // At most one of the rate and social-connect popups, on their schedule.
    static bool ShowNagPopup();

    // ---- the lucky wheel
    static int32_t TimeLeftToWheel();
    static bool IsWheelAvailable();
    static bool IsWheelEnabled();
    static bool IsWheelVideoAvailable();

    // ---- links
    static void OpenAppStoreRate();
    static void OpenAppStoreUpdate();
    static void OpenURL(std::string_view url);

  private:
    static inline bool nagDisabled = false;
};

}  // namespace zb
