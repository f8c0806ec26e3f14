/*
 * Builds two popups in code, fills in their texts and ties their buttons and commands to the event
 * bus. Each Build makes the window frame first, adds the component to the frame's root object and
 * only then fills the component's handles, so code that may run earlier has to cope with empty
 * ones. ConnectFacebookWindow sends commands out when its button is pressed. FacebookConnectDialog
 * takes them in: a "Show" meant for it carries a category, which selects the icon and texts.
 */
#include "level/FacebookConnectDialog.h"

#include <string>

#include "config/Config.h"
#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"

namespace zb {
namespace {

const Color kDark{0.45f, 0.25f, 0.1f, 1.0f};

// Finds the title by the child name "Title" in the window's content. A frame without that child
// gives null, and `set` then skips the title.
TextMesh* titleOf(GUIWindow* w) {
    GameObject* t = w->windowCont->Find("Title");
    return t ? t->GetComponent<TextMesh>() : nullptr;
}

// An empty handle is skipped, so a text can be set before Build has assigned its TextMesh; the
// text is then simply not applied.
void set(const Handle<TextMesh>& t, const std::string& text) {
    if (TextMesh* m = t.get()) m->setText(text);
}

}  // namespace

// ============================================================================================================
// [SECTION] ConnectFacebookWindow
// ============================================================================================================

void ConnectFacebookWindow::Awake() {
    setTexts();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void ConnectFacebookWindow::setTexts() {
    set(titleText, T::_("Save Progress!"));
    set(detailsText, T::_("Connect with Facebook to save your progress and play on any device!"));
    set(buttonText, T::_("Connect"));
}

// Both events go through the queue, the connect request ahead of the hide. Without an event
// manager neither is sent and the window stays as it is.
void ConnectFacebookWindow::Connect() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->QueueEvent(FacebookEvent(FacebookEvent::REGISTER));
        bus->QueueEvent(WindowEvent(kName, "Hide", 0.0f));
    }
}

ConnectFacebookWindow* ConnectFacebookWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.size = {860, 760};
    spec.z = -330.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    // The label starts empty and is filled by setTexts. "Connect" is the message sent to `root`,
    // so it has to stay equal to the name listed in the class's ZB_MESSAGES.
    UIItem* button = GUIBuilder::Button("ConnectButton", "", cont, {0, -240, -3}, {440, 130}, root, "Connect",
                                        {0.3f, 0.45f, 0.85f, 1.0f});
    auto* win = root->AddComponent<ConnectFacebookWindow>();
    win->titleText = Handle<TextMesh>(titleOf(w));
    win->detailsText = Handle<TextMesh>(GUIBuilder::Text("Details", "", cont, {0, 40, -2}, 46.0f, kDark, 720.0f));
    win->buttonText = Handle<TextMesh>(GUIBuilder::LabelOf(button));
    // Needed although Awake sets the texts too: the handles are assigned after AddComponent
    // returns, so an Awake that ran inside it found them empty.
    win->setTexts();
    return win;
}

// ============================================================================================================
// [SECTION] FacebookConnectDialog
// ============================================================================================================

void FacebookConnectDialog::RegisterArt() {
    if (ProceduralArt::HasRecipes(kArt)) return;
    FrameRecipe ok = FrameRecipe::Square(FrameShape::Circle, 128, {0.3f, 0.72f, 0.35f, 1.0f}, "OK");
    FrameRecipe fail = FrameRecipe::Square(FrameShape::Circle, 128, {0.85f, 0.3f, 0.25f, 1.0f});
    fail.layers.push_back({FrameShape::Cross, {0, 0}, {0.5f, 0.5f}, 45.0f, Color::white()});
    ProceduralArt::RegisterFrames(kArt, {{"fb_ok", ok}, {"fb_fail", fail}});
}

void FacebookConnectDialog::Awake() {
    set(buttonText, T::_("OK"));
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

// A null result means the event holds no command for this window. Actions other than "Show" leave
// the content alone.
void FacebookConnectDialog::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e && e->action == "Show") Fill(e->category);
}

// Only "Connected" gets the success icon; "Disconnected" and "NotRegistered" both show "fb_fail".
// Title and text keep their previous words when no branch matches: after "Connected", an unknown
// category would show the failure icon beside "Success". A new category therefore needs its own
// branch here. The "NotRegistered" text is a format string, so each translation has to keep its
// single %s for the game's name.
void FacebookConnectDialog::Fill(const std::string& category) {
    if (Sprite* icon = refreshIcon.get()) icon->SetSprite(kArt, category == "Connected" ? "fb_ok" : "fb_fail");
    if (category == "Connected") {
        set(titleText, T::_("Success"));
        set(mainText, T::_("Successfully connected to Facebook! The game will now sync on all of your "
                           "Facebook-connected devices."));
    } else if (category == "Disconnected") {
        set(titleText, T::_("Disconnected"));
        set(mainText, T::_("Disconnected from Facebook"));
    } else if (category == "NotRegistered") {
        set(titleText, T::_("Not Synchronized"));
        set(mainText, Sprintf::s(T::_("Your game isn't synced with our server yet. Please go online and wait a few "
                                      "minutes before trying to connect %s to Facebook."),
                                 std::string(Config::GAME_NAME)));
    }
}

FacebookConnectDialog* FacebookConnectDialog::Build(GameObject* parent, GUIWindowBg* bg) {
    // Comes before the icon is created, because SetSprite below looks up "fb_fail" in the art
    // registered here.
    RegisterArt();
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.size = {820, 820};
    spec.z = -340.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    GameObject* iconObj = GameObject::Create("Icon", cont);
    iconObj->setLocalPosition({0, 170, -2});
    auto* icon = iconObj->AddComponent<Sprite>();
    // A starting picture only; Fill replaces it at each "Show".
    icon->SetSprite(kArt, "fb_fail");
    // "WindowClose" goes to `root`, where the GUIWindow component sits as well; the dialog
    // declares no message of that name itself.
    UIItem* ok = GUIBuilder::Button("OkButton", "", cont, {0, -290, -3}, {320, 120}, root, "WindowClose",
                                    {0.3f, 0.75f, 0.35f, 1.0f});
    auto* dialog = root->AddComponent<FacebookConnectDialog>();
    dialog->titleText = Handle<TextMesh>(titleOf(w));
    dialog->mainText = Handle<TextMesh>(GUIBuilder::Text("Main", "", cont, {0, -60, -2}, 42.0f, kDark, 700.0f));
    dialog->buttonText = Handle<TextMesh>(GUIBuilder::LabelOf(ok));
    dialog->refreshIcon = Handle<Sprite>(icon);
    set(dialog->buttonText, T::_("OK"));
    return dialog;
}

}  // namespace zb
