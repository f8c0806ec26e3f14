// The pieces: the pearls of a matched group of transform pieces, marmalade and Vorn left behind, the set-up overlay
// and the highlights of the selected piece class, the standalone special piece, the match effect and the board texts.
#include <gtest/gtest.h>

#include <set>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/base/Random.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "tests/tiles/TileFixture.h"
#include "tiles/EffectBehavior.h"
#include "tiles/MatchEffectScript.h"
#include "tiles/MatchableABehavior.h"
#include "tiles/MatchableBehavior.h"

namespace zb {
namespace {

using test::Layout;
using BC = BoardConstants;
using C = Constants;

// Plays small boards of pieces and reads back what a match, a hit or a highlight leaves behind.
// Matches go through the board where a whole group matters, and straight to one piece's behaviour
// where its answer or the origin of a hit is the point. Backgrounds come from a layout or are laid
// by hand after the build. Highlights and effects are checked at chosen moments of their
// animation, so those checks depend on the time run before them.
class MatchableTest : public test::TileTest {
  protected:
    test::TestBoard& Rows(std::vector<std::string> rows) {
        Layout l;
        l.main = std::move(rows);
        return Build(l);
    }
    // A pearl is no tile id of its own but an ordinary piece whose param is
    // MATCHABLE_TYPE_TRANSFORM2, so both have to be compared.
    int32_t Pearls() {
        int32_t n = 0;
        for (int32_t y = 0; y < board->height; ++y)
            for (int32_t x = 0; x < board->width; ++x)
                if (const BoardTile* t = board->GetMainTile(x, y);
                    t && t->id == C::TILE_OBJECT_MATCHABLE && t->param == C::MATCHABLE_TYPE_TRANSFORM2)
                    ++n;
        return n;
    }
    // The first squares of the top row, used both as the match and as the list of squares to look
    // at afterwards.
    std::vector<std::pair<int32_t, int32_t>> Row(int32_t count) {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t x = 0; x < count; ++x) cells.push_back({x, 0});
        return cells;
    }
    // Lays the tile by hand instead of through a layout code, so a test can add it when the board
    // already stands and the pieces are set up.
    BoardTile* Marmalade(int32_t x, int32_t y) {
        return board->GenerateBgTile(
            std::make_shared<BoardTile>(C::TILE_OBJECT_BG_SPREAD, BC::BOARD_LAYER_BG, BC::TILE_SPECIAL_STATIC, 0, 0), x,
            y, false, {0, 0});
    }
    // False for a bare square and also for one with another background, such as grass.
    bool HasMarmalade(int32_t x, int32_t y) {
        const BoardTile* bg = board->GetBgTile(x, y);
        return bg && bg->id == C::TILE_OBJECT_BG_SPREAD;
    }
    // Null if the piece's behaviour is of another class.
    MatchableABehavior* Piece(int32_t x, int32_t y) { return Kind<MatchableABehavior>(BC::BOARD_LAYER_MAIN, x, y); }
    static float Alpha(GameObject* o) { return o->GetComponent<Sprite>()->alpha(); }
    // The tests use index 0 for the selection overlay and index 1 for the shadow. The tile keeps
    // ownership, so the pointer is good only while the tile lives.
    GameObject* Extra(int32_t x, int32_t y, size_t i) {
        return board->GetMainTile(x, y)->Object()->tileBoardObject->objects[i].get();
    }
};

TEST_F(MatchableTest, TheFactoryGivesThePiecesTheirKinds) {
    // The transform piece '9' at (2, 0) has the same class as the ordinary '1', while both
    // Tolliks, 'T' and 't', get a class of their own.
    Rows({"1T9", "t23"});
    EXPECT_TRUE(Piece(0, 0));
    EXPECT_TRUE(Piece(2, 0));
    EXPECT_TRUE(Kind<MatchableATollikBehavior>(BC::BOARD_LAYER_MAIN, 1, 0));
    EXPECT_TRUE(Kind<MatchableATollikBehavior>(BC::BOARD_LAYER_MAIN, 0, 1));
    EXPECT_FALSE(Kind<MatchableATollikBehavior>(BC::BOARD_LAYER_MAIN, 1, 1));
    EXPECT_FLOAT_EQ(Piece(1, 1)->GetMaxValue(), 0) << "set up";
}

// The number of pearls a matched group of transform pieces leaves, over many seeds: every count allowed, every one
// seen.
TEST_F(MatchableTest, AGroupOfTransformPiecesLeavesOnePearlPerThreeWithTheRestByChance) {
    struct Case {
        int32_t size;
        std::set<int32_t> allowed;
    };
    // Three pieces make one sure pearl, and the rest may make one more by chance: 3 gives 1, while
    // 4 = 3 + 1 and 5 = 3 + 2 give 1 or 2.
    for (const Case& c : {Case{3, {1}}, Case{4, {1, 2}}, Case{5, {1, 2}}}) {
        std::set<int32_t> seen;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // Seeded before the board is built, so the building and the match both draw from this
            // seed and a reported seed can be played again.
            Random::InitState(seed);
            Rows({std::string(static_cast<size_t>(c.size), '9') + "12", "1212121"});
            Match(Row(c.size));
            const int32_t pearls = Pearls();
            ASSERT_TRUE(c.allowed.count(pearls)) << c.size << " pieces, seed " << seed << ": " << pearls << " pearls";
            seen.insert(pearls);
            for (auto [x, y] : Row(c.size)) {
                const BoardTile* t = board->GetMainTile(x, y);
                // A matched square may be empty or hold a pearl; anything else is the old piece.
                EXPECT_TRUE(!t || t->param == C::MATCHABLE_TYPE_TRANSFORM2) << "a matched piece stayed";
            }
        }
        // This asks more than the check inside the loop: every allowed count must have turned up
        // among the 40 seeds. A rest that always or never made a pearl would pass there and fail
        // here.
        EXPECT_EQ(seen, c.allowed) << c.size << " pieces";
    }
}

