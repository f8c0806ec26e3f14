// The SDL2 backend in a real window under Xvfb: drawn pixels match what the render list says, and mouse events go
// through the window into touches and button clicks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ToolkitDemo.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/TextMetrics.h"
#include "engine/ui/UIItem.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/DrawFixtures.h"

namespace zb {
namespace {

using test::Near;
using test::Rgb;
using test::rgbOf;

// Scenes built in code are run through a real 300 by 400 window, and the tests check what comes
// out: screenshot pixels, the render list, touches, click counts and pause calls. Output and input
// both hang on Frames: a screenshot is asked for before the frame that fills it, and pushed mouse
// or window events wait for the next frame's poll. at() then reads the last picture in world
// coordinates. The tests share the fixture's engine and its raw pointer to the backend; the demo
// test swaps in a window of another size, where kW, kH and at() no longer fit.
class SdlWindowTest : public test::SdlTestWindow<300, 400> {
  protected:
    // The window height goes in so that one world unit covers one pixel, which at() relies on when
    // it adds world and pixel coordinates.
    Camera* pixelCamera() { return test::PixelCamera(kH); }
    static FrameRecipe flat(Color fill, int w, int h) { return test::FlatRecipe(fill, w, h); }
    // The world's origin is the middle of the window and y runs upwards, so (-90, 120) reads pixel
    // (60, 320). It needs a screenshot already taken, and a later one replaces what it reads.
    uint32_t at(float worldX, float worldY) const {
        return backend->lastScreenshot().PixelAt(static_cast<int>(kW / 2 + worldX), static_cast<int>(kH / 2 + worldY));
    }
};

// The five drawables stand clear of each other on a black ground, so each colour read below can
// come from one of them only. The red sprite, for instance, spans x -120 to -60 and the sliced one
// x 0 to 120.
TEST_F(SdlWindowTest, PixelsShowWhatTheRenderListHolds) {
    ProceduralArt::RegisterFrame("t", "red", flat({1, 0, 0, 1}, 60, 60));
    FrameRecipe framed = flat({1, 1, 0, 1}, 32, 32);
    framed.outline = {0, 0, 1, 1};
    framed.outlineWidth = 8;  // the outer quarter of each side is blue
    ProceduralArt::RegisterFrame("t", "framed", framed);
    ProceduralArt::RegisterFrame("t", "green", flat({0, 1, 0, 1}, 100, 40));
    pixelCamera();

    GameObject* s = GameObject::Create("Red");
    s->setLocalPosition({-90, 120, 0});
    s->AddComponent<Sprite>()->SetSprite("t", "red");

    GameObject* sl = GameObject::Create("Sliced");
    sl->setLocalPosition({60, 120, 0});
    auto* sliced = sl->AddComponent<SlicedSprite>();
    sliced->SetSprite("t", "framed");
    sliced->setAnchor(SpriteAnchor::MiddleCenter);
    // A quarter of the 32-pixel frame is 8 pixels, exactly the outline's width. The borders
    // therefore hold the blue and the stretched middle holds only yellow: 104 by 44 pixels of the
    // 120 by 60.
    sliced->SetBorder(0.25f, 0.25f, 0.25f, 0.25f);
    sliced->setDimensions({120, 60});

    GameObject* cl = GameObject::Create("Clipped");
    cl->setLocalPosition({0, 20, 0});
    auto* clipped = cl->AddComponent<ClippedSprite>();
    clipped->SetSprite("t", "green");
    // The clip is in fractions of the sprite: of the 100 pixels from x -50 to 50, only those left
    // of 0 remain.
    clipped->setClipRect({0, 0, 0.5f, 1});

    GameObject* tx = GameObject::Create("Text");
    tx->setLocalPosition({0, -70, 0});
    auto* text = tx->AddComponent<TextMesh>();
    text->setText("HELLO");
    text->fontSize = 40;

    GameObject* m = GameObject::Create("Mesh");
    m->setLocalPosition({-90, -150, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-30, -30, 0}, {30, -30, 0}, {-30, 30, 0}, {30, 30, 0}};
    mesh->colors32.assign(4, Color32(255, 0, 255));
    // Both triangles run clockwise as seen on screen and share the diagonal between vertices 1 and
    // 2, so together they fill the square once.
    mesh->triangles = {0, 2, 1, 1, 2, 3};
    m->AddComponent<MeshFilter>()->mesh = mesh;
    m->AddComponent<MeshRenderer>();

    Frames(1);
    backend->RequestScreenshot();
    Frames(1);
    // A picture as wide as the window means one pixel per window point; with any other scale the
    // reads through at() would land in the wrong places.
    ASSERT_EQ(backend->lastScreenshot().width, kW);
    backend->lastScreenshot().SavePng(std::string(ZB_RESOURCE_DIR) + "/../sdl_pixels.png");

    // The render list holds each drawable once, of its kind, and the backend drew every item the camera sees.
    const RenderList& list = Engine::Get().renderList();
    const std::pair<const char*, DrawKind> expected[] = {{"Red", DrawKind::Sprite},
                                                         {"Sliced", DrawKind::SlicedSprite},
                                                         {"Clipped", DrawKind::ClippedSprite},
                                                         {"Text", DrawKind::Text},
                                                         {"Mesh", DrawKind::Mesh}};
    // The count is asserted before items[0] is read, so a missing drawable ends the test instead
    // of indexing an empty result.
    for (const auto& [name, kind] : expected) {
        auto items = list.ByOwnerName(name);
        ASSERT_EQ(items.size(), 1u) << name;
        EXPECT_EQ(items[0]->kind, kind) << name;
    }
    EXPECT_EQ(backend->lastDrawnItems(), static_cast<int32_t>(list.size()));

    EXPECT_TRUE(Near(at(-90, 120), {255, 0, 0}));
    // The sprite reaches 30 pixels from its middle, so 35 is 5 pixels past its right edge.
    EXPECT_TRUE(Near(at(-90 + 35, 120), {0, 0, 0})) << "outside the sprite";
    // Sliced: 8-pixel corners keep their size; the stretched middle stays yellow.
    EXPECT_TRUE(Near(at(60, 120), {255, 255, 0}));
    // The sliced sprite starts at x 0, so x 3 falls in the 8-pixel border and x 20 on the next
    // line is past it.
    EXPECT_TRUE(Near(at(60 - 60 + 3, 120), {0, 0, 255})) << "left border";
    EXPECT_TRUE(Near(at(60 - 60 + 20, 120), {255, 255, 0})) << "inside the border";
    // This is the point (117, 147), inside the corner that spans x 112 to 120 and y 142 to 150.
    EXPECT_TRUE(Near(at(60 + 60 - 3, 120 + 30 - 3), {0, 0, 255})) << "upper-right corner";
    // Clipped to its left half.
    EXPECT_TRUE(Near(at(-25, 20), {0, 255, 0}));
    EXPECT_TRUE(Near(at(25, 20), {0, 0, 0}));
    EXPECT_TRUE(Near(at(-90, -150), {255, 0, 255}));

    // Text: bright pixels within the measured box, none just outside it.
    const Vector2 size = text->Measure();
    // The scan reaches 40 pixels above and below the text's middle at y -70 and 100 to either
    // side, an area that none of the other drawables enters.
    int inside = 0, outside = 0;
    for (int y = -70 - 40; y <= -70 + 40; ++y)
        for (int x = -100; x <= 100; ++x) {
            const Rgb p = rgbOf(at(static_cast<float>(x), static_cast<float>(y)));
            // Only nearly white pixels count; the dimmer, blended ones at the edges of the letters
            // are passed over.
            if (p.r < 200 || p.g < 200 || p.b < 200) continue;
            // The measured box is centred on the object, so distances from (0, -70) are compared
            // with half its size, plus one pixel of slack for rounding.
            const bool in = std::abs(static_cast<float>(x)) <= size.x / 2 + 1 &&
                            std::abs(static_cast<float>(y + 70)) <= size.y / 2 + 1;
            (in ? inside : outside)++;
        }
    // Without this lower bound, a text that was not drawn at all would pass the check that nothing
    // lies outside.
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
}

// An atlas painted on demand is laid out at once and painted only when the window first draws it; the layers of a
// frame are painted over its main shape, turned and clipped to the frame.
TEST_F(SdlWindowTest, AnOnDemandAtlasIsPaintedWhenFirstDrawnWithItsLayers) {
    ProceduralArt::SetPaintOnDemand("lazy", true);
    FrameRecipe r = flat({1, 0, 0, 1}, 60, 60);
    FrameLayer bar;
    bar.shape = FrameShape::Rect;
    bar.halfSize = {1.5f, 0.2f};  // wider than the frame: cut at its edges
    bar.rotation = 90;            // standing up
    bar.fill = {0, 0, 1, 1};
    r.layers.push_back(bar);
    ProceduralArt::RegisterFrame("lazy", "barred", r);
    pixelCamera();
    GameObject* g = GameObject::Create("Barred");
    auto* sprite = g->AddComponent<Sprite>();
    ASSERT_TRUE(sprite->SetSprite("lazy", "barred"));
    // The texture can be reached before any frame has run, which lets the test look at it both
    // before and after the first draw.
    const Texture& atlas = *sprite->CurrentSprite()->texture;
    EXPECT_TRUE(ProceduralArt::PaintPending(atlas));
    EXPECT_EQ(atlas.GetPixel(1, 1).a, 0) << "painted before anything drew it";
    Frames(1);
    backend->RequestScreenshot();
    Frames(1);
    EXPECT_FALSE(ProceduralArt::PaintPending(atlas));
    EXPECT_TRUE(Near(at(0, 0), {0, 0, 255})) << "the layer over the middle";
    // The frame reaches 30 pixels up from the middle, so y 25 is near its top. A bar that had not
    // been turned would leave red here.
    EXPECT_TRUE(Near(at(0, 25), {0, 0, 255})) << "the layer stands up the whole height";
    EXPECT_TRUE(Near(at(20, 0), {255, 0, 0})) << "the main shape beside the layer";
    EXPECT_TRUE(Near(at(0, 40), {0, 0, 0})) << "nothing above the frame";
}

// Textures made and dropped while the game runs (render targets, captures) must not keep their uploads for ever.
TEST_F(SdlWindowTest, TexturesNoLongerDrawnAreLetGoOfOnTheCard) {
    ProceduralArt::RegisterFrame("t", "red", flat({1, 0, 0, 1}, 20, 20));
    pixelCamera();
    GameObject* s = GameObject::Create("Red");
    s->AddComponent<Sprite>()->SetSprite("t", "red");
    Frames(2);
    // Two frames drew the same atlas, yet it counts once: the second draw reuses the upload.
    EXPECT_EQ(backend->cachedTextures(), 1u);
    // Only the object goes. The test does not unregister the atlas, so the upload has to be
    // dropped because nothing draws it any more.
    DestroyImmediate(s);
    // At a sixtieth of a second each, these frames make about 21.7 seconds of game time, within
    // which the backend has to let the texture go.
    Frames(1300);
    EXPECT_EQ(backend->cachedTextures(), 0u);
}

TEST_F(SdlWindowTest, MouseDragArrivesAsOneTouchWithPhasesAndPositions) {
    pixelCamera();
    Frames(1);
    struct Seen {
        TouchPhase phase;
        Vector2 pos;
        bool mouse0;
    };
    std::vector<Seen> seen;
    // Each call runs a single frame, so everything pushed since the last call is seen together:
    // the first motion and press give one Began. A failed assertion in here leaves only the
    // lambda, not the test.
    auto record = [&] {
        Frames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        seen.push_back({Input::GetTouch(0).phase, Input::GetTouch(0).position, Input::GetMouseButton(0)});
    };
    SdlBackend::PushMouseMotion(100, 100, false);
    SdlBackend::PushMouseButton(true, 100, 100);
    record();
    SdlBackend::PushMouseMotion(150, 120, true);
    record();
    record();  // no motion: stationary
    // The release carries a new position with no motion before it, so the ended touch must take
    // its place from the button event.
    SdlBackend::PushMouseButton(false, 200, 150);
    record();
    // The ended touch is reported for one frame only; the next frame has none.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // This guards the indexing below, since a record that failed its own assertion adds no entry.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[2].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    // Window points (origin top-left) become screen pixels (origin bottom-left).
    EXPECT_EQ(seen[0].pos, Vector2(100, kH - 100));
    EXPECT_EQ(seen[1].pos, Vector2(150, kH - 120));
    EXPECT_EQ(seen[3].pos, Vector2(200, kH - 150));
    EXPECT_TRUE(seen[0].mouse0 && seen[1].mouse0 && seen[2].mouse0);
    EXPECT_FALSE(seen[3].mouse0);
}

// Records the pause changes it is told of.
class PauseWatcher : public Component {
  public:
    explicit PauseWatcher(std::vector<bool>* seen) : seen_(seen) {}
    void OnApplicationPause(bool paused) override { seen_->push_back(paused); }

