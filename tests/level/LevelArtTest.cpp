// The level flow's own pictures: the mark of a met goal and of a ticked booster is a tick drawn across a green disc
// (two white strokes meeting at a point, the disc green around them), not a letter; a booster to buy shows a plus.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"
#include "engine/toolkit/PictureRecipes.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"
#include "level/LevelArt.h"
#include "tests/gui/FramePixels.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class LevelArtTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        LevelArt::Register();
    }
    void TearDown() override {
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        EngineTest::TearDown();
    }
    static bool White(Color32 c) { return c.a > 200 && c.r > 220 && c.g > 220 && c.b > 220; }
    static bool Green(Color32 c) { return c.a > 200 && c.g > c.r + 60 && c.g > c.b + 60; }
};

TEST_F(LevelArtTest, AMetGoalAndATickedBoosterShowATickOnAGreenDisc) {
    using P = PictureRecipes;
    const auto along = [](Vector2 a, Vector2 b, float t) {
        return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    for (const char* name : {"tick", "booster_active"}) {
        SCOPED_TRACE(name);
        const test::FramePixels f(LevelArt::kCollection, name);
        ASSERT_TRUE(f.Found());
        // No word painted over it.
        for (const auto& region : f.Definition()->texture->textRegions) EXPECT_NE(region.text, "v");
        // White all along both strokes, from end to end through the point.
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            const Vector2 s = along(P::kTickLeft, P::kTickPoint, t), l = along(P::kTickPoint, P::kTickRight, t);
            EXPECT_TRUE(White(f.At(s.x, s.y))) << "short stroke at " << t;
            EXPECT_TRUE(White(f.At(l.x, l.y))) << "long stroke at " << t;
        }
        // Green in the disc away from the strokes: above the point, under each arm, beyond the short arm's end.
        for (const Vector2 g :
             {Vector2{-0.1f, 0.45f}, Vector2{-0.5f, -0.4f}, Vector2{0.45f, -0.3f}, Vector2{-0.05f, 0.1f}})
            EXPECT_TRUE(Green(f.At(g.x, g.y))) << "at " << g.x << ", " << g.y;
        // The strokes are thin marks, not a filled shape: most of the disc stays green.
        int white = 0, green = 0;
        for (int y = 0; y < f.Height(); ++y)
            for (int x = 0; x < f.Width(); ++x) {
                white += White(f.Pixel(x, y));
                green += Green(f.Pixel(x, y));
            }
        EXPECT_GT(white, f.Width() * f.Height() / 12);
        EXPECT_GT(green, white);
    }
}

TEST_F(LevelArtTest, ABoosterToBuyShowsAPlusNotATick) {
    const test::FramePixels f(LevelArt::kCollection, "booster_buy");
    ASSERT_TRUE(f.Found());
    EXPECT_TRUE(White(f.At(0, 0)));
    EXPECT_TRUE(White(f.At(0, 0.4f)));
    EXPECT_TRUE(White(f.At(0.4f, 0)));
    EXPECT_TRUE(Green(f.At(0.4f, 0.4f)));
    const auto p = PictureRecipes::kTickPoint;
    EXPECT_TRUE(Green(f.At(p.x - 0.1f, p.y - 0.1f)));
}

}  // namespace
}  // namespace zb
