// Cameras (conversions both ways, rays, viewports) and ray tests against box colliders.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Fixture for the camera and ray tests. The screen is fixed at 720 by 1280 pixels, so the pixel
// values expected below, such as the centre (360, 640), hold only for that size.
class CameraColliderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::SetScreenSize(720, 1280);
    }
    // Makes a new object carrying a camera on each call and leaves it in the scene, so a test that
    // loops has to destroy it. Both the orthographic size and the field of view are set whichever
    // projection is asked for; the flag picks the one that counts.
    Camera* camera(Vector3 pos, bool ortho, Vector3 euler = {}) {
        GameObject* g = GameObject::Create("Cam");
        g->setLocalPosition(pos);
        g->setLocalEulerAngles(euler);
        auto* c = g->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 640;
        c->fieldOfView = 60;
        c->nearClipPlane = 0.5f;
        c->farClipPlane = 5000;
        return c;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraColliderTest, OrthographicCameraMapsTheVirtualScreenOntoPixels) {
    Camera* c = camera({0, 0, -100}, true);
    // Half-height 640 over 1280 pixels: one unit per pixel, the origin in the middle of the screen.
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {360, 640, 100});
    // The result's z is the distance from the camera along its view: 50 - (-100) = 150. The x and
    // y land on pixel (0, 0) because -360 and -640 are exactly half the screen away from the
    // centre.
    ExpectNear(c->WorldToScreenPoint({-360, -640, 50}), {0, 0, 150});
    ExpectNear(c->ScreenToWorldPoint({720, 1280, 100}), {360, 640, 0});
    // 2 * 640 units over 1280 pixels gives 1; under an orthographic camera the distance passed in
    // makes no difference.
    EXPECT_NEAR(c->view().WorldUnitsPerPixel(10), 1.0f, 1e-5f);
}

TEST_F(CameraColliderTest, ConversionsRoundTripForEveryKindOfCamera) {
    struct Case {
        const char* name;
        bool ortho;
        Vector3 pos, euler;
        Rect viewport;
    };
    const Case cases[] = {
        {"ortho", true, {10, 20, -100}, {}, {0, 0, 1, 1}},
        {"ortho turned", true, {0, 0, -100}, {0, 0, 30}, {0, 0, 1, 1}},
        {"perspective", false, {0, 300, -800}, {25, 0, 0}, {0, 0, 1, 1}},
        {"perspective panned", false, {50, 100, -500}, {10, -25, 0}, {0.25f, 0.1f, 0.5f, 0.8f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Camera* c = camera(k.pos, k.ortho, k.euler);
        c->rect = k.viewport;
        // The z values are depths between the near plane (0.5) and the far plane (5000). In the
        // panned case the viewport covers x from 180 to 540, so the points at x = 100 and x = 700
        // lie outside it: conversions have to carry on past the viewport's edges, not clamp to
        // them.
        for (Vector3 screen : {Vector3{100, 200, 50}, Vector3{360, 640, 400}, Vector3{700, 1250, 1000}}) {
            const Vector3 world = c->ScreenToWorldPoint(screen);
            ExpectNear(c->WorldToScreenPoint(world), screen, 0.05f);
            // The ray through the point passes through that world point.
            const Ray ray = c->ScreenPointToRay(screen);
            // With a direction of length one, the dot product is how far along the ray the world
            // point lies. The point found there equals the world point only if the ray really
            // passes through it.
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 0.05f);
        }
        Destroy(c->gameObject());
        // A frame is run so that the destroyed camera is gone before the next case makes its own.
        Frames(1);
    }
}

TEST_F(CameraColliderTest, PerspectiveCameraShrinksWithDistanceAndCentresTheAxis) {
    Camera* c = camera({0, 0, -10}, false);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
    // Offsets are measured from the screen's centre column. The two points are 10 and 20 units
    // from the camera, so doubling the distance must halve the offset.
    const float nearX = c->WorldToScreenPoint({1, 0, 0}).x - 360;
    const float farX = c->WorldToScreenPoint({1, 0, 10}).x - 360;
    EXPECT_NEAR(nearX, farX * 2, 1e-3f);
    // The camera looks along +z: a point behind it has a negative distance.
    EXPECT_LT(c->WorldToScreenPoint({0, 0, -20}).z, 0);
    // Rays start on the near plane, not at the eye.
    const Ray centre = c->ScreenPointToRay({360, 640, 0});
    ExpectNear(centre.origin, {0, 0, -9.5f}, 1e-4f);
    ExpectNear(centre.direction, {0, 0, 1}, 1e-4f);
}

// The camera made first gets the greater depth, so creation order and depth order disagree and the
// checks can tell which one is used.
TEST_F(CameraColliderTest, MainCameraPrefersTheTaggedOneAndListsByDepth) {
    Camera* a = camera({}, true);
    a->depth = 5;
    Camera* b = camera({}, true);
    b->depth = -1;
    EXPECT_EQ(Camera::main(), b);  // the first active one, in drawing order
    a->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // The tag changes which camera is the main one but not the list, which stays sorted from the
    // lowest depth (-1) to the highest (5).
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
    // The engine hands every active camera's view to the render list; a camera is no renderer itself.
    Frames(1);
    EXPECT_EQ(runner->backend().lastFrame().cameras().size(), 2u);
    EXPECT_EQ(a->GetComponent<Renderer>(), nullptr);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b}));
    // The backend reports the last frame drawn, so another frame has to run before the deactivated
    // camera drops out of the count.
    Frames(1);
    EXPECT_EQ(runner->backend().lastFrame().cameras().size(), 1u);
}