TEST_F(MatchableTest, APieceAlreadyMarkedForAPearlTakesTheGroupsOnlyPearl) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Random::InitState(seed);
        Rows({"99912", "12121"});
        // Three pieces are worth one pearl. The mark must use it up, not add to it, so the total
        // stays 1 and the pearl lies on the marked square.
        Piece(2, 0)->generatePearl = true;
        Match(Row(3));
        EXPECT_EQ(Pearls(), 1);
        ASSERT_TRUE(board->GetMainTile(2, 0));
        // Checked over ten seeds, because a chance choice among the three squares could fall on
        // this one now and then.
        EXPECT_EQ(board->GetMainTile(2, 0)->param, C::MATCHABLE_TYPE_TRANSFORM2) << "seed " << seed;
    }
}

TEST_F(MatchableTest, TheCountedListKeysOnTileSerialsSoANewBoardsPiecesCountAgain) {
    // Every board's new pieces are new tiles, whatever addresses they get: each group makes its pearl.
    for (int32_t round = 0; round < 20; ++round) {
        Rows({"99912", "12121"});
        Match(Row(3));
        // A list that remembered addresses could meet a freed one again in a later round, take the
        // new piece for one already counted and leave 0 pearls.
        ASSERT_EQ(Pearls(), 1) << "round " << round;
    }
}

TEST_F(MatchableTest, AMatchThatDoesNotHoldThePiecesSquareDoesNothing) {
    Rows({"123", "456"});
    // The piece stands at (0, 0), which is not among the matched squares, so it refuses the match
    // and is not marked as matched either.
    EXPECT_FALSE(Piece(0, 0)->TilesMatched({Sq(1, 0), Sq(2, 0)}));
    EXPECT_TRUE(board->GetMainTile(0, 0));
    EXPECT_FALSE(board->GetMainTile(0, 0)->Object()->isMatched);
    // The first argument says that a layer above has already taken the hit; the piece then returns
    // false and stays.
    EXPECT_FALSE(Piece(0, 0)->TileHit(true, nullptr)) << "a hit taken above";
    EXPECT_TRUE(board->GetMainTile(0, 0));
}

