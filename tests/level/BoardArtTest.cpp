// The board's pictures: every template the board registers shows a drawn frame on every sprite (a new tile kind
// cannot ship undrawn), and the pictures a player must tell apart at a glance really differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "board/PetBgGenerator.h"
#include "config/Constants.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "level/BoardArt.h"
#include "level/LevelArt.h"
#include "tests/board/BoardSceneFixture.h"

namespace zb {
namespace {

// The board's scene fixture registers the board's templates; the background's come with the board scene.
class BoardArtTest : public test::BoardSceneTest<GameBoard> {
  protected:
    void SetUp() override {
        BoardSceneTest::SetUp();
        RegisterBoardBackgroundTemplates();
    }
};

// What is wrong with one object's sprite: "" when it shows a frame of a collection that has it.
std::string undrawn(const GameObject* g) {
    const Sprite* s = g ? g->GetComponent<Sprite>() : nullptr;
    if (!s) return "no sprite";
    if (!s->CurrentSprite()) return "no frame";
    return {};
}

std::string path(const GameObject* g, const GameObject* root) {
    std::string p;
    for (; g && g != root; g = g->parent()) p = "/" + g->name() + p;
    return root->name() + p;
}

TEST_F(BoardArtTest, EveryBoardTemplateShowsADrawnFrameOnEverySprite) {
    std::vector<std::string> board = BoardArt::TemplateNames();
    std::string problems;
    int32_t checked = 0;
    for (const Template* t : Template::All()) {
        GameObject* root = t->Instantiate();
        // Every sprite anywhere in the tree, and every look the kind's behaviour switches: a look without a frame
        // is a picture the player never sees.
        for (const Sprite* s : root->GetComponentsInChildren<Sprite>(true))
            if (!s->CurrentSprite()) problems += path(s->gameObject(), root) + ": no frame\n";
        if (const auto* looks = root->GetComponent<BoardTileBoardObject>()) {
            for (const auto& list : {looks->sprites, looks->objects})
                for (const Handle<GameObject>& h : list)
                    if (std::string why = undrawn(h.get()); !why.empty())
                        problems += path(h.get(), root) + ": " + why + "\n";
        }
        ++checked;
        DestroyImmediate(root);
    }
    EXPECT_EQ(problems, "");
    for (const std::string& name : board)
        EXPECT_NE(Template::Find(name), nullptr) << name << " is drawn but not registered";
    EXPECT_GT(checked, 0);
}

TEST_F(BoardArtTest, TheBackgroundPiecesCarryTheSpriteTheBoardFlips) {
    // The board flips a border piece by scaling its first child and fades a highlight through its component.
    for (const char* name : {"EdgeStraight", "EdgeRound", "EdgeInside", "Background1", "BackgroundBg"}) {
        GameObject* o = Instantiate(name);
        ASSERT_GT(o->childCount(), 0) << name;
        EXPECT_EQ(undrawn(o->GetChild(0)), "") << name;
        DestroyImmediate(o);
    }
    GameObject* h = Instantiate("BackgroundHighlight");
    auto* cell = h->GetComponent<PetBgHighlight>();
    ASSERT_NE(cell, nullptr);
    cell->Hide(false);  // as the board makes every cell: hidden, then shown where it lights one up
    cell->Show(true, false);
    Frames(1);
    const Sprite* s = h->GetChild(0)->GetComponent<Sprite>();
    EXPECT_NEAR(s->alpha(), cell->Alpha(), 0.05f);
    EXPECT_GT(s->alpha(), 0.5f);
    cell->Hide(false);
    EXPECT_FALSE(h->activeSelf());
}

// A frame drawn on its own, once per frame name.
const Texture& drawn(const std::string& frame) {
    static std::map<std::string, std::unique_ptr<Texture>> cache;
    std::unique_ptr<Texture>& t = cache[frame];
    if (!t) {
        FrameRecipe r;
        EXPECT_TRUE(BoardArt::Recipe(frame, r)) << frame << " has no recipe";
        t = std::make_unique<Texture>(frame, std::max(r.width, 1), std::max(r.height, 1));
        ProceduralArt::Rasterize(r, *t, {0, 0, r.width, r.height});
    }
    return *t;
}

TEST_F(BoardArtTest, GoalCountersShowTheBoardsOwnPicturesWithoutTheirShadow) {
    const struct {
        int32_t id, type;
        const char* name;
    } cases[] = {
        {Constants::TILE_OBJECT_MATCHABLE, 3, "Matchable3"},
        {Constants::TILE_OBJECT_MATCHABLE, 0, "EffectStandalone9"},  // any colour
        {Constants::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, 0, "Crate"},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelArt::TilePictureName(c.id, c.type), c.name);
    GameObject* picture = Instantiate(LevelArt::TilePictureName(Constants::TILE_OBJECT_MATCHABLE, 2));
    ASSERT_NE(picture, nullptr);
    LevelArt::TrimGoalPicture(*picture);
    EXPECT_EQ(picture->Find("Shadow"), nullptr);
    EXPECT_EQ(picture->Find("Art")->GetComponent<Sprite>()->spriteName(), "Matchable2/Art");
}

// The fraction of pixels in which two frames differ clearly (frames of different sizes differ everywhere).
float difference(const std::string& a, const std::string& b) {
    const Texture &ta = drawn(a), &tb = drawn(b);
    if (ta.width() != tb.width() || ta.height() != tb.height()) return 1.0f;
    int32_t differ = 0;
    for (size_t i = 0; i < ta.pixels().size(); ++i) {
        const Color x = ta.pixels()[i].ToColor(), y = tb.pixels()[i].ToColor();
        const float d = std::fabs(x.r * x.a - y.r * y.a) + std::fabs(x.g * x.a - y.g * y.a) +
                        std::fabs(x.b * x.a - y.b * y.a) + std::fabs(x.a - y.a);
        if (d > 0.3f) ++differ;
    }
    return static_cast<float>(differ) / static_cast<float>(ta.pixels().size());
}

TEST_F(BoardArtTest, PicturesAPlayerMustTellApartDifferClearly) {
    const std::vector<std::vector<std::string>> groups = {
        {"Matchable1/Art", "Matchable2/Art", "Matchable3/Art", "Matchable4/Art", "Matchable5/Art", "Matchable6/Art",
         "Matchable7/Art", "Matchable8/Art", "Matchable9/Art", "Matchable10/Art"},
        {"EffectHorizontal/Sprite", "EffectVertical/Sprite", "EffectX/Sprite", "EffectBomb/Sprite",
         "Effect3Horizontal/Sprite", "Effect3Vertical/Sprite"},
        {"EffectStandalone2/Object0", "EffectStandalone3/Object0", "EffectStandalone4/Object0",
         "EffectStandalone5/Object0", "EffectStandalone9/Object0", "EffectStandalone11/Object0",
         "EffectStandalone12/Object0"},
        {"Ice/Sprite0", "Crate/Sprite0", "Chain/Sprite0", "Honey/Sprite0", "Rock/Sprite0", "Water/Sprite0",
         "Ground/Sprite0", "Biscuit/Sprite0", "Marmelade/Sprite0"},
    };
    for (const auto& group : groups)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j)
                EXPECT_GT(difference(group[i], group[j]), 0.08f) << group[i] << " looks like " << group[j];
}

TEST_F(BoardArtTest, TheColoursOfALevelDifferByColourAndByShape) {
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = a + 1; b <= 6; ++b) {
            const Color x = BoardArt::PieceColor(a), y = BoardArt::PieceColor(b);
            const float d =
                std::sqrt((x.r - y.r) * (x.r - y.r) + (x.g - y.g) * (x.g - y.g) + (x.b - y.b) * (x.b - y.b));
            EXPECT_GT(d, 0.3f) << "kinds " << a << " and " << b << " share a colour";
            EXPECT_NE(BoardArt::PieceShape(a), BoardArt::PieceShape(b)) << "kinds " << a << " and " << b;
        }
}

}  // namespace
}  // namespace zb
