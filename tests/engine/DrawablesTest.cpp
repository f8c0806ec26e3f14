// Procedural atlases, sprites of every kind and their geometry, text measurement, the render list per camera,
// particles and sound clips.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/TextMetrics.h"
#include "tests/support/DrawFixtures.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Checks what drawable components put into the last frame's render list and what geometry, bounds
// or pixels follow from it. Tests register flat-coloured frames, attach a component to an object,
// run Frames and then read the item through only(). Setters reach the list only with the next
// frame, while bounds and measures are asked of the component directly. Art, sprite collections,
// clips and the audio device are static state shared by all tests, so SetUp resets them before
// each one.
class DrawablesTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        AudioClip::ClearRegistry();
        // With no device set, sounds end up in nullDevice(), which records them. Its record is
        // emptied so that played() counts this test's sounds alone.
        Audio::SetDevice(nullptr);
        Audio::nullDevice().ClearPlayed();
    }
    static FrameRecipe flat(Color c, int w, int h) { return test::FlatRecipe(c, w, h); }
    // Expects exactly one item for the name and marks the test failed otherwise, yet still returns
    // something to read. The reference leads into the last frame's list, so call it again after
    // Frames.
    const DrawItem& only(const char* owner) {
        auto items = runner->backend().lastFrame().ByOwnerName(owner);
        EXPECT_EQ(items.size(), 1u) << owner;
        // Static because a reference to it is returned; a plain local would be gone by then.
        static DrawItem none;
        return items.empty() ? none : *items[0];
    }
};

TEST_F(DrawablesTest, AtlasFramesKeepTheirRecipesColoursAndNames) {
    ProceduralArt::RegisterFrame("pieces", "red", flat({1, 0, 0, 1}, 40, 40));
    ProceduralArt::RegisterFrame("pieces", "blue", flat({0, 0, 1, 1}, 20, 60));
    FrameRecipe star;
    star.shape = FrameShape::Star;
    ProceduralArt::RegisterFrame("pieces", "star", star);
    auto c = SpriteCollection::Find("pieces");
    ASSERT_TRUE(c);
    // Ids follow the order of registration: red 0, blue 1, star 2. An unknown name gives -1.
    ASSERT_EQ(c->Count(), 3);
    EXPECT_EQ(c->GetSpriteIdByName("blue"), 1);
    EXPECT_EQ(c->GetSpriteIdByName("green"), -1);
    for (const auto& [name, want] : {std::pair{"red", Color32(255, 0, 0)}, {"blue", Color32(0, 0, 255)}}) {
        const SpriteDefinition* d = c->Get(c->GetSpriteIdByName(name));
        ASSERT_TRUE(d && d->texture);
        const Texture& t = *d->texture;
        // The frame's centre texel, through its texture rectangle (v up, rows down).
        const int x = static_cast<int>(d->uvRect.center().x * static_cast<float>(t.width()));
        // Texture coordinates count up from the bottom and pixel rows down from the top, hence 1 -
        // v.
        const int y = static_cast<int>((1.0f - d->uvRect.center().y) * static_cast<float>(t.height()));
        EXPECT_EQ(t.GetPixel(x, y), want) << name;
        // The first letter selects the expected size: 40 × 40 for red, 20 × 60 for blue.
        EXPECT_EQ(d->pixelSize, Vector2(static_cast<float>(name[0] == 'r' ? 40 : 20), name[0] == 'r' ? 40.f : 60.f));
    }
    // A star is not a square: its frame has transparent corners.
    const SpriteDefinition* s = c->Get(2);
    // xMin and yMax name the frame's upper left corner. The check reads one texel further in, so
    // that rounding cannot land it in the space next to the frame.
    const int x0 = static_cast<int>(s->uvRect.xMin() * static_cast<float>(s->texture->width()));
    const int y0 = static_cast<int>((1.0f - s->uvRect.yMax()) * static_cast<float>(s->texture->height()));
    EXPECT_EQ(s->texture->GetPixel(x0 + 1, y0 + 1).a, 0);
    // A later recipe rebuilds the same collection object, so sprites holding it see the change.
    ProceduralArt::RegisterFrame("pieces", "green", flat({0, 1, 0, 1}, 10, 10));
    EXPECT_EQ(SpriteCollection::Find("pieces"), c);
    // Read through the pointer obtained before the fourth frame was added, which shows that the
    // object was updated in place.
    EXPECT_EQ(c->Count(), 4);
}