TEST_F(MatchableTest, TolliksLeaveVornOnlyWhereThereIsNoBackground) {
    struct Case {
        char piece;
        bool background;
        int32_t vornParam;  // -1: none
    };
    // On a bare square 'T' leaves vorn with param 0 and 't' with param 1. Over a background that
    // stays, no vorn is laid.
    for (const Case& c : {Case{'T', false, 0}, Case{'t', false, 1}, Case{'T', true, -1}}) {
        Layout l;
        l.main = {std::string(1, c.piece) + "12"};
        Build(l);
        if (c.background) Marmalade(0, 0);  // a background that stays when the piece goes
        // No time is run after this call, so the piece must be gone and the vorn in its layer by
        // the time it returns.
        EXPECT_TRUE(Behavior(BC::BOARD_LAYER_MAIN, 0, 0)->TilesMatched({Sq(0, 0)}));
        EXPECT_FALSE(board->GetMainTile(0, 0)) << "the piece went";
        const BoardTile* bg = board->GetBgTile(0, 0);
        if (c.vornParam < 0) {
            EXPECT_EQ(bg->id, C::TILE_OBJECT_BG_SPREAD) << "the background stays";
            continue;
        }
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->id, C::TILE_OBJECT_BG_REMOVE2);
        EXPECT_EQ(bg->param, c.vornParam);
    }
}

