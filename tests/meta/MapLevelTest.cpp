// The level buttons: what a button shows for each state, star count and band aid, where its number goes, states
// given before the button exists, forced and unforced updates, the unlock animation and the markers' ids.
#include <gtest/gtest.h>

#include <cmath>

#include "core/qQueue.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/MapLevel.h"
#include "tests/meta/MapFixture.h"

namespace zb {
namespace {

using State = MapLevel::State;
using Dir = SquareTile::Direction;

class MapLevelInnerTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        MapScene::RegisterTemplates();
        GameObject* g = Template::Find(MapLevelInner::kTemplate)->Instantiate();
        button = g->GetComponent<MapLevelInner>();
        button->Init(12, Dir::Bot);
    }
    // Which of locked, unlocked, band aid, current and done are shown, as "LUBCD" letters.
    std::string Shown() const {
        std::string s;
        s += button->lockedCont->activeSelf() ? "L" : "";
        s += button->unlockedCont->activeSelf() ? "U" : "";
        s += button->unlockedBandAidCont->activeSelf() ? "B" : "";
        s += button->currentCont->activeSelf() ? "C" : "";
        s += button->doneCont->activeSelf() ? "D" : "";
        return s;
    }
    std::string Stars() const {
        std::string s;
        for (const auto& c : {button->stars1Cont, button->stars2Cont, button->stars3Cont})
            s += c->activeSelf() ? "1" : "0";
        return s;
    }
    MapLevelInner* button = nullptr;
};

TEST_F(MapLevelInnerTest, EachStateShowsItsParts) {
    struct Case {
        State state;
        bool bandAid;
        const char* shown;
    };
    const Case cases[] = {
        {State::Unlocked, false, "UD"},
        {State::Unlocked, true, "BD"},  // a played level with its band aid still to collect
        {State::Locked, false, "LD"},   // locked keeps the done marker as it was
        {State::Current, false, "UC"},
        {State::Current, true, "UC"},  // the current level shows no band aid
        {State::Locked, true, "L"},
    };
    for (const Case& c : cases) {
        button->SetState(c.state, 0, c.bandAid, false);
        EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.state) << " " << c.bandAid;
    }
}

TEST_F(MapLevelInnerTest, StarsShowOneObjectForTheCount) {
    const std::pair<int32_t, const char*> cases[] = {{1, "100"}, {2, "010"}, {3, "001"},
                                                     {4, "001"}, {0, "000"}, {-1, "000"}};
    for (const auto& [stars, shown] : cases) {
        button->SetState(State::Unlocked, stars, false, false);
        EXPECT_EQ(Stars(), shown) << stars;
    }
}

TEST_F(MapLevelInnerTest, TheSameValuesChangeNothingUnlessForced) {
    button->SetState(State::Unlocked, 2, false, false);
    // Something else touched the button: an unforced update of the same values leaves it.
    button->lockedCont->SetActive(true);
    button->stars2Cont->SetActive(false);
    button->SetState(State::Unlocked, 2, false, false);
    EXPECT_EQ(Shown(), "LUD");
    EXPECT_EQ(Stars(), "000");
    button->SetState(State::Unlocked, 2, false, true);
    EXPECT_EQ(Shown(), "UD");
    EXPECT_EQ(Stars(), "010");
}

TEST_F(MapLevelInnerTest, TheCurrentLevelFloatsAndSpins) {
    button->SetState(State::Current, 0, false, false);
    GameObject* part = button->unlockedCont.get();
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.2f, 0}));
    Seconds(2.5f);
    // A quarter turn in 2.5 s of its 10 s turn.
    EXPECT_NEAR(part->localEulerAngles().y, 90.0f, 2.0f);
    // Shown as played again: back in place, still.
    button->SetState(State::Unlocked, 1, false, false);
    EXPECT_EQ(part->localPosition(), Vector3::zero());
    EXPECT_EQ(part->localRotation(), Quaternion::identity());
    Seconds(1.0f);
    EXPECT_EQ(part->localRotation(), Quaternion::identity());
}

TEST_F(MapLevelInnerTest, AnUnlockLooksLockedThenRisesIntoPlace) {
    button->SetState(State::Locked, 0, false, true);
    button->SetUpCurrent();
    EXPECT_TRUE(button->isLocked);
    EXPECT_EQ(button->currentState, State::Current);
    EXPECT_EQ(Shown(), "L");
    button->AnimateCurrent();
    EXPECT_EQ(Shown(), "UC");
    EXPECT_EQ(button->unlockedCont->localPosition(), (Vector3{0, -0.5f, 0}));
    Seconds(0.5f);
    EXPECT_NEAR(button->unlockedCont->localPosition().y, -0.15f, 0.03f);
    EXPECT_TRUE(button->isLocked);
    Seconds(0.6f);
    EXPECT_NEAR(button->unlockedCont->localPosition().y, 0.2f, 1e-6f);
    EXPECT_FALSE(button->isLocked);
}