TEST_F(CameraColliderTest, BoxColliderRayTestsFollowTheTransform) {
    GameObject* g = GameObject::Create("Box");
    g->setLocalPosition({100, 0, 0});
    g->setLocalEulerAngles({0, 0, 45});
    g->setLocalScale({2, 1, 1});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {10, 10, 10};
    RaycastHit hit;
    // Straight down the z axis onto the front face (z = -5 in local space, unscaled in z).
    ASSERT_TRUE(box->Raycast(Ray({100, 0, -50}, {0, 0, 1}), hit, 1000));
    // The front face is at z = -5 and the ray starts at z = -50, which leaves 45. This is also why
    // the maximum distance of 10 further down finds nothing.
    EXPECT_NEAR(hit.distance, 45.0f, 1e-3f);
    EXPECT_EQ(hit.collider, box);
    // The scaled, turned box reaches about 7 units along its diagonal x axis.
    EXPECT_TRUE(box->Raycast(Ray({100 + 6.5f, 6.5f, -50}, {0, 0, 1}), hit, 1000));
    // The half-extents are 10 along the turned x axis (5 scaled by 2) and 5 along the turned y
    // axis. The point before, (6.5, 6.5) from the centre, is about 9.2 along x and hits; (9, -9)
    // is about 12.7 along y and misses.
    EXPECT_FALSE(box->Raycast(Ray({100 + 9, -9, -50}, {0, 0, 1}), hit, 1000));
    EXPECT_FALSE(box->Raycast(Ray({100, 0, -50}, {0, 0, 1}), hit, 10)) << "beyond the maximum distance";
    EXPECT_FALSE(box->Raycast(Ray({100, 0, -50}, {0, 0, -1}), hit, 1000)) << "pointing away";
    ASSERT_TRUE(box->Raycast(Ray({100, 0, 0}, {0, 0, 1}), hit, 1000)) << "from inside";
    // A ray that starts within the box reports distance 0, not the distance to the face where it
    // leaves.
    EXPECT_NEAR(hit.distance, 0.0f, 1e-5f);
}

TEST_F(CameraColliderTest, BoxCollider2DIsARectangleInTheObjectsPlane) {
    GameObject* g = GameObject::Create("Flat");
    g->setLocalPosition({0, 0, 20});
    auto* c = g->AddComponent<BoxCollider2D>();
    c->size = {40, 20};
    // The offset moves the rectangle to x from -10 to 30. Centred on the object it would span -20
    // to 20, and the rays at x = 25 and x = -15 would give the opposite results.
    c->offset = {10, 0};
    RaycastHit hit;
    ASSERT_TRUE(c->Raycast(Ray({25, 5, -100}, {0, 0, 1}), hit, 1000));
    EXPECT_NEAR(hit.distance, 120.0f, 1e-3f);
    EXPECT_FALSE(c->Raycast(Ray({-15, 0, -100}, {0, 0, 1}), hit, 1000));
    EXPECT_FALSE(c->Raycast(Ray({0, 0, -100}, {1, 0, 0}), hit, 1000)) << "parallel to the plane";
    EXPECT_FALSE(c->Raycast(Ray({25, 5, 100}, {0, 0, 1}), hit, 1000)) << "the rectangle behind the ray's origin";
}

