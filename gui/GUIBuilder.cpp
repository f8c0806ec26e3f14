/*
 * Builds the interface's objects in code, from the camera and single texts up to whole windows.
 * WindowOn puts a window together from Panel, Text and Button, and both Window and the registered
 * templates go through it. The functions that draw a frame call RegisterArt first, so their
 * callers need not. Other code finds parts by the object names given here, such as WindowCont and
 * Label, so a renamed part must be renamed in those lookups too. InterfaceCamera and WindowBg need
 * an existing GUIManager, whose virtual size they read.
 */
#include "gui/GUIBuilder.h"

#include <utility>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "gui/AspectRatio.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "gui/GUIWindowHorizontal.h"
#include "gui/GUIWindowPopup.h"
#include "gui/GUIWindowVertical.h"
#include "gui/UIButtonTween.h"

namespace zb {
namespace {

FrameRecipe plate(FrameShape shape, int32_t w, int32_t h, Color fill) {
    FrameRecipe r;
    r.shape = shape;
    r.width = w;
    r.height = h;
    r.fill = fill;
    r.shine = false;
    return r;
}

}  // namespace

// Returns early once the collection has recipes, so repeated calls register nothing twice. Panel
// and button are filled white so that the tint passed to Panel or Button sets their colour.
void GUIBuilder::RegisterArt() {
    if (ProceduralArt::HasRecipes(kCollection)) return;
    FrameRecipe panel = plate(FrameShape::Panel, 96, 96, Color::white());
    panel.outline = {0.45f, 0.3f, 0.15f, 1.0f};
    panel.outlineWidth = 6.0f;
    FrameRecipe button = plate(FrameShape::RoundedRect, 96, 96, Color::white());
    button.shine = true;
    FrameRecipe dim = plate(FrameShape::Rect, 16, 16, Color::black());
    dim.outlineWidth = 0.0f;
    FrameRecipe bg1 = plate(FrameShape::Rect, 64, 64, {0.35f, 0.45f, 0.6f, 1.0f});
    bg1.outlineWidth = 0.0f;
    // The copy is taken after the outline width is set to 0, so neither background has an outline.
    FrameRecipe bg2 = bg1;
    bg2.fill = {0.45f, 0.35f, 0.55f, 1.0f};
    ProceduralArt::RegisterFrames(
        kCollection, {{"panel", panel}, {"button", button}, {"dim", dim}, {"background1", bg1}, {"background2", bg2}});
}

Camera* GUIBuilder::InterfaceCamera(Color background) {
    GameObject* camObj = GameObject::Create("GUICamera");
    camObj->setTag("MainCamera");
    // From z -1000, clip planes at 1 and 3000 cover z from -999 to 2000, which takes in a coin
    // shop at -300 and the parts just in front of it.
    camObj->setLocalPosition({0, 0, -1000});
    auto* cam = camObj->AddComponent<Camera>();
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 3000.0f;
    // The orthographic size is half the visible height: 1920 units give 960.
    cam->orthographicSize = GUIManager::Instance()->VirtualHeight() / 2;
    cam->backgroundColor = background;
    camObj->AddComponent<AspectRatio>();
    // assign drops whatever cameras were listed before, leaving this one as the only entry.
    UIManager::uiCameras().assign(1, Handle<Camera>(cam));
    return cam;
}

SlicedSprite* GUIBuilder::Panel(const char* name, GameObject* parent, Vector3 pos, Vector2 size, Color tint) {
    RegisterArt();
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    auto* s = g->AddComponent<SlicedSprite>();
    s->SetSprite(kCollection, "panel");
    s->setAnchor(SpriteAnchor::MiddleCenter);
    s->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    s->setDimensions(size);
    s->setColor(tint);
    return s;
}

TextMesh* GUIBuilder::Text(const char* name, const std::string& text, GameObject* parent, Vector3 pos, float size,
                           Color color, float wrapWidth) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    auto* t = g->AddComponent<TextMesh>();
    t->setText(text);
    t->fontSize = size;
    t->setColor(color);
    t->wrapWidth = wrapWidth > 0.0f ? wrapWidth : 0.0f;
    return t;
}

// Relies on Button naming its text "Label"; a null button, a missing child or a child without a
// TextMesh gives null.
TextMesh* GUIBuilder::LabelOf(UIItem* button) {
    GameObject* label = button ? button->gameObject()->Find("Label") : nullptr;
    return label ? label->GetComponent<TextMesh>() : nullptr;
}

UIItem* GUIBuilder::Button(const char* name, const std::string& label, GameObject* parent, Vector3 pos, Vector2 size,
                           GameObject* target, const char* method, Color tint) {
    RegisterArt();
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    auto* s = g->AddComponent<SlicedSprite>();
    s->SetSprite(kCollection, "button");
    s->setAnchor(SpriteAnchor::MiddleCenter);
    s->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    s->setDimensions(size);
    s->setColor(tint);
    g->AddComponent<BoxCollider>()->size = {size.x, size.y, 10};
    auto* item = g->AddComponent<UIItem>();
    item->sendMessageTarget = Handle<GameObject>(target);
    // The click reaches the target by method name, so a misspelt name is not caught when
    // compiling. A null method is stored as an empty name.
    item->SendMessageOnClickMethodName = method ? method : "";
    g->AddComponent<UIButtonTween>();
    // The label scales with the button: a height of 110 gives a text size of 46.2.
    Text("Label", label, g, {0, 0, -1}, size.y * 0.42f);
    return item;
}