TEST_F(DrawablesTest, MissingCollectionsAndFramesDrawNothingAndNeverFail) {
    ProceduralArt::RegisterFrame("ui", "ok", flat({1, 1, 1, 1}, 8, 8));
    GameObject* g = GameObject::Create("S");
    auto* s = g->AddComponent<Sprite>();
    EXPECT_FALSE(s->SetSprite("nowhere", "ok"));
    // With only a frame name the sprite searches the collection it already has. The failed call
    // above did not give it one.
    EXPECT_FALSE(s->SetSprite("ok")) << "no collection yet";
    EXPECT_TRUE(s->SetSprite("ui", "ok"));
    // A failed lookup leaves the sprite on its former frame, as the next line checks.
    EXPECT_FALSE(s->SetSprite("missing"));
    EXPECT_EQ(s->spriteName(), "ok");
    // The collection has a single frame, so 99 is out of range. The id is accepted here, and the
    // sprite is then left out of the render list.
    s->setSpriteId(99);
    Frames(1);
    EXPECT_TRUE(runner->backend().lastFrame().ByOwnerName("S").empty());
    EXPECT_TRUE(Logged("no collection named \"nowhere\""));
}

TEST_F(DrawablesTest, SpritesCarryColourFlipOrderAndAnchor) {
    FrameRecipe r = flat({1, 1, 1, 1}, 40, 20);
    r.anchor = SpriteAnchor::LowerLeft;
    ProceduralArt::RegisterFrame("ui", "box", r);
    GameObject* g = GameObject::Create("S");
    g->setLocalPosition({5, 6, 7});
    g->setLayer(3);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite("ui", "box");
    s->setColor({1, 0.5f, 0, 1});
    // setAlpha replaces only the fourth component of the colour set before it, giving (1, 0.5, 0,
    // 0.25).
    s->setAlpha(0.25f);
    s->setScale({-1, 1, 1});
    s->setSortingOrder(4);
    Frames(1);
    const DrawItem& d = only("S");
    EXPECT_EQ(d.kind, DrawKind::Sprite);
    EXPECT_EQ(d.frame, "box");
    EXPECT_EQ(d.color, Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(d.layer, 3);
    EXPECT_EQ(d.sortingOrder, 4);
    EXPECT_FLOAT_EQ(d.depth, 7.0f);
    EXPECT_EQ(d.size, Vector2(40, 20));
    EXPECT_EQ(d.pivot, Vector2(0, 0)) << "anchored at the lower left";
    // The negative x scale mirrors the quad: its local right edge lands left of the object.
    std::vector<DrawVertex> v;
    DrawGeometry::Append(d, v);
    ASSERT_EQ(v.size(), 6u);
    float minX = 1e9f, maxX = -1e9f;
    for (const DrawVertex& p : v) minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
    // Anchored at the lower left, the quad spans local x 0..40. Mirrored it is -40..0, and the
    // object's x of 5 moves it to -35..5.
    EXPECT_FLOAT_EQ(minX, 5 - 40);
    EXPECT_FLOAT_EQ(maxX, 5);
    // Extents are half the size, 40 × 20, and stay positive although the scale is negative.
    EXPECT_EQ(s->GetBounds().extents, Vector3(20, 10, 0));
    s->visible = false;
    Frames(1);
    EXPECT_TRUE(runner->backend().lastFrame().ByOwnerName("S").empty());
}

// A premultiplied collection stores its atlas premultiplied and fades its sprites by darkening them too: a red
// sprite at half alpha over black shows half red, not full red at half cover added on top.
TEST(SpriteDefinitions, AnchorsPlaceTheQuadAndPremultipliedCollectionsBlendSo) {
    // Anchors count left to right, then bottom to top.
    const std::pair<SpriteAnchor, Vector2> anchors[] = {{SpriteAnchor::LowerLeft, {0, 0}},
                                                        {SpriteAnchor::LowerCenter, {-20, 0}},
                                                        {SpriteAnchor::LowerRight, {-40, 0}},
                                                        {SpriteAnchor::MiddleLeft, {0, -10}},
                                                        {SpriteAnchor::MiddleCenter, {-20, -10}}};
    SpriteCollection c("hand-made");
    // Set before any definition is added, since the material of definition 0 is expected below to
    // blend accordingly.
    c.premultipliedAlpha = true;
    auto texture = std::make_shared<Texture>("atlas", 64, 64);
    for (auto [anchor, lowerLeft] : anchors) {
        const int32_t id = c.AddDefinition("f", texture, {0, 0, 1, 1}, {40, 20}, anchor);
        // LocalMin is the quad's lower left corner relative to the anchor. For a 40 × 20 frame a
        // centred anchor lies 20 in from the left, so the corner is at -20; a middle one lies 10
        // up, so it is at -10.
        EXPECT_EQ(c.Get(id)->LocalMin(), lowerLeft) << static_cast<int>(anchor);
        EXPECT_EQ(c.Get(id)->LocalSize(), (Vector2{40, 20}));
    }
    ASSERT_NE(c.Get(0)->material, nullptr);
    EXPECT_EQ(c.Get(0)->material->blend(), BlendMode::Premultiplied);
}

TEST_F(DrawablesTest, PremultipliedCollectionsStorePremultipliedPixelsAndFadeDarker) {
    auto c = std::make_shared<SpriteCollection>("premul");
    c->premultipliedAlpha = true;
    // Registered under the name before any frame is, so that RegisterFrame fills this collection,
    // with its flag, rather than another one. The ASSERT_EQ below confirms that it is the same
    // object.
    SpriteCollection::Register(c);
    ProceduralArt::RegisterFrame("premul", "red", flat({1, 0, 0, 1}, 40, 40));
    ProceduralArt::RegisterFrame("premul", "glass", flat({0, 1, 0, 0.5f}, 40, 40));
    ASSERT_EQ(SpriteCollection::Find("premul"), c);
    const SpriteDefinition& glass = c->spriteDefinitions[static_cast<size_t>(c->GetSpriteIdByName("glass"))];
    const Texture& atlas = *glass.texture;
    const int32_t gx = static_cast<int32_t>((glass.uvRect.x + glass.uvRect.width * 0.5f) * atlas.width());
    const int32_t gy = static_cast<int32_t>((1.0f - glass.uvRect.y - glass.uvRect.height * 0.5f) * atlas.height());
    // Green 1 times alpha 0.5 is stored as 128 instead of 255; the alpha itself is 128 as well.
    EXPECT_EQ(atlas.GetPixel(gx, gy), Color32(0, 128, 0, 128));

    test::PixelCamera(100);
    GameObject* g = GameObject::Create("Faded");
    auto* s = g->AddComponent<Sprite>();
    ASSERT_TRUE(s->SetSprite("premul", "red"));
    s->setAlpha(0.5f);
    Frames(1);
    // The item keeps white with alpha 0.5. Darkening by alpha belongs to drawing, so it shows in
    // the rendered pixel and not here.
    EXPECT_EQ(only("Faded").color, Color(1, 1, 1, 0.5f)) << "the list keeps the sprite's own colour";
    EXPECT_EQ(only("Faded").blend, BlendMode::Premultiplied);
    auto target = std::make_shared<RenderTexture>("shot", 100, 100);
    Camera::main()->targetTexture = target;
    Camera::main()->Render();
    // 100 units on 100 pixels put the object at the origin in the middle, inside the 40-unit
    // sprite. Red 255 at half alpha over black gives 128, and the target stays opaque.
    EXPECT_EQ(target->GetPixel(50, 50), Color32(128, 0, 0, 255));
}

// The game puts painting off for every collection: the layout is there at once, the pixels come when something
// first draws the atlas (here the software renderer of a capture), the same as painted up front; a collection that
// asks to be painted at once still is.
TEST_F(DrawablesTest, AtlasesPaintedOnDemandByDefaultMatchThePaintedUpFrontAndWaitForAFirstDraw) {
    // The default is static and would leak into later tests. A destructor resets it even when a
    // failed ASSERT leaves the test early.
    struct DefaultOff {
        ~DefaultOff() { ProceduralArt::SetPaintOnDemandByDefault(false); }
    } restore;
    // A caption, a second layer and partly transparent colours, so that the comparison of pixels
    // covers more than a flat fill.
    FrameRecipe text = FrameRecipe::Square(FrameShape::Star, 48, {0.2f, 0.6f, 1, 0.7f}, "go");
    text.layers.push_back({FrameShape::Ring, {0.3f, 0.2f}, {0.4f, 0.4f}, 30, {1, 0.5f, 0, 0.8f}});
    const auto build = [&](const std::string& name) {
        auto c = std::make_shared<SpriteCollection>(name);
        c->premultipliedAlpha = true;
        SpriteCollection::Register(c);
        ProceduralArt::RegisterFrame(name, "text", text);
        ProceduralArt::RegisterFrame(name, "red", flat({1, 0, 0, 1}, 40, 40));
        return SpriteCollection::Find(name);
    };
    // Built while the default is still off, so this atlas is painted at once and serves as the
    // reference.
    const auto upFront = build("up-front");
    ProceduralArt::SetPaintOnDemandByDefault(true);
    // The collection's own choice must win over the default just switched on, and it is made
    // before the collection is built.
    ProceduralArt::SetPaintOnDemand("asks-for-pixels", false);
    EXPECT_FALSE(ProceduralArt::PaintPending(*build("asks-for-pixels")->textures[0]));
    const auto lazy = build("lazy");
    ASSERT_TRUE(upFront && lazy);
    // This reference is kept across the render below, so the checks after it look at the very
    // texture that was pending.
    const Texture& atlas = *lazy->textures[0];
    ASSERT_TRUE(ProceduralArt::PaintPending(atlas));
    EXPECT_EQ(lazy->Count(), upFront->Count());
    EXPECT_EQ(lazy->Get(0)->uvRect, upFront->Get(0)->uvRect);
    // Count and rectangles already match although no text region exists yet: layout is done on
    // registration, while text regions come with the painting.
    EXPECT_TRUE(atlas.textRegions.empty()) << "painted before anything drew it";

    test::PixelCamera(100);
    GameObject* g = GameObject::Create("Lazy");
    ASSERT_TRUE(g->AddComponent<Sprite>()->SetSprite("lazy", "red"));
    Frames(1);
    auto target = std::make_shared<RenderTexture>("shot", 100, 100);
    Camera::main()->targetTexture = target;
    Camera::main()->Render();
    EXPECT_FALSE(ProceduralArt::PaintPending(atlas));
    EXPECT_EQ(target->GetPixel(50, 50), Color32(255, 0, 0, 255)) << "drawn with its pixels";
    // Only "red" was drawn, yet the whole atlas must match, including the captioned frame. The
    // vectors are compared inside EXPECT_TRUE because EXPECT_EQ would print their elements on
    // failure.
    EXPECT_TRUE(atlas.pixels() == upFront->textures[0]->pixels()) << "not the pixels painted up front";
    ASSERT_EQ(atlas.textRegions.size(), 1u);
    EXPECT_EQ(atlas.textRegions[0].area, upFront->textures[0]->textRegions[0].area);
}

TEST_F(DrawablesTest, SlicedSpriteKeepsCornersAndStretchesTheMiddle) {
    ProceduralArt::RegisterFrame("ui", "panel", flat({1, 1, 1, 1}, 40, 40));
    GameObject* g = GameObject::Create("P");
    auto* s = g->AddComponent<SlicedSprite>();
    s->SetSprite("ui", "panel");
    // Borders are fractions of the source frame: 0.25 of 40 pixels is 10 units, whatever the
    // sprite's dimensions.
    s->SetBorder(0.25f, 0.25f, 0.25f, 0.25f);
    s->setDimensions({200, 100});
    s->setAnchor(SpriteAnchor::MiddleCenter);
    Frames(1);
    const DrawItem& d = only("P");
    ASSERT_EQ(d.kind, DrawKind::SlicedSprite);
    // Cells run row by row from the lower left: 0 is the lower left corner, 4 the middle, 8 the
    // upper right corner.
    auto cells = DrawGeometry::SlicedCells(d);
    ASSERT_EQ(cells.size(), 9u);
    // Corners keep 10 units (a quarter of the 40-pixel source); the middle takes the rest.
    EXPECT_EQ(cells[0].local, Rect(-100, -50, 10, 10));
    // The middle gets what the borders leave: 200 - 20 = 180 wide and 100 - 20 = 80 high, starting
    // 10 in from (-100, -50).
    EXPECT_EQ(cells[4].local, Rect(-90, -40, 180, 80));
    EXPECT_EQ(cells[8].local, Rect(90, 40, 10, 10));
    // In the texture the middle is 1 - 0.25 - 0.25 = half the frame, however far it is stretched
    // on screen.
    EXPECT_FLOAT_EQ(cells[4].uv.width, d.uv.width * 0.5f);
    // Borders wider than the sprite shrink together instead of overlapping.
    s->setDimensions({10, 100});
    Frames(1);
    cells = DrawGeometry::SlicedCells(only("P"));
    EXPECT_FLOAT_EQ(cells[0].local.width, 5.0f);
    EXPECT_FLOAT_EQ(cells[1].local.width, 0.0f);
    s->setBorderOnly(true);
    Frames(1);
    // Without the middle cell, 9 - 1 = 8 remain.
    EXPECT_EQ(DrawGeometry::SlicedCells(only("P")).size(), 8u);
}

TEST_F(DrawablesTest, SlicedAnchorOffsetFallsOnWholeSourcePixels) {
    ProceduralArt::RegisterFrame("ui", "panel", flat({1, 1, 1, 1}, 40, 40));
    GameObject* g = GameObject::Create("P");
    auto* s = g->AddComponent<SlicedSprite>();
    s->SetSprite("ui", "panel");
    s->setAnchor(SpriteAnchor::MiddleCenter);
    // An odd width puts the exact middle on half a pixel, 25.5. Cut to 25, the sprite spans x
    // -25..26, so the centre of its bounds is 0.5.
    s->setDimensions({51, 50});
    EXPECT_FLOAT_EQ(s->GetBounds().center.x, -25.0f + 25.5f) << "the origin sits 25 pixels in, not 25.5";
}

TEST(DrawGeometryItems, ClipsStayWithinTheFrameAndABadMeshIndexDropsOnlyItsTriangle) {
    DrawItem clipped;
    clipped.kind = DrawKind::ClippedSprite;
    clipped.size = {100, 20};
    clipped.clip = {-0.5f, 0, 1, 1};  // half of it lies left of the frame
    std::vector<DrawVertex> v;
    DrawGeometry::Append(clipped, v);
    ASSERT_EQ(v.size(), 6u);
    float minX = 1e9f, maxX = -1e9f, minU = 1e9f;
    for (const DrawVertex& p : v)
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x), minU = std::min(minU, p.uv.x);
    // The clip asks for -0.5..0.5 of the frame and is limited to 0..0.5. Of a quad spanning
    // -50..50 that is -50..0, and u starts at 0, not at -0.5.
    EXPECT_FLOAT_EQ(minX, -50.0f);
    EXPECT_FLOAT_EQ(maxX, 0.0f);
    EXPECT_FLOAT_EQ(minU, 0.0f);

    // A mesh without vertex colours is white under its tint; a triangle with a bad index goes, the others stay.
    auto mesh = std::make_shared<Mesh>("partly bad");
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // There are four vertices, so index 7 is out of range and spoils the second triple only.
    mesh->triangles = {0, 2, 1, 1, 2, 7, 1, 2, 3};
    DrawItem m;
    m.kind = DrawKind::Mesh;
    m.mesh = mesh;
    m.color = {1, 0.5f, 0.25f, 1};
    // Append adds to the end of the list, so the earlier sprite's vertices must go first.
    v.clear();
    DrawGeometry::Append(m, v);
    ASSERT_EQ(v.size(), 6u);
    // The fourth vertex left is the first of the third triple, index 1 at (1, 0, 0), which shows
    // that the triangle after the bad one survived in order.
    EXPECT_EQ(v[3].position, (Vector3{1, 0, 0}));
    for (const DrawVertex& p : v) EXPECT_EQ(p.color, m.color);
}

