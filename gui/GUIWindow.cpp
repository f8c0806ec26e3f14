#include "gui/GUIWindow.h"

#include <algorithm>

namespace zb {

int32_t GUIWindow::WINDOWS_OPEN = 0;
std::vector<Handle<GUIWindow>> GUIWindow::openWindows;

void GUIWindow::OnWindowOpen(GUIWindow* window) {
    ++WINDOWS_OPEN;
    std::erase_if(openWindows, [](const Handle<GUIWindow>& h) { return !h; });
    if (window && !IsWindowOpen(window)) openWindows.emplace_back(window);
}

void GUIWindow::OnWindowClose(GUIWindow* window) {
    WINDOWS_OPEN = std::max(0, WINDOWS_OPEN - 1);
    std::erase_if(openWindows, [window](const Handle<GUIWindow>& h) { return !h || h.get() == window; });
}

void GUIWindow::ClearWindowsOpen() {
    WINDOWS_OPEN = 0;
}

bool GUIWindow::IsWindowOpen(const GUIWindow* window) {
    if (window == nullptr) return false;
    return std::any_of(openWindows.begin(), openWindows.end(),
                       [window](const Handle<GUIWindow>& h) { return h.get() == window; });
}

}  // namespace zb
