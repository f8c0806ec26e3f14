// Cutting geometry: clip outlines, clip regions and scroll areas, masks, render textures and the mouse wheel, in the
// headless model (the triangles every backend draws, and the software renderer's pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRegion.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/MaskSet.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIScrollableArea.h"
#include "tests/support/DrawFixtures.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using Tris = std::vector<DrawVertex>;

// A w × h quad centred on (cx, cy), uv 0..1, white.
Tris quad(float cx, float cy, float w, float h) {
    // The quad goes through DrawGeometry::Append, so the tests cut the triangles that drawn items
    // produce. Only kind, world and size are set; texture coordinates, colour and pivot rest on
    // DrawItem's defaults, and the expected numbers depend on them: width 100 at cx 0 gives x
    // -50..50.
    DrawItem item;
    item.kind = DrawKind::Rect;
    item.world = Matrix4x4::TRS({cx, cy, 0}, Quaternion::identity(), Vector3::one());
    item.size = {w, h};
    Tris t;
    DrawGeometry::Append(item, t);
    return t;
}

// Sums half the absolute cross product of each triangle in x and y; z is ignored. Winding does not
// matter, but a part drawn twice counts twice, so a wrong overlap shows up as too much area. A 100
// × 100 quad is two triangles of 5000 each.
float areaOf(const Tris& t) {
    float a = 0.0f;
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap to a huge number
    // for an empty list.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 p = t[i].position, q = t[i + 1].position, r = t[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// How many triangles cover the point (0 or 1 for a clean cut; 2 means a part is drawn twice).
int coverage(const Tris& t, float x, float y) {
    int n = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        // Each value tells on which side of one edge the point lies. For the triangle (0,0),
        // (10,0), (0,10) and the point (2,2) they are 20, 60 and 20: all of one sign, so it is
        // inside.
        const float d1 = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const float d2 = (c.x - b.x) * (y - b.y) - (c.y - b.y) * (x - b.x);
        const float d3 = (a.x - c.x) * (y - c.y) - (a.y - c.y) * (x - c.x);
        // Both signs are accepted, so either winding works. The comparison is strict: a point
        // exactly on an edge, such as the diagonal two triangles share, counts for neither. Sample
        // points must therefore keep off edges and diagonals.
        if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) ++n;
    }
    return n;
}

// x and y are the rectangle's lower left corner, not its centre as in quad(). The identity matrix
// leaves them in world units; inside = false keeps what lies outside instead.
ClipShape rectShape(float x, float y, float w, float h, bool inside = true) {
    return ClipShape::Rectangle(Matrix4x4::identity(), {x, y, w, h}, inside);
}

TEST(ClipGeometry, RectangleKeepsTheOverlapWithInterpolatedTextureCoordinates) {
    struct Case {
        Rect clip;
        float area;
    } cases[] = {
        {{-100, -100, 200, 200}, 10000.0f},  // the whole quad lies inside
        {{0, -100, 100, 200}, 5000.0f},      // the right half
        {{-25, -25, 50, 50}, 2500.0f},       // a window in the middle
        {{60, 60, 10, 10}, 0.0f},            // no overlap
    };
    for (const Case& c : cases) {
        // Clip cuts the list in place, so each case needs a fresh quad.
        Tris t = quad(0, 0, 100, 100);
        DrawGeometry::Clip(t, 0, rectShape(c.clip.x, c.clip.y, c.clip.width, c.clip.height));
        EXPECT_NEAR(areaOf(t), c.area, 0.5f) << c.clip.x << ", " << c.clip.y;
        // For the case without overlap the list is empty and this loop checks nothing; the area
        // check alone covers it.
        for (const DrawVertex& v : t) {
            EXPECT_GE(v.position.x, c.clip.xMin() - 1e-3f);
            EXPECT_LE(v.position.x, c.clip.xMax() + 1e-3f);
            // The quad maps x -50..50 to u 0..1: a cut corner keeps its place in the texture.
            EXPECT_NEAR(v.uv.x, (v.position.x + 50.0f) / 100.0f, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y + 50.0f) / 100.0f, 1e-4f);
        }
    }
}

