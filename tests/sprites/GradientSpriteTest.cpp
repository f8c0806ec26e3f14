// The gradient: the frame's own quad coloured between four corner colours, left-right only under white bottoms,
// always opaque, and deaf to the sprite's own colour.
#include <gtest/gtest.h>

#include "sprites/GradientSprite.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

// Fixture whose sprite carries four corner colours that differ from one another, so a vertex's
// expected colour shows which corner, or which mix of corners, reached it. The tests read the
// finished mesh through MeshOf or hand SetColorsGradient their own positions, which lets them
// place vertices inside the blend.
class GradientSpriteTest : public test::SpriteTest {
  protected:
    GradientSprite* Gradient(float width) {
        auto* s = Make<GradientSprite>(test::SourceCollection());
        s->setGradientWidth(width);
        // The half alpha is there to be ignored: the mesh must still show this corner as {255, 0,
        // 0, 255}.
        s->setColorTopLeft({1, 0, 0, 0.5f});
        s->setColorTopRight({0, 1, 0, 1});
        s->setColorBotLeft({0, 0, 1, 1});
        s->setColorBotRight({0, 0, 0, 1});
        return s;
    }
};

TEST_F(GradientSpriteTest, CornersTakeTheirColoursAtFullAlpha) {
    auto* s = Gradient(100);
    const Mesh& m = MeshOf(s);
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.triangles, s->CurrentSprite()->indices);
    EXPECT_EQ(m.uv, s->CurrentSprite()->uvs);
    // Lower left, lower right, upper left, upper right.
    EXPECT_EQ(m.colors32, (std::vector<Color32>{{0, 0, 255, 255}, {0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}}));
    // A narrower blend reaches the right colours sooner; a negative one runs from the right edge.
    std::vector<Color32> out;
    s->setGradientWidth(50);
    // With a width of 50, x = 25 is halfway from blue to black, hence half blue; x = 100 lies
    // beyond the blend and stays at the right colour. The vertex at y = 50 gives the set a height,
    // so the other three count as its bottom row.
    s->SetColorsGradient(out, {{0, 0, 0}, {25, 0, 0}, {100, 0, 0}, {0, 50, 0}});
    EXPECT_EQ(out[1], Color32::From({0, 0, 0.5f, 1}));
    EXPECT_EQ(out[2], Color32(0, 0, 0, 255));
    s->setGradientWidth(-50);
    // Now the distance counts from the right edge at x = 100: x = 75 is 25 of 50 away and gets
    // half of each, while x = 0 is 100 away and is held at the right colour.
    s->SetColorsGradient(out, {{0, 0, 0}, {75, 0, 0}, {100, 0, 0}, {0, 50, 0}});
    EXPECT_EQ(out[0], Color32(0, 0, 0, 255)) << "the far side from the right edge";
    EXPECT_EQ(out[1], Color32::From({0, 0, 0.5f, 1}));
    EXPECT_EQ(out[2], Color32(0, 0, 255, 255));
}

TEST_F(GradientSpriteTest, WhiteBottomsMakeItLeftToRightOnly) {
    auto* s = Gradient(100);
    s->setColorBotLeft({1, 1, 1, 0.2f});  // alpha is not looked at
    s->setColorBotRight({1, 1, 1, 1});
    std::vector<Color32> out;
    // The vertex at y = 25 is half of the height of 50, where a blend with the white bottom would
    // give pink. The last one, halfway across at x = 50, mixes red and green equally.
    s->SetColorsGradient(out, {{0, 0, 0}, {100, 0, 0}, {0, 25, 0}, {50, 50, 0}});
    EXPECT_EQ(out[0], Color32(255, 0, 0, 255)) << "the bottom shows the top colours";
    EXPECT_EQ(out[1], Color32(0, 255, 0, 255));
    EXPECT_EQ(out[2], Color32(255, 0, 0, 255)) << "halfway up, the same";
    EXPECT_EQ(out[3], Color32::From({0.5f, 0.5f, 0, 1}));
}

