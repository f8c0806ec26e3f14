/*
 * Holds one question at a time in answer_, which is set while the question is open and empty
 * otherwise. Show() stores the asker, and a button, a newer question or the destruction of the
 * object takes it out and calls it. Taking it out before the call is what limits each asker to one
 * answer.
 */
#include "gui/InGameYesNoDialog.h"

#include <utility>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "gui/GUIWindowContainer.h"
#include "gui/InGameOkDialog.h"

namespace zb {
namespace {

void setLabel(GameObject* cont, const char* path, const std::string& text) {
    if (GameObject* label = cont->Find(path))
        if (auto* t = label->GetComponent<TextMesh>()) t->setText(text);
}

}  // namespace

GUIWindow* InGameYesNoDialog::Show(const std::string& message, const std::string& yes, const std::string& no,
                                   Answer answer) {
    bool made = false;
    GUIWindow* window = InGameOkDialog::FindOrMakePopup(kName, -810.0f /* above the message dialog */, made);
    if (made) {
        // Sits on the window's own object, which is also the target of both buttons, so their
        // "Yes" and "No" messages reach this component.
        window->gameObject()->AddComponent<InGameYesNoDialog>();
        GameObject* root = window->gameObject();
        GameObject* cont = window->windowCont.get();
        GUIBuilder::Button("YesButton", yes, cont, {-180, -130, -3}, {300, 100}, root, "Yes",
                           {0.3f, 0.7f, 0.25f, 1.0f});
        UIItem* noButton = GUIBuilder::Button("NoButton", no, cont, {180, -130, -3}, {300, 100}, root, "No");
        // The back key presses "no".
        window->closeButton = Handle<UIItem>(noButton);
    }
    auto* self = window->gameObject()->GetComponent<InGameYesNoDialog>();
    if (self == nullptr) return window;
    // Must come before the assignment below, which would otherwise drop the earlier asker without
    // an answer.
    if (self->pending()) self->answer(kNo);
    self->answer_ = std::move(answer);
    if (GameObject* cont = window->windowCont.get()) {
        if (GameObject* body = cont->Find("Body"))
            if (auto* t = body->GetComponent<TextMesh>())
                t->setText(InGameOkDialog::Wrap(message, InGameOkDialog::kLineWidth));
        // The buttons are built only once, so a later question needs its own labels written over
        // the old ones.
        setLabel(cont, "YesButton/Label", yes);
        setLabel(cont, "NoButton/Label", no);
    }
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(WindowEvent(kName, "Show", 0.0f));
    return window;
}

void InGameYesNoDialog::answer(const std::string& result) {
    if (!answer_) return;  // a second click during the hide
    // The member is emptied and the hide sent before the asker runs, so an asker that opens
    // another question from its callback does not have it cleared or hidden by this one.
    Answer asker = std::move(answer_);
    answer_ = nullptr;
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(WindowEvent(kName, "Hide", 0.0f));
    asker(result);
}

// Sends no hide event, as the dialog is already going away; only the asker still has to be told.
void InGameYesNoDialog::OnDestroy() {
    if (!answer_) return;
    Answer asker = std::move(answer_);
    answer_ = nullptr;
    asker(kNo);
}

}  // namespace zb
