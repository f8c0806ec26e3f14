// The in-game stand-in for the device's yes/no dialog: a popup with the question and two buttons, answered with the
// mouse (or a tap). The first button answers "yes", the second "no"; the back key closes it as "no", and so does the
// dialog going away unanswered (a scene change), so whoever asked is never left waiting. Built on first use beside
// the message dialog, above it.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Message.h"

namespace zb {

class GUIWindow;

class InGameYesNoDialog : public Component {
  public:
    static constexpr const char* kName = "NativeYesNoDialog";
    static constexpr const char* kYes = "yes";
    static constexpr const char* kNo = "no";
    using Answer = std::function<void(const std::string&)>;

    // Shows `message` with the two buttons; `answer` gets "yes" or "no" once. A question still open is answered
    // "no" first, since the new one replaces it.
    static GUIWindow* Show(const std::string& message, const std::string& yes, const std::string& no, Answer answer);

    // The buttons' methods.
    void Yes() { answer(kYes); }
    void No() { answer(kNo); }
    // Whether a question waits for its answer.
    bool pending() const { return static_cast<bool>(answer_); }

    void OnDestroy() override;

    ZB_MESSAGES(InGameYesNoDialog, Component, ZB_MESSAGE(InGameYesNoDialog, Yes), ZB_MESSAGE(InGameYesNoDialog, No))

  private:
    // Hides the window and hands `result` to the asker, once.
    void answer(const std::string& result);
    Answer answer_;
};

}  // namespace zb
