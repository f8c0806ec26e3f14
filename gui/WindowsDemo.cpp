/*
 * Builds a scene that shows off the interface's windows, side bars, backdrops and overlay. A click
 * reaches WindowsDemoDriver by method name, and the driver mostly answers by queueing a window
 * event that carries the target's object name, so names in events and at creation must agree.
 * RegisterWindowsDemoScene sets up the art, the templates and the scenes; BuildWindowsDemo makes
 * the tree, with the driver on its root. The driver's flags record what it last asked for and are
 * not read back from the objects.
 */
#include "gui/WindowsDemo.h"

#include <string>

#include "core/EventManager.h"
#include "core/ThreadsafeTimer.h"
#include "core/WindowEvent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "gui/AspectRatio.h"
#include "gui/BlurCamera2Script.h"
#include "gui/BlurCameraScript.h"
#include "gui/ChangeButtonText.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIPosition.h"
#include "gui/GUIServices.h"
#include "gui/GUISwitch.h"
#include "gui/GUIUnclickableOverlay.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowContainer.h"
#include "gui/GUIWindowVertical.h"
#include "gui/GiftIconAnimator.h"
#include "gui/LevelBgCont.h"
#include "gui/LoadingTextScript.h"
#include "gui/SidePanelScript.h"
#include "gui/UIButtonTween.h"

namespace zb {
namespace {

constexpr Color kDark{0.25f, 0.18f, 0.1f, 1.0f};

// Queues the command for the object called `name`; without an event manager it is dropped.
void send(const char* name, const char* action) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(name, action, 0.0f));
}

// The buttons' receiver: each opens one thing.
class WindowsDemoDriver : public Component {
  public:
    // Filled in at the end of buildBackground and written by SwitchChanged.
    Handle<TextMesh> status;
    // Starts true, so the first toggle sends "Hide"; the backdrops' flags start false, so their
    // first toggle sends "Show".
    bool panelsShown = true;
    bool blurShown = false;
    bool blur2Shown = false;

    // The scene greets with a popup, so that the dimming shows at once.
    void Start() override { ShowPopup(); }

    void ShowHorizontal() { send("DemoHorizontalWindow", "Show"); }
    void ShowPopup() { send("DemoPopupWindow", "Show"); }
    void ShowVertical() { send("DemoVerticalWindow", "Show"); }
    void ShowStacked() { send("DemoStackedWindow", "Show"); }
    void TogglePanels() {
        // Flipped once before the loop, so that all three bars get the same command.
        panelsShown = !panelsShown;
        for (const char* bar : {"MapTopBar", "MapBotLeftBar", "MapBotRightBar"})
            send(bar, panelsShown ? "Show" : "Hide");
    }
    void ToggleBlur() {
        blurShown = !blurShown;
        send("BlurCamera", blurShown ? "Show" : "Hide");
    }
    void ToggleBlur2() {
        blur2Shown = !blur2Shown;
        send("BlurCamera2", blur2Shown ? "Show" : "Hide");
    }
    void ShowOverlay() {
        send("UnclickableOverlay", "Show");
        send("LoadingText", "Show");
        // The overlay's own collider covers the buttons, so the timer and not a click takes it
        // away after 2 s.
        ThreadsafeTimer::Instance()->Later(2.0f, Callback(this, [] {
                                               send("UnclickableOverlay", "Hide");
                                               send("LoadingText", "Hide");
                                           }));
    }
    void ShowMessage() { GUIUtils::NativeOKDialog("Demo", "A message with one button."); }
    void SelectLevel() {
        // The lives are emptied first, so the level is asked for with none left.
        GUIServices::Instance().lives = 0;
        GUIUtils::ShowSelectLevel(1, 7, true);
    }
    void BuyLives() {
        // The lives are set before the command is queued, so whatever answers the window's closing
        // already finds five.
        GUIServices::Instance().lives = 5;
        send("BuyLivesWindow", "Hide");
    }
    void SwitchChanged() {
        if (TextMesh* t = status.get()) t->setText("Switch flipped");
    }

    // Buttons and the switch name their methods by string, so each method named that way has to be
    // listed here under the same name.
    ZB_MESSAGES(WindowsDemoDriver, Component, ZB_MESSAGE(WindowsDemoDriver, ShowHorizontal),
                ZB_MESSAGE(WindowsDemoDriver, ShowPopup), ZB_MESSAGE(WindowsDemoDriver, ShowVertical),
                ZB_MESSAGE(WindowsDemoDriver, ShowStacked), ZB_MESSAGE(WindowsDemoDriver, TogglePanels),
                ZB_MESSAGE(WindowsDemoDriver, ToggleBlur), ZB_MESSAGE(WindowsDemoDriver, ToggleBlur2),
                ZB_MESSAGE(WindowsDemoDriver, ShowOverlay), ZB_MESSAGE(WindowsDemoDriver, ShowMessage),
                ZB_MESSAGE(WindowsDemoDriver, SelectLevel), ZB_MESSAGE(WindowsDemoDriver, BuyLives),
                ZB_MESSAGE(WindowsDemoDriver, SwitchChanged))
};