TEST(ClipGeometry, NearPlaneCutsWhatCrossesItAndDropsWhatLiesBehind) {
    CameraView view;  // at the origin, looking along +z
    view.orthographic = false;
    view.nearClipPlane = 0.5f;
    // A floor 10 wide from z = -5 to z = 5 (y = -1): its near half lies behind the camera.
    DrawItem floor;
    floor.kind = DrawKind::Rect;
    // Turning by 90 degrees about x lays the quad flat, so its local y, and with it the texture's
    // v, runs along world z.
    floor.world = Matrix4x4::TRS({0, -1, 0}, Quaternion::Euler(90, 0, 0), Vector3::one());
    floor.size = {10, 10};
    Tris t;
    DrawGeometry::Append(floor, t);
    // The floor has no extent in y, so areaOf would give 0 for it; this measures the same sum in x
    // and z.
    const auto areaXZ = [](const Tris& tris) {
        float a = 0.0f;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
            a += std::fabs((q.x - p.x) * (r.z - p.z) - (r.x - p.x) * (q.z - p.z)) * 0.5f;
        }
        return a;
    };
    // ClipNear also works in place, so the orthographic check cuts a copy and leaves t whole for
    // the perspective one.
    Tris ortho = t;
    CameraView flat = view;
    flat.orthographic = true;
    DrawGeometry::ClipNear(ortho, 0, flat);
    EXPECT_EQ(ortho.size(), t.size()) << "an orthographic view keeps everything";

    DrawGeometry::ClipNear(t, 0, view);
    ASSERT_FALSE(t.empty());
    // Of the depth -5..5 only 0.5..5 is in front of the near plane: 10 × 4.5 = 45.
    EXPECT_NEAR(areaXZ(t), 10.0f * (5.0f - 0.5f), 1e-3f);
    for (const DrawVertex& v : t) {
        EXPECT_GE(v.position.z, 0.5f - 1e-4f);
        // The quad maps z -5..5 to v 0..1: a cut corner keeps its place in the texture.
        EXPECT_NEAR(v.uv.y, (v.position.z + 5.0f) / 10.0f, 1e-4f);
        // A perspective projection divides by the distance from the camera. With every corner at z
        // 0.5 or more the result stays finite; a corner left at z 0 would not.
        const Vector3 s = view.WorldToScreenPoint(v.position);
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    }

    // Wholly behind the camera: nothing is left.
    DrawItem behind = floor;
    behind.world = Matrix4x4::TRS({0, 0, -20}, Quaternion::identity(), Vector3::one());
    Tris b;
    DrawGeometry::Append(behind, b);
    DrawGeometry::ClipNear(b, 0, view);
    EXPECT_TRUE(b.empty());
}

TEST(ClipGeometry, PointsOnAShapesEdgeLieInside) {
    const ClipShape r = rectShape(0, 0, 10, 10);
    // The middle of each side and one corner. Contains counts the border as inside, unlike
    // coverage(), which leaves edges out.
    for (Vector3 p : {Vector3{5, 0, 0}, Vector3{10, 5, 0}, Vector3{5, 10, 0}, Vector3{0, 5, 0}, Vector3{10, 10, 0}})
        EXPECT_TRUE(r.Contains(p)) << p.x << "," << p.y;
    EXPECT_TRUE(r.Contains({5, 5, 0}));
    EXPECT_FALSE(r.Contains({10.5f, 5, 0}));
}