TEST_F(MatchableTest, APieceMatchedOrHitFromMarmaladeGetsMarmaladeOnlyOnABareSquare) {
    Layout l;
    l.main = {"11123", "45645"};
    l.bg = {"........g0", ".........."};
    Build(l);
    Marmalade(0, 0);
    // One marmalade square in the group is enough: it lies at (0, 0) only, and (1, 0) and (2, 0)
    // get theirs from it.
    Match({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(HasMarmalade(1, 0));
    EXPECT_TRUE(HasMarmalade(2, 0));
    // A hit from a marmalade square: the bare square gets it, the grass square does not.
    Hit(3, 0);
    EXPECT_FALSE(HasMarmalade(3, 0)) << "a hit with its own square as origin, no marmalade there";
    // Called on the piece directly because the origin has to differ from the square that is hit:
    // (0, 0) has marmalade, (3, 1) is bare.
    EXPECT_TRUE(Piece(3, 1)->TileHit(false, Sq(0, 0)));
    EXPECT_TRUE(HasMarmalade(3, 1));
    // The same origin as before, but this square has grass, and the hit must not replace it with
    // marmalade.
    Piece(4, 0)->TileHit(false, Sq(0, 0));
    EXPECT_EQ(board->GetBgTile(4, 0)->id, C::TILE_OBJECT_BG_REMOVE1);
}

TEST_F(MatchableTest, ASpecialPieceShowsItsOverlayAndTheOlderClassToo) {
    Rows({"123", "456"});
    for (int32_t effect : {BC::TILE_EFFECT_HORIZONTAL, BC::TILE_EFFECT_BOMB_LARGE, BC::TILE_EFFECT_DIRECTION}) {
        auto tile = std::make_shared<BoardTile>(
            C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN,
            TileCatalogue::TileType(C::TILE_OBJECT_MATCHABLE) | BC::TILE_SPECIAL_EFFECT, 2, 0);
        // Set before the tile is placed, because the overlay is looked for right after placement,
        // with no frame run in between.
        tile->effectId = effect;
        BoardTile* placed = board->ReplaceTile(0, 0, BC::BOARD_LAYER_MAIN, tile, false);
        GameObject* holder = placed->Object()->boardObj.get();
        // An empty name stands for an effect without an overlay, here TILE_EFFECT_DIRECTION.
        const std::string want = effect == BC::TILE_EFFECT_HORIZONTAL   ? "EffectHorizontal"
                                 : effect == BC::TILE_EFFECT_BOMB_LARGE ? "EffectBomb"
                                                                        : "";
        bool found = false;
        for (GameObject* child : holder->children()) found = found || (!want.empty() && child->name() == want);
        EXPECT_EQ(found, !want.empty()) << "effect " << effect;
    }
    // The older class: the same overlay and rules, no highlights.
    BoardTile* t = board->GetMainTile(1, 0);
    // The flag and the effect id go on the tile before the older behaviour does, so it finds them
    // when it is set up and can add its overlay.
    t->updateSpecial(BC::TILE_SPECIAL_EFFECT, true);
    t->effectId = BC::TILE_EFFECT_X;
    Give(t, std::make_unique<MatchableBehavior>());
    bool found = false;
    for (GameObject* child : t->Object()->boardObj->children()) found = found || child->name() == "EffectX";
    EXPECT_TRUE(found);
    EXPECT_TRUE(t->Object()->Behavior()->TilesMatched({Sq(1, 0)}));
}

TEST_F(MatchableTest, SelectionAndHighlightsDriveTheOverlayAndTheTutorialLocksSelection) {
    Rows({"123", "456"});
    MatchableABehavior* p = Piece(0, 0);
    GameObject* overlay = Extra(0, 0, 0);
    // Selecting acts at once: the overlay is shown at full alpha with no time run, and deselecting
    // hides it just as directly.
    p->Select();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(overlay), 1);
    p->Deselect();
    EXPECT_FALSE(overlay->activeSelf());

    p->HintHighlight();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(overlay), 0);
    // The hint starts at alpha 0 and fades in over the first 0.5 s. The pulse then sinks to 0.7
    // one second later, so the two checks fall 0.5 s and 1.5 s after the start.
    Seconds(0.5f);
    EXPECT_NEAR(Alpha(overlay), 1, 0.05f);
    Seconds(1.0f);
    EXPECT_NEAR(Alpha(overlay), 0.7f, 0.05f) << "the pulse's low point";
    p->HintUnhighlight();
    // The overlay stays active while it fades out and is switched off only at the end, which 0.6 s
    // is enough to reach.
    Seconds(0.6f);
    EXPECT_FALSE(overlay->activeSelf());

    // Hint towards the right: the piece nudges by an eighth of a square and comes back.
    GameObject* main = board->GetMainTile(0, 0)->Object()->mainObj.get();
    p->HintHighlight(SquareTile::Direction::Right);
    // The nudge is checked 0.9 s after the hint began, when the piece is close to the far end of
    // its way; hence the wide tolerance of 1.
    Seconds(0.5f + 0.4f);
    EXPECT_NEAR(main->localPosition().x, board->Settings().TILE_SIZE / 8, 1.0f);
    p->HintUnhighlight();
    Seconds(0.6f);
    EXPECT_NEAR(main->localPosition().x, 0, 0.01f);

    p->TutorialHighlight();
    // While this is off, Deselect leaves the overlay alone, so an ordinary tap cannot end a
    // tutorial highlight. TutorialUnhighlight turns it on again.
    EXPECT_FALSE(p->selectEnabled);
    p->Deselect();
    EXPECT_TRUE(overlay->activeSelf()) << "a tutorial highlight is not deselected";
    // The tutorial pulse is quicker and deeper than the hint's: down to 0.5 after 0.75 s, against
    // 0.7 after 1 s.
    Seconds(0.5f + 0.75f);
    EXPECT_NEAR(Alpha(overlay), 0.5f, 0.05f);
    p->TutorialUnhighlight();
    EXPECT_TRUE(p->selectEnabled);
    Seconds(0.6f);
    EXPECT_FALSE(overlay->activeSelf());

    GameObject* shadow = Extra(0, 0, 1);
    // The shadow is no part of the overlay's states; it has its own call and is hidden after a
    // wait of 0.6 s.
    p->RemoveShadow();
    Seconds(0.6f);
    EXPECT_FALSE(shadow->activeSelf());
}