GUIWindowBg* GUIBuilder::WindowBg(GameObject* parent) {
    RegisterArt();
    GUIManager* m = GUIManager::Instance();
    const Vector2 screen{m->VirtualWidth(), m->VirtualHeight()};
    GameObject* root = GameObject::Create("WindowBg", parent);
    auto* bg = root->AddComponent<GUIWindowBg>();
    for (int32_t i = 0; i < 2; ++i) {
        GameObject* g = GameObject::Create(i == 0 ? "Dim1" : "Dim2", root);
        // The origin is the top left corner with y up, so the centre of a 1080 by 1920 screen is
        // (540, -960).
        g->setLocalPosition({screen.x / 2, -screen.y / 2, 0});
        auto* s = g->AddComponent<SlicedSprite>();
        s->SetSprite(kCollection, "dim");
        s->setAnchor(SpriteAnchor::MiddleCenter);
        // Sliced, so the frame's soft edge stays a few units wide instead of stretching over the screen.
        s->SetBorder(0.25f, 0.25f, 0.25f, 0.25f);
        s->setDimensions(screen);
        // Swallows the touches meant for what lies behind the windows.
        g->AddComponent<BoxCollider>()->size = {screen.x, screen.y, 1};
        (i == 0 ? bg->bgSprite1 : bg->bgSprite2) = Handle<BaseSprite>(s);
    }
    return bg;
}

GUIWindow* GUIBuilder::Window(const WindowSpec& spec, GameObject* parent, GUIWindowBg* bg) {
    return WindowOn(*GameObject::Create(spec.name, parent), spec, bg);
}

GUIWindow* GUIBuilder::WindowOn(GameObject& object, const WindowSpec& spec, GUIWindowBg* bg) {
    GameObject* root = &object;
    // A template hands in an object that already exists, so the name is set here; the coin shops
    // address their "Hide" by this name.
    root->setName(spec.name);
    root->setLocalPosition({0, 0, spec.z});
    GUIWindow* w = nullptr;
    switch (spec.kind) {
        case Kind::Horizontal:
            w = root->AddComponent<GUIWindowHorizontal>();
            break;
        case Kind::Popup:
            w = root->AddComponent<GUIWindowPopup>();
            break;
        case Kind::Vertical:
            w = root->AddComponent<GUIWindowVertical>();
            break;
    }
    w->windowBg = Handle<GUIWindowBg>(bg);
    // The content's centre is the design screen's centre, so that scaling pops it from there.
    GameObject* cont = GameObject::Create("WindowCont", root);
    cont->setLocalPosition({540, -960, 0});
    w->windowCont = Handle<GameObject>(cont);
    SlicedSprite* panel = Panel("Panel", cont, {0, 0, 0}, spec.size, {0.97f, 0.92f, 0.8f, 1.0f});
    // The panel's collider, 1 deep around z 0, starts at -0.5, while that of a button at z -3, 10
    // deep, starts at -8, nearer the camera, so the button is met first.
    panel->gameObject()->AddComponent<BoxCollider>()->size = {spec.size.x, spec.size.y, 1};
    // For a 760 by 760 window top is 380: the title lies at y 310, the close button at (330, 330),
    // and the body wraps at 640.
    const float top = spec.size.y / 2;
    Text("Title", spec.title, cont, {0, top - 70, -2}, 54.0f, {0.45f, 0.25f, 0.1f, 1.0f});
    // The body keeps a margin on both sides of the panel.
    Text("Body", spec.body, cont, {0, 20, -2}, 36.0f, {0.3f, 0.2f, 0.15f, 1.0f}, spec.size.x - 120.0f);
    if (spec.closeButton) {
        // The click goes to WindowClose on the window's object unless changed later;
        // CoinShopWindow::buildWindow redirects it to Close through the closeButton handle.
        UIItem* close = Button("CloseButton", "X", cont, {spec.size.x / 2 - 50, top - 50, -3}, {80, 80}, root,
                               "WindowClose", {0.85f, 0.25f, 0.2f, 1.0f});
        w->closeButton = Handle<UIItem>(close);
    }
    w->ensureSetUp();
    return w;
}

void GUIBuilder::RegisterWindowTemplates() {
    const std::pair<const char*, Kind> kinds[] = {
        {"HorizontalWindow", Kind::Horizontal}, {"PopupWindow", Kind::Popup}, {"VerticalWindow", Kind::Vertical}};
    for (const auto& [name, kind] : kinds) {
        // The builder can run after this function has returned and the array is gone, so it holds
        // its own copies of name and kind.
        Template::Register(name, [name = std::string(name), kind = kind](GameObject& root) {
            WindowSpec spec;
            spec.name = name;
            spec.kind = kind;
            spec.title = name;
            // Looked up when the window is built, so a WindowBg made after the registration is
            // still found; without one the window gets a null background.
            GameObject* dim = GameObject::FindGlobal("WindowBg");
            WindowOn(root, spec, dim ? dim->GetComponent<GUIWindowBg>() : nullptr);
        });
    }
}

}  // namespace zb
