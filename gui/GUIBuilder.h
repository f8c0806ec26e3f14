// Builds interface objects from code until the game's scenes are laid out in data: the frames of the interface's own
// art, panels, texts, buttons bound to a method, the shared dimming and whole windows of each kind. The developer
// scene, the in-game message dialog, the tests and the benchmark build their windows here.
#pragma once

#include <string>

#include "engine/base/Math.h"

namespace zb {

class Camera;
class GameObject;
class GUIWindow;
class GUIWindowBg;
class SlicedSprite;
class TextMesh;
class UIItem;

class GUIBuilder {
  public:
    static constexpr const char* kCollection = "gui";

    enum class Kind { Horizontal, Popup, Vertical };

    struct WindowSpec {
        std::string name;
        Kind kind = Kind::Popup;
        Vector2 size{760, 640};
        std::string title;
        std::string body;
        float z = -100.0f;  // local z in its container: below 0, so the back key can close it
        bool closeButton = true;
    };

    // The interface camera "GUICamera" over the virtual screen, fitted to the window's shape and answering taps.
    static Camera* InterfaceCamera(Color background);
    // Registers the interface's frames (idempotent).
    static void RegisterArt();

    static SlicedSprite* Panel(const char* name, GameObject* parent, Vector3 pos, Vector2 size, Color tint);
    // A text centred on `pos`; with a `wrapWidth` above 0 its lines break at blanks before they grow wider.
    static TextMesh* Text(const char* name, const std::string& text, GameObject* parent, Vector3 pos, float size,
                          Color color = Color::white(), float wrapWidth = 0.0f);
    // A button that sends `method` to `target` when clicked, with a press tween.
    static UIItem* Button(const char* name, const std::string& label, GameObject* parent, Vector3 pos, Vector2 size,
                          GameObject* target, const char* method, Color tint = {0.95f, 0.55f, 0.1f, 1.0f});
    // A button's label (as `Button` makes it); null when it has none.
    static TextMesh* LabelOf(UIItem* button);
    // The dimming: two full-screen dark sprites over the virtual screen (the parent's origin at its top-left).
    static GUIWindowBg* WindowBg(GameObject* parent);
    // A window of the kind, parked, listening for its commands; its content is centred on the design screen.
    static GUIWindow* Window(const WindowSpec& spec, GameObject* parent, GUIWindowBg* bg);
    // The same on an object that exists (a template's root); it takes the window's name.
    static GUIWindow* WindowOn(GameObject& object, const WindowSpec& spec, GUIWindowBg* bg);
    // Templates "HorizontalWindow", "PopupWindow" and "VerticalWindow": a window of that name and kind, dimmed by the
    // scene's "WindowBg" when there is one.
    static void RegisterWindowTemplates();
};

}  // namespace zb