TEST_F(DrawablesTest, ClippedSpriteShowsOnlyItsClipRectangle) {
    ProceduralArt::RegisterFrame("ui", "bar", flat({1, 1, 1, 1}, 100, 20));
    GameObject* g = GameObject::Create("C");
    auto* s = g->AddComponent<ClippedSprite>();
    s->SetSprite("ui", "bar");
    // The clip is given in fractions of the frame: 0.3 of 100 units is 30, so the bar runs from
    // -50 to -20.
    s->setClipRect({0, 0, 0.3f, 1});
    Frames(1);
    std::vector<DrawVertex> v;
    DrawGeometry::Append(only("C"), v);
    ASSERT_EQ(v.size(), 6u);
    float maxX = -1e9f, maxU = 0;
    for (const DrawVertex& p : v) maxX = std::max(maxX, p.position.x), maxU = std::max(maxU, p.uv.x);
    EXPECT_NEAR(maxX, -50 + 30, 1e-4f);
    // The item's uv remains that of the whole frame; the clip is applied when the triangles are
    // made, which is why 0.3 is multiplied in here.
    const Rect uv = only("C").uv;
    EXPECT_NEAR(maxU, uv.x + uv.width * 0.3f, 1e-6f);
    // Bounds follow the clip as well: half of the visible 30 units.
    EXPECT_NEAR(s->GetBounds().extents.x, 15.0f, 1e-4f);
    s->setClipRect({0, 0, 0, 1});
    Frames(1);
    EXPECT_TRUE(runner->backend().lastFrame().ByOwnerName("C").empty()) << "an empty clip draws nothing";
}

