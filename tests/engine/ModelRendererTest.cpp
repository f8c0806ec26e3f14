// The model renderer: the faces a camera sees (front faces only, mirrored parts too), ordered far to near, lit by
// their turn to the light, and the parts of a model nested in it left to that model's own renderer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ModelRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// A unit cube about the origin, wound clockwise seen from outside, each face its own colour.
std::shared_ptr<Mesh> cube(Color32 colour) {
    auto m = std::make_shared<Mesh>("Cube");
    const Vector3 c[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                          {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    // Front (-z), back, left, right, top, bottom; each quad a, b, c, d clockwise seen from outside.
    const int q[6][4] = {{0, 3, 2, 1}, {5, 6, 7, 4}, {4, 7, 3, 0}, {1, 2, 6, 5}, {3, 7, 6, 2}, {4, 0, 1, 5}};
    for (const auto& f : q) {
        const auto base = static_cast<int32_t>(m->vertices.size());
        for (int k : f) {
            m->vertices.push_back(c[k]);
            m->colors32.push_back(colour);
            m->uv.push_back({0, 0});
        }
        m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->RecalculateBounds();
    return m;
}

class ModelRendererTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* camObj = GameObject::Create("Camera");
        camObj->setLocalPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        model = GameObject::Create("Model");
        renderer = model->AddComponent<ModelRenderer>();
        renderer->lightDirection = {0, 0, 1};  // straight from the camera
    }
    GameObject* part(const char* name, GameObject* parent, Vector3 at, Color32 colour) {
        GameObject* g = GameObject::Create(name, parent);
        g->setLocalPosition(at);
        g->AddComponent<MeshFilter>()->mesh = cube(colour);
        return g;
    }
    Camera* cam = nullptr;
    GameObject* model = nullptr;
    ModelRenderer* renderer = nullptr;
};

TEST_F(ModelRendererTest, OnlyTheFacesTurnedToTheCameraAreDrawnForEitherProjection) {
    GameObject* box = part("Box", model, {0, 0, 0}, {200, 100, 50, 255});
    struct Case {
        bool orthographic;
        Vector3 turn;
        size_t triangles;  // a face seen square on, or three faces seen from a corner
    };
    for (const Case& c : {Case{true, {0, 0, 0}, 2}, Case{false, {0, 0, 0}, 2}, Case{true, {35, 45, 0}, 6},
                          Case{false, {35, 45, 0}, 6}}) {
        cam->orthographic = c.orthographic;
        box->setLocalEulerAngles(c.turn);
        const auto mesh = renderer->BuildWorldMesh(cam->view());
        EXPECT_EQ(mesh->triangles.size(), c.triangles * 3) << (c.orthographic ? "orthographic" : "perspective");
        // Every triangle kept faces the viewer: its normal points back at the camera.
        for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
            const Vector3 a = mesh->vertices[static_cast<size_t>(mesh->triangles[i])];
            const Vector3 b = mesh->vertices[static_cast<size_t>(mesh->triangles[i + 1])];
            const Vector3 d = mesh->vertices[static_cast<size_t>(mesh->triangles[i + 2])];
            EXPECT_LT(Vector3::Dot(Vector3::Cross(b - a, d - a), (a + b + d) / 3.0f - Vector3{0, 0, -10}), 0.0f);
        }
    }
    // A mirrored part shows the same faces, not the ones behind.
    box->setLocalEulerAngles({0, 0, 0});
    box->setLocalScale({-1, 1, 1});
    const auto mirrored = renderer->BuildWorldMesh(cam->view());
    ASSERT_EQ(mirrored->triangles.size(), 6u);
    EXPECT_LT(mirrored->vertices[0].z, 0.0f);
}

TEST_F(ModelRendererTest, FacesAreOrderedFarToNearAndLitByTheirTurnToTheLight) {
    part("Near", model, {0.3f, 0, 0}, {255, 0, 0, 255});
    part("Far", model, {-0.3f, 0, 3}, {0, 0, 255, 255});
    const auto mesh = renderer->BuildWorldMesh(cam->view());
    ASSERT_EQ(mesh->triangles.size(), 12u);
    EXPECT_GT(mesh->colors32.front().b, 0);  // the far box first
    EXPECT_GT(mesh->colors32.back().r, 0);   // the near one last, drawn over it
    EXPECT_EQ(mesh->colors32.back().b, 0);

    // Lit square on, a face keeps its colour; turned away from the light it keeps the ambient share.
    renderer->ambient = 0.5f;
    model->Find("Far")->SetActive(false);
    const auto facing = renderer->BuildWorldMesh(cam->view());
    ASSERT_FALSE(facing->colors32.empty());
    const uint8_t full = facing->colors32[0].r;
    EXPECT_GE(full, 250);
    renderer->lightDirection = {0, -1, 0};  // from above: the front face gets no direct light
    const auto side = renderer->BuildWorldMesh(cam->view());
    ASSERT_FALSE(side->colors32.empty());
    EXPECT_NEAR(side->colors32[0].r, 127, 2);
}

TEST_F(ModelRendererTest, AModelNestedInAnotherDrawsItselfAndTheFrameListsOneItemEach) {
    part("Body", model, {0, 0, 0}, {200, 200, 200, 255});
    GameObject* prop = GameObject::Create("Prop", model);
    prop->setLocalPosition({2, 0, 0});
    prop->AddComponent<ModelRenderer>();
    part("Ball", prop, {0, 0, 0}, {10, 200, 10, 255});
    EXPECT_EQ(renderer->BuildWorldMesh(cam->view())->triangles.size(), 6u);
    Frames(2);
    const auto items = Engine::Get().renderList().ByOwnerName("Model");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->kind, DrawKind::Mesh);
    EXPECT_EQ(items[0]->mesh->triangles.size(), 6u);
    EXPECT_EQ(Engine::Get().renderList().ByOwnerName("Prop").size(), 1u);
}

}  // namespace
}  // namespace zb
