// The game's two users of the sprite geometry: the tutorial highlight, whose blockers stand on its edge sprite's
// corners times its borders and whose frame is drawn only outside the hole; and the board's score meter, whose
// round gauge fills as a sector of its radial sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "gui/TutorialHighlight.h"
#include "level/GameScore.h"
#include "sprites/ClippedRadialSprite.h"
#include "sprites/SlicedSpriteEdge.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

// The alpha the mesh draws at a local point: the texture under each triangle that covers it (the strongest when
// mirrored cells overlap), nearest texel; 0 where nothing is drawn.
float AlphaAt(const Mesh& m, const Texture& tex, Vector2 p) {
    float best = 0;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(m.triangles[i]), b = static_cast<size_t>(m.triangles[i + 1]),
                   c = static_cast<size_t>(m.triangles[i + 2]);
        const Vector3 A = m.vertices[a], B = m.vertices[b], C = m.vertices[c];
        const float den = (B.y - C.y) * (A.x - C.x) + (C.x - B.x) * (A.y - C.y);
        if (std::fabs(den) < 1e-9f) continue;
        const float wa = ((B.y - C.y) * (p.x - C.x) + (C.x - B.x) * (p.y - C.y)) / den;
        const float wb = ((C.y - A.y) * (p.x - C.x) + (A.x - C.x) * (p.y - C.y)) / den;
        const float wc = 1 - wa - wb;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        const Vector2 uv = m.uv[a] * wa + m.uv[b] * wb + m.uv[c] * wc;
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(tex.width())), 0, tex.width() - 1);
        const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(tex.height())), 0, tex.height() - 1);
        best = std::max(best, tex.GetPixel(x, tex.height() - 1 - y).a / 255.0f);
    }
    return best;
}

class TutorialHighlightEdgeTest : public test::EngineTest {};

TEST_F(TutorialHighlightEdgeTest, BlockersStandOnTheEdgeSpritesCornersAndTheFrameLiesOutsideTheHole) {
    const float tile = 110;
    const Vector2 sizes[] = {{3 * tile + 132, 3 * tile + 132}, {600, 400}, {5.2f * tile, 2.2f * tile}, {140, 140}};
    for (const Vector2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        GameObject* g = GameObject::Create("Highlight");
        TutorialHighlight::Build(*g, false);
        auto* h = g->GetComponent<TutorialHighlight>();
        h->Scale(size.x, size.y);
        auto* edge = g->GetComponent<SlicedSpriteEdge>();
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->dimensions(), size);
        const SpriteDefinition& d = *edge->CurrentSprite();
        const float srcW = d.positions[1].x - d.positions[0].x, srcH = d.positions[2].y - d.positions[0].y;
        EXPECT_NEAR(srcW * edge->borderLeft, TutorialHighlight::kEdge, 1e-3f);
        const float hw = (size.x - srcW * edge->borderLeft) / 2, hh = (size.y - srcH * edge->borderTop) / 2;
        EXPECT_NEAR(h->colliders[0]->localPosition().x, -hw, 1e-3f);
        EXPECT_NEAR(h->colliders[1]->localPosition().x, hw, 1e-3f);
        EXPECT_NEAR(h->colliders[2]->localPosition().y, hh, 1e-3f);
        EXPECT_NEAR(h->colliders[3]->localPosition().y, -hh, 1e-3f);

        const Mesh& m = *g->GetComponent<MeshFilter>()->mesh;
        const Texture& tex = *d.texture;
        // Inside the hole nothing is drawn; just outside each side the shadow is at its darkest, fading out towards
        // the sprite's edge half an edge further; beyond that nothing.
        for (const Vector2 inside : {Vector2{0, 0}, Vector2{-hw + 2, 0}, Vector2{hw - 2, 0}, Vector2{0, hh - 2},
                                     Vector2{0, -hh + 2}, Vector2{-hw + 2, -hh + 2}})
            EXPECT_EQ(AlphaAt(m, tex, inside), 0.0f) << inside.x << ", " << inside.y;
        for (const Vector2 beside : {Vector2{-hw - 2, 0}, Vector2{hw + 2, 0}, Vector2{0, hh + 2}, Vector2{0, -hh - 2}})
            EXPECT_GT(AlphaAt(m, tex, beside), 0.9f) << beside.x << ", " << beside.y;
        const float reach = TutorialHighlight::kEdge / 2;
        EXPECT_LT(AlphaAt(m, tex, {-hw - reach + 2, 0}), 0.1f);
        EXPECT_EQ(AlphaAt(m, tex, {-hw - reach - 2, 0}), 0.0f);
        // Its bounds are what it draws: half an edge around the hole.
        const Bounds b = edge->GetBounds();
        EXPECT_NEAR(b.extents.x, hw + reach, 1.0f);
        EXPECT_NEAR(b.extents.y, hh + reach, 1.0f);
    }
}