TEST(ClipGeometry, OutsideCutsAHoleAndUnionsDrawOverlapsOnce) {
    Tris t = quad(0, 0, 100, 100);
    // The hole is 40 × 40 = 1600 of the quad's 10000.
    DrawGeometry::Clip(t, 0, rectShape(-20, -20, 40, 40, false));
    EXPECT_NEAR(areaOf(t), 10000.0f - 1600.0f, 0.5f);
    EXPECT_EQ(coverage(t, 0, 0), 0) << "the hole";
    EXPECT_EQ(coverage(t, -40, 30), 1);
    EXPECT_EQ(coverage(t, 30, -1), 1) << "beside the hole, drawn once";

    // Two overlapping windows: their union is drawn, the shared part once.
    Tris u = quad(0, 0, 100, 100);
    const ClipShape a = rectShape(-40, -40, 50, 50), b = rectShape(-10, -10, 50, 50);
    // The windows span -40..10 and -10..40 on both axes and share a 20 × 20 square. Counted once,
    // that gives 2500 + 2500 - 400 = 4600; drawn twice it would give 5000. The point (2, 5) lies
    // in both windows, (30, -30) in neither.
    DrawGeometry::KeepInsideAny(u, 0, {&a, &b});
    EXPECT_NEAR(areaOf(u), 2500.0f + 2500.0f - 400.0f, 0.5f);
    EXPECT_EQ(coverage(u, 2, 5), 1);
    EXPECT_EQ(coverage(u, 30, -30), 0);

    // Only the triangles from `first` on are cut.
    Tris keep = quad(500, 0, 10, 10);
    // Must be read before the insert: it is the index of the first vertex of the second quad.
    const size_t first = keep.size();
    Tris more = quad(0, 0, 100, 100);
    keep.insert(keep.end(), more.begin(), more.end());
    // The quad at x 500 lies far outside this 1 × 1 window. If `first` were ignored, its area of
    // 100 would be lost and only 1 would remain.
    DrawGeometry::Clip(keep, first, rectShape(0, 0, 1, 1));
    EXPECT_NEAR(areaOf(keep), 100.0f + 1.0f, 0.01f);
    EXPECT_TRUE(ClipShape{}.polygon.empty());
    Tris none = quad(0, 0, 10, 10);
    DrawGeometry::Clip(none, 0, ClipShape{});
    EXPECT_TRUE(none.empty()) << "an outline without corners keeps nothing inside it";
}

// Builds small scenes, runs frames and measures the triangles of the last render list. A test
// changes the scene, calls Frames, and only then asks itemOf or drawn, since both read the last
// frame and not the live objects.
class ClipMaskTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These registries are reached through static calls and outlive a test, so they are
        // emptied before this test's own frames are registered.
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        Platform::SetScreenSize(200, 200);
        UIManager::uiCameras().clear();
        // A view 200 units high on a 200-pixel screen makes one unit one pixel and puts the world
        // origin at screen (100, 100). The numbers in the wheel and render texture tests rely on
        // it.
        cam = test::PixelCamera(200);
        ProceduralArt::RegisterFrame("t", "red", test::FlatRecipe({1, 0, 0, 1}, 100, 100));
        ProceduralArt::RegisterFrame("t", "blue", test::FlatRecipe({0, 0, 1, 1}, 100, 100));
    }
    void TearDown() override {
        EngineTest::TearDown();
        Platform::SetScreenSize(720, 1280);  // the default other tests expect
    }
    GameObject* sprite(const char* name, const char* frame, Vector3 pos, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->setLocalPosition(pos);
        g->AddComponent<Sprite>()->SetSprite("t", frame);
        return g;
    }
    // A mesh square of side `s` at `pos` with the given shader.
    GameObject* meshSquare(const char* name, Vector3 pos, float s, const char* shader, int32_t queue = 3000) {
        GameObject* g = GameObject::Create(name);
        g->setLocalPosition(pos);
        auto mesh = std::make_shared<Mesh>("square");
        const float h = s * 0.5f;
        // Order: lower left, lower right, upper left, upper right. With x right and y up, both
        // index triples below run clockwise, so the two halves face the same way.
        mesh->vertices = {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}};
        mesh->triangles = {0, 2, 1, 1, 2, 3};
        mesh->colors32.assign(4, Color32(0, 255, 0, 255));
        g->AddComponent<MeshFilter>()->mesh = mesh;
        // Each square gets a material of its own, so a test can change the queue or texture of one
        // object without touching another.
        auto material = std::make_shared<Material>(name, shader);
        material->renderQueue = queue;
        g->AddComponent<MeshRenderer>()->sharedMaterial = material;
        return g;
    }
    // Null means no item or more than one with this name, so names must be unique within a test.
    // The pointer leads into the last frame's list; fetch it again after each Frames call.
    const DrawItem* itemOf(const char* owner) {
        auto items = runner->backend().lastFrame().ByOwnerName(owner);
        return items.size() == 1 ? items[0] : nullptr;
    }
    // The triangles the camera draws for the object, masks applied.
    Tris drawn(const char* owner) {
        const RenderList& list = runner->backend().lastFrame();
        Tris t;
        const DrawItem* item = itemOf(owner);
        // An empty result can thus mean that everything was cut away, that there is no single item
        // of this name, or that no camera is on the screen.
        if (!item || list.cameras().empty()) return t;
        DrawGeometry::Append(*item, t);
        // Only the first camera's masks are applied, which is enough for scenes seen by one
        // camera.
        MaskSet(list, list.cameras().front()).Apply(*item, t, 0);
        return t;
    }
    Camera* cam = nullptr;
};

