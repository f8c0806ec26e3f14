/*
 * Lets the player switch sound and notifications, and leads to the social login, support and the
 * privacy policy. Settings move in two stages: a switch change goes through OnDataUpdate into
 * GameManager at once, and the "Hide" command makes CommitData queue the stored result for the
 * server. In the other direction, initSettings refills the window from GameManager on "Show" and
 * on certain value updates. The buttons and switches reach the component's methods by name.
 */
#include "level/SettingsWindow.h"

#include <memory>

#include "config/Config.h"
#include "config/Constants.h"
#include "config/Game.h"
#include "core/BuildInfo.h"
#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUISwitch.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/UIButtonTween.h"
#include "gui/WindowCommand.h"
#include "net/ConnectionManager.h"

namespace zb {

void SettingsWindow::Awake() {
    setTexts();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, "WindowEvent");
        bus->AddListener(this, "ValueUpdateEvent");
    }
}

namespace {

std::string withColon(std::string text) {
    text += ':';
    return text;
}

}  // namespace

// Sets just the texts that depend on nothing but the language. The social button's label also
// depends on the login state, so initSettings writes it.
void SettingsWindow::setTexts() {
    if (TextMesh* t = titleText.get()) t->setText(T::_("Settings"));
    if (TextMesh* t = soundsToggleText.get()) t->setText(withColon(T::_("Sound")));
    if (TextMesh* t = notificationsToggleText.get()) t->setText(withColon(T::_("Notifications")));
    if (TextMesh* t = feedbackButtonText.get()) t->setText(T::_("Support"));
}

void SettingsWindow::HandleEvent(const IEvent& evt) {
    if (const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt)) {
        // Equality, not a bit test: the window's own SETTINGS update, or any mixed one, does not refill it.
        if (v->type == ValueUpdateEvent::GPS || v->type == ValueUpdateEvent::FACEBOOK ||
            v->type == ValueUpdateEvent::ALL)
            initSettings();
        // A value update ends here whether or not it refilled the window; what follows deals with
        // window commands alone.
        return;
    }
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        initSettings();
    } else if (e->action == "Hide") {
        // Sending on close means that several toggles in one visit cost a single action. It is
        // sent even when nothing was changed.
        CommitData();
    }
}

// The suffix brings its own leading space, so the line of a build without it ends right after the
// number.
std::string SettingsWindow::IdLine(int64_t userId, bool debugBuild) {
    return Sprintf::s("ID: %d%s", userId, debugBuild ? " Debug" : "");
}

void SettingsWindow::initSettings() {
    // If the game table or its version cannot be read, the line shows a bare "v".
    if (TextMesh* t = versionText.get()) {
        const auto game = GameUtils::ReadableTable(&Constants::getGAME);
        t->setText(Sprintf::s("v%s", game && game->version ? *game->version : std::string()));
    }
    // GameManager must exist by now, since it is used without a check. Build calls this method
    // too, so the same holds for creating the window.
    GameManager* gm = GameManager::Instance();
    if (TextMesh* t = idText.get()) t->setText(IdLine(gm->UserId(), BuildInfo::IS_DEBUG));
    const auto& settings = gm->Settings();
    // A copy, with the defaults standing in while no settings are stored, so the switches have a
    // state to show either way.
    const GameDataSettings current = settings ? *settings : GameDataSettings();
    if (GUISwitch* s = soundsToggle.get()) s->SetState(current.sounds);
    if (GUISwitch* s = notificationsToggle.get()) s->SetState(current.notifications);
    if (TextMesh* t = facebookButtonText.get())
        t->setText(T::_(GameFlowServices::Instance().IsFacebookEnabled() ? "Disconnect" : "Connect"));
}

// Called by name from either switch, without saying which one changed, so both are read again. A
// new object is filled instead of the stored one being altered, which keeps the old values
// available for the comparison.
void SettingsWindow::OnDataUpdate() {
    Utils::DebugLog("Updating settings");
    GameManager* gm = GameManager::Instance();
    const auto& settings = gm->Settings();
    auto updated = std::make_shared<GameDataSettings>();
    // No switch of this window sets music: it keeps the stored value.
    if (settings) updated->music = settings->music;
    if (GUISwitch* s = soundsToggle.get()) updated->sounds = s->GetState();
    if (GUISwitch* s = notificationsToggle.get()) updated->notifications = s->GetState();
    // Equal settings are not stored again. When none are stored yet, there is nothing to compare
    // with and the new ones are always set.
    if (settings && updated->IsEqual(*settings)) return;
    gm->SetSettings(std::move(updated));
}

void SettingsWindow::CommitData() {
    Utils::DebugLog("commiting settings");
    // Reads what OnDataUpdate has stored, not the switches, so a change that never got to
    // GameManager would not be sent.
    const auto& settings = GameManager::Instance()->Settings();
    auto action = std::make_shared<ActionData>(Constants::ACTION_SETTINGS_UPDATE);
    action->stringParam1 = settings ? settings->Serialize() : GameDataSettings().Serialize();
    ConnectionManager::Instance()->QueueAction(std::move(action));
}

void SettingsWindow::ConnectFacebook() {
    // The social login answers later with a FACEBOOK value update, which refills the label.
    if (EventManager* bus = EventManager::Instance()) {
        // Uses the same flag as the button's label: "Disconnect" goes with LOG_OUT and "Connect"
        // with REGISTER.
        bus->QueueEvent(FacebookEvent(GameFlowServices::Instance().IsFacebookEnabled() ? FacebookEvent::LOG_OUT
                                                                                       : FacebookEvent::REGISTER));
        // The window's own "Hide" comes back through HandleEvent, so leaving by this button
        // commits the settings as well.
        bus->QueueEvent(WindowEvent(kName, "Hide", 0.0f));
    }
}

