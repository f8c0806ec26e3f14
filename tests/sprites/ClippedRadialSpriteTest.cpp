// The radial sector: its pieces from corner to corner, the edge points on the frame's sides, the full turn and the
// reversed sweep, progress outside 0..1, and a rebuild only on a real change.
#include <gtest/gtest.h>

#include <cmath>

#include "sprites/ClippedRadialSprite.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

class ClippedRadialSpriteTest : public test::SpriteTest {
  protected:
    // A 100 × 50 frame centred on the origin: half-size (50, 25).
    ClippedRadialSprite* Radial(float from, float to, float progress) {
        // One unit per pixel makes the expected coordinates plain pixel numbers, and the middle
        // anchor puts the fan's centre at the origin.
        auto* s = Make<ClippedRadialSprite>(test::SourceCollection({1, 1}, SpriteAnchor::MiddleCenter));
        s->setClipAngleFrom(from);
        s->setClipAngleTo(to);
        s->setProgress(progress);
        return s;
    }
};

TEST_F(ClippedRadialSpriteTest, NextAngleIsTheNextCornerDirection) {
    // The step is strictly forward: 45 gives 135, not 45 again, so a walk along the corners always
    // advances. 360 counts as a stop although it is no corner, and larger angles wrap first: 500
    // becomes 140, whose next corner is 225.
    const std::pair<float, int32_t> cases[] = {{0, 45},    {44.9f, 45}, {45, 135},  {134, 135}, {135, 225},
                                               {300, 315}, {315, 360},  {359, 360}, {360, 45},  {500, 225}};
    for (auto [a, next] : cases) EXPECT_EQ(ClippedRadialSprite::getNextAngle(a), next) << a;
}

TEST_F(ClippedRadialSpriteTest, EdgePointsLieOnTheFramesSides) {
    // The second vector is the half-size of the frame, so every expected point has either x at ±50
    // or y at ±25.
    const Vector3 o{0, 0, 0}, d{50, 25, 0}, one = Vector3::one();
    auto at = [&](float a) { return ClippedRadialSprite::getAngleDataVX(a, o, d, one); };
    auto near = [](Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    EXPECT_TRUE(near(at(0), {50, 0, 0}));
    EXPECT_TRUE(near(at(45), {50, 25, 0})) << "45 is the corner in the frame's own square";
    EXPECT_TRUE(near(at(90), {0, 25, 0}));
    EXPECT_TRUE(near(at(180), {-50, 0, 0}));
    EXPECT_TRUE(near(at(225), {-50, -25, 0}));
    EXPECT_TRUE(near(at(-90), {0, -25, 0})) << "angles below 0 find their side too";
    // Only the half-size is scaled: y is 2 + 25 * 3 = 77, while x stays at the origin's 1.
    EXPECT_TRUE(near(ClippedRadialSprite::getAngleDataVX(90, {1, 2, 0}, d, {2, 3, 1}), {1, 77, 0}))
        << "the origin is not scaled";
    // With centre and half-size both 0.5 the same geometry covers the unit square, and 135 degrees
    // is its upper left corner, (0, 1).
    const Vector2 uv = ClippedRadialSprite::getAngleDataUV(135, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_NEAR(uv.x, 0, 1e-5f);
    EXPECT_NEAR(uv.y, 1, 1e-5f);
}

TEST_F(ClippedRadialSpriteTest, SectorsAreFansOfUnsharedTrianglesCutAtTheCorners) {
    struct Case {
        const char* what;
        float from, to, progress;
        std::vector<std::pair<float, float>> pieces;  // angles of each triangle's two edge points
        // A negative value skips the area check, for a sector that is no simple fraction of the
        // frame.
        float area;                                   // share of the frame
    };
    // The drawn end is from + (to - from) * progress, with the sweep held to one turn. From 90 to
    // 900 therefore ends at 450, and from 90 to -270 at a quarter ends at 0, which is drawn as 0
    // to 90. A sweep ending exactly on a corner, or one of no length, still closes with a flat
    // triangle such as {135, 135}, so the piece count is never zero.
    const Case cases[] = {
        {"0 to 270", 0, 270, 1, {{0, 45}, {45, 135}, {135, 225}, {225, 270}}, 0.75f},
        {"0 to 135 ends on a corner", 0, 135, 1, {{0, 45}, {45, 135}, {135, 135}}, 0.375f},
        {"10 to 30", 10, 30, 1, {{10, 30}}, -1},
        {"the full turn", 0, 360, 1, {{0, 45}, {45, 135}, {135, 225}, {225, 315}, {315, 360}}, 1.0f},
        {"more than a turn", 90, 900, 1, {{90, 135}, {135, 225}, {225, 315}, {315, 405}, {405, 450}}, 1.0f},
        {"half of a turn from the top", 90, 450, 0.5f, {{90, 135}, {135, 225}, {225, 270}}, 0.5f},
        {"reversed: the sector between", 90, -270, 0.25f, {{0, 45}, {45, 90}}, 0.25f},
        {"progress 0", 0, 360, 0, {{0, 0}}, 0},
        {"progress past 1 draws as 1", 0, 180, 3, {{0, 45}, {45, 135}, {135, 180}}, 0.5f},
        {"progress below 0 draws as 0", 30, 180, -2, {{30, 30}}, 0},
    };
    const Vector3 d{50, 25, 0}, one = Vector3::one();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = Radial(c.from, c.to, c.progress);
        const Mesh& m = MeshOf(s);
        // Three vertices per piece, because neighbouring triangles repeat their common points
        // instead of sharing them.
        ASSERT_EQ(m.vertices.size(), 3 * c.pieces.size());
        ASSERT_EQ(m.triangles.size(), 3 * c.pieces.size());
        EXPECT_EQ(m.colors32.size(), m.vertices.size());
        EXPECT_EQ(s->meshTriangles, m.triangles);
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(m.triangles[3 * i], static_cast<int32_t>(3 * i));
            EXPECT_EQ(m.vertices[3 * i], Vector3::zero()) << "every piece starts at the centre";
            // The expected points come from the static helper that the edge point test checks
            // against literal numbers.
            const Vector3 a = ClippedRadialSprite::getAngleDataVX(c.pieces[i].first, {}, d, one);
            const Vector3 b = ClippedRadialSprite::getAngleDataVX(c.pieces[i].second, {}, d, one);
            EXPECT_NEAR(m.vertices[3 * i + 1].x, a.x, 1e-3f) << i;
            EXPECT_NEAR(m.vertices[3 * i + 1].y, a.y, 1e-3f) << i;
            EXPECT_NEAR(m.vertices[3 * i + 2].x, b.x, 1e-3f) << i;
            EXPECT_NEAR(m.vertices[3 * i + 2].y, b.y, 1e-3f) << i;
            // Texture coordinates follow the same points on the frame's 0..1 square.
            EXPECT_NEAR(m.uv[3 * i + 1].x, 0.5f + a.x / 100, 1e-4f) << i;
            EXPECT_NEAR(m.uv[3 * i + 1].y, 0.5f + a.y / 50, 1e-4f) << i;
        }
        if (c.area >= 0) {
            // The whole frame is 100 * 50 = 5000, so a share of 0.75 expects 3750. This catches
            // overlaps and gaps that the separate points would not show.
            EXPECT_NEAR(test::TotalArea(m.vertices, m.triangles), c.area * 5000, 0.5f);
        }
        // The reported count stays 4 however many vertices the fan has; the five-piece full turn
        // has 15.
        EXPECT_EQ(s->GetCurrentVertexCount(), 4);
        EXPECT_TRUE(m.dynamic());
    }
}