// Only the rectangle carries an edge; the circle is scaled as a whole.
TEST_F(TutorialHighlightEdgeTest, AHighlightSmallerThanItsEdgeHasAHoleOfNothing) {
    GameObject* g = GameObject::Create("Highlight");
    TutorialHighlight::Build(*g, false);
    auto* h = g->GetComponent<TutorialHighlight>();
    h->Scale(100, 50);
    for (const Handle<GameObject>& c : h->colliders) EXPECT_EQ(c->localPosition(), Vector3::zero());
}

class GameScoreMeterTest : public test::SpriteTest {
  protected:
    void SetUp() override {
        SpriteTest::SetUp();
        GameObject* g = GameObject::Create("Score");
        score = g->AddComponent<GameScore>();
        GameObject* meter = GameObject::Create("Meter", g);
        fill = meter->AddComponent<ClippedRadialSprite>();
        fill->setClipAngleFrom(90);
        fill->setClipAngleTo(-270);
        fill->SetSprite(test::SourceCollection({1, 1}, SpriteAnchor::MiddleCenter), 0);
        score->fg = Handle<ClippedRadialSprite>(fill);
        score->Init({100, 200, 300});
    }
    float Shown() const { return test::TotalArea(MeshOf(fill).vertices, MeshOf(fill).triangles) / 5000; }
    GameScore* score = nullptr;
    ClippedRadialSprite* fill = nullptr;
};

TEST_F(GameScoreMeterTest, TheGaugeShowsItsFillAsASectorFromTheTop) {
    EXPECT_EQ(fill->progress(), 0.0f) << "set up empty";
    EXPECT_NEAR(Shown(), 0, 1e-4f);
    score->qtuAnimateFg(0.5f);
    EXPECT_NEAR(Shown(), 0.5f, 1e-3f);
    // The right half: every point of the sector lies right of the centre.
    for (const Vector3& p : MeshOf(fill).vertices) EXPECT_GE(p.x, -1e-3f);
    score->qtuAnimateFg(1.0f);
    EXPECT_NEAR(Shown(), 1.0f, 1e-3f) << "a full meter is the whole gauge";
    score->qtuAnimateFg(0.25f);
    EXPECT_NEAR(Shown(), 0.25f, 1e-3f);
}

TEST_F(GameScoreMeterTest, TheFillTweenEndsOnTheScoresShare) {
    score->SetScore(150);  // half-way between the first two thresholds
    Frames(40);
    EXPECT_NEAR(fill->progress(), 0.575f, 1e-4f);
    // 207 degrees clockwise from the top: the sweep's edge lies on the lower side, left of the middle.
    const Mesh& m = MeshOf(fill);
    ASSERT_EQ(m.vertices.size(), 3u * 3);
    EXPECT_NEAR(m.vertices[1].y, -25, 1e-3f);
    EXPECT_NEAR(m.vertices[1].x, 50 * std::cos(-117 * 0.0174533f) / std::sin(117 * 0.0174533f), 1e-2f);
}

}  // namespace
}  // namespace zb
