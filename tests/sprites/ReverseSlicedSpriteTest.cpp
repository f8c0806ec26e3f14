// The reverse nine-slice: a centre of fixed size showing the source's middle at that size, bands that stretch, and
// both sizes measured in source pixels whatever the texel size.
#include <gtest/gtest.h>

#include "sprites/ReverseSlicedSprite.h"
#include "sprites/SpriteMeshAnimation.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

// Sets properties on sprites and reads their meshes straight back, with no frame run in between.
// The nine-slice meshes are read as four rows of four vertices, index 4 × row + column from the
// lower left, so 5 and 10 are opposite corners of the centre cell. A sprite has to receive its
// frame before there is geometry to read. The last test follows a plain quad from having no mesh
// to its entry in a render list.
class ReverseSlicedSpriteTest : public test::SpriteTest {};

TEST_F(ReverseSlicedSpriteTest, TheCentreKeepsItsSizeAndShowsTheSourcesMiddle) {
    struct Case {
        const char* what;
        Vector2 source, texel, dims, centre;
        float bandX, bandY, fx, fy;  // bands in local units, texture fractions
    };
    // A band is (dims − centre) / 2 × texel and a fraction (1 − centre / source) / 2: the first
    // case gives (300 − 60) / 2 = 120 and (1 − 0.6) / 2 = 0.2. In the last, 150 over a source 100
    // wide would give −0.25, so the fraction stops at 0.
    const Case cases[] = {
        {"300 around 60", {100, 100}, {1, 1}, {300, 300}, {60, 60}, 120, 120, 0.2f, 0.2f},
        {"300 around 60 in hundredths", {100, 100}, {0.01f, 0.01f}, {300, 300}, {60, 60}, 1.2f, 1.2f, 0.2f, 0.2f},
        {"a wide source", {200, 100}, {1, 1}, {400, 200}, {100, 50}, 150, 75, 0.25f, 0.25f},
        {"the centre is the whole sprite", {100, 100}, {1, 1}, {80, 80}, {80, 80}, 0, 0, 0.1f, 0.1f},
        {"a centre past the source samples all of it", {100, 50}, {1, 1}, {300, 300}, {150, 150}, 75, 75, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = Make<ReverseSlicedSprite>(test::SourceCollection(c.texel, SpriteAnchor::LowerLeft, c.source));
        s->setDimensions(c.dims);
        s->setCenterDimensions(c.centre);
        const Mesh& m = MeshOf(s);
        ASSERT_EQ(m.vertices.size(), 16u);
        // Nine cells of two triangles each, even when the bands have no width and only the centre
        // has area.
        ASSERT_EQ(m.triangles.size(), 54u);
        const float W = c.dims.x * c.texel.x, H = c.dims.y * c.texel.y;
        EXPECT_NEAR(m.vertices[1].x, c.bandX, 1e-4f);
        EXPECT_NEAR(m.vertices[2].x, W - c.bandX, 1e-4f);
        EXPECT_NEAR(m.vertices[4].y, c.bandY, 1e-4f);
        EXPECT_NEAR(m.vertices[15].x, W, 1e-4f);
        EXPECT_NEAR(m.vertices[15].y, H, 1e-4f);
        // The centre cell spans the centre's size in local units.
        EXPECT_NEAR(m.vertices[10].x - m.vertices[5].x, W - 2 * c.bandX, 1e-4f);
        EXPECT_NEAR(m.uv[5].x, c.fx, 1e-5f);
        EXPECT_NEAR(m.uv[5].y, c.fy, 1e-5f);
        EXPECT_NEAR(m.uv[10].x, 1 - c.fx, 1e-5f);
        EXPECT_TRUE(test::OneWinding(m.vertices, m.triangles));
    }
}

TEST_F(ReverseSlicedSpriteTest, AnchorsAndTheNotAPlainQuadRuleApply) {
    auto* s = Make<ReverseSlicedSprite>(test::SourceCollection());
    s->setDimensions({101, 51});
    s->setAnchor(SpriteAnchor::MiddleCenter);
    // The anchor offset is cut to whole pixels, −50 and not −50.5, so the bounds' centre lands at
    // −50 + 101 / 2 = 0.5.
    EXPECT_EQ(MeshOf(s).vertices[0], Vector3(-50, -25, 0));
    EXPECT_NEAR(s->boundsCenter.x, 0.5f, 1e-5f);
    auto coll = test::SourceCollection();
    // The flag has to be set before Make, which hands the frame over and so builds the mesh.
    coll->spriteDefinitions[0].complexGeometry = true;
    auto* z = Make<ReverseSlicedSprite>(coll);
    for (const Vector3& p : MeshOf(z).vertices) EXPECT_EQ(p, Vector3::zero());
}

TEST_F(ReverseSlicedSpriteTest, NormalsAreFilledFromTheFramesCornersForFramesThatCarryThem) {
    auto coll = test::SourceCollection();
    coll->spriteDefinitions[0].normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    auto* s = Make<ReverseSlicedSprite>(coll);
    ASSERT_EQ(MeshOf(s).normals.size(), 16u);
    for (const Vector3& n : MeshOf(s).normals) EXPECT_NEAR(n.z, -1, 1e-5f);
}

class SpriteMeshAnimationTest : public test::SpriteTest {};

TEST_F(SpriteMeshAnimationTest, ExposesTheQuadMeshItDrawsFromTheFirstBuildOn) {
    // Built by hand because Make with a collection sets the frame at once, and the null mesh
    // before SetSprite is checked here.
    GameObject* g = GameObject::Create("Quad");
    auto* s = g->AddComponent<SpriteMeshAnimation>();
    EXPECT_EQ(s->GetMesh(), nullptr);
    s->SetSprite(test::SourceCollection(), 0);
    ASSERT_NE(s->GetMesh(), nullptr);
    s->setScale({2, 1, 1});
    s->setColor({0, 1, 0, 1});
    const Mesh& m = *s->GetMesh();
    // Only x is scaled, 100 × 2 = 200. The corners run lower left, lower right, upper left, upper
    // right.
    EXPECT_EQ(m.vertices, (std::vector<Vector3>{{0, 0, 0}, {200, 0, 0}, {0, 50, 0}, {200, 50, 0}}));
    EXPECT_EQ(m.triangles, s->CurrentSprite()->indices);
    for (const Color32& c : m.colors32) EXPECT_EQ(c, Color32(0, 255, 0, 255));
    RenderList list;
    s->Draw(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].mesh, s->GetMesh());
}

}  // namespace
}  // namespace zb