TEST_F(GradientSpriteTest, AZeroWidthOrHeightStepsInsteadOfDividingByNothing) {
    auto* s = Gradient(0);
    std::vector<Color32> out;
    s->SetColorsGradient(out, {{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(out[0], Color32(0, 0, 255, 255)) << "left edge: the left colour";
    EXPECT_EQ(out[1], Color32(0, 0, 0, 255)) << "past it: the right colour";
    s->setGradientWidth(10);
    // Both vertices share y = 5, so the height of the set is zero although y is not; the row then
    // counts as the bottom one.
    s->SetColorsGradient(out, {{0, 5, 0}, {10, 5, 0}});
    EXPECT_EQ(out[0], Color32(0, 0, 255, 255)) << "no height: the bottom colours";
}

TEST_F(GradientSpriteTest, TheSpritesOwnColourChangesNothing) {
    auto* s = Gradient(100);
    // Taken as a copy, because a reference would follow the mesh and compare the colours with
    // themselves.
    const std::vector<Color32> before = MeshOf(s).colors32;
    s->setColor({0.2f, 0.3f, 0.4f, 0.1f});
    EXPECT_EQ(MeshOf(s).colors32, before);
    s->setScale({2, 2, 1});
    // The frame's quad is 100 x 50, so a scale of 2 puts its upper right vertex at (200, 100).
    EXPECT_EQ(MeshOf(s).vertices[3], Vector3(200, 100, 0));
    EXPECT_EQ(s->GetCurrentVertexCount(), 4);
}

// Sized by its frame: handles grow its scale, and the object moves so the untouched corner stays put.
TEST_F(GradientSpriteTest, ResizeByHandlesGrowsTheScaleAndKeepsTheOtherCorner) {
    auto* s = Gradient(100);
    s->ReshapeBounds({0, 0, 0}, {100, 0, 0});
    EXPECT_NEAR(s->scale().x, 2, 1e-5f);
    EXPECT_NEAR(s->scale().y, 1, 1e-5f);
    EXPECT_EQ(s->gameObject()->position(), Vector3::zero());
    EXPECT_NEAR(MeshOf(s).vertices[3].x, 200, 1e-3f);
    // The width is already 200; moving the left side by -50 makes it 250, and 250 / 100 gives the
    // scale of 2.5. The object follows the moved side to x = -50.
    s->ReshapeBounds({-50, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(s->scale().x, 2.5f, 1e-5f);
    EXPECT_NEAR(s->gameObject()->position().x, -50, 1e-3f);
}

TEST_F(GradientSpriteTest, HelpersMakeSpritesFromACollectionOrATexture) {
    auto coll = test::SourceCollection();
    GameObject* g = GameObject::Create("G");
    EXPECT_EQ(GradientSprite::AddComponent(*g, coll, "missing"), nullptr);
    GradientSprite* s = GradientSprite::AddComponent(*g, coll, "a");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(MeshOf(s).vertices.size(), 4u);
    auto tex = std::make_shared<Texture>("t", 64, 32);
    // A region of 32 x 16 pixels at 16 pixels per unit is 2 x 1 units, so centring puts the lower
    // left vertex at (-1, -0.5). On the 64 x 32 texture the region ends at 32 / 64 and 16 / 32,
    // the UV (0.5, 0.5).
    GameObject* made = GradientSprite::CreateFromTexture("Made", tex, {0, 0, 32, 16}, 16, SpriteAnchor::MiddleCenter);
    ASSERT_NE(made, nullptr);
    auto* m = made->GetComponent<GradientSprite>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(MeshOf(m).vertices[0], Vector3(-1, -0.5f, 0));
    EXPECT_EQ(MeshOf(m).uv[3], Vector2(0.5f, 0.5f));
    // Without a texture the helper answers with null rather than an object that has nothing to
    // draw.
    EXPECT_EQ(GradientSprite::CreateFromTexture("None", nullptr, {0, 0, 1, 1}, 1, SpriteAnchor::LowerLeft), nullptr);
}

}  // namespace
}  // namespace zb
