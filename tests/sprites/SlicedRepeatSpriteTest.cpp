// The tiled nine-slice: its grid, the tiles along each strip (the last one cropped, never squeezed), their texture
// coordinates, the border-only triangles, and the guards on tiles that cannot end.
#include <gtest/gtest.h>

#include "sprites/SlicedRepeatSprite.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

class SlicedRepeatSpriteTest : public test::SpriteTest {};

// A 100 × 50 source with borders of 0.2: corners 20 × 10, tiles 60 × 30 (texel size 1; at 0.01 the same in
// hundredths).
TEST_F(SlicedRepeatSpriteTest, TilesCoverEachStripWithTheLastOneCropped) {
    struct Case {
        const char* what;
        Vector2 dims;
        size_t nx, ny;
        float lastK;  // share of the last horizontal tile
    };
    const Case cases[] = {
        {"MW = 2.5 tw, MH = 2 th", {190, 80}, 3, 2, 0.5f},
        {"MW = 2 tw exactly", {160, 80}, 2, 2, 1.0f},
        {"no wider than its borders", {40, 80}, 0, 2, 0.0f},
        {"under one tile", {70, 30}, 1, 1, 0.5f},
    };
    for (const Vector2 texel : {Vector2{1, 1}, Vector2{0.01f, 0.01f}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (texel.x < 1 ? " at texel 0.01" : " at texel 1"));
            auto* s = Make<SlicedRepeatSprite>(test::SourceCollection(texel));
            s->setDimensions(c.dims);
            const Mesh& m = MeshOf(s);
            ASSERT_EQ(m.vertices.size(), 16 + 8 * (c.nx + c.ny));
            EXPECT_EQ(m.triangles.size(), 30 + 12 * (c.nx + c.ny));
            EXPECT_EQ(m.colors32.size(), m.vertices.size());
            EXPECT_TRUE(test::OneWinding(m.vertices, m.triangles));
            // The grid: corner cells at native size, rows at 0, 10, H − 10, H.
            const float W = c.dims.x * texel.x, H = c.dims.y * texel.y;
            EXPECT_NEAR(m.vertices[3].x, W, 1e-4f);
            EXPECT_NEAR(m.vertices[1].x, 20 * texel.x, 1e-4f);
            EXPECT_NEAR(m.vertices[2].x, W - 20 * texel.x, 1e-4f);
            EXPECT_NEAR(m.vertices[8].y, H - 10 * texel.y, 1e-4f);
            EXPECT_NEAR(m.uv[5].x, 0.2f, 1e-6f);
            EXPECT_NEAR(m.uv[5].y, 0.2f, 1e-6f);
            if (c.nx == 0) continue;
            // The last bottom tile: from its start to the strip's end, showing that share of the source's middle.
            const size_t last = 16 + 8 * (c.nx - 1);
            const float start = (20 + 60 * static_cast<float>(c.nx - 1)) * texel.x;
            EXPECT_NEAR(m.vertices[last].x, start, 1e-4f);
            EXPECT_NEAR(m.vertices[last + 1].x, start + 60 * c.lastK * texel.x, 1e-4f);
            EXPECT_NEAR(m.vertices[last + 2].y, 10 * texel.y, 1e-4f);
            EXPECT_NEAR(m.uv[last].x, 0.2f, 1e-5f);
            EXPECT_NEAR(m.uv[last + 1].x, 0.2f + 0.6f * c.lastK, 1e-5f);
            EXPECT_NEAR(m.uv[last + 2].y, 0.2f, 1e-5f);
            // Its top partner sits in the top border row.
            EXPECT_NEAR(m.vertices[last + 4].y, H - 10 * texel.y, 1e-4f);
            EXPECT_NEAR(m.uv[last + 6].y, 1.0f, 1e-5f);
        }
    }
}

