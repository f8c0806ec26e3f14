// The tutorial's visible parts: the bubble and its one-time callback, the highlight's size and blockers (and the
// taps they stop), the hands' paths and timing, and the container's bubble, hand and pop-up handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/toolkit/SlicedSprite.h"

#include "engine/scene/Destroy.h"
#include "engine/scene/Message.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"
#include "gui/SlicedSpriteEdge.h"
#include "gui/TutorialBoardHand.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "tests/gui/TutorialFixture.h"

namespace zb::test {

// Counts the clicks of the buttons that send it "Hit".
class ClickCounter : public Component {
  public:
    int hits = 0;
    void Hit() { ++hits; }
    ZB_MESSAGES(ClickCounter, Component, ZB_MESSAGE(ClickCounter, Hit))
};

namespace {

TEST_F(TutorialTest, AContinueBubbleBlocksAndCallsBackOnceAPassiveOneNever) {
    int calls = 0;
    cont->InitBubble(
        {ScreenPosition::TopHalf, 400, "Keep going", true}, [&] { ++calls; }, 0);
    TutorialBubble* b = cont->tutorialBubble.get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->buttonTextCont->activeSelf());
    EXPECT_FALSE(b->normalTextCont->activeSelf());
    EXPECT_TRUE(b->colliderBg->activeSelf());
    EXPECT_EQ(b->bubbleTextButton->text(), "Keep going");
    // Below a top anchor by its offset.
    EXPECT_NEAR(b->gameObject()->localPosition().y, -400, 0.01f);
    Seconds(0.5f);
    GameObject* button = b->gameObject()->Find("ButtonTextCont/ContinueButton");
    ASSERT_NE(button, nullptr);
    Tap(button);
    Tap(button);
    EXPECT_EQ(calls, 1);