TEST_F(DrawablesTest, TextMeasuresWithTheFontsAdvancesAndAnchors) {
    EXPECT_NEAR(TextMetrics::LineWidthEm("Hello World"), 5.778f, 1e-4f);
    GameObject* g = GameObject::Create("T");
    auto* t = g->AddComponent<TextMesh>();
    t->fontSize = 10;
    // The wider of the two lines sets the width: 5.778 em at font size 10 is 57.78. "Hi" adds only
    // height.
    t->setText("Hello World\nHi");
    const Vector2 m = t->Measure();
    EXPECT_NEAR(m.x, 57.78f, 1e-3f);
    EXPECT_NEAR(m.y, 2 * 11.65f, 1e-3f);
    // Spacing goes between lines only; a character beyond ASCII counts once, whatever its bytes.
    EXPECT_NEAR(TextMetrics::Measure("a\nb\nc", 10, 3).y, 3 * 11.65f + 2 * 3, 1e-3f);
    EXPECT_NEAR(TextMetrics::Measure("a", 10, 3).y, 11.65f, 1e-3f);
    // Five bytes but two characters, each measured with the 0.65 em used beyond ASCII. Counting
    // bytes would give a larger width.
    EXPECT_NEAR(TextMetrics::LineWidthEm("\xc3\xab\xe2\x82\xac"), 2 * 0.65f, 1e-5f);
    t->anchor = TextAnchor::UpperLeft;
    // Anchored at its upper left, the text extends to the right and down from the origin, so its
    // centre is at (+width / 2, -height / 2).
    EXPECT_NEAR(t->GetBounds().center.x, m.x / 2, 1e-4f);
    EXPECT_NEAR(t->GetBounds().center.y, -m.y / 2, 1e-4f);
    t->maxChars = 3;
    EXPECT_EQ(t->shownText(), "Hel");
    // maxChars stays at 3 for the new text. Three bytes would end in the middle of the third
    // character, which takes two in UTF-8.
    t->setText("Zoë!");
    EXPECT_EQ(t->shownText(), "Zoë") << "cut by characters, not bytes";
    t->useGradient = true;
    t->setColor2({0, 0, 1, 1});
    Frames(1);
    EXPECT_EQ(only("T").text, "Zoë");
    EXPECT_EQ(only("T").color2, Color(0, 0, 1, 1));
}