TEST_F(MatchableTest, TheStandaloneSpecialTakesItsEffectWobblesAndLeavesMarmaladeOnlyFromMarmalade) {
    Rows({"1234", "4561"});
    // Puts a standalone special in the top row. The effect is passed as the tile's param, and
    // effectId is left for the set-up to fill.
    auto special = [&](int32_t x) {
        return board->ReplaceTile(
            x, 0, BC::BOARD_LAYER_MAIN,
            std::make_shared<BoardTile>(C::TILE_OBJECT_EFFECT_STANDALONE, BC::BOARD_LAYER_MAIN,
                                        BC::TILE_SPECIAL_EFFECT_STANDALONE, BC::TILE_EFFECT_BOMB_MEDIUM, 0),
            false);
    };
    BoardTile* s = special(1);
    ASSERT_TRUE(Kind<EffectBehavior>(BC::BOARD_LAYER_MAIN, 1, 0));
    // Nothing in this test wrote effectId, so the value must have been taken over from the param.
    EXPECT_EQ(s->effectId, BC::TILE_EFFECT_BOMB_MEDIUM);
    bool glow = false;
    for (GameObject* child : s->Object()->mainObj->children()) glow = glow || child->name() == "EffectHighlight";
    EXPECT_TRUE(glow);
    GameObject* art = s->Object()->tileBoardObject->objects[0].get();
    Seconds(0.35f);
    // Any vertical scale other than exactly 1 will do; 0.35 s is a moment within the wobble.
    EXPECT_NE(art->localScale().y, 1.0f) << "wobbling";

    Marmalade(0, 0);
    EXPECT_TRUE(Behavior(BC::BOARD_LAYER_MAIN, 1, 0)->TileHit(false, nullptr));
    EXPECT_FALSE(HasMarmalade(1, 0)) << "no origin, no marmalade";
    special(2);
    // A hit taken above is refused and costs the special nothing, so the same tile can take the
    // next hit.
    EXPECT_FALSE(Behavior(BC::BOARD_LAYER_MAIN, 2, 0)->TileHit(true, Sq(0, 0))) << "taken above";
    EXPECT_TRUE(Behavior(BC::BOARD_LAYER_MAIN, 2, 0)->TileHit(false, Sq(0, 0)));
    EXPECT_TRUE(HasMarmalade(2, 0));
}

TEST_F(MatchableTest, AMatchEffectSitsOnItsSquareTintedAndGoesBackToThePoolAfterItsLifetime) {
    Rows({"123", "456"});
    const Color red{1, 0, 0, 1};
    GameObject* effect = board->AddMatchEffect(2, 1, red, false);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name(), "MatchEffectRemove");
    EXPECT_EQ(effect->parent(), conts.effectsCont.get());
    const Vector2 c = board->GetCenterPositionFromCoordinates(2, 1);
    EXPECT_FLOAT_EQ(effect->localPosition().x, c.x);
    EXPECT_FLOAT_EQ(effect->localPosition().y, c.y);
    EXPECT_FLOAT_EQ(effect->localPosition().z, -5000);
    auto* script = effect->GetComponent<MatchEffectScript>();
    ASSERT_TRUE(script && !script->colorParticleSystems.empty());
    EXPECT_EQ(script->colorParticleSystems[0]->startColor.r, 1);
    EXPECT_EQ(script->colorParticleSystems[0]->startColor.g, 0);
    // The waits bracket the lifetime: at 1.0 s the burst still plays, at 1.0 + 0.3 = 1.3 s it is
    // past its 1.2 s.
    Seconds(1.0f);
    EXPECT_TRUE(effect->activeInHierarchy());
    Seconds(0.3f);
    EXPECT_FALSE(effect->activeInHierarchy()) << "back in the pool 1.2 s after it started";
    // Going back to the pool also takes the object out of the effects container.
    EXPECT_NE(effect->parent(), conts.effectsCont.get());
    // An effect pointer must not be kept past the lifetime, since the next call may reuse the
    // object on another square, as happens here.
    EXPECT_EQ(board->AddMatchEffect(1, 1, red, false), effect) << "the pool hands the same burst out again";
    EXPECT_TRUE(effect->activeInHierarchy());
    GameObject* collect = board->AddMatchEffect(0, 0, red, true);
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->name(), "MatchEffectCollect");
    // Squares off the board give null, so the result has to be checked before use.
    EXPECT_FALSE(board->AddMatchEffect(9, 9, red, true)) << "off the board";
}