// The stand-in level background drawn into the first backdrop: a few coloured stripes, far from the interface.
void buildLevelBackground() {
    GameObject* root = GameObject::Create("LevelBgCont");
    root->setLocalPosition({100000, 0, 0});
    GameObject* camObj = GameObject::Create("LevelBgCamera", root);
    // From z = -1000 the clip planes at 1 and 3000 take in depths from -999 to 2000, with the
    // stripes at 0 well inside.
    camObj->setLocalPosition({0, 0, -1000});
    auto* cam = camObj->AddComponent<Camera>();
    // The orthographic size is half the view's height, so one world unit equals one interface unit
    // here.
    cam->orthographicSize = GUIManager::Instance()->VirtualHeight() / 2;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 3000.0f;
    cam->backgroundColor = {0.3f, 0.5f, 0.35f, 1.0f};
    cam->setEnabled(false);  // it draws only into the backdrop's texture
    root->AddComponent<LevelBgCont>()->cam = Handle<Camera>(cam);
    // The stripes are centred at 750, 450, 150, -150, -450 and -750, so the set is even about the
    // camera's axis, with gaps of 100 between stripes 200 high.
    for (int32_t k = 0; k < 6; ++k)
        GUIBuilder::Panel("Stripe", root, {0, 750.0f - 300.0f * static_cast<float>(k), 0}, {1400, 200},
                          ProceduralArt::KindColor(k));
}

// The script on the outer object gets the screen position and the height, while the visible bar is
// a child placed at `contentAt` from it. Moving the outer object therefore carries the bar and its
// label along.
GameObject* sidePanel(const char* name, ScreenPosition pos, float height, Vector3 contentAt, Vector2 size,
                      const char* label, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition({0, 0, 50});
    auto* panel = g->AddComponent<SidePanelScript>();
    panel->position = pos;
    panel->height = height;
    SlicedSprite* s = GUIBuilder::Panel("Bar", g, contentAt, size, {0.4f, 0.6f, 0.9f, 1.0f});
    GUIBuilder::Text("Label", label, s->gameObject(), {0, 0, -1}, 40.0f, Color::white());
    return g;
}

// The method's name also serves as the button's object name, which is how buildBackground finds
// "SelectLevel" later.
UIItem* demoButton(const char* label, int32_t row, int32_t col, GameObject* parent, GameObject* driver,
                   const char* method) {
    // The two columns lie at x = 290 and 790, and rows go down by 150 from -560: row 2, column 1
    // is at (790, -860).
    const Vector3 at{290.0f + 500.0f * static_cast<float>(col), -560.0f - 150.0f * static_cast<float>(row), 0};
    return GUIBuilder::Button(method, label, parent, at, {440, 110}, driver, method);
}