  private:
    // Not owned: the caller's vector has to outlive the last pause change the component is told
    // of.
    std::vector<bool>* seen_;
};

TEST_F(SdlWindowTest, MinimisingTheWindowPausesTheGameAndRestoringItResumes) {
    std::vector<bool> seen;
    GameObject::Create("Watcher")->AddComponent<PauseWatcher>(&seen);
    Frames(1);
    SdlBackend::PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(Engine::Get().applicationPaused());
    SdlBackend::PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(Engine::Get().applicationPaused());
    // The whole sequence is compared, so a repeated call or one made at the start would fail as
    // well as a missing one.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(SdlWindowTest, ClickReachesTheButtonUnderThePointerButNotOneCoveredByABlocker) {
    pixelCamera();
    auto button = [](const char* name, Vector3 pos, int& clicks) {
        GameObject* g = GameObject::Create(name);
        g->setLocalPosition(pos);
        g->AddComponent<BoxCollider>()->size = {80, 40, 1};
        // The capture refers to the caller's counter and not to the lambda's parameter, so it
        // stays valid after button() returns, as long as that counter lives.
        g->AddComponent<UIItem>()->OnClick.Add([&clicks] { ++clicks; });
        return g;
    };
    int freeClicks = 0, coveredClicks = 0;
    button("Free", {-70, 0, 0}, freeClicks);
    button("Covered", {70, 0, 0}, coveredClicks);
    GameObject* blocker = GameObject::Create("Blocker");
    blocker->setLocalPosition({70, 0, -10});  // nearer to the camera
    // The blocker spans x -30 to 170: it hides the whole covered button, x 30 to 110, and stops
    // where the free one, x -110 to -30, ends. It has no UIItem, so it takes the hit without a
    // click.
    blocker->AddComponent<BoxCollider>()->size = {200, 200, 1};
    Frames(2);

    // Press and release are given separate frames, so that the interface sees the button held
    // before it is let go.
    auto click = [&](int wx, int wy) {
        SdlBackend::PushMouseMotion(wx, wy, false);
        SdlBackend::PushMouseButton(true, wx, wy);
        Frames(2);
        SdlBackend::PushMouseButton(false, wx, wy);
        Frames(2);
    };
    // The buttons sit at half the height, where y is 200 whether counted from the top or the
    // bottom, so no flip is needed.
    click(kW / 2 - 70, kH / 2);
    click(kW / 2 + 70, kH / 2);
    EXPECT_EQ(freeClicks, 1);
    EXPECT_EQ(coveredClicks, 0);
}

TEST_F(SdlWindowTest, DemoSceneDrawsReadableTextsThatDoNotOverlap) {
    // The demo is a portrait phone screen: a window of that shape, as tall as the X screen allows.
    Engine::Get().setBackend(nullptr);
    // The engine was given a raw pointer, so it is detached first and only then is the old window
    // destroyed.
    backendOwner.reset();
    SdlOptions o;
    o.width = 338;
    o.height = 600;
    o.software = true;
    o.highDpi = false;
    o.vsync = false;
    o.maxFps = 0;
    backendOwner = CreateSdlBackend(o);
    ASSERT_TRUE(backendOwner);
    // backendOwner keeps the ownership, and this pointer must be renewed with it, because Frames
    // and the screenshots go through it.
    backend = static_cast<SdlBackend*>(backendOwner.get());
    Engine::Get().setBackend(backend);
    RegisterToolkitDemoScene();
    SceneManager::LoadScene("demo");
    Frames(20);
    backend->RequestScreenshot();
    Frames(1);
    const Screenshot& shot = backend->lastScreenshot();
    ASSERT_GT(shot.width, 0);
    const std::string path = std::string(ZB_RESOURCE_DIR) + "/../toolkit_demo.png";
    EXPECT_TRUE(shot.SavePng(path));

    // Every text's rectangle on screen stays clear of every other text's.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    std::vector<std::pair<std::string, Rect>> rects;
    for (const DrawItem& d : Engine::Get().renderList().items()) {
        if (d.kind != DrawKind::Text) continue;
        const Rect r = d.localRect();
        const Vector3 a = cam->WorldToScreenPoint(d.world.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}));
        const Vector3 b = cam->WorldToScreenPoint(d.world.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}));
        // The rectangle takes a corner and a size. The corners serve as lower left and upper
        // right, which holds for upright, unmirrored text; turned text would need all four
        // corners.
        rects.push_back({d.owner->name(), {a.x, a.y, b.x - a.x, b.y - a.y}});
        EXPECT_GE(a.x, 0.0f) << d.owner->name() << " leaves the screen";
        EXPECT_LE(b.x, static_cast<float>(shot.width)) << d.owner->name() << " leaves the screen";
    }
    // A scene with few or no texts would pass the overlap check without testing anything; eight
    // already give 28 pairs.
    EXPECT_GE(rects.size(), 8u);
    // Starting j after i compares each pair once and never a rectangle with itself.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].second.Overlaps(rects[j].second)) << rects[i].first << " overlaps " << rects[j].first;
}

}  // namespace
}  // namespace zb
