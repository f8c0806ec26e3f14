/*
 * Finds the dialog by name or builds it, fills in the texts, and then asks for it to be opened
 * through a window event instead of calling the window directly. The button is added only when the
 * popup is new, while message and label are written on every call. Wrap() breaks the message
 * beforehand.
 */
#include "gui/InGameOkDialog.h"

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

namespace zb {
namespace {

// Searches the scene's roots in order and returns the first match, or nullptr when no root holds
// one.
template <class T>
T* findComponent() {
    for (GameObject* root : Engine::Get().roots())
        if (T* c = root->GetComponentInChildren<T>()) return c;
    return nullptr;
}

}  // namespace

// Width is compared with size(), so it counts bytes, and a letter of several UTF-8 bytes counts
// more than once. At width 30, a line of 24 takes a word of 5 (24 + 1 + 5 = 30), but a word of 6
// starts a new line. Runs of blanks shrink to one, and line breaks in the text are kept.
std::string InGameOkDialog::Wrap(const std::string& text, size_t width) {
    std::string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flushWord();
        } else if (c == '\n') {
            flushWord();
            out += line + "\n";
            line.clear();
        } else {
            word += c;
        }
    }
    flushWord();
    return out + line;
}

GUIWindow* InGameOkDialog::FindOrMakePopup(const char* name, float z, bool& made) {
    made = false;
    GameObject* dialog = GameObject::FindGlobal(name);
    // For a popup that is already there, z is ignored and the window keeps its depth.
    if (GUIWindow* window = dialog ? dialog->GetComponent<GUIWindow>() : nullptr) return window;
    Component* container = findComponent<GUIWindowContainer>();
    if (container == nullptr) container = findComponent<GUIContainer>();
    GUIBuilder::WindowSpec spec;
    spec.name = name;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {760, 460};
    spec.z = z;
    spec.closeButton = false;
    made = true;
    return GUIBuilder::Window(spec, container ? container->gameObject() : nullptr, findComponent<GUIWindowBg>());
}

GUIWindow* InGameOkDialog::Show(const std::string& message, const std::string& buttonText) {
    bool made = false;
    GUIWindow* window = FindOrMakePopup(kName, -800.0f, made);
    if (made) {
        GameObject* cont = window->windowCont.get();
        UIItem* ok = GUIBuilder::Button("OkButton", buttonText, cont, {0, -130, -3}, {260, 100}, window->gameObject(),
                                        "WindowClose");
        // Also registered as the window's close button, because the popup is built without one.
        window->closeButton = Handle<UIItem>(ok);
    }
    if (GameObject* cont = window->windowCont.get()) {
        if (GameObject* body = cont->Find("Body"))
            if (auto* t = body->GetComponent<TextMesh>()) t->setText(Wrap(message, kLineWidth));
        if (GameObject* label = cont->Find("OkButton/Label"))
            if (auto* t = label->GetComponent<TextMesh>()) t->setText(buttonText);
    }
    // Sent last, so that the window opens with its new texts already in place.
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(WindowEvent(kName, "Show", 0.0f));
    return window;
}

}  // namespace zb