TEST_F(SlicedRepeatSpriteTest, VerticalTilesRepeatTheMiddleAlongTheSides) {
    auto* s = Make<SlicedRepeatSprite>(test::SourceCollection());
    s->setDimensions({40, 95});  // MH = 75 = 2.5 th, no horizontal tiles
    const Mesh& m = MeshOf(s);
    ASSERT_EQ(m.vertices.size(), 16u + 8 * 3);
    // Third left tile: y from 10 + 60 to 10 + 75, texture from 0.2 up half a middle.
    const size_t t = 16 + 8 * 2;
    EXPECT_NEAR(m.vertices[t].y, 70, 1e-4f);
    EXPECT_NEAR(m.vertices[t + 2].y, 85, 1e-4f);
    EXPECT_NEAR(m.vertices[t + 1].x, 20, 1e-4f);
    EXPECT_NEAR(m.uv[t + 2].y, 0.5f, 1e-5f);
    EXPECT_NEAR(m.uv[t + 1].x, 0.2f, 1e-5f);
    // The right tile beside it runs from W − 20 to W, texture 0.8 to 1.
    EXPECT_NEAR(m.vertices[t + 4].x, 20, 1e-4f);
    EXPECT_NEAR(m.vertices[t + 5].x, 40, 1e-4f);
    EXPECT_NEAR(m.uv[t + 4].x, 0.8f, 1e-5f);
    EXPECT_NEAR(m.uv[t + 5].x, 1.0f, 1e-5f);
}

TEST_F(SlicedRepeatSpriteTest, BorderOnlyDropsTheCentreCellAndKeepsTheTiles) {
    auto* s = Make<SlicedRepeatSprite>(test::SourceCollection());
    s->setDimensions({190, 80});
    const std::vector<Vector3> before = MeshOf(s).vertices;
    const std::vector<int32_t> all = MeshOf(s).triangles;
    s->setBorderOnly(true);
    const Mesh& m = MeshOf(s);
    EXPECT_EQ(m.vertices, before);
    ASSERT_EQ(m.triangles.size(), all.size() - 6);
    EXPECT_EQ(std::vector<int32_t>(m.triangles.begin(), m.triangles.begin() + 24),
              std::vector<int32_t>(all.begin(), all.begin() + 24));
    EXPECT_EQ(std::vector<int32_t>(m.triangles.begin() + 24, m.triangles.end()),
              std::vector<int32_t>(all.begin() + 30, all.end()))
        << "the tiles follow the corner cells";
}

TEST_F(SlicedRepeatSpriteTest, ScaleAndAnchorMoveTheGridButNotTheTileCount) {
    auto* s = Make<SlicedRepeatSprite>(test::SourceCollection());
    s->setDimensions({190, 80});
    const std::vector<Vector3> plain = MeshOf(s).vertices;
    s->setScale({2, 1, 1});
    const Mesh& m = MeshOf(s);
    ASSERT_EQ(m.vertices.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(m.vertices[i].x, 2 * plain[i].x, 1e-4f) << i;
    s->setScale({1, 1, 1});
    s->setDimensions({100, 80});
    s->setAnchor(SpriteAnchor::MiddleCenter);
    EXPECT_NEAR(MeshOf(s).vertices[0].x, -50, 1e-5f);
    EXPECT_NEAR(s->boundsCenter.x, 0, 1e-5f);
    EXPECT_NEAR(s->boundsExtents.x, 50, 1e-5f);
}

// Borders of 1 or more across leave a tile of no width: the strip stays untiled instead of never ending, and one
// line says why.
TEST_F(SlicedRepeatSpriteTest, TilesThatCannotEndAreLeftOutWithOneLogLine) {
    struct Case {
        const char* what;
        float left, right;
    };
    const Case cases[] = {{"borders summing to 1", 0.5f, 0.5f},
                          {"borders summing past 1", 0.7f, 0.6f},
                          {"a tile of a millionth", 0.4999995f, 0.5f}};
    for (const Case& c : cases) {
        logLines.clear();
        auto* s = Make<SlicedRepeatSprite>(test::SourceCollection());
        s->SetBorder(c.left, 0.2f, c.right, 0.2f);
        s->setDimensions({5000, 80});
        s->setDimensions({6000, 80});
        EXPECT_EQ(MeshOf(s).vertices.size(), 16u + 8 * 2) << c.what << ": the vertical tiles only";
        EXPECT_EQ(logLines.size(), 1u) << c.what;
    }
}

TEST_F(SlicedRepeatSpriteTest, AFrameWithTooFewCornersBuildsNothingAndSaysSo) {
    auto coll = test::SourceCollection();
    coll->spriteDefinitions[0].positions.resize(2);
    auto* s = Make<SlicedRepeatSprite>(coll, "Short");
    EXPECT_TRUE(MeshOf(s).vertices.empty());
    EXPECT_TRUE(MeshOf(s).triangles.empty());
    s->setDimensions({90, 90});
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("SlicedRepeatSprite (Short)"), std::string::npos) << logLines[0];
    EXPECT_EQ(s->GetCurrentVertexCount(), 16);
}

}  // namespace
}  // namespace zb
