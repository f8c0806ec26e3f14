// The mask mesh: the source's triangles pushed back by the depth, texture coordinates zero, bounds of the anchored
// size, and no source handled without a crash.
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "sprites/UIMaskMesh.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

class UIMaskMeshTest : public test::EngineTest {
  protected:
    static std::shared_ptr<Mesh> Source() {
        auto m = std::make_shared<Mesh>("src");
        // One corner lies at z 2, so adding an offset can be told from setting one depth for all.
        m->vertices = {{-3, -3, 0}, {3, -3, 0}, {-3, 3, 0}, {3, 3, 2}};
        // Non-zero on purpose, so that zeros in the built mesh cannot be a plain copy.
        m->uv = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
        m->triangles = {0, 2, 1, 1, 2, 3};
        return m;
    }
};

TEST_F(UIMaskMeshTest, FillsTheSourcesTrianglesPushedBackWithAnchoredBounds) {
    struct Case {
        SpriteAnchor anchor;
        Vector3 lo, hi;
    };
    // The bounds follow from the size (2, 4) and the anchor alone: centred they run from -1 to 1
    // and -2 to 2, from the lower left corner 0 to 2 and 0 to 4, though the vertices span -3 to 3.
    const Case cases[] = {{SpriteAnchor::MiddleCenter, {-1, -2, 0}, {1, 2, 0}},
                          {SpriteAnchor::LowerLeft, {0, 0, 0}, {2, 4, 0}},
                          {SpriteAnchor::UpperRight, {-2, -4, 0}, {0, 0, 0}},
                          {SpriteAnchor::MiddleLeft, {0, -2, 0}, {2, 2, 0}}};
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create("Mask");
        auto* mask = g->AddComponent<UIMaskMesh>();
        mask->anchor = c.anchor;
        mask->size = {2, 4};
        mask->depth = 0.5f;
        // Must be set before the frame below, which builds the mesh.
        mask->sharedMesh = Source();
        Frames(1);  // built as it starts
        const Mesh& m = *g->GetComponent<MeshFilter>()->mesh;
        EXPECT_EQ(m.vertices, (std::vector<Vector3>{{-3, -3, -0.5f}, {3, -3, -0.5f}, {-3, 3, -0.5f}, {3, 3, 1.5f}}))
            << "the anchor does not move the vertices";
        EXPECT_EQ(m.uv, std::vector<Vector2>(4));
        EXPECT_EQ(m.triangles, mask->sharedMesh->triangles);
        EXPECT_EQ(m.bounds.min(), c.lo);
        // The z range stays flat at 0 even though the vertices now lie between -0.5 and 1.5.
        EXPECT_EQ(m.bounds.max(), c.hi);
    }
}

TEST_F(UIMaskMeshTest, ABuildRefillsFromTheSourceAndNoSourceLeavesTheMeshAsItWas) {
    GameObject* g = GameObject::Create("Mask");
    auto* mask = g->AddComponent<UIMaskMesh>();
    // Starting without a source still creates the filter and an empty mesh, and logs the lack.
    Frames(1);
    ASSERT_NE(g->GetComponent<MeshFilter>(), nullptr);
    EXPECT_TRUE(g->GetComponent<MeshFilter>()->mesh->vertices.empty());
    EXPECT_TRUE(Logged("UIMaskMesh (Mask): no source mesh"));

    mask->sharedMesh = Source();
    mask->Build();
    mask->Build();
    // This reference is used after later builds, so it also relies on Build refilling the same
    // mesh object.
    const Mesh& m = *g->GetComponent<MeshFilter>()->mesh;
    // The depth was left at its default, which this shows to be 1: 0 - 1 = -1.
    EXPECT_EQ(m.vertices[0].z, -1.0f) << "pushed back once, from the source, not twice";
    // Source and target are now one object, so a build that cleared its target before reading
    // would lose the vertices. Here -1 becomes -2.
    mask->sharedMesh = g->GetComponent<MeshFilter>()->mesh;  // its own mesh as the source
    mask->Build();
    EXPECT_EQ(m.vertices[0].z, -2.0f);
    EXPECT_EQ(m.triangles.size(), 6u);
    // Drops the mask's share; the filter still holds the mesh.
    mask->sharedMesh.reset();
    mask->Build();
    EXPECT_EQ(m.vertices.size(), 4u) << "kept";
}

TEST_F(UIMaskMeshTest, ResizeByHandlesMovesTheObjectAndKeepsTheOppositeCorner) {
    GameObject* g = GameObject::Create("Mask");
    auto* mask = g->AddComponent<UIMaskMesh>();
    mask->sharedMesh = Source();
    mask->size = {2, 4};
    mask->ReshapeBounds({-1, 0, 0}, {1, 2, 0});
    // The first argument moves the lower left corner, the second the upper right: 2 + 1 + 1 = 4
    // wide, 4 + 0 + 2 = 6 high.
    EXPECT_EQ(mask->size, Vector2(4, 6));
    // Centred: the lower-left corner moved by (−1, 0) and the upper-right by (1, 2), so the centre by (0, 1).
    EXPECT_EQ(g->position(), Vector3(0, 1, 0));
    // No frame has run, so the reshape itself must have built the mesh. Bounds are local: half of
    // 4 x 6, without the object's move.
    EXPECT_EQ(g->GetComponent<MeshFilter>()->mesh->bounds.max(), Vector3(2, 3, 0));
}

}  // namespace
}  // namespace zb