TEST_F(ClipMaskTest, ClipRegionsConfineTheirSubtreeAndNestedOnesIntersect) {
    GameObject* area = GameObject::Create("Area");
    area->setLocalPosition({10, 0, 0});
    auto* region = area->AddComponent<ClipRegion>();
    region->rect = {-20, -50, 40, 100};  // world x -10..30
    GameObject* inner = GameObject::Create("Inner", area);
    // Inner inherits the x offset of 10, so this region spans x -90..110 and limits only y here.
    inner->AddComponent<ClipRegion>()->rect = {-100, 0, 200, 100};  // world y 0..100
    sprite("Child", "red", {-10, 0, 0}, inner);                     // world -50..50 on both axes
    sprite("Outsider", "red", {0, 0, 0});
    Frames(1);

    ASSERT_NE(itemOf("Child"), nullptr);
    EXPECT_EQ(itemOf("Child")->clips.size(), 2u) << "the reported clips of the item";
    EXPECT_TRUE(itemOf("Outsider")->clips.empty());
    Tris t = drawn("Child");
    // The outer region leaves x -10..30 and the inner one y 0..50 of the child: 40 × 50 = 2000.
    EXPECT_NEAR(areaOf(t), 40.0f * 50.0f, 0.5f);
    EXPECT_EQ(coverage(t, 0, 25), 1);
    EXPECT_EQ(coverage(t, 0, -25), 0) << "below the inner region";
    EXPECT_EQ(coverage(t, -20, 25), 0) << "left of the outer region";
    EXPECT_NEAR(areaOf(drawn("Outsider")), 10000.0f, 0.5f);

    // A region follows its object, and a disabled one clips nothing.
    area->setLocalPosition({40, 0, 0});
    Frames(1);
    EXPECT_EQ(coverage(drawn("Child"), 40, 25), 1);
    region->setEnabled(false);
    Frames(1);
    // The inner region still holds: the full width of 100 remains, but only the upper 50 units.
    EXPECT_NEAR(areaOf(drawn("Child")), 100.0f * 50.0f, 0.5f);
}

TEST_F(ClipMaskTest, ScrollAreaContentDrawsOnlyInsideTheAreaAndTheWheelScrollsIt) {
    GameObject* bg = GameObject::Create("ScrollBg");
    // The collider gives the area its outline: x -50..50 and y -30..30, the same 60 units as the
    // visible length set below.
    bg->AddComponent<BoxCollider>()->size = {100, 60, 1};
    bg->AddComponent<UIItem>();
    GameObject* content = GameObject::Create("Content", bg);
    sprite("Inside", "red", {0, 0, 0}, content);     // taller than the area: cut top and bottom
    sprite("Below", "blue", {0, -300, 0}, content);  // wholly outside until scrolled
    auto* scroll = bg->AddComponent<UIScrollableArea>();
    scroll->contentContainer = Handle<GameObject>(content);
    scroll->setVisibleAreaLength(60);
    // The content can travel 360 - 60 = 300 units, and Value() 0..1 spans that distance.
    scroll->setContentLength(360);
    Frames(2);

    EXPECT_NEAR(areaOf(drawn("Inside")), 100.0f * 60.0f, 0.5f);
    EXPECT_TRUE(drawn("Below").empty()) << "content outside the area is not drawn";

    // The wheel over the area: one notch down scrolls 60 pixels (60 units here) towards the end.
    Input::Hover({100, 100});
    Input::Scroll({0, -1});
    Frames(1);
    // One notch of 60 out of 300 is 0.2, and the content moves up by those 60 units.
    EXPECT_NEAR(scroll->Value(), 60.0f / 300.0f, 1e-4f);
    EXPECT_NEAR(content->localPosition().y, 60.0f, 1e-3f);
    // Four more notches make 60 + 240 = 300, exactly the end, which lifts "Below" from y -300 to
    // 0.
    Input::Scroll({0, -4});  // to the end: "Below" now sits in the area
    Frames(2);
    EXPECT_FLOAT_EQ(scroll->Value(), 1.0f);
    EXPECT_NEAR(areaOf(drawn("Below")), 100.0f * 60.0f, 0.5f);
    Input::Scroll({0, 2});
    Frames(1);
    EXPECT_NEAR(scroll->Value(), 1.0f - 120.0f / 300.0f, 1e-4f) << "up brings earlier content back";

    // Off the area the wheel does nothing; with clipping off the content draws whole.
    Input::Hover({190, 190});
    Input::Scroll({0, -3});
    Frames(1);
    EXPECT_NEAR(scroll->Value(), 0.6f, 1e-4f);
    scroll->clipContent = false;
    Frames(1);
    // At 0.6 the content sits 180 units up, outside the camera's view. The full 10000 still
    // counts, because drawn() measures triangles and does not cut them to the view.
    EXPECT_NEAR(areaOf(drawn("Inside")), 10000.0f, 0.5f);
}

