// The nine-slice with a ring: the inner grid, the ring of `dimensionsEdge` around it with the borders' outer halves
// mirrored outwards, the 102 (or 96) indices, and a frame that is not a plain quad.
#include <gtest/gtest.h>

#include <set>

#include "sprites/SlicedSpriteEdge.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

// Reads back a mesh of 32 vertices in two blocks of four rows of four, both counted from the lower
// left: 0 to 15 are the nine-slice grid, 16 to 31 the ring around it. Setters take effect on the
// mesh at once, without a frame being run, while what a definition carries is put in place before
// the sprite receives the collection. The index list holds the centre cell between two runs of 48
// indices, and border-only mode takes out just that cell.
class SlicedSpriteEdgeTest : public test::SpriteTest {};

TEST_F(SlicedSpriteEdgeTest, InnerGridAndRingFollowTheSizesAndTheBorders) {
    for (const Vector2 texel : {Vector2{1, 1}, Vector2{0.01f, 0.01f}}) {
        SCOPED_TRACE(texel.x);
        auto* s = Make<SlicedSpriteEdge>(test::SourceCollection(texel));
        s->setDimensions({200, 100});
        s->setDimensionsEdge({10, 5});  // local units, whatever the texel size
        const Mesh& m = MeshOf(s);
        ASSERT_EQ(m.vertices.size(), 32u);
        // The borders are 0.2 of the 100 × 50 source, so 20 and 10 pixels. They shrink with the
        // texel size, to 0.2 and 0.1 at 0.01, while the ring stays 10 and 5 wide.
        const float W = 200 * texel.x, H = 100 * texel.y, bx = 20 * texel.x, by = 10 * texel.y;
        const float xs[4] = {0, bx, W - bx, W}, ys[4] = {0, by, H - by, H};
        const float xo[4] = {-10, 0, W, W + 10}, yo[4] = {-5, 0, H, H + 5};
        // Going outwards over the left ring the texture runs from 0 back to 0.1, half of the 0.2
        // border; on the right it runs from 1 back to 0.9.
        const float us[4] = {0, 0.2f, 0.8f, 1}, uo[4] = {0.1f, 0, 1, 0.9f};
        for (size_t r = 0; r < 4; ++r)
            for (size_t c = 0; c < 4; ++c) {
                const size_t i = 4 * r + c;
                EXPECT_NEAR(m.vertices[i].x, xs[c], 1e-4f) << i;
                EXPECT_NEAR(m.vertices[i].y, ys[r], 1e-4f) << i;
                EXPECT_NEAR(m.uv[i].x, us[c], 1e-5f) << i;
                EXPECT_NEAR(m.uv[i].y, us[r], 1e-5f) << i;
                EXPECT_NEAR(m.vertices[16 + i].x, xo[c], 1e-4f) << 16 + i;
                EXPECT_NEAR(m.vertices[16 + i].y, yo[r], 1e-4f) << 16 + i;
                // The ring mirrors the outer half of each border.
                EXPECT_NEAR(m.uv[16 + i].x, uo[c], 1e-5f) << 16 + i;
                EXPECT_NEAR(m.uv[16 + i].y, uo[r], 1e-5f) << 16 + i;
            }
        // The bounds take in the ring: 10 + 100 = 110 at texel 1, and 10 + 1 = 11 at 0.01.
        EXPECT_NEAR(s->boundsExtents.x, 10 + W / 2, 1e-4f);
        EXPECT_NEAR(s->boundsExtents.y, 5 + H / 2, 1e-4f);
        EXPECT_TRUE(test::OneWinding(m.vertices, m.triangles));
    }
}

TEST_F(SlicedSpriteEdgeTest, ARingOfNoSizeCollapsesOntoTheSpriteAndScaleStretchesIt) {
    auto* s = Make<SlicedSpriteEdge>(test::SourceCollection());
    s->setDimensions({200, 100});
    s->setDimensionsEdge({0, 0});
    EXPECT_EQ(s->boundsExtents, Vector3(100, 50, 0.5f));
    EXPECT_EQ(MeshOf(s).vertices[16], Vector3(0, 0, 0));
    s->setDimensionsEdge({10, 5});
    s->setScale({2, 3, 1});
    EXPECT_EQ(MeshOf(s).vertices[16], Vector3(-20, -15, 0)) << "the ring reaches Ex × scale left of the origin";
    // The scale applies to sprite and ring together: 2 × (100 + 10) = 220 and 3 × (50 + 5) = 165.
    // The depth of 0.5 stays.
    EXPECT_EQ(s->boundsExtents, Vector3(2 * 110, 3 * 55, 0.5f));
}