TEST_F(DrawablesTest, EachCameraDrawsItsLayersBackToFront) {
    auto cam = [](const char* name, uint32_t mask, float depth) {
        GameObject* g = GameObject::Create(name);
        g->setLocalPosition({0, 0, -100});
        auto* c = g->AddComponent<Camera>();
        c->cullingMask = mask;
        c->depth = depth;
        return c;
    };
    // Created before "World" but with the greater depth, so creation order and drawing order
    // differ and the check on views[0] can tell them apart.
    cam("Gui", 1u << 5, 10);
    cam("World", 1u << 0, 0);
    ProceduralArt::RegisterFrame("ui", "f", flat({1, 1, 1, 1}, 4, 4));
    auto sprite = [](const char* name, float z, int32_t layer, int32_t order) {
        GameObject* g = GameObject::Create(name);
        g->setLocalPosition({0, 0, z});
        g->setLayer(layer);
        auto* s = g->AddComponent<Sprite>();
        s->SetSprite("ui", "f");
        s->setSortingOrder(order);
    };
    sprite("Near", -50, 0, 0);
    sprite("Far", 200, 0, 0);
    // The farthest sprite of all, yet drawn last: the sorting order is compared before the
    // distance. Among equal orders the farther one, "Far" at z 200, comes before "Near" at -50.
    sprite("OnTopByOrder", 500, 0, 1);
    sprite("Gui", 0, 5, 0);
    Frames(1);
    const RenderList& list = runner->backend().lastFrame();
    auto views = list.CamerasInOrder();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->name, "World");
    std::vector<std::string> world, gui;
    // An item appears for a camera only if the bit of its layer is set in the culling mask: layer
    // 5 goes to "Gui" alone, layer 0 to "World" alone.
    for (const DrawItem* d : list.ItemsFor(*views[0])) world.push_back(d->owner->name());
    for (const DrawItem* d : list.ItemsFor(*views[1])) gui.push_back(d->owner->name());
    EXPECT_EQ(world, (std::vector<std::string>{"Far", "Near", "OnTopByOrder"}));
    EXPECT_EQ(gui, (std::vector<std::string>{"Gui"}));
}