TEST(InputWheel, NotchesAddUpWithinAFrameAndLastOneFrame) {
    // Input is shared by the whole process, so the test resets it at both ends.
    Input::Reset();
    Input::Scroll({0, 1});
    Input::Scroll({1, 2});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2{}) << "seen from the next frame on";
    // BeginFrame hands over what was gathered, (0, 1) + (1, 2) = (1, 3); the next BeginFrame finds
    // nothing new and yields zero.
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{1, 3}));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2{});
    Input::Reset();
}

TEST_F(ClipMaskTest, AMaskHidesWhatLiesBehindItAndMaskedMaterialsChooseTheirSide) {
    // One unit nearer to the camera than the squares at z 0, and 40 × 40 = 1600 in area, the
    // figure all the sums below use.
    meshSquare("Mask", {0, 0, -1}, 40, MaskSet::kWriteShader);
    sprite("Behind", "red", {0, 0, 0});
    // It spans x 10..110 and so overlaps the mask at x 10..20. It would lose area if depth were
    // not compared.
    sprite("InFront", "blue", {60, 0, -10});  // nearer than the mask: untouched
    meshSquare("Inside", {0, 0, 0}, 100, MaskSet::kInsideShader);
    meshSquare("Outside", {0, 0, 0}, 100, MaskSet::kOutsideShader);
    Frames(1);

    EXPECT_TRUE(drawn("Mask").empty()) << "the mask draws nothing itself";
    Tris behind = drawn("Behind");
    EXPECT_NEAR(areaOf(behind), 10000.0f - 1600.0f, 0.5f);
    EXPECT_EQ(coverage(behind, 0, 0), 0);
    EXPECT_EQ(coverage(behind, 30, 30), 1);
    EXPECT_NEAR(areaOf(drawn("InFront")), 10000.0f, 0.5f);
    EXPECT_NEAR(areaOf(drawn("Inside")), 1600.0f, 0.5f);
    // (3, 7) keeps off the diagonals through the centre, where coverage() would report 0 even for
    // a drawn part.
    EXPECT_EQ(coverage(drawn("Inside"), 3, 7), 1);
    EXPECT_NEAR(areaOf(drawn("Outside")), 10000.0f - 1600.0f, 0.5f);
}

