// The in-game stand-in for the phone's native message dialog: a popup window with the message and one button that
// closes it. Built on first use under the scene's window container (else the interface root), dimmed
// by the scene's window background when there is one.
#pragma once

#include <cstddef>
#include <string>

namespace zb {

class GUIWindow;

class InGameOkDialog {
  public:
    static constexpr const char* kName = "NativeOKDialog";
    // Characters a line of the message holds before it breaks at a blank.
    static constexpr size_t kLineWidth = 30;
    // Shows `message` with a button labelled `buttonText`; a dialog already open shows the new message.
    static GUIWindow* Show(const std::string& message, const std::string& buttonText);
    // The dialog popup named `name` (760 x 460, no close button) at depth `z`, or nullptr with `made` false when
    // it is already built; made under the scene's window container (else the interface root), dimmed by the
    // scene's window background. Both in-game dialogs are built on it.
    static GUIWindow* FindOrMakePopup(const char* name, float z, bool& made);
    // Breaks `text` into lines of at most `width` characters at blanks (a longer word keeps a line of its own).
    static std::string Wrap(const std::string& text, size_t width);
};

}  // namespace zb