// Sprite classes that build meshes put their render layer into the mesh bounds (nudged towards the viewer); the
// camera orders meshes by those bounds, so the higher layer draws in front of a mesh at the same place.
TEST_F(DrawablesTest, MeshesSortByTheirBoundsSoHigherRenderLayersDrawInFront) {
    test::PixelCamera(100);
    auto square = [](const char* name, int32_t renderLayer) {
        GameObject* g = GameObject::Create(name);
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-5, -5, 0}, {5, -5, 0}, {-5, 5, 0}, {5, 5, 0}};
        mesh->triangles = {0, 2, 1, 1, 2, 3};
        mesh->RecalculateBounds();
        // Must follow RecalculateBounds, which computes the bounds from the vertices and would
        // wipe out the nudge.
        mesh->bounds = BaseSprite::AdjustedMeshBounds(mesh->bounds, renderLayer);
        g->AddComponent<MeshFilter>()->mesh = mesh;
        g->AddComponent<MeshRenderer>();
        return g;
    };
    // Created first although it must be drawn last. Both squares share a position, so only the
    // adjusted bounds can produce the expected order.
    square("Upper", 2);
    square("Lower", 0);
    Frames(1);
    const RenderList& list = runner->backend().lastFrame();
    ASSERT_EQ(list.cameras().size(), 1u);
    std::vector<std::string> order;
    for (const DrawItem* d : list.ItemsFor(list.cameras()[0])) order.push_back(d->owner->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Lower", "Upper"})) << "back to front";
}