void SettingsWindow::FeedbackOpen() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->QueueEvent(WindowEvent("SupportWindow", "Show", 0.0f));
        bus->QueueEvent(WindowEvent(kName, "Hide", 0.0f));
    }
}

void SettingsWindow::PrivacyPolicy() {
    GUIUtils::OpenURL(Config::PRIVACY_URL());
}

// ============================================================================================================
// [SECTION] The window's layout
// ============================================================================================================

namespace {

const Color kDark{0.45f, 0.25f, 0.1f, 1.0f};

// An on/off switch: a green "On" plate and a grey "Off" plate in the same place, one of them shown; a click toggles
// it and tells `owner` through "OnDataUpdate".
GUISwitch* buildSwitch(const char* name, GameObject* parent, Vector3 pos, GameObject* owner) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    const Vector2 size{220, 100};
    // The collider has the size of the plates, so the whole plate takes the click whichever of the
    // two is shown.
    g->AddComponent<BoxCollider>()->size = {size.x, size.y, 10};
    auto* item = g->AddComponent<UIItem>();
    // The click goes to the switch object itself, where the GUISwitch added below handles
    // "Toggle"; the owner hears of it only through updateCallback.
    item->sendMessageTarget = Handle<GameObject>(g);
    item->SendMessageOnClickMethodName = "Toggle";
    g->AddComponent<UIButtonTween>();
    auto plate = [&](const char* plateName, const char* label, Color tint) {
        GameObject* cont = GameObject::Create(plateName, g);
        GUIBuilder::Panel("Plate", cont, {0, 0, 0}, size, tint);
        GUIBuilder::Text("Label", T::_(label), cont, {0, 0, -1}, 44.0f);
        return cont;
    };
    auto* s = g->AddComponent<GUISwitch>();
    s->enabledCont = Handle<GameObject>(plate("On", "On", {0.3f, 0.75f, 0.35f, 1.0f}));
    s->disabledCont = Handle<GameObject>(plate("Off", "Off", {0.6f, 0.58f, 0.55f, 1.0f}));
    s->updateCallback = Handle<GameObject>(owner);
    s->updateMethod = "OnDataUpdate";
    // Has to follow the two assignments above, as it works on the plates they supply; before it,
    // both have just been created.
    s->updateState();
    return s;
}

}  // namespace

SettingsWindow* SettingsWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {860, 1240};
    // Between the pause window at -200 and the out-of-sync dialog at -500, which must stay in
    // front.
    spec.z = -320.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    auto* win = root->AddComponent<SettingsWindow>();
    if (GameObject* title = cont->Find("Title")) win->titleText = Handle<TextMesh>(title->GetComponent<TextMesh>());

    // Anchoring at the left makes labels of any length start at x = -330. With a width of 380 they
    // end by x = 50, clear of the switch, whose left edge is at 220 - 110 = 110.
    auto rowLabel = [&](const char* name, float y) {
        TextMesh* t = GUIBuilder::Text(name, "", cont, {-330, y, -2}, 48.0f, kDark, 380.0f);
        t->anchor = TextAnchor::MiddleLeft;
        t->alignment = TextAlignment::Left;
        return Handle<TextMesh>(t);
    };
    win->soundsToggleText = rowLabel("SoundsLabel", 370);
    win->soundsToggle = Handle<GUISwitch>(buildSwitch("SoundsSwitch", cont, {220, 370, -3}, root));
    win->notificationsToggleText = rowLabel("NotificationsLabel", 230);
    win->notificationsToggle = Handle<GUISwitch>(buildSwitch("NotificationsSwitch", cont, {220, 230, -3}, root));

    // The three buttons differ in height, method and tint. They sit 160 apart and are 120 high,
    // which leaves 40 between them. `method` is looked up on the window's root, so renaming a
    // handler means changing its string here.
    auto button = [&](const char* name, float y, const char* method, Color tint) {
        return GUIBuilder::Button(name, "", cont, {0, y, -3}, {520, 120}, root, method, tint);
    };
    win->facebookButtonText = Handle<TextMesh>(
        GUIBuilder::LabelOf(button("FacebookButton", 60, "ConnectFacebook", {0.3f, 0.45f, 0.85f, 1.0f})));
    win->feedbackButtonText = Handle<TextMesh>(
        GUIBuilder::LabelOf(button("FeedbackButton", -100, "FeedbackOpen", {0.95f, 0.55f, 0.1f, 1.0f})));
    UIItem* privacy = button("PrivacyButton", -260, "PrivacyPolicy", {0.55f, 0.5f, 0.45f, 1.0f});
    // This label has no handle in the window, so it is written once here and setTexts does not
    // renew it.
    if (TextMesh* t = GUIBuilder::LabelOf(privacy)) t->setText(T::_("Privacy Policy"));

    win->versionText = Handle<TextMesh>(GUIBuilder::Text("Version", "", cont, {0, -420, -2}, 36.0f, kDark));
    win->idText = Handle<TextMesh>(GUIBuilder::Text("Id", "", cont, {0, -480, -2}, 36.0f, kDark, spec.size.x - 120));
    // Both calls need the handles assigned above, because an empty handle is skipped. They give
    // the window its texts and switch states before the first "Show".
    win->setTexts();
    win->initSettings();
    return win;
}

}  // namespace zb