// Fills the page behind the windows: titles, the grid of buttons and the small controls. Every
// button of the grid reports to `driverObj`, which must carry the driver; `driver` itself is
// needed only to receive the status label.
void buildBackground(GameObject* windows, GameObject* driverObj, WindowsDemoDriver* driver) {
    GameObject* bg = GameObject::Create("Background", windows);
    // At depth 500 the page lies behind the backdrops at 400 and 300 and the windows at -100 and
    // nearer.
    bg->setLocalPosition({0, 0, 500});
    GUIBuilder::Text("Title", "Windows", bg, {540, -320, 0}, 84.0f, {1.0f, 0.9f, 0.5f, 1.0f});
    GUIBuilder::Text("Hint", "Each button opens one kind; Escape closes the top window", bg, {540, -410, 0}, 32.0f,
                     {0.8f, 0.85f, 0.95f, 1.0f});
    const char* labels[][2] = {
        {"Horizontal", "ShowHorizontal"}, {"Popup", "ShowPopup"},     {"Vertical", "ShowVertical"},
        {"Side panels", "TogglePanels"},  {"Backdrop", "ToggleBlur"}, {"Backdrop 2", "ToggleBlur2"},
        {"Overlay", "ShowOverlay"},       {"Message", "ShowMessage"}, {"Select level", "SelectLevel"}};
    // The count must match the table. Entries fill the rows from left to right: entry 5, "Backdrop
    // 2", goes to row 5 / 2 = 2, column 1.
    for (int32_t i = 0; i < 9; ++i) demoButton(labels[i][0], i / 2, i % 2, bg, driverObj, labels[i][1]);
    // The level button pulses while idle, as the game's call-to-action buttons do.
    if (GameObject* select = bg->Find("SelectLevel")) select->GetComponent<UIButtonTween>()->SetIdleEffect(true);

    // The small controls: a switch, a label cycler and the gift icon's wobble.
    GameObject* sw = GameObject::Create("Switch", bg);
    // The ninth button takes only the left half of row 4, at y = -1160, so the switch has the
    // right half.
    sw->setLocalPosition({790, -1160, 0});
    sw->AddComponent<BoxCollider>()->size = {220, 100, 10};
    auto* item = sw->AddComponent<UIItem>();
    auto* gs = sw->AddComponent<GUISwitch>();
    // The switch takes its own click, and the driver hears of it through the update callback set
    // below.
    item->sendMessageTarget = Handle<GameObject>(sw);
    item->SendMessageOnClickMethodName = "Toggle";
    // Both panels have the same place and size, and each label is a child of its panel, so it
    // shows and hides with it.
    gs->enabledCont =
        Handle<GameObject>(GUIBuilder::Panel("On", sw, {}, {220, 100}, {0.3f, 0.8f, 0.35f, 1.0f})->gameObject());
    gs->disabledCont =
        Handle<GameObject>(GUIBuilder::Panel("Off", sw, {}, {220, 100}, {0.55f, 0.55f, 0.6f, 1.0f})->gameObject());
    GUIBuilder::Text("Label", "On", gs->enabledCont.get(), {0, 0, -1}, 40.0f, kDark);
    GUIBuilder::Text("Label", "Off", gs->disabledCont.get(), {0, 0, -1}, 40.0f, kDark);
    gs->updateCallback = Handle<GameObject>(driverObj);
    gs->updateMethod = "SwitchChanged";

    // Made without a receiver, because the receiver is the button itself, which exists only after
    // this call; it is set below.
    UIItem* cycler = GUIBuilder::Button("Cycler", "One", bg, {290, -1310, 0}, {440, 110}, nullptr, nullptr,
                                        {0.5f, 0.4f, 0.8f, 1.0f});
    auto* change = cycler->gameObject()->AddComponent<ChangeButtonText>();
    change->AnimationNames = {"One", "Two", "Three"};
    // Index 1 is "Two", as the button already reads "One".
    change->ValuetoGet = 1;
    cycler->sendMessageTarget = Handle<GameObject>(cycler->gameObject());
    cycler->SendMessageOnClickMethodName = "ChangeText";

    SlicedSprite* gift = GUIBuilder::Panel("Gift", bg, {790, -1310, 0}, {120, 120}, {0.95f, 0.35f, 0.45f, 1.0f});
    GiftIconAnimator::Animate(gift->gameObject());
    GUIBuilder::Text("Label", "Gift", gift->gameObject(), {0, 0, -1}, 34.0f);
    driver->status = Handle<TextMesh>(GUIBuilder::Text("Status", "", bg, {540, -1440, 0}, 34.0f));
}

// Creates the windows that the driver opens by name and those of the level and lives flow. All
// share one container and one dimming object, so `dim` must exist before this runs.
void buildWindows(GameObject* windows, GameObject* driverObj, GUIWindowBg* dim) {
    using Kind = GUIBuilder::Kind;
    // `name` becomes the address for window commands, and a lower `z` puts the window nearer to
    // the viewer.
    auto window = [&](const char* name, Kind kind, const char* title, const char* body, float z) {
        GUIBuilder::WindowSpec spec;
        spec.name = name;
        spec.kind = kind;
        spec.title = title;
        spec.body = body;
        spec.z = z;
        return GUIBuilder::Window(spec, windows, dim);
    };
    // The depths settle what covers what: the stacked popup at -200 lies in front of the first at
    // -100, with the lives and level windows between them at -150.
    window("DemoHorizontalWindow", Kind::Horizontal, "Horizontal", "Enters from the left,\nleaves to the right", -100);
    GUIWindow* popup =
        window("DemoPopupWindow", Kind::Popup, "Popup", "Pops out of its centre.\nOpen a second one:", -100);
    // A child of the window's content, so it moves with the popup; -3 keeps it in front of the
    // panel.
    GUIBuilder::Button("StackButton", "Stack", popup->windowCont.get(), {0, -170, -3}, {300, 100}, driverObj,
                       "ShowStacked");
    window("DemoStackedWindow", Kind::Popup, "Stacked", "The dimming moved\nbehind this one", -200)
        ->windowCont.get()
        ->setLocalPosition({540, -1060, 0});
    window("DemoVerticalWindow", Kind::Vertical, "Vertical", "Drops in from the top", -100);
    // BuyLives closes this window by this very name.
    GUIWindow* shop = window("BuyLivesWindow", Kind::Popup, "No lives", "Buy lives to play", -150);
    GUIBuilder::Button("BuyButton", "Buy lives", shop->windowCont.get(), {0, -170, -3}, {340, 100}, driverObj,
                       "BuyLives", {0.3f, 0.75f, 0.3f, 1.0f});
    window("StartGameWindow", Kind::Horizontal, "Level", "Lives bought: the level's\nstart window", -150);
}