TEST_F(ClippedRadialSpriteTest, OnlyARealChangeRebuildsAndEveryRebuildIsWhole) {
    auto* s = Radial(0, 360, 0.5f);
    Mesh& m = MeshOf(s);
    // Drops the uploads made while the sprite was set up, so that only the calls below are
    // counted.
    m.ClearCommits();
    s->setProgress(0.5f);
    s->setClipAngleFrom(0);
    s->setClipAngleTo(360);
    EXPECT_TRUE(m.commits().empty());
    s->setProgress(0.6f);
    using C = MeshChannel;
    // The comparison is exact, so each channel must be committed once and in this order.
    EXPECT_EQ(m.commits(),
              (std::vector<MeshChannel>{C::Positions, C::Colors, C::Uvs, C::Normals, C::Tangents, C::Triangles}));
    m.ClearCommits();
    s->setColor({1, 0, 0, 1});
    EXPECT_EQ(m.commits().size(), 6u) << "a colour change rebuilds it all too";
    // The float colour (1, 0, 0, 1) has to reach every vertex as bytes, 255 for 1.
    for (const Color32& c : m.colors32) EXPECT_EQ(c, Color32(255, 0, 0, 255));
}

TEST_F(ClippedRadialSpriteTest, ScaleStretchesTheSectorAndTheColliderTakesTheWholeFrame) {
    auto* s = Radial(0, 90, 1);
    s->setScale({2, 3, 1});
    const Mesh& m = MeshOf(s);
    // 0 to 90 is cut at 45 into two pieces, hence six vertices.
    ASSERT_EQ(m.vertices.size(), 6u);
    // Vertex 2 is the end of the first piece, the 45 degree corner: (50 * 2, 25 * 3) = (100, 75).
    EXPECT_NEAR(m.vertices[2].x, 100, 1e-3f);
    EXPECT_NEAR(m.vertices[2].y, 75, 1e-3f);
    // The sector fills only a quarter of the frame, yet the extents are the half-size of the whole
    // scaled frame.
    EXPECT_EQ(s->boundsExtents, Vector3(100, 75, 0.5f));
}

}  // namespace
}  // namespace zb