    cont->InitBubble(
        {ScreenPosition::BottomHalf, 600, "Look", false}, [&] { ++calls; }, 0);
    b = cont->tutorialBubble.get();
    EXPECT_TRUE(b->normalTextCont->activeSelf());
    EXPECT_FALSE(b->buttonTextCont->activeSelf());
    EXPECT_FALSE(b->colliderBg->activeSelf());
    EXPECT_NEAR(b->gameObject()->localPosition().y, -GUIManager::Instance()->VirtualHeight() + 600, 0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TutorialTest, ABubbleFadesInAndIsGoneAfterItsFadeOut) {
    cont->InitBubble({ScreenPosition::TopHalf, 400, "Hello", false}, nullptr, 0);
    Handle<TutorialBubble> b = cont->tutorialBubble;
    EXPECT_EQ(b->bubbleTextNormal->color().a, 0.0f);
    Seconds(0.4f);
    EXPECT_NEAR(b->bubbleTextNormal->color().a, 1.0f, 1e-3f);
    cont->CloseHighlight();
    EXPECT_FALSE(cont->tutorialBubble);
    Seconds(0.2f);
    EXPECT_TRUE(b);
    Seconds(0.2f);
    EXPECT_FALSE(b);
}

TEST_F(TutorialTest, ABubbleShownLaterComesEvenWhenTheHighlightClosedMeanwhile) {
    cont->InitBubble({ScreenPosition::TopHalf, 400, "Later", false}, nullptr, 0.5f);
    EXPECT_FALSE(cont->tutorialBubble);
    cont->CloseHighlight();
    Seconds(0.6f);
    ASSERT_TRUE(cont->tutorialBubble);
    EXPECT_EQ(cont->tutorialBubble->bubbleTextNormal->text(), "Later");
}

TEST_F(TutorialTest, AHighlightWithoutTheEdgeSpriteIsScaledWithItItsBlockersFrameTheHole) {
    GameObject* plain = GameObject::Create("Plain", gui);
    plain->AddComponent<TutorialHighlight>()->Scale(3, 4);
    EXPECT_EQ(plain->localScale(), Vector3(3, 4, 1));

    GameObject* g = Instantiate("TutorialHighlightRectangle", gui);
    auto* h = g->GetComponent<TutorialHighlight>();
    h->Scale(400, 300);
    auto* edge = g->GetComponent<SlicedSpriteEdge>();
    EXPECT_EQ(edge->dimensions(), Vector2(400, 300));
    EXPECT_EQ(g->localScale(), Vector3::one());
    // The hole is the size less the edge it carries.
    const float w = (400 - TutorialHighlight::kEdge) / 2, hh = (300 - TutorialHighlight::kEdge) / 2;
    const Vector3 expected[4] = {{-w, 0, 0}, {w, 0, 0}, {0, hh, 0}, {0, -hh, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 p = h->colliders[i]->localPosition();
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f) << i;
    }
}

// The frame is drawn around the hole: the edge sprite's borders, a whole edge wide, reach half an edge beyond the
// blockers' line on every side however thin the hole (one row of squares included: a sliced sprite of the
// highlight's size would squeeze its borders into the hole). What its borders show inside that line is clear.
TEST_F(TutorialTest, TheHighlightsFrameLiesAroundItsHoleAtItsOwnWidth) {
    for (const Vector2 size : {Vector2{600, 400}, Vector2{5.2f * 110, 2.2f * 110}, Vector2{140, 140}}) {
        GameObject* g = Instantiate("TutorialHighlightRectangle", gui);
        auto* h = g->GetComponent<TutorialHighlight>();
        h->Scale(size.x, size.y);
        auto* edge = g->GetComponent<SlicedSpriteEdge>();
        const Mesh& m = *g->GetComponent<MeshFilter>()->mesh;
        ASSERT_EQ(m.vertices.size(), 32u);
        const std::string at = std::to_string(size.x) + " x " + std::to_string(size.y);
        const float reach = TutorialHighlight::kEdge / 2;
        // Its lower-left (0) and upper-right (15) corners; on whole source pixels, so within one of the line.
        EXPECT_NEAR(m.vertices[0].x, h->colliders[0]->localPosition().x - reach, 1.0f) << at;
        EXPECT_NEAR(m.vertices[15].x, h->colliders[1]->localPosition().x + reach, 1.0f) << at;
        EXPECT_NEAR(m.vertices[15].y, h->colliders[2]->localPosition().y + reach, 1.0f) << at;
        EXPECT_NEAR(m.vertices[0].y, h->colliders[3]->localPosition().y - reach, 1.0f) << at;
        EXPECT_NEAR(h->colliders[1]->localPosition().x - h->colliders[0]->localPosition().x,
                    size.x - TutorialHighlight::kEdge, 1e-3f)
            << at;
        // The frame's own width on every side: the borders of its sprite, never squeezed.
        const float border = edge->borderLeft * edge->CurrentSprite()->LocalSize().x;
        EXPECT_NEAR(border, TutorialHighlight::kEdge, 1e-3f);
        for (float w : {m.vertices[1].x - m.vertices[0].x, m.vertices[15].x - m.vertices[14].x,
                        m.vertices[4].y - m.vertices[0].y, m.vertices[15].y - m.vertices[11].y})
            EXPECT_NEAR(w, border, 1e-3f) << at;
        // Its bounds are what it draws.
        const Bounds b = edge->GetBounds();
        EXPECT_NEAR(b.center.x - b.extents.x, m.vertices[0].x, 1e-3f) << at;
        EXPECT_NEAR(b.center.y + b.extents.y, m.vertices[15].y, 1e-3f) << at;
        Destroy(g);
    }
}

TEST_F(TutorialTest, TapsOutsideAHighlightsHoleAreBlocked) {
    auto* counter = gui->AddComponent<ClickCounter>();
    GameObject* inside = GUIBuilder::Button("Inside", "In", gui, {300, -500, 0}, {120, 80}, gui, "Hit")->gameObject();
    GameObject* outside =
        GUIBuilder::Button("Outside", "Out", gui, {800, -1300, 0}, {120, 80}, gui, "Hit")->gameObject();
    Tap(outside);
    EXPECT_EQ(counter->hits, 1);  // nothing in the way yet

    cont->InitWindowHighlight(TutorialHighlightData(ScreenPosition::TopLeft, 300, 500, 300, 200),
                              {ScreenPosition::BottomHalf, 200, "Here", false}, nullptr, 0);
    Seconds(0.4f);
    ASSERT_TRUE(cont->tutorialHighlight);
    EXPECT_NEAR(cont->tutorialHighlight->gameObject()->localPosition().x, 300, 0.01f);
    EXPECT_NEAR(cont->tutorialHighlight->gameObject()->localPosition().y, -500, 0.01f);
    Tap(outside);
    EXPECT_EQ(counter->hits, 1);
    Tap(inside);
    EXPECT_EQ(counter->hits, 2);

    cont->CloseHighlight();
    Seconds(0.5f);
    EXPECT_FALSE(cont->tutorialHighlight);
    Tap(outside);
    EXPECT_EQ(counter->hits, 3);
}

// The circle is sized by a factor of its own hole (as the cafe's lessons give it: 0.6 over a 180-unit button of the
// map bar, 1.3 round the pet): the button under it takes a tap through the hole, the ring is drawn round it, and
// taps beside the ring are stopped.
TEST_F(TutorialTest, ACircleHighlightsHoleIsItsScaleTimesItsOwnSizeAndLetsTheButtonUnderItBeTapped) {
    auto* counter = gui->AddComponent<ClickCounter>();
    struct Case {
        float scale;
        Vector2 button;
    };
    for (const Case& c : {Case{0.6f, {180, 180}}, Case{1.3f, {420, 420}}}) {
        SCOPED_TRACE(c.scale);
        counter->hits = 0;
        const Vector3 at{400, -900, 0};
        GameObject* button = GUIBuilder::Button("Target", "", gui, at, c.button, gui, "Hit")->gameObject();
        cont->InitWindowHighlight(TutorialHighlightData(ScreenPosition::TopLeft, TutorialHighlightData::Shape::Circle,
                                                        at.x, -at.y, c.scale, c.scale),
                                  {ScreenPosition::TopHalf, 200, "Here", false}, nullptr, 0);
        Seconds(0.4f);
        ASSERT_TRUE(cont->tutorialHighlight);
        Tap(button);
        EXPECT_EQ(counter->hits, 1) << "the tap on the highlighted button was stopped";
        TutorialHighlight* h = cont->tutorialHighlight.get();
        const float half = TutorialHighlight::kCircle * c.scale / 2;
        // The hole's square in the container's units, whatever the blockers' own scale.
        const float left = h->colliders[0]->position().x, right = h->colliders[1]->position().x;
        const float top = h->colliders[2]->position().y, bottom = h->colliders[3]->position().y;
        const Vector3 origin = gui->TransformPoint(at);
        const float unit = gui->lossyScale().x;
        EXPECT_NEAR(right - left, 2 * half * unit, 0.01f);
        EXPECT_NEAR(top - bottom, 2 * half * unit, 0.01f);
        EXPECT_NEAR((left + right) / 2, origin.x, 0.01f);
        EXPECT_NEAR((top + bottom) / 2, origin.y, 0.01f);
        // The ring is the hole's size, drawn where the button is.
        GameObject* ring = h->gameObject()->Find("Ring");
        EXPECT_NE(ring, nullptr);
        if (ring) {
            const Bounds b = ring->GetComponent<BaseSprite>()->GetBounds();
            EXPECT_NEAR(b.extents.x * ring->lossyScale().x, half * unit, 0.01f);
            EXPECT_NEAR(ring->position().x, origin.x, 0.01f);
        }
        // The blockers still reach past the view on every side.
        for (const Handle<GameObject>& o : h->colliders)
            EXPECT_NEAR(o->lossyScale().x * TutorialHighlight::kReach, TutorialHighlight::kReach, 0.01f);

        GameObject* beside =
            GUIBuilder::Button("Beside", "", gui, {at.x + half + 60, at.y, 0}, {60, 60}, gui, "Hit")->gameObject();
        Tap(beside);
        EXPECT_EQ(counter->hits, 1);
        cont->CloseHighlight();
        Seconds(0.5f);
        Destroy(button);
        Destroy(beside);
        Frames(1);
    }
}

// A bubble's text wraps inside its panel; a text longer than the panel holds grows the panel, and the continue
// button stays below the words.
TEST_F(TutorialTest, ABubblesTextWrapsInsideItsPanelWhichGrowsForALongText) {
    auto rectOf = [](GameObject* g, const Bounds& b) {
        const Vector3 a = g->TransformPoint(b.center - b.extents), c = g->TransformPoint(b.center + b.extents);
        return std::array<float, 4>{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    };
    auto inside = [](const std::array<float, 4>& in, const std::array<float, 4>& out) {
        return in[0] >= out[0] && in[1] >= out[1] && in[2] <= out[2] && in[3] <= out[3];
    };
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "Match three pieces of a kind. ";
    for (const std::string& text :
         {std::string("Match three pieces of the same type by moving them in a straight line."), longText}) {
        for (bool button : {false, true}) {
            cont->InitBubble(
                {ScreenPosition::TopHalf, 400, text, button}, [] {}, 0);
            TutorialBubble* b = cont->tutorialBubble.get();
            ASSERT_NE(b, nullptr);
            GameObject* box = button ? b->buttonTextCont.get() : b->normalTextCont.get();
            TextMesh* t = button ? b->bubbleTextButton.get() : b->bubbleTextNormal.get();
            GameObject* bg = box->Find("Bg");
            const auto panel = rectOf(bg, bg->GetComponent<SlicedSprite>()->GetBounds());
            const auto words = rectOf(t->gameObject(), t->GetBounds());
            EXPECT_TRUE(inside(words, panel)) << text.size() << " characters, button " << button;
            EXPECT_NE(t->shownText().find('\n'), std::string::npos) << "the text is not wrapped";
            if (button) {
                GameObject* knob = box->Find("ContinueButton");
                const auto k = rectOf(knob, knob->GetComponent<SlicedSprite>()->GetBounds());
                EXPECT_TRUE(inside(k, panel));
                EXPECT_LT(k[3], words[1]) << "the button covers the words";
            }
            cont->CloseHighlight();
            Seconds(0.5f);
        }
    }
}

// A board's containers are scaled in z as well: the dimming, its edge and the hand keep their depth in world
// units in front of the container, and the four strips cover what the camera shows but the hole, once each.
TEST_F(TutorialTest, OnAScaledBoardTheDimmingAndTheHandStayInSightAndTheStripsTileTheView) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    GameObject* board = GameObject::Create("ScaledBoard");
    board->setLocalPosition({-200, 100, 0});
    board->setLocalScale({1.6f, 1.6f, 1.6f});
    GameObject* g = Instantiate("TutorialHighlightRectangle", board);
    auto* h = g->GetComponent<TutorialHighlight>();
    g->setLocalPosition({100, -50, 0});
    h->PlaceInFront();
    h->Scale(300, 200);
    EXPECT_NEAR(g->position().z, TutorialHighlight::kDepth, 1e-3f);
    for (const auto& b : h->colliders) EXPECT_NEAR(b->Find("Dim")->position().z, TutorialHighlight::kDepth, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint(g->position()).z, cam->nearClipPlane);

    // World rectangles of the strips that draw.
    struct R {
        float x0, y0, x1, y1;
    };
    std::vector<R> strips;
    for (const auto& b : h->colliders) {
        GameObject* d = b->Find("Dim");
        auto* s = d->GetComponent<SlicedSprite>();
        if (!s->enabled()) continue;
        const Bounds local = s->GetBounds();
        const Vector3 a = d->TransformPoint(local.center - local.extents);
        const Vector3 c = d->TransformPoint(local.center + local.extents);
        strips.push_back({std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)});
    }
    ASSERT_EQ(strips.size(), 4u);
    const Vector3 centre = g->position();
    // Inside the hole's edge.
    const float w = (300 - TutorialHighlight::kEdge) * 1.6f / 2 - 20,
                hh = (200 - TutorialHighlight::kEdge) * 1.6f / 2 - 20;
    const Vector3 lo = cam->ViewportToWorldPoint({0, 0, 0}), hi = cam->ViewportToWorldPoint({1, 1, 0});
    int uncovered = 0, twice = 0, inHole = 0;
    for (float fy = 0.01f; fy < 1.0f; fy += 0.0137f)
        for (float fx = 0.01f; fx < 1.0f; fx += 0.0137f) {
            const float x = lo.x + (hi.x - lo.x) * fx, y = lo.y + (hi.y - lo.y) * fy;
            int n = 0;
            for (const R& r : strips) n += x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1;
            const bool hole = std::abs(x - centre.x) < w && std::abs(y - centre.y) < hh;
            if (hole)
                inHole += n;
            else if (std::abs(x - centre.x) > w + 40 || std::abs(y - centre.y) > hh + 40) {
                uncovered += n == 0;
                twice += n > 1;
            }
        }
    EXPECT_EQ(inHole, 0) << "the hole is dimmed";
    EXPECT_EQ(uncovered, 0) << "parts of the view are left bright";
    EXPECT_EQ(twice, 0) << "parts of the view are dimmed twice";
    // Nor do they reach far past the view: a software rasteriser draws such triangles with bands.
    for (const R& r : strips) {
        EXPECT_GT(r.x0, lo.x - 200);
        EXPECT_LT(r.x1, hi.x + 200);
    }

