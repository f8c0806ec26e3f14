// The lesson's hand is a drawn hand, not a plain block: a finger pointing up from the top centre of its picture (the
// sprite's origin, so the fingertip is where the hand points), a wider palm below it with the folded fingers, a thumb
// out to the left, and transparent around the silhouette. Every hand template shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteCollection.h"
#include "gui/GUITutorialCont.h"
#include "gui/TutorialBoardHand.h"
#include "tests/gui/FramePixels.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class TutorialBoardHandTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        GUITutorialCont::RegisterTemplates();
        TutorialBoardHand::RegisterArt();
    }
    void TearDown() override {
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        EngineTest::TearDown();
    }
    static bool Opaque(Color32 c) { return c.a > 200; }
    static bool Clear(Color32 c) { return c.a < 30; }
    // The opaque run of one row of the picture, as fractions of its width: first and last opaque column.
    static std::pair<float, float> Span(const test::FramePixels& f, float fy) {
        const int y = static_cast<int>((1.0f - fy) * 0.5f * static_cast<float>(f.Height()));
        int first = -1, last = -1;
        for (int x = 0; x < f.Width(); ++x)
            if (Opaque(f.Pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
            }
        const auto w = static_cast<float>(f.Width());
        return {static_cast<float>(first) / w, static_cast<float>(last + 1) / w};
    }
};

TEST_F(TutorialBoardHandTest, TheHandIsAHandPointingUpWithItsFinger) {
    const test::FramePixels f(TutorialBoardHand::kCollection, TutorialBoardHand::kHandFrame);
    ASSERT_TRUE(f.Found());
    // The fingertip at the top centre, the top corners empty.
    EXPECT_TRUE(Opaque(f.At(0.0f, 0.88f)));
    EXPECT_TRUE(Clear(f.At(-0.8f, 0.9f)));
    EXPECT_TRUE(Clear(f.At(0.8f, 0.9f)));
    // A finger: a narrow run about the middle near the top, standing alone above the palm ...
    float finger = 0.0f;
    for (float fy : {0.8f, 0.6f, 0.3f}) {
        const auto [a, b] = Span(f, fy);
        EXPECT_LT(b - a, 0.25f) << "row " << fy;
        EXPECT_NEAR((a + b) * 0.5f, 0.5f, 0.03f) << "row " << fy;
        finger = std::max(finger, b - a);
    }
    EXPECT_TRUE(Clear(f.At(-0.32f, 0.25f)));
    EXPECT_TRUE(Clear(f.At(0.4f, 0.35f)));
    // ... on a palm well over twice as wide.
    const auto [pa, pb] = Span(f, -0.4f);
    EXPECT_GT(pb - pa, finger * 2.5f);
    // The thumb reaches out left of the palm, above its heel.
    EXPECT_TRUE(Opaque(f.At(-0.52f, -0.08f)));
    EXPECT_TRUE(Clear(f.At(-0.55f, -0.55f)));
    // Skin inside, one dark outline around: the finger's side is dark, its middle light.
    const Color32 skin = f.At(0.0f, 0.5f),
                  edge = f.Pixel(static_cast<int>(Span(f, 0.5f).first * f.Width()), f.Height() / 4);
    EXPECT_GT(skin.r, 200);
    EXPECT_LT(edge.r, 140);
}

TEST_F(TutorialBoardHandTest, EveryHandTemplateShowsTheHandWithItsFingertipAtItsPoint) {
    for (const char* name : {"TutorialBoardHand", "TutorialGUIHand", "VideoBoardHand"}) {
        SCOPED_TRACE(name);
        GameObject* g = Instantiate(name, nullptr);
        ASSERT_NE(g, nullptr);
        auto* hand = g->GetComponent<TutorialBoardHand>();
        ASSERT_NE(hand, nullptr);
        auto* s = dynamic_cast<Sprite*>(hand->handSprite.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->spriteName(), TutorialBoardHand::kHandFrame);
        EXPECT_EQ(s->Collection()->name(), TutorialBoardHand::kCollection);
        EXPECT_FLOAT_EQ(s->alpha(), 0.0f);  // hidden until shown
        // The picture hangs below the sprite's origin, centred on it: the fingertip is at the point.
        const Bounds b = s->GetBounds();
        EXPECT_NEAR(b.center.x, 0.0f, 0.5f);
        EXPECT_NEAR(b.center.y + b.extents.y, 0.0f, 0.5f);
        EXPECT_GT(b.extents.y * 2.0f, 80.0f);  // as large as a square, not a dot
        DestroyImmediate(g);
    }
}

}  // namespace
}  // namespace zb
