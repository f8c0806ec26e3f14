/*
 * Builds the rating popup and handles its button. Build creates the window, attaches the
 * component, stores handles to the labels and then fills in the texts. A press reaches Rate
 * through the message name given to the button.
 */
#include "gui/RateWindow.h"

#include <string>

#include "config/Config.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIServices.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"

namespace zb {

void RateWindow::Awake() {
    // If this runs before Build has set the handles, setTexts finds them empty and skips them,
    // which is why Build calls it again.
    setTexts();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void RateWindow::setTexts() {
    if (TextMesh* t = titleText.get()) t->setText(T::_("Help Us"));
    // The name is put in after the translation lookup, so each translated text must keep its %s.
    if (TextMesh* t = detailsText.get())
        t->setText(Sprintf::s(T::_("If you like %s, please rate us so that we can keep releasing awesome updates!"),
                              std::string(Config::GAME_NAME)));
    if (TextMesh* t = buttonText.get()) t->setText(T::_("Rate!"));
}

void RateWindow::Rate() {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(kName, "Hide", 0.0f));
    GUIUtils::OpenAppStoreRate();
    GUIServices& s = GUIServices::Instance();
    // The popup index is passed back unchanged, so only the time moves.
    s.SetRatePopup(s.RatePopupIndex(), kRatedTime);
}

RateWindow* RateWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {860, 760};
    spec.z = -320.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    const Color dark{0.45f, 0.25f, 0.1f, 1.0f};
    GameObject* title = cont->Find("Title");
    UIItem* rate =
        GUIBuilder::Button("RateButton", "", cont, {0, -250, -3}, {420, 130}, root, "Rate", {0.3f, 0.75f, 0.35f, 1.0f});
    auto* win = root->AddComponent<RateWindow>();
    win->titleText = Handle<TextMesh>(title ? title->GetComponent<TextMesh>() : nullptr);
    // The last argument is the window's width less 140, here 860 - 140 = 720, so it follows a
    // change of the size above.
    win->detailsText =
        Handle<TextMesh>(GUIBuilder::Text("Details", "", cont, {0, 40, -2}, 46.0f, dark, spec.size.x - 140.0f));
    win->buttonText = Handle<TextMesh>(GUIBuilder::LabelOf(rate));
    win->setTexts();
    return win;
}

}  // namespace zb
