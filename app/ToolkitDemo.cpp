/*
 * Builds a scene that shows the toolkit's parts side by side: sprites, a sliced panel, a clipped
 * bar, a mesh, particles, a scroll area, a button, a toggle and a text field. The pictures and the
 * click sound are made from recipes and registered by name first; buildScene then refers to them
 * by those names. One component on the root object moves the bar and the star and counts clicks,
 * through handles that buildScene fills in.
 */
#include "app/ToolkitDemo.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollableArea.h"
#include "engine/ui/UITextInput.h"
#include "engine/ui/UIToggle.h"

namespace zb {
namespace {

constexpr const char* kCollection = "toolkit_demo";

// Moves the progress bar back and forth, turns the star and counts the button's clicks.
class ToolkitDemoDriver : public Component {
  public:
    // buildScene sets these after it has added the component, so Update and OnClicked test each
    // one and skip what is not there.
    Handle<UIProgressBar> bar;
    Handle<GameObject> spinner;
    Handle<TextMesh> clicks;
    Handle<TextMesh> barLabel;
    int32_t count = 0;
    void Update() override {
        const float t = Time::time();
        if (UIProgressBar* b = bar.get()) {
            // The value climbs from 0 to 1 in four seconds and falls back in the next four: at t =
            // 6 the argument is 1.5, the bar stands at 0.5 and the label reads 50%.
            b->setValue(Mathf::PingPong(t * 0.25f, 1.0f));
            if (TextMesh* l = barLabel.get())
                l->setText("Clipped bar " + std::to_string(Mathf::RoundToInt(b->Value() * 100.0f)) + "%");
        }
        // The angle comes from the total time, not from a step per frame, so the speed is 45
        // degrees a second at any frame rate, one turn in eight seconds.
        if (GameObject* s = spinner.get()) s->setLocalEulerAngles({0, 0, t * 45.0f});
        if (Input::GetKeyDown(KeyCode::Escape)) Engine::Get().RequestQuit();
    }
    // OnClicked is listed here so that it can be called by name; the button in buildScene carries
    // the same name as a string, and the two must change together.
    ZB_MESSAGES(ToolkitDemoDriver, Component, ZB_MESSAGE(ToolkitDemoDriver, OnClicked))
    void OnClicked() {
        ++count;
        if (TextMesh* c = clicks.get()) c->setText("Clicks: " + std::to_string(count));
    }
};

void registerArt() {
    // The position in this list is also the kind number that gives the shape and the colour.
    // buildScene keeps the same names in its own list.
    const char* names[] = {"piece_red", "piece_blue", "piece_green", "piece_yellow", "piece_purple", "piece_orange"};
    for (int32_t k = 0; k < 6; ++k) {
        FrameRecipe r;
        r.shape = ProceduralArt::KindShape(k);
        r.fill = ProceduralArt::KindColor(k);
        r.width = r.height = 96;
        ProceduralArt::RegisterFrame(kCollection, names[k], r);
    }
    FrameRecipe panel;
    panel.shape = FrameShape::Panel;
    panel.width = panel.height = 96;
    panel.fill = {0.95f, 0.9f, 0.75f, 1.0f};
    panel.outline = {0.45f, 0.3f, 0.15f, 1.0f};
    panel.shine = false;
    ProceduralArt::RegisterFrame(kCollection, "panel", panel);
    FrameRecipe bar;
    bar.shape = FrameShape::RoundedRect;
    bar.width = 512;
    bar.height = 40;
    bar.fill = {0.2f, 0.8f, 0.3f, 1.0f};
    ProceduralArt::RegisterFrame(kCollection, "bar", bar);
    FrameRecipe button;
    button.shape = FrameShape::Text;
    button.width = 240;
    button.height = 96;
    button.fill = {0.95f, 0.55f, 0.1f, 1.0f};
    button.text = "Play";
    ProceduralArt::RegisterFrame(kCollection, "button_play", button);
    // Both start as copies of the finished button recipe and so keep its Text shape; size, fill
    // and caption are replaced.
    FrameRecipe on = button, off = button;
    on.width = off.width = 160;
    on.height = off.height = 72;
    on.fill = {0.25f, 0.75f, 0.3f, 1.0f};
    on.text = "On";
    off.fill = {0.55f, 0.55f, 0.6f, 1.0f};
    off.text = "Off";
    ProceduralArt::RegisterFrame(kCollection, "toggle_on", on);
    ProceduralArt::RegisterFrame(kCollection, "toggle_off", off);
    FrameRecipe field;
    field.shape = FrameShape::Rect;
    field.width = 320;
    field.height = 72;
    field.fill = Color::white();
    field.outlineWidth = 2.0f;
    field.shine = false;
    ProceduralArt::RegisterFrame(kCollection, "field", field);

    SoundRecipe click;
    click.kind = SoundRecipe::Kind::Sweep;
    click.frequency = 900.0f;
    click.frequency2 = 500.0f;
    click.duration = 0.08f;
    AudioClip::Register("audio_demo_click", click);
}

GameObject* sprite(const char* name, const char* frame, Vector3 pos, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    g->AddComponent<Sprite>()->SetSprite(kCollection, frame);
    return g;
}

TextMesh* text(const char* name, const std::string& s, Vector3 pos, float size, GameObject* parent,
               Color c = Color::white()) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    auto* t = g->AddComponent<TextMesh>();
    t->setText(s);
    t->fontSize = size;
    t->setColor(c);
    return t;
}

void buildScene() {
    GameObject* cam = GameObject::Create("GUICamera");
    cam->setTag("MainCamera");
    // The clip range of 1 to 3000 is counted from z = -1000 and so covers the scene, whose parts
    // lie between z = -1 and z = 20. A smaller z is nearer to the camera, which is why labels have
    // a smaller z than the panels behind them.
    cam->setLocalPosition({0, 0, -1000});
    auto* c = cam->AddComponent<Camera>();
    // Half the visible height: y runs from -640 to 640, which leaves room for the title at 560 and
    // the footer at -580.
    c->orthographicSize = 640.0f;
    c->nearClipPlane = 1.0f;
    c->farClipPlane = 3000.0f;
    c->backgroundColor = {0.16f, 0.22f, 0.35f, 1.0f};

    GameObject* root = GameObject::Create("Demo");
    auto* driver = root->AddComponent<ToolkitDemoDriver>();

    TextMesh* title = text("Title", "Zembrolia toolkit", {0, 560, 0}, 56.0f, root, {1.0f, 0.95f, 0.5f, 1.0f});
    title->useGradient = true;
    title->setColor2({1.0f, 0.55f, 0.2f, 1.0f});

    const char* pieces[] = {"piece_red", "piece_blue", "piece_green", "piece_yellow", "piece_purple", "piece_orange"};
    for (int32_t k = 0; k < 6; ++k) {
        // Six pieces 110 apart, centred on the middle: k = 0 lands at -275 and k = 5 at 275.
        GameObject* p = sprite(("Piece" + std::to_string(k)).c_str(), pieces[k],
                               {-275.0f + 110.0f * static_cast<float>(k), 430, 0}, root);
        if (k == 2) driver->spinner = Handle<GameObject>(p);
    }
    // A flipped copy: a negative scale mirrors the sprite (here upside down).
    GameObject* flipped = sprite("Flipped", "piece_orange", {275, 330, 0}, root);
    flipped->GetComponent<Sprite>()->setScale({0.6f, -0.6f, 1});
    text("PiecesLabel", "Sprites by frame name", {-60, 330, 0}, 30.0f, root);

    GameObject* panelObj = GameObject::Create("Panel", root);
    panelObj->setLocalPosition({0, 200, 10});
    auto* panel = panelObj->AddComponent<SlicedSprite>();
    panel->SetSprite(kCollection, "panel");
    panel->setAnchor(SpriteAnchor::MiddleCenter);
    panel->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    panel->setDimensions({620, 140});
    text("PanelLabel", "Sliced panel\nkeeps its corners", {0, 200, 0}, 34.0f, root, {0.3f, 0.2f, 0.1f, 1.0f});

    // The same frame as the moving bar, tinted dark and set 5 further back, so it shows where the
    // bar in front is cut off.
    GameObject* track = sprite("BarTrack", "bar", {0, 55, 5}, root);
    track->GetComponent<Sprite>()->setColor({0.1f, 0.12f, 0.18f, 1.0f});
    GameObject* barObj = GameObject::Create("Bar", root);
    barObj->setLocalPosition({0, 55, 0});
    auto* clipped = barObj->AddComponent<ClippedSprite>();
    clipped->SetSprite(kCollection, "bar");
    auto* progress = barObj->AddComponent<UIProgressBar>();
    progress->clippedSpriteBar = Handle<ClippedSprite>(clipped);
    driver->bar = Handle<UIProgressBar>(progress);
    driver->barLabel = Handle<TextMesh>(text("BarLabel", "Clipped bar", {0, 100, 0}, 28.0f, root));

    // A dynamic mesh: a hexagon fan with a colour per corner, untextured.
    GameObject* meshObj = GameObject::Create("Mesh", root);
    meshObj->setLocalPosition({-180, -60, 0});
    auto mesh = std::make_shared<Mesh>("hexagon");
    // Vertex 0 is the white centre, so corner k is vertex 1 + k. Each vertex needs its colour at
    // the same place in colors32.
    mesh->vertices.push_back({0, 0, 0});
    mesh->colors32.push_back({255, 255, 255, 255});
    for (int32_t k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 60.0f * Mathf::Deg2Rad;
        mesh->vertices.push_back({std::cos(a) * 90.0f, std::sin(a) * 90.0f, 0});
        mesh->colors32.push_back(Color32::From(ProceduralArt::KindColor(k)));
    }
    // Each triangle joins the centre, the next corner and this one: k = 0 gives 0, 2, 1, and k = 5
    // wraps round to 0, 1, 6, which closes the hexagon.
    for (int32_t k = 0; k < 6; ++k) mesh->triangles.insert(mesh->triangles.end(), {0, 1 + (k + 1) % 6, 1 + k});
    mesh->uv.assign(mesh->vertices.size(), Vector2{});
    mesh->RecalculateBounds();
    meshObj->AddComponent<MeshFilter>()->mesh = mesh;
    meshObj->AddComponent<MeshRenderer>();
    text("MeshLabel", "Mesh", {-180, -175, 0}, 28.0f, root);

    GameObject* fx = GameObject::Create("Particles", root);
    fx->setLocalPosition({180, -100, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    ps->startSize = 18.0f;
    ps->startSpeed = 90.0f;
    ps->startLifetime = 1.2f;
    ps->emissionRate = 30.0f;
    ps->spreadDegrees = 70.0f;
    ps->Play();
    text("ParticlesLabel", "Particles", {180, -175, 0}, 28.0f, root);

    // A scroll area: a column of pieces, clipped to the area, scrolled by dragging or the mouse wheel.
    GameObject* scrollObj = GameObject::Create("ScrollArea", root);
    scrollObj->setLocalPosition({0, -75, 20});
    auto* frame = scrollObj->AddComponent<SlicedSprite>();
    frame->SetSprite(kCollection, "panel");
    frame->setAnchor(SpriteAnchor::MiddleCenter);
    frame->SetBorder(0.2f, 0.2f, 0.2f, 0.2f);
    frame->setDimensions({150, 190});
    frame->setColor({0.55f, 0.6f, 0.75f, 1.0f});
    // The touch area is 10 smaller than the frame on every side: 130 by 170 inside 150 by 190. Its
    // height equals the visible length set below.
    scrollObj->AddComponent<BoxCollider>()->size = {130, 170, 10};
    scrollObj->AddComponent<UIItem>();
    GameObject* column = GameObject::Create("ScrollContent", scrollObj);
    column->setLocalPosition({0, 0, -10});
    for (int32_t k = 0; k < 8; ++k) {
        GameObject* p = sprite(("Row" + std::to_string(k)).c_str(), pieces[k % 6],
                               {0, 50.0f - 70.0f * static_cast<float>(k), 0}, column);
        p->GetComponent<Sprite>()->setScale({0.65f, 0.65f, 1});
    }
    auto* scroll = scrollObj->AddComponent<UIScrollableArea>();
    scroll->contentContainer = Handle<GameObject>(column);
    scroll->setVisibleAreaLength(170);
    // Eight rows at the spacing of 70 used in the loop make 560, against 170 visible, so 390 can
    // be scrolled. A change to the row count or spacing has to be made here too.
    scroll->setContentLength(8 * 70);
    scroll->setValue(0.15f);  // a row cut at each edge shows the clipping
    text("ScrollLabel", "Scroll", {0, -195, 0}, 28.0f, root);

    GameObject* button = sprite("PlayButton", "button_play", {-120, -290, 0}, root);
    auto* item = button->AddComponent<UIItem>();
    button->AddComponent<BoxCollider>()->size = {240, 96, 10};
    // A click takes two ways: the item sends OnClicked to the driver on the root, and the OnClick
    // callback plays the sound.
    item->sendMessageTarget = Handle<GameObject>(root);
    item->SendMessageOnClickMethodName = "OnClicked";
    auto* source = button->AddComponent<AudioSource>();
    // The callback keeps a bare pointer to the audio source; both the source and the item belong
    // to the same button object.
    item->OnClick.Add([source] { source->PlayOneShot(AudioClip::Load("audio_demo_click")); });
    driver->clicks = Handle<TextMesh>(text("Clicks", "Clicks: 0", {150, -290, 0}, 34.0f, root));

    GameObject* toggle = GameObject::Create("Toggle", root);
    toggle->setLocalPosition({-200, -420, 0});
    toggle->AddComponent<BoxCollider>()->size = {160, 72, 10};
    toggle->AddComponent<UIItem>();
    GameObject* onState = sprite("On", "toggle_on", {0, 0, 0}, toggle);
    GameObject* offState = sprite("Off", "toggle_off", {0, 0, 0}, toggle);
    auto* tg = toggle->AddComponent<UIToggle>();
    tg->onStateGO = Handle<GameObject>(onState);
    tg->offStateGO = Handle<GameObject>(offState);

    GameObject* input = sprite("TextInput", "field", {90, -420, 0}, root);
    input->AddComponent<BoxCollider>()->size = {320, 72, 10};
    input->AddComponent<UIItem>();
    // The field is 320 wide, so its left edge is at -160; x = -145 with a left anchor starts the
    // text 15 inside it, and z = -1 puts it in front.
    TextMesh* label = text("InputLabel", "", {-145, 0, -1}, 30.0f, input, {0.15f, 0.15f, 0.2f, 1.0f});
    label->anchor = TextAnchor::MiddleLeft;
    label->alignment = TextAlignment::Left;
    auto* ti = input->AddComponent<UITextInput>();
    ti->inputLabel = Handle<TextMesh>(label);
    ti->emptyDisplayText = "Tap to type";
    ti->maxCharacterLength = 16;

    text("Footer", "Escape closes the window", {0, -580, 0}, 26.0f, root, {0.7f, 0.75f, 0.85f, 1.0f});
}

}  // namespace

// The builder is passed without being called; the recipes are registered now, so that the names it
// uses are known when the scene is loaded.
void RegisterToolkitDemoScene() {
    registerArt();
    SceneManager::Register("demo", buildScene);
}

}  // namespace zb