TEST_F(SlicedSpriteEdgeTest, IndicesKeepTheRingAndDropOnlyTheCentreWhenBorderOnly) {
    auto* s = Make<SlicedSpriteEdge>(test::SourceCollection());
    // A copy, not a reference, because setBorderOnly changes this same mesh and the old list is
    // compared with the new one below.
    const std::vector<int32_t> all = MeshOf(s).triangles;
    ASSERT_EQ(all.size(), 102u);
    EXPECT_EQ(std::vector<int32_t>(all.begin() + 48, all.begin() + 54), (std::vector<int32_t>{5, 9, 6, 6, 9, 10}));
    const std::set<int32_t> used(all.begin(), all.end());
    // These are the ring block's inner corners. They share position and texture coordinates with
    // grid vertices 0, 3, 12 and 15, so no triangle names them and 32 − 4 = 28 are used.
    for (int32_t unused : {21, 22, 25, 26}) EXPECT_EQ(used.count(unused), 0u) << unused;
    EXPECT_EQ(used.size(), 28u);
    s->setBorderOnly(true);
    const std::vector<int32_t>& b = MeshOf(s).triangles;
    ASSERT_EQ(b.size(), 96u);
    EXPECT_EQ(std::vector<int32_t>(b.begin(), b.begin() + 48), std::vector<int32_t>(all.begin(), all.begin() + 48));
    EXPECT_EQ(std::vector<int32_t>(b.begin() + 48, b.end()), std::vector<int32_t>(all.begin() + 54, all.end()));

    // Writing starts at entry 4 and adds 100 to each vertex index: 102 indices fill entries 4 to
    // 105, the last being vertex 31 as 131. The −1 in entry 3 shows that nothing before the offset
    // is touched.
    std::vector<int32_t> shifted(110, -1);
    SlicedSpriteEdge::SetSlicedSpriteIndicesEdge(shifted, 4, 100, *s->CurrentSprite(), false);
    EXPECT_EQ(shifted[3], -1);
    EXPECT_EQ(shifted[4], 100);
    EXPECT_EQ(shifted[105], 131);
}

TEST_F(SlicedSpriteEdgeTest, AFrameThatIsNotAPlainQuadDrawsNothing) {
    auto coll = test::SourceCollection();
    coll->spriteDefinitions[0].complexGeometry = true;
    auto* s = Make<SlicedSpriteEdge>(coll);
    const Mesh& m = MeshOf(s);
    ASSERT_EQ(m.vertices.size(), 32u);
    for (const Vector3& p : m.vertices) EXPECT_EQ(p, Vector3::zero());
    // The reported count is the grid's 16, although the mesh holds 32, so it can't be used to size
    // the mesh's arrays.
    EXPECT_EQ(s->GetCurrentVertexCount(), 16);
}

TEST_F(SlicedSpriteEdgeTest, ColoursArePremultipliedWhenTheCollectionIs) {
    auto coll = test::SourceCollection();
    auto* s = Make<SlicedSpriteEdge>(coll);
    s->setColor({1, 0.5f, 0, 0.5f});
    // Without the flag the channels stay independent: red keeps 255 at half alpha, and 0.5 × 255 =
    // 127.5 rounds up to 128.
    for (const Color32& c : MeshOf(s).colors32) EXPECT_EQ(c, Color32(255, 128, 0, 128));
    // The sprite shares this collection, so the flag reaches it without another SetSprite; the
    // colour set next is converted under the new rule.
    coll->premultipliedAlpha = true;
    s->setColor({1, 0.5f, 0, 0.4f});
    ASSERT_EQ(MeshOf(s).colors32.size(), 32u);
    for (const Color32& c : MeshOf(s).colors32) EXPECT_EQ(c, Color32::FromPremultiplied({1, 0.5f, 0, 0.4f}));
}

TEST_F(SlicedSpriteEdgeTest, NormalsAndTangentsAreAllocatedForFramesThatCarryThem) {
    auto coll = test::SourceCollection();
    coll->spriteDefinitions[0].normals.assign(4, {0, 0, -1});
    auto* s = Make<SlicedSpriteEdge>(coll);
    EXPECT_EQ(MeshOf(s).normals.size(), 32u);
    // Each attribute is allocated on its own: the frame has normals but no tangents, so only the
    // normals are filled out to 32.
    EXPECT_TRUE(MeshOf(s).tangents.empty());
}

}  // namespace
}  // namespace zb
