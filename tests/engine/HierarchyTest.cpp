/*
 * Checks the engine's maths, object tree, pointer and key input, and seeded repeatability against
 * values worked out by hand. The maths tests need no engine. The tree and input tests use the
 * EngineTest fixture, where input is queued or scripted first and then read back after Frames has
 * moved the engine on, because touch phases and button edges change once per frame. The simulation
 * at the end resets the engine itself, since it runs several times within one test.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Numbered.h"

namespace zb {
namespace {

using test::EngineTest;

// Compares axis by axis, so a failure shows which component is off. Results that pass through
// several trigonometric steps are given a wider eps by their callers.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    // z 90 then x 90: the x axis goes to y under z, and x's rotation leaves it... then y 90.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    // A product of rotations applies its rightmost factor first, so this reads z, then x, then y.
    // The x axis goes to y, from there to z, and the last turn brings it back to x.
    Quaternion manual = Quaternion::AngleAxis(90, Vector3::up()) * Quaternion::AngleAxis(90, Vector3::right()) *
                        Quaternion::AngleAxis(90, Vector3::forward());
    ExpectNear(q * Vector3{1, 0, 0}, manual * Vector3{1, 0, 0});
    // Left-handed, y up: 90 degrees about z takes x to y.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    // Round trip through euler angles.
    Vector3 e = Quaternion::Euler(30, 40, 50).eulerAngles();
    // The x angle of 30 stays well away from 90, where different euler triples describe the same
    // rotation and a round trip need not return its input.
    ExpectNear(e, {30, 40, 50}, 1e-3f);
    // Read back angles lie in [0, 360).
    ExpectNear(Quaternion::Euler(-30, -40, -50).eulerAngles(), {330, 320, 310}, 1e-3f);
}

TEST(MathTest, RoundingIsHalfToEven) {
    // The halves are exact in float, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4.
    // 2.6 is no tie and simply goes to the nearest.
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.6f, 3}};
    for (auto [v, want] : cases) EXPECT_EQ(Mathf::RoundToInt(v), want) << v;
    // Colours to bytes too: a channel exactly half-way between two bytes goes to the even one.
    for (int k : {0, 2, 100, 254}) {
        const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
        // Guards the cases themselves: if dividing by 255 and multiplying back lost a bit, the
        // channel would no longer be a tie and the checks below would prove nothing. Each k is
        // even, so a tie must fall to k: 2.5 gives 2, where rounding half up would give 3.
        ASSERT_EQ(half * 255.0f, static_cast<float>(k) + 0.5f);
        EXPECT_EQ(Color32::From({half, half, half, half}), Color32(static_cast<uint8_t>(k), static_cast<uint8_t>(k),
                                                                   static_cast<uint8_t>(k), static_cast<uint8_t>(k)));
        // Red sits in the top byte of the packed value, so the shift leaves red alone.
        EXPECT_EQ(Color(half, 0, 0, 1).ToRGBA32() >> 24, static_cast<uint32_t>(k));
    }
}

TEST(MathTest, MatrixInverseAndRayTests) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({5, -6, 7})), {5, -6, 7}, 1e-3f);
    Bounds box{{0, 0, 10}, {1, 1, 1}};
    float d = 0;
    // The box reaches 1 each way from its centre, so its near face is at 10 - 1 = 9. The next ray
    // starts at x = 3, outside the box's -1 to 1, and runs parallel to its sides.
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), d));
    EXPECT_NEAR(d, 9.0f, 1e-5f);
    EXPECT_FALSE(box.IntersectRay(Ray({3, 0, 0}, {0, 0, 1}), d));
    EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 20}, {0, 0, 1}), d)) << "a box behind the ray's origin";
    Plane p({0, 0, -1}, {0, 0, 5});
    EXPECT_TRUE(p.Raycast(Ray({1, 1, 0}, {0, 0, 1}), d));
    EXPECT_NEAR(d, 5.0f, 1e-5f);
    EXPECT_FALSE(p.Raycast(Ray({1, 1, 0}, {0, 0, -1}), d)) << "a plane behind the ray's origin";
    // A matrix whose first pivot is zero (x and y swapped) still inverts.
    Matrix4x4 swap;
    // Zeros on the diagonal mean that elimination has to exchange rows first; dividing by the
    // first pivot as it stands would divide by zero.
    swap.at(0, 0) = 0;
    swap.at(1, 1) = 0;
    swap.at(0, 1) = 1;
    swap.at(1, 0) = 1;
    swap.at(0, 3) = 4;
    ExpectNear(swap.inverse().MultiplyPoint3x4(swap.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3});
}

TEST_F(EngineTest, SetParentKeepsWorldPoseAndLookupsFindByPathNameAndBreadth) {
    GameObject* gui = GameObject::Create("GUI");
    gui->setLocalPosition({10, 0, 0});
    gui->setLocalScale({2, 2, 2});
    GameObject* board = GameObject::Create("BoardUI", gui);
    board->setLocalPosition({1, 1, 0});
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    ExpectNear(board->position(), {12, 2, 0});
    GameObject* loose = GameObject::Create("Loose");
    loose->setPosition({0, 5, 0});
    // Keeping the world pose means rewriting the local one: under a parent at (12, 2, 0) with
    // scale 2, the local position becomes (-6, 1.5, 0) and the scale 0.5.
    loose->SetParent(board);
    ExpectNear(loose->position(), {0, 5, 0});
    ExpectNear(loose->localScale(), {0.5f, 0.5f, 0.5f});
    // With false the local values are kept instead, so the object moves in the world. At the root,
    // local and world position are the same.
    loose->SetParent(nullptr, false);
    ExpectNear(loose->position(), loose->localPosition());

    // This Target lies three levels below GUI and the next one two. BoardUI was made before Other,
    // so a depth-first search would meet the deeper one first.
    GameObject* deep = GameObject::Create("Target", GameObject::Create("Level2", board));
    GameObject* shallow = GameObject::Create("Target", GameObject::Create("Other", gui));
    (void)deep;
    EXPECT_EQ(GameObject::FindGlobal("/GUI/BoardUI"), board);
    EXPECT_EQ(GameObject::FindGlobal("/GUI/Missing"), nullptr);
    EXPECT_EQ(gui->Find("BoardUI/Level2/Target"), deep);
    EXPECT_EQ(gui->FindDeep("Target"), shallow) << "breadth first: the shallower one";
    auto all = gui->DescendantsBreadthFirst();
    // BoardUI, Other, Level2 and the two Targets. The start object is not counted, and Loose has
    // already left the tree.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], board);
    board->SetActive(false);
    EXPECT_EQ(GameObject::FindGlobal("BoardUI"), nullptr) << "global find sees active objects only";
    EXPECT_EQ(gui->FindDeep("Level2")->name(), "Level2") << "a deep search sees inactive ones";
    // Switching off an ancestor leaves the object's own flag alone, so it comes back as it was
    // when the ancestor is switched on again.
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_TRUE(deep->activeSelf());
}

TEST_F(EngineTest, ParentingIntoOwnDescendantIsRefused) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    // B is already under A, so accepting this would close a loop that no walk up or down the tree
    // could leave. The call changes nothing and logs a message.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(Logged("descendant"));
}

TEST_F(EngineTest, TouchPhasesAndMouseFollowTheFirstPointer) {
    // The second field is the frame. Nothing is scripted for frame 2, which gives Stationary, and
    // by frame 4 the touch is gone, so five frames yield four phases.
    runner->Script({{ScriptedInput::Press, 0, 0, {10, 20}},
                    {ScriptedInput::Move, 1, 0, {15, 20}},
                    {ScriptedInput::Release, 3, 0, {30, 20}}});
    std::vector<TouchPhase> phases;
    std::vector<bool> down, held, up;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        down.push_back(Input::GetMouseButtonDown(0));
        held.push_back(Input::GetMouseButton(0));
        up.push_back(Input::GetMouseButtonUp(0));
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Ended}));
    EXPECT_EQ(down, (std::vector<bool>{true, false, false, false, false}));
    // The button no longer counts as held in the frame that reports its release.
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(Input::mousePosition().x, 30.0f);
}

TEST_F(EngineTest, TapWithinOneFrameIsBeganThenEnded) {
    // Both events arrive before a frame runs, so they are spread over two frames. Otherwise code
    // that polls once per frame would miss the press or the release.
    Input::PointerDown(0, {5, 5});
    Input::PointerUp(0, {5, 5});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EngineTest, TouchPositionsDeltasHoverAndPinch) {
    // Moves within the first frame place the touch but give no delta: it has only just begun.
    Input::PointerDown(0, {10, 10});
    Input::PointerMove(0, {15, 10});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{15, 10}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    EXPECT_EQ(Input::PinchDistance(), 0.0f) << "one finger is no pinch";
    Input::PointerMove(0, {20, 10});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from where the last frame left the touch: 20 - 15 = 5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
    // A hovering mouse does not move the pointer while a touch is down.
    Input::Hover({99, 99});
    EXPECT_EQ(Input::mousePosition(), (Vector3{20, 10, 0}));

    Input::PointerDown(1, {20, 14});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::PinchDistance(), 4.0f);
    // A move that comes after the release does not shift where the touch ended.
    Input::PointerUp(0, {20, 10});
    Input::PointerMove(0, {60, 10});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 10}));
    Input::PointerMove(1, {30, 14});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::PinchDistance(), 0.0f) << "the second finger alone is no pinch";
    // With no touch at all the hover moves the mouse.
    Input::PointerUp(1, {30, 14});
    // The first frame still shows the touch as ended; only after the second is it gone, so that
    // the hover counts.
    Frames(2);
    Input::Hover({7, 8});
    EXPECT_EQ(Input::mousePosition(), (Vector3{7, 8, 0}));
}

TEST_F(EngineTest, ReleaseAndPressWithinOneFrameLoseNeitherTheReleaseNorThePress) {
    struct Seen {
        TouchPhase phase;
        bool down, up;
        float x;
        bool operator==(const Seen&) const = default;
    };
    // Runs one frame and gathers what a poll would see. It uses EXPECT because gtest's ASSERT
    // cannot be used in a function that returns a value.
    const auto frame = [&] {
        Frames(1);
        EXPECT_EQ(Input::touchCount(), 1);
        return Seen{Input::GetTouch(0).phase, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                    Input::GetTouch(0).position.x};
    };
    // A held pointer lifts and lands again elsewhere before the next frame: the release is seen first.
    Input::PointerDown(0, {10, 5});
    frame();
    Input::PointerUp(0, {10, 5});
    Input::PointerDown(0, {40, 5});
    Input::PointerMove(0, {45, 5});
    // The x of 10 is where the finger lifted; the new press and its move must not leak into this
    // frame. They show in the next one, already joined to 45.
    EXPECT_EQ(frame(), (Seen{TouchPhase::Ended, false, true, 10}));
    EXPECT_EQ(frame(), (Seen{TouchPhase::Began, true, false, 45}));
    Input::PointerUp(0, {45, 5});
    EXPECT_EQ(frame(), (Seen{TouchPhase::Ended, false, true, 45}));

    // Two taps within one frame: each shows its began and its end.
    Frames(1);
    Input::PointerDown(1, {1, 1});
    Input::PointerUp(1, {1, 1});
    Input::PointerDown(1, {2, 2});
    Input::PointerUp(1, {2, 2});
    // The four queued events take four frames, one each, and each tap keeps its own position.
    EXPECT_EQ(frame(), (Seen{TouchPhase::Began, true, false, 1}));
    EXPECT_EQ(frame().phase, TouchPhase::Ended);
    EXPECT_EQ(frame(), (Seen{TouchPhase::Began, true, false, 2}));
    EXPECT_EQ(frame().phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // A cancelled touch followed at once by a new press on the same finger: the press is not dropped.
    Input::PointerDown(2, {3, 3});
    frame();
    Input::PointerCancel(2);
    Input::PointerDown(2, {4, 4});
    EXPECT_EQ(frame().phase, TouchPhase::Canceled);
    EXPECT_EQ(frame(), (Seen{TouchPhase::Began, true, false, 4}));
}

TEST_F(EngineTest, KeyDownLastsOneFrame) {
    // The script has no release entry, yet the key reads as up one frame later: a scripted key is
    // a tap of one frame.
    runner->Script({{ScriptedInput::Key, 0, 0, {}, KeyCode::Escape}});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

// A small simulation: objects wander by random steps and spawn/destroy each other; its trace is a digest.
class Wanderer : public Component {
  public:
    // The trace is borrowed, and handed on to each wanderer spawned later, so it must outlive them
    // all.
    explicit Wanderer(std::vector<std::string>* trace) : trace_(trace) {}
    void Update() override {
        Vector3 p = gameObject()->localPosition();
        p.x += Random::Range(-1.0f, 1.0f);
        p.y += static_cast<float>(Random::Range(-2, 3));
        gameObject()->setLocalPosition(p);
        if (Random::Range(0, 20) == 0) {
            GameObject* g = GameObject::Create(test::Numbered("w", Engine::Get().framesRun()));
            g->AddComponent<Wanderer>(trace_);
        }
        // Destroy waits for the end of the frame, so the object's name can still be read below.
        if (Random::Range(0, 25) == 0) Destroy(gameObject());
        char buf[96];
        std::snprintf(buf, sizeof buf, "%d %s %.5f %.5f", Engine::Get().framesRun(), gameObject()->name().c_str(), p.x,
                      p.y);
        trace_->push_back(buf);
    }

  private:
    std::vector<std::string>* trace_;
};

std::vector<std::string> RunSimulation(uint32_t seed) {
    Engine::Reset();
    std::vector<std::string> trace;
    {
        HeadlessOptions o;
        o.seed = seed;
        o.seeded = true;
        o.frames = 300;
        HeadlessRunner r(o);
        for (int i = 0; i < 5; ++i) GameObject::Create(test::Numbered("w", i))->AddComponent<Wanderer>(&trace);
        r.Run();
    }
    // The wanderers point into the local trace, so they must be gone before this function returns.
    Engine::Reset();
    return trace;
}

TEST(DeterminismTest, SameSeedGivesIdenticalTraces) {
    auto a = RunSimulation(7);
    auto b = RunSimulation(7);
    auto c = RunSimulation(8);
    // Two empty traces would be equal too, so the length is checked first. Seed 8 then shows that
    // the seed has an effect.
    ASSERT_GT(a.size(), 300u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace zb