// A renderer's own material is a copy made on access; pointing the shared material elsewhere and asking again
// copies anew instead of handing out (and letting callers change) the material every sprite of an atlas shares.
TEST_F(DrawablesTest, ARenderersOwnMaterialNeverChangesTheSharedOne) {
    auto atlas = std::make_shared<Material>("atlas");
    GameObject* g = GameObject::Create("M");
    auto* r = g->AddComponent<MeshRenderer>();
    r->sharedMaterial = atlas;
    // The first access makes the copy and the renderer keeps it, so the pointer is the same on the
    // next call.
    Material* own = r->material();
    EXPECT_NE(own, atlas.get());
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_EQ(r->material(), own) << "the same copy on the next access";
    // Assigning the same material again counts as well: the renderer's own copy is dropped even
    // though the pointer does not change.
    r->sharedMaterial = atlas;  // what a sprite does when its frame's material changes
    EXPECT_FALSE(r->hasOwnMaterial());
    // material() makes a new copy here, and only that copy gets the other shader; the atlas
    // material keeps both shader and blend mode.
    r->material()->setShader("Unlit/Texture");
    EXPECT_EQ(atlas->shader(), "Sprite");
    EXPECT_EQ(atlas->blend(), BlendMode::Straight);
}

TEST_F(DrawablesTest, ParticlesEmitStopClearAndLeaveTheSharedRandomAlone) {
    GameObject* g = GameObject::Create("FX");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->emissionRate = 60;
    // Far longer than the frames run here, so no particle dies of age and the counts below change
    // only through emission and Clear.
    ps->startLifetime = 10;
    ps->startColor = {1, 0, 0, 1};
    Random::InitState(7);
    const float expected = [] {
        Random::InitState(7);
        return Random::value();
    }();
    // Winds the shared generator back to the seed from which `expected` was drawn. If emission
    // took even one number from it, the next value would differ.
    Random::InitState(7);
    ps->Play();
    Frames(30);
    // A frame lasts 1/60 second, so 30 frames at 60 particles per second give about 30; the
    // tolerance allows for one more or less at the edge of a frame.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_EQ(Random::value(), expected) << "particles draw from their own stream";
    ps->Stop();
    const int32_t n = ps->particleCount();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), n) << "no new particles after Stop";
    // isStopped is about live particles too: it turns true only once emission has ended and none
    // are left, which Clear brings about below.
    EXPECT_FALSE(ps->isStopped()) << "the live ones fly on";
    const DrawItem& d = only("FX");
    ASSERT_TRUE(d.mesh);
    // Each particle is a quad with four vertices of its own in one shared mesh.
    EXPECT_EQ(d.mesh->vertexCount(), 4 * n);
    ps->Clear();
    EXPECT_TRUE(ps->isStopped());
    Frames(1);
    EXPECT_TRUE(runner->backend().lastFrame().ByOwnerName("FX").empty());
}