TEST_F(MapLevelInnerTest, TheLabelStandsOnItsSide) {
    struct Case {
        Dir side;
        float angle;
        Vector3 position;
    };
    const float r = 1.18f;
    const Case cases[] = {
        {Dir::Right, -65.0f, {std::cos(25 * Mathf::Deg2Rad) * r, 0, -std::sin(25 * Mathf::Deg2Rad) * r}},
        {Dir::Left, 115.0f, {std::cos(205 * Mathf::Deg2Rad) * r, 0, -std::sin(205 * Mathf::Deg2Rad) * r}},
        {Dir::Bot, 25.0f, {-0.4987f, 0, -1.0694f}},
        {Dir::TopLeft, 25.0f, {-0.4987f, 0, -1.0694f}},
    };
    for (const Case& c : cases) {
        GameObject* g = Template::Find(MapLevelInner::kTemplate)->Instantiate();
        auto* b = g->GetComponent<MapLevelInner>();
        b->Init(7, c.side);
        b->Init(8, Dir::Right);  // once only
        const GameObject* label = b->levelText->gameObject();
        EXPECT_EQ(b->levelText->text(), "7");
        const Quaternion expected = Quaternion::Euler(90.0f, c.angle, 0.0f);
        EXPECT_NEAR(std::fabs(Quaternion::Dot(label->localRotation(), expected)), 1.0f, 1e-5f);
        EXPECT_NEAR(label->localPosition().x, c.position.x, 1e-3f) << static_cast<int>(c.side);
        EXPECT_NEAR(label->localPosition().z, c.position.z, 1e-3f) << static_cast<int>(c.side);
        EXPECT_NEAR(label->localPosition().y, 0.03f, 1e-6f);  // its own height is kept
    }
}

class MapLevelControllerTest : public test::MapTest {};

TEST_F(MapLevelControllerTest, StatesGivenBeforeTheButtonExistsShowWhenItIsMade) {
    BuildWorld(Row(60));
    controller->MoveToLevel(1, false, false);
    MapLevelController* levels = controller->levelController.get();
    ASSERT_EQ(levels->Button(50), nullptr);
    levels->SetState(50, State::Unlocked, 3, true, false);
    levels->SetState(999, State::Unlocked, 3, true, true);  // no such level: nothing
    EXPECT_EQ(levels->Button(50), nullptr);
    EXPECT_EQ(levels->levelObjects.count(999), 0u);
    levels->InitState(50);
    MapLevelInner* b = levels->Button(50);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->currentStars, 3);
    EXPECT_TRUE(b->unlockedBandAidCont->activeSelf());
    EXPECT_TRUE(b->stars3Cont->activeSelf());
    // Placed at its node, turned by 155 degrees, named after its level.
    EXPECT_EQ(b->gameObject()->localPosition(), levels->Info(50)->position);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(b->gameObject()->localRotation(), Quaternion::Euler(0, 155, 0))), 1.0f,
                1e-5f);
    EXPECT_EQ(b->gameObject()->name(), "Level50");
    // A forced state makes the button at once.
    levels->SetState(55, State::Current, 0, false, true);
    ASSERT_NE(levels->Button(55), nullptr);
    EXPECT_TRUE(levels->Button(55)->currentCont->activeSelf());
}

TEST_F(MapLevelControllerTest, TheMapControllerForcesTheLevelsAroundItsPosition) {
    BuildWorld(Row(60));
    controller->MoveToLevel(20, false, false);  // first node ahead: 20, so 10 to 45 are forced
    for (int32_t id : {9, 10, 45, 46}) {
        EXPECT_EQ(controller->shouldForceLevel(id), id >= 10 && id <= 45) << id;
        controller->SetLevel(id, State::Unlocked, 1, false);
    }
    EXPECT_EQ(controller->levelController->Button(46), nullptr);
    ASSERT_NE(controller->levelController->Button(45), nullptr);
    EXPECT_EQ(controller->levelController->Button(45)->currentStars, 1);
    controller->SetLevel(46, State::Current, 0, false);
    EXPECT_EQ(controller->selectedNode, 45);
}

TEST_F(MapLevelControllerTest, AMarkerNameGivesItsLevelId) {
    const std::pair<const char*, int32_t> cases[] = {{"12", 12},   {"-12", -12}, {"Level12", 12},
                                                     {"L1e2", 12}, {"Level", 0}, {"a-1b2", -12}};
    for (const auto& [name, id] : cases) EXPECT_EQ(MapLevel::IdFromName(name), id) << name;
    // Markers laid out under the controller become its list, in child order, and go.
    GameObject* g = GameObject::Create("Levels");
    auto* levels = g->AddComponent<MapLevelController>();
    for (const char* name : {"Level3", "Level1"}) {
        GameObject* m = GameObject::Create(name, g);
        m->setLocalPosition({1, 0, static_cast<float>(MapLevel::IdFromName(name))});
        m->AddComponent<MapLevel>()->textPosition = Dir::Left;
    }
    ASSERT_EQ(levels->GetLevels().size(), 2u);
    EXPECT_EQ(levels->GetLevels()[0].id, 3);
    EXPECT_EQ(levels->GetLevels()[1].position, (Vector3{1, 0, 1}));
    EXPECT_EQ(levels->GetLevels()[1].textPosition, Dir::Left);
    EXPECT_TRUE(levels->HasLevel(1));
    EXPECT_EQ(g->childCount(), 0);
}

}  // namespace
}  // namespace zb