void buildBackdropsAndOverlay(GameObject* gui, GUIManager* m) {
    // The origin is the top left corner and y is negative downwards, so a view of 1080 x 1920 has
    // its centre at (540, -960).
    const Vector3 centre{m->VirtualWidth() / 2, -m->VirtualHeight() / 2, 0};
    GameObject* blur = GameObject::Create("BlurCamera", gui);
    blur->setLocalPosition({centre.x, centre.y, 400});
    blur->AddComponent<BlurCameraScript>();

    GameObject* blur2 = GameObject::Create("BlurCamera2", gui);
    blur2->setLocalPosition({centre.x, centre.y, 300});
    auto* s = blur2->AddComponent<Sprite>();
    s->SetSprite(GUIBuilder::kCollection, "background1");
    // Stretches the sprite over the whole view, counting on a frame 64 units a side.
    s->setScale({m->VirtualWidth() / 64.0f, m->VirtualHeight() / 64.0f, 1});
    blur2->AddComponent<BlurCamera2Script>()->sprite = Handle<Sprite>(s);

    GameObject* overlay = GameObject::Create("UnclickableOverlay", gui);
    // Far in front of the windows, the nearest of which is at -200, so its view-wide collider
    // meets touches before theirs. The loading text lies 10 units nearer still, or the overlay
    // would be in front of it.
    overlay->setLocalPosition({centre.x, centre.y, -900});
    overlay->AddComponent<BoxCollider>()->size = {m->VirtualWidth(), m->VirtualHeight(), 1};
    overlay->AddComponent<GUIUnclickableOverlay>();

    GameObject* loading = GameObject::Create("LoadingText", gui);
    loading->setLocalPosition({centre.x, centre.y, -910});
    auto* text = loading->AddComponent<TextMesh>();
    text->fontSize = 72.0f;
    loading->AddComponent<LoadingTextScript>()->loadingText = Handle<TextMesh>(text);
}

}  // namespace

// The order matters: the art is registered before anything is drawn with it, the driver exists
// before the buttons that report to it, and the dimming is made before the windows that take it.
GameObject* BuildWindowsDemo() {
    GUIBuilder::RegisterArt();
    GUIManager* m = GUIManager::Instance();
    GUIBuilder::InterfaceCamera({0.16f, 0.22f, 0.35f, 1.0f});

    GameObject* gui = GameObject::Create("GUI");
    gui->AddComponent<GUIContainer>();
    // The driver sits on the root, which is why `gui` is passed as the buttons' receiver below.
    auto* driver = gui->AddComponent<WindowsDemoDriver>();
    GameObject* windows = GameObject::Create("GUIWindowContainer", gui);
    windows->AddComponent<GUIWindowContainer>();

    buildBackground(windows, gui, driver);
    // The bar leaves 20 units free on each side of the view. The two lower bars mirror each other:
    // the left one spans x from 20 to 380 from its panel's origin, the right one from -380 to -20.
    sidePanel("MapTopBar", ScreenPosition::TopHalf, 200, {0, -100, 0}, {m->VirtualWidth() - 40, 170}, "Top bar", gui);
    sidePanel("MapBotLeftBar", ScreenPosition::BottomLeft, 200, {200, 100, 0}, {360, 170}, "Left", gui);
    sidePanel("MapBotRightBar", ScreenPosition::BottomRight, 200, {-200, 100, 0}, {360, 170}, "Right", gui);
    buildBackdropsAndOverlay(gui, m);
    GUIWindowBg* dim = GUIBuilder::WindowBg(gui);
    buildWindows(windows, gui, dim);
    return gui;
}

void RegisterWindowsDemoScene() {
    GUIBuilder::RegisterArt();
    GUIBuilder::RegisterWindowTemplates();
    // Registers the striped background only if the name is still free, so a level background
    // registered earlier stays in use.
    if (!SceneManager::IsRegistered(BlurCameraScript::kSceneName))
        SceneManager::Register(BlurCameraScript::kSceneName, buildLevelBackground);
    SceneManager::Register("windows", [] { BuildWindowsDemo(); });
}

}  // namespace zb