    GameObject* handObj = Instantiate("TutorialBoardHand", board);
    auto* hand = handObj->GetComponent<TutorialBoardHand>();
    hand->Init({{0, 0, -1000}, {100, 0, -1000}});
    hand->Show(true);
    Frames(2);
    const Vector3 at = hand->handSprite->gameObject()->position();
    EXPECT_NEAR(at.z, TutorialBoardHand::kDepth, 1e-3f);
    EXPECT_LT(at.z, g->position().z) << "the hand is behind the dimming";
    EXPECT_GT(cam->WorldToScreenPoint(at).z, cam->nearClipPlane) << "the hand is behind the camera";
}

TEST_F(TutorialTest, TheDimmingFadesToItsFullOpacity) {
    cont->InitWindowHighlight(TutorialHighlightData(ScreenPosition::Center, 0, 0, 300, 300),
                              {ScreenPosition::TopHalf, 400, "", false}, nullptr, 0);
    GameObject* g = cont->tutorialHighlight->gameObject();
    Seconds(0.5f);
    for (BaseSprite* s : g->GetComponentsInChildren<BaseSprite>(false))
        EXPECT_NEAR(s->alpha(), TutorialHighlight::MAX_ALPHA, 1e-4f);
}

TEST_F(TutorialTest, CloseWindowsHidesThePopUpsThatWouldCoverATutorial) {
    bus->Clear();
    GUITutorialCont::CloseWindows();
    const std::vector<std::string> hidden = {"TournamentRewards", "TeamBattleRewards", "OfferFacebookConnectWindow",
                                             "EnableNotificationsWindow", "ModalRateDialog"};
    ASSERT_EQ(bus->lines.size(), hidden.size());
    for (size_t i = 0; i < hidden.size(); ++i) EXPECT_EQ(bus->lines[i], hidden[i] + ":Hide(0,0,0,0)");
}

// ------------------------------------------------------------------------------------------------ hands

class TutorialHandTest : public TutorialTest {
  protected:
    TutorialBoardHand* Hand(const char* templateName, std::vector<Vector3> points) {
        GameObject* g = Instantiate(templateName, gui);
        auto* h = g->GetComponent<TutorialBoardHand>();
        h->Init(points);
        return h;
    }
    static float Alpha(const TutorialBoardHand* h) { return h->handSprite->alpha(); }
    static float X(const TutorialBoardHand* h) { return h->gameObject()->localPosition().x; }
};

TEST_F(TutorialHandTest, ThreePointsTakeOnePointSixSecondsAndTheRoundStartsAgainAfterTwoPointThree) {
    TutorialBoardHand* h = Hand("TutorialBoardHand", {{0, 0, -1000}, {100, 0, -1000}, {200, 0, -1000}});
    EXPECT_NEAR(h->PassTime(), 1.6f, 1e-6f);
    h->Show(true);
    Frames(2);
    EXPECT_EQ(X(h), 0);
    Seconds(0.2f);  // fading in at the first point
    EXPECT_EQ(X(h), 0);
    EXPECT_GT(Alpha(h), 0.3f);
    Seconds(0.6f);  // 0.8 s in: a third of the way along
    EXPECT_GT(X(h), 10);
    EXPECT_LT(X(h), 100);
    Seconds(1.2f);  // 2.0 s in: at the last point, fading
    EXPECT_NEAR(X(h), 200, 0.5f);
    EXPECT_LT(Alpha(h), 1.0f);
    Seconds(0.35f);  // 2.35 s in: back at the start of the next round
    EXPECT_EQ(X(h), 0);
    EXPECT_EQ(h->gameObject()->localPosition().z, -1000);
}

TEST_F(TutorialHandTest, OnePointStandsStillNoPointStaysHiddenAndAOneShotRoundEnds) {
    TutorialBoardHand* still = Hand("TutorialBoardHand", {{40, -60, -1000}});
    still->Show(true);
    Seconds(3.0f);
    EXPECT_EQ(still->gameObject()->localPosition(), Vector3(40, -60, -1000));
    EXPECT_EQ(Alpha(still), 1.0f);

    TutorialBoardHand* none = Hand("TutorialBoardHand", {});
    none->Show(true);
    Seconds(1.0f);
    EXPECT_EQ(Alpha(none), 0.0f);
    EXPECT_TRUE(none->isShown);

    Handle<TutorialBoardHand> once(Hand("TutorialBoardHand", {{0, 0, 0}, {100, 0, 0}}));
    once->Show(false);
    Seconds(0.3f + 0.7f + 0.5f + 0.2f);
    EXPECT_FALSE(once);
}

TEST_F(TutorialHandTest, RemoveFadesTheHandAndDestroysItOnlyWhenAsked) {
    TutorialBoardHand* h = Hand("TutorialBoardHand", {{0, 0, 0}, {100, 0, 0}});
    h->Show(true);
    Seconds(1.0f);
    h->Remove(false);
    EXPECT_FALSE(h->isShown);
    Seconds(0.3f);
    EXPECT_EQ(Alpha(h), 0.0f);
    const float x = X(h);
    Seconds(1.0f);
    EXPECT_EQ(X(h), x);  // its path stopped with it
    h->Show(true);
    EXPECT_TRUE(h->isShown);
    Handle<TutorialBoardHand> kept(h);
    h->Remove(true);
    h->Remove(true);  // a second removal is ignored
    Seconds(0.3f);
    EXPECT_FALSE(kept);
}

TEST_F(TutorialHandTest, TheInterfaceHandTakesItsOwnTimeAndASecondOneReplacesTheFirst) {
    cont->InitTutorialHand({{0, 0, 0}, {100, 0, 0}}, 2.0f);
    Handle<TutorialGUIHand> first = cont->hand;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->PassTime(), 2.0f);
    EXPECT_EQ(first->PointsPerSegment(), 10);
    Seconds(1.3f);  // 1.0 s into its 2 s path
    EXPECT_NEAR(X(first.get()), 50, 10);
    cont->InitTutorialHand({{0, 0, 0}, {0, 100, 0}}, 1.0f);
    Seconds(0.3f);
    EXPECT_FALSE(first);  // not left looping with nobody to remove it
    ASSERT_TRUE(cont->hand);
    Handle<TutorialGUIHand> second = cont->hand;
    cont->HideTutorialHand();
    EXPECT_FALSE(cont->hand);
    Seconds(0.3f);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace zb::test