TEST_F(ClipMaskTest, AMaskOfALaterRenderQueueAndOfAnotherLayerLeavesItemsAlone) {
    meshSquare("Mask", {0, 0, -1}, 40, MaskSet::kWriteShader, 3100);
    sprite("Behind", "red", {0, 0, 0});
    meshSquare("Inside", {0, 0, 0}, 100, MaskSet::kInsideShader);
    Frames(1);
    EXPECT_NEAR(areaOf(drawn("Behind")), 10000.0f, 0.5f) << "queue 3000 draws before a mask of queue 3100";
    EXPECT_TRUE(drawn("Inside").empty()) << "no mask before it: nothing to draw inside";

    // The queue now comes before the items, so that only the culling mask can still keep this mask
    // from working.
    GameObject::FindGlobal("Mask")->GetComponent<MeshRenderer>()->sharedMaterial->renderQueue = 2000;
    GameObject::FindGlobal("Mask")->setLayer(5);
    cam->cullingMask = ~(1u << 5);
    Frames(1);
    EXPECT_NEAR(areaOf(drawn("Behind")), 10000.0f, 0.5f) << "a mask the camera does not see masks nothing";
    EXPECT_TRUE(drawn("Inside").empty()) << "no mask the camera sees: nothing to draw inside";
}

// GetPixel counts rows from the top, so y is turned over: in a height of 100, 90 from the bottom
// is row 9. The result reads 0xRRGGBBAA. The channels are widened to uint32_t first because a byte
// of 128 or more shifted by 24 does not fit a signed int.
uint32_t rgba(const Texture& t, int x, int yFromBottom) {
    const Color32 c = t.GetPixel(x, t.height() - 1 - yFromBottom);
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

TEST_F(ClipMaskTest, ACameraRendersIntoATextureThatSpritesCanThenShow) {
    sprite("Red", "red", {-50, 0, 0});
    meshSquare("Mask", {-50, 0, -1}, 20, MaskSet::kWriteShader);
    Frames(1);
    auto target = std::make_shared<RenderTexture>("rt", 100, 100, 16);
    cam->targetTexture = target;
    cam->Render();
    // Two units fall on one pixel and the view starts at -100: pixel 10 is x -80 on the red
    // square, 25 is x -50 in the hole, 75 is x 50 beside it. Height 90 is y 80, above the square's
    // top at 50.
    EXPECT_EQ(target->renderCount, 1);
    // The whole 200-unit view in 100 pixels: the red square covers x 0..50, y 25..75, with the mask's hole.
    EXPECT_EQ(rgba(*target, 10, 50), 0xff0000ffu);
    EXPECT_EQ(rgba(*target, 25, 50), 0x000000ffu) << "the mask's hole shows the background";
    EXPECT_EQ(rgba(*target, 75, 50), 0x000000ffu);
    EXPECT_EQ(rgba(*target, 10, 90), 0x000000ffu);

    Frames(1);
    EXPECT_TRUE(runner->backend().lastFrame().cameras().empty()) << "a camera with a target is off the screen";

    // A second camera that keeps the picture draws over it.
    GameObject* g2 = GameObject::Create("Cam2");
    // This camera sees x 0..200, while the red square ends at x 0. Its own view is empty, so any
    // red left in the texture comes from the first render.
    g2->setLocalPosition({100, 0, -100});
    auto* cam2 = g2->AddComponent<Camera>();
    cam2->orthographicSize = 100;
    // Depth leaves the colours in place; a camera that cleared them would wipe the first picture.
    cam2->clearFlags = CameraClearFlags::Depth;
    cam2->targetTexture = target;
    Frames(1);
    cam2->Render();
    EXPECT_EQ(rgba(*target, 10, 50), 0xff0000ffu) << "kept from the first camera";
    EXPECT_EQ(rgba(*target, 90, 50), 0x000000ffu) << "nothing at x 150 for the second camera";

    // The texture on a material: a quad that shows it.
    cam->targetTexture = nullptr;
    cam2->targetTexture = nullptr;
    GameObject* shown = meshSquare("Shown", {0, 0, 0}, 50, "Sprite");
    shown->GetComponent<MeshRenderer>()->sharedMaterial->setMainTexture(target);
    Frames(1);
    ASSERT_NE(itemOf("Shown"), nullptr);
    // Compares addresses: the item must refer to the render target itself, not to a copy of its
    // pixels.
    EXPECT_EQ(itemOf("Shown")->texture.get(), target.get());

    // Emptied so that the message found below can only come from this Render call.
    logLines.clear();
    cam->Render();
    EXPECT_TRUE(Logged("Render without a target texture"));
}

}  // namespace
}  // namespace zb