TEST_F(MatchableTest, ABoardTextPopsForItsOwnNameOnlyAndHoldsByKind) {
    GameObject* text = GameObject::Create("MatchText");
    GameObject* art = GameObject::Create("Text", text);
    auto* sprite = art->AddComponent<Sprite>();
    auto* script = text->AddComponent<MatchTextScript>();
    // The sprite is assigned before Awake is called by hand, so the script already has it when it
    // sets itself up.
    script->matchTextSprite = sprite;
    script->Awake();
    Frames(1);
    EXPECT_FALSE(sprite->visible);
    // The event's name says which text object is meant, and its category says which text to show.
    // An event for another name is ignored.
    auto show = [](const char* target, const char* name) {
        WindowEvent e;
        e.name = target;
        e.action = "Show";
        e.category = name;
        EventManager::Instance()->TriggerEvent(e);
    };
    show("OtherText", "sweet");
    EXPECT_FALSE(sprite->visible) << "another target";
    struct Case {
        const char* name;
        float hold;
    };
    for (const Case& c : {Case{"sweet", 0.4f}, Case{"shuffling", 1.5f}, Case{"nomoves", 2.0f}}) {
        EXPECT_FLOAT_EQ(MatchTextScript::HoldTime(c.name), c.hold);
        show("MatchText", c.name);
        EXPECT_TRUE(sprite->visible);
        // The text turns visible while its scale is still 0, so it pops up from nothing and does
        // not flash at full size first.
        EXPECT_FLOAT_EQ(art->localScale().x, 0);
        Seconds(0.3f);
        EXPECT_NEAR(art->localScale().x, 1, 0.05f) << c.name;
        // The waits add up to the hold time plus 0.2 s here and plus 0.55 s after the last one.
        // For "sweet", held 0.4 s, the text must still show at 0.6 s and be gone at 0.95 s.
        Seconds(c.hold - 0.1f);
        EXPECT_TRUE(sprite->visible) << c.name << " still held";
        Seconds(0.35f);
        EXPECT_FALSE(sprite->visible) << c.name << " gone";
    }
}

TEST_F(MatchableTest, ALineEffectTurnsStretchesAndFades) {
    GameObject* line = GameObject::Create("Line");
    auto* sprite = line->AddComponent<SlicedSprite>();
    sprite->setDimensions({10, 40});
    auto* effect = line->AddComponent<LineEffect>();
    effect->coef = 2;
    effect->sprite = sprite;
    // The length is multiplied by coef, so 500 x 2 = 1000 is reached after 0.5 s while the
    // thickness stays 40. The fade follows and takes another 0.5 s.
    effect->Init(90, 500, 0.5f);
    EXPECT_NEAR(line->localEulerAngles().z, 90, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(sprite->dimensions().x, 1000, 1.0f);
    EXPECT_FLOAT_EQ(sprite->dimensions().y, 40);
    Seconds(0.5f);
    EXPECT_NEAR(sprite->alpha(), 0, 0.01f);
}

}  // namespace
}  // namespace zb
