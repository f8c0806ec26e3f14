// The two halves of a nine-slice cut at the frame's own size: the ring of eight cells and the opaque middle cell.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "sprites/EdgesSprite.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

class EdgesSpriteTest : public test::SpriteTest {};

TEST_F(EdgesSpriteTest, TheRingIsTheEightOuterCellsOfTheFramesOwnSize) {
    // Texel sizes of 1 and 0.01 make the frame 100 by 50 and 1 by 0.5 units, so a size that
    // ignores the texel size fails in one pass.
    for (const Vector2 texel : {Vector2{1, 1}, Vector2{0.01f, 0.01f}}) {
        auto* s = Make<EdgesSprite>(test::SourceCollection(texel));
        const Mesh& m = MeshOf(s);
        // The vertices form a grid of four by four that the cells share; eight cells of two
        // triangles each give the 48 indices.
        ASSERT_EQ(m.vertices.size(), 16u);
        ASSERT_EQ(m.triangles.size(), 48u);
        const float dx = 100 * texel.x, dy = 50 * texel.y;
        // Borders of 0.2 put the grid lines at 0, 20, 80 and 100 across for a texel size of 1.
        // Vertex 4 * r + c lies in row r, counted from the bottom.
        const float xs[4] = {0, 0.2f * dx, 0.8f * dx, dx}, ys[4] = {0, 0.2f * dy, 0.8f * dy, dy};
        for (size_t r = 0; r < 4; ++r)
            for (size_t c = 0; c < 4; ++c) {
                EXPECT_NEAR(m.vertices[4 * r + c].x, xs[c], 1e-5f);
                EXPECT_NEAR(m.vertices[4 * r + c].y, ys[r], 1e-5f);
            }
        // Vertex 6 is row 1, column 2, the lower right corner of the middle cell.
        EXPECT_NEAR(m.uv[6].x, 0.8f, 1e-6f);
        EXPECT_NEAR(m.uv[6].y, 0.2f, 1e-6f);
        // No triangle uses the middle cell's two inner triangles (5, 9, 6 / 6, 9, 10).
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3)
            EXPECT_FALSE(m.triangles[i] == 5 && m.triangles[i + 1] == 9 && m.triangles[i + 2] == 6);
        EXPECT_EQ(std::vector<int32_t>(m.triangles.begin(), m.triangles.begin() + 6),
                  (std::vector<int32_t>{0, 4, 1, 1, 4, 5}));
        EXPECT_TRUE(test::OneWinding(m.vertices, m.triangles));
        EXPECT_NEAR(s->boundsExtents.x, dx / 2, 1e-5f);
    }
}

TEST_F(EdgesSpriteTest, NoBordersGiveCellsOfNoAreaAndAnOddFrameNothing) {
    auto* s = Make<EdgesSprite>(test::SourceCollection());
    // Without borders the inner grid lines fall onto the outer ones, so the middle cell takes the
    // whole frame and the ring's cells become flat. The counts stay the same; only the area
    // vanishes.
    s->SetBorder(0, 0, 0, 0);
    EXPECT_EQ(MeshOf(s).vertices.size(), 16u);
    EXPECT_EQ(MeshOf(s).triangles.size(), 48u);
    EXPECT_NEAR(test::TotalArea(MeshOf(s).vertices, MeshOf(s).triangles), 0, 1e-4f);
    auto coll = test::SourceCollection();
    // With this flag set, every position that the sprite holds has to be zero.
    coll->spriteDefinitions[0].complexGeometry = true;
    auto* z = Make<EdgesSprite>(coll);
    for (const Vector3& p : MeshOf(z).vertices) EXPECT_EQ(p, Vector3::zero());
}

TEST_F(EdgesSpriteTest, AnAnchorOnAnOddSizeFallsOnAWholePixel) {
    auto* s = Make<EdgesSprite>(test::SourceCollection({1, 1}, SpriteAnchor::LowerLeft, {101, 50}));
    s->setAnchor(SpriteAnchor::MiddleCenter);
    // Centring 101 pixels would put the left edge at -50.5; it is moved to -50, which shifts the
    // bounds' centre to -50 + 50.5 = 0.5.
    EXPECT_EQ(MeshOf(s).vertices[0].x, -50);
    EXPECT_NEAR(s->boundsCenter.x, 0.5f, 1e-5f);
    EXPECT_EQ(s->GetCurrentVertexCount(), 16);
}

class OpaqueSpriteTest : public test::SpriteTest {};

TEST_F(OpaqueSpriteTest, DrawsTheMiddleCellAloneMirroredWhenBordersCross) {
    auto* s = Make<OpaqueSprite>(test::SourceCollection());
    const Mesh& m = MeshOf(s);
    // Borders of 0.2 on a 100 by 50 frame leave x from 20 to 80 and y from 10 to 40.
    EXPECT_EQ(m.vertices, (std::vector<Vector3>{{20, 10, 0}, {80, 10, 0}, {20, 40, 0}, {80, 40, 0}}));
    EXPECT_EQ(m.triangles, (std::vector<int32_t>{0, 2, 1, 1, 2, 3}));
    EXPECT_NEAR(m.uv[3].x, 0.8f, 1e-6f);
    EXPECT_NEAR(m.uv[3].y, 0.8f, 1e-6f);
    EXPECT_TRUE(test::OneWinding(m.vertices, m.triangles));
    EXPECT_EQ(s->boundsExtents, Vector3(50, 25, 0.5f)) << "the bounds are the whole frame's";
    // The left line moves to 70 and the right one to 100 - 60 = 40, so they cross and the left
    // vertices end up to the right of the others.
    s->SetBorder(0.7f, 0.2f, 0.6f, 0.2f);
    EXPECT_NEAR(MeshOf(s).vertices[0].x, 70, 1e-4f);
    EXPECT_NEAR(MeshOf(s).vertices[1].x, 40, 1e-4f) << "not clamped";
    EXPECT_EQ(s->GetCurrentVertexCount(), 4);
}

TEST_F(OpaqueSpriteTest, TheOpaqueShaderSurvivesAChangeOfFrameAndMaterial) {
    auto coll = test::SourceCollection();
    auto other = std::make_shared<Texture>("other", 8, 8);
    coll->AddDefinition("b", other, {0, 0, 1, 1}, {100, 50});
    // The change of frame below tests something only if the two frames really have different
    // materials.
    ASSERT_NE(coll->spriteDefinitions[0].material, coll->spriteDefinitions[1].material);
    auto* s = Make<OpaqueSprite>(coll);
    auto* r = s->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterial->shader(), OpaqueSprite::kShader);
    EXPECT_EQ(r->sharedMaterial->blend(), BlendMode::Opaque);
    // Other sprites may draw with the atlas material, so the opaque shader must sit on a separate
    // one.
    EXPECT_EQ(coll->spriteDefinitions[0].material->shader(), "Sprite") << "the atlas material is not changed";
    s->setSpriteId(1);
    EXPECT_EQ(r->sharedMaterial->shader(), OpaqueSprite::kShader);
    // The new frame's texture has to come along, not just the shader.
    EXPECT_EQ(r->sharedMaterial->mainTexture(), other);
    // Something else pointing the renderer at the shared material: the next update makes it opaque again.
    r->sharedMaterial = coll->spriteDefinitions[1].material;
    s->UpdateMaterial();
    EXPECT_EQ(r->sharedMaterial->shader(), OpaqueSprite::kShader);
    // Making the renderer opaque again must replace its material, not edit the shared one it was
    // pointed at.
    EXPECT_EQ(coll->spriteDefinitions[1].material->shader(), "Sprite");
}

}  // namespace
}  // namespace zb