TEST_F(DrawablesTest, ClipsAreSynthesisedByNameAndPlayThroughTheDevice) {
    SoundRecipe r;
    r.duration = 0.25f;
    AudioClip::Register("audio_pop", r);
    auto clip = AudioClip::Load("audio_pop");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
    // Load returns the same object for the same name, so the samples are not made again.
    EXPECT_EQ(AudioClip::Load("audio_pop"), clip) << "made once";
    EXPECT_EQ(AudioClip::Load("audio_missing"), nullptr);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.5f);
    // The loudest sample must be clearly audible but not exceed 0.8, with a small allowance for
    // rounding.
    EXPECT_LE(peak, 0.8f + 1e-4f);

    GameObject* g = GameObject::Create("Sounds");
    auto* src = g->AddComponent<AudioSource>();
    src->setVolume(0.5f);
    src->PlayOneShot(clip, 0.8f);
    src->PlayOneShot(AudioClip::Load("audio_missing"));  // nothing, and no failure
    const auto& played = Audio::nullDevice().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "audio_pop");
    // The source's volume times the volume of the call: 0.5 × 0.8 = 0.4. The missing clip above
    // left no entry, so this is the only one.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    src->clip = clip;
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    // One-shots that finished are forgotten, so a long run of them does not pile up in the device.
    const size_t before = Audio::nullDevice().voiceCount();
    for (int i = 0; i < 50; ++i) {
        src->PlayOneShot(clip);
        // 20 frames are a third of a second and the clip lasts a quarter, so each sound has ended
        // before the next begins.
        Frames(20);  // longer than the clip
    }
    // One voice more than before is allowed, since the last sound may not have been dropped yet.
    // If finished ones were kept, there would be 50 more.
    EXPECT_LE(Audio::nullDevice().voiceCount(), before + 1);
}

}  // namespace
}  // namespace zb