// An object scaled to nothing (a button tweened in from zero) has no inverse transform; a ray aimed where its box
// would lie untransformed, at the world origin, must not find it, whatever kind of box it carries.
TEST_F(CameraColliderTest, CollidersOfObjectsScaledToNothingAreNeverHit) {
    // The hit flag is the expected result of the ray aimed at the object itself; the ray at the
    // world origin must miss in all the cases.
    struct Case {
        const char* what;
        Vector3 scale;
        bool is2D;
        bool hit;
    };
    const Case cases[] = {
        {"box scaled to zero", {0, 0, 0}, false, false},
        {"box flat in x", {0, 1, 1}, false, false},
        {"2D box scaled to zero", {0, 0, 0}, true, false},
        {"2D box flat in y", {1, 0, 1}, true, false},
        {"2D box flattened along z keeps its rectangle", {2, 1, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = GameObject::Create("Tiny");
        g->setLocalPosition({300, 300, 0});
        g->setLocalScale(c.scale);
        Collider* col = nullptr;
        // The size belongs to the two box classes and not to the shared base pointer, hence the
        // cast back after adding the component.
        if (c.is2D)
            col = g->AddComponent<BoxCollider2D>(), static_cast<BoxCollider2D*>(col)->size = {100, 100};
        else
            col = g->AddComponent<BoxCollider>(), static_cast<BoxCollider*>(col)->size = {100, 100, 100};
        RaycastHit hit;
        EXPECT_FALSE(col->Raycast(Ray({0, 0, -100}, {0, 0, 1}), hit, 1000)) << "at the untransformed box";
        // This ray is (40, 10) from the object's centre, within the 50 unit half-size at scale 1,
        // so a miss comes from the flattened axis. In the last case x reaches 100 and y 50, and
        // losing z does not matter to a rectangle that spans only x and y.
        EXPECT_EQ(col->Raycast(Ray({340, 310, -100}, {0, 0, 1}), hit, 1000), c.hit) << "at the object";
        if (c.hit) {
            EXPECT_NEAR(hit.distance, 100.0f, 1e-3f);
        }
        // No frame runs in this loop, so the object is removed at once instead of outliving its
        // case.
        DestroyImmediate(g);
    }
}

// The boxes stand in line on the ray, at z = 0 (layer 5), 10 and 50, and the farthest is created
// first, so taking the first collider made would give the wrong answer.
TEST_F(CameraColliderTest, PhysicsRaycastTakesTheNearestActiveColliderOnTheMaskedLayers) {
    auto box = [](const char* name, float z, int32_t layer) {
        GameObject* g = GameObject::Create(name);
        g->setLocalPosition({0, 0, z});
        g->setLayer(layer);
        g->AddComponent<BoxCollider>()->size = {10, 10, 1};
        return g;
    };
    GameObject* far = box("Far", 50, 0);
    GameObject* nearer = box("Near", 10, 0);
    GameObject* other = box("OtherLayer", 0, 5);
    const Ray ray({0, 0, -100}, {0, 0, 1});
    RaycastHit hit;
    // The mask is one bit per layer: bit 0 alone admits layer 0, which rules out the nearest box.
    // The call without a mask below does find it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, 1u << 0));
    EXPECT_EQ(hit.collider->gameObject(), nearer);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), other);
    // Two ways of taking a collider out are covered: deactivating its whole object, and disabling
    // only the component on an object that stays active. Both must hide it from the single ray
    // test and from the one that lists all hits.
    nearer->SetActive(false);
    other->GetComponent<BoxCollider>()->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 1u);
}

}  // namespace
}  // namespace zb
