// The tween component and its request record: start value at once, one step per frame, the completion order,
// rejected records, Stop, named and typed receivers, and the standard receivers on the toolkit's components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/BSplineAccess.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using VT = qTweenParams::ValueType;

// Records what named messages bring, in order.
class Recorder : public Component {
  public:
    // Only qtuF and qtcDone write to the log, so it shows where the named completion falls among
    // the float values; the other handlers fill just their own list.
    std::vector<std::string> log;
    std::vector<float> floats;
    std::vector<int32_t> ints;
    std::vector<Vector3> vectors;
    std::vector<Color> colors;
    std::vector<Quaternion> quats;
    void qtuF(float v) {
        floats.push_back(v);
        log.push_back("F");
    }
    void qtuI(int32_t v) { ints.push_back(v); }
    void qtuV(Vector3 v) { vectors.push_back(v); }
    void qtuC(Color v) { colors.push_back(v); }
    void qtuQ(Quaternion v) { quats.push_back(v); }
    void qtcDone() { log.push_back("done"); }
    // The names by which a record's strings, such as "qtuF", reach these methods. A handler added
    // above needs its entry here too, since the tests address it by name.
    ZB_MESSAGES(Recorder, Component, ZB_MESSAGE(Recorder, qtuF), ZB_MESSAGE(Recorder, qtuI), ZB_MESSAGE(Recorder, qtuV),
                ZB_MESSAGE(Recorder, qtuC), ZB_MESSAGE(Recorder, qtuQ), ZB_MESSAGE(Recorder, qtcDone))
};

// Each test on this fixture starts with one object that carries a Recorder, so named messages sent
// by its tweens end up in rec, while typed callbacks write to the test's own locals. Tests may add
// several tweens to the object; they run side by side and deliver in the order in which they were
// added.
class qTweenTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Tweened");
        rec = go->AddComponent<Recorder>();
    }
    int TweenCount() const { return static_cast<int>(go->GetComponents<qTween>().size()); }

    GameObject* go = nullptr;
    Recorder* rec = nullptr;
};

// ---------------------------------------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------------------------------------

TEST(qTweenParams, DefaultsAndBuildersSetOnlyTheirRow) {
    qTweenParams plain;
    EXPECT_EQ(plain.qType, VT::Int);
    EXPECT_EQ(plain.qFromInt, 0);
    EXPECT_EQ(plain.qToInt, 0);
    EXPECT_EQ(plain.qTime, 1.0f);
    EXPECT_EQ(plain.qEase, EaseType::linear);
    EXPECT_TRUE(plain.qUpdate.empty());
    EXPECT_FALSE(plain.qCompleteA);

    auto named = qTweenParams::BuildF(0, 1, 0.5f, EaseType::easeOutBack, "qtuLocalScale");
    EXPECT_EQ(named->qType, VT::Float);
    EXPECT_EQ(named->qTime, 0.5f);
    EXPECT_EQ(named->qUpdate, "qtuLocalScale");
    EXPECT_TRUE(named->qComplete.empty());
    EXPECT_FALSE(named->qEaseInverse);
    EXPECT_FALSE(named->qUpdateF);
    EXPECT_FALSE(named->qCompleteA);

    auto typed = qTweenParams::BuildF(
        2, 3, 1, EaseType::linear, [](float) {}, [] {});
    EXPECT_TRUE(typed->qUpdateF);
    EXPECT_TRUE(typed->qCompleteA);
    EXPECT_TRUE(typed->qUpdate.empty());

    auto mixed = qTweenParams::Build3m(
        {}, {1, 1, 1}, 1, EaseType::linear, "qtuV", [] {}, true);
    EXPECT_EQ(mixed->qType, VT::Vect3);
    EXPECT_TRUE(mixed->qCompleteA);
    EXPECT_TRUE(mixed->qEaseInverse);

    auto path = std::make_shared<BSplineAccess>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}, 10);
    // A ready path brings its own nodes, so the node list stays null and qToBspline3 stays 0. The
    // first function gets the points, the second the tangents.
    auto access = qTweenParams::BuildT(
        path, 1, EaseType::linear, [](Vector3) {}, [](Vector3) {});
    EXPECT_EQ(access->qType, VT::Bspline3Access);
    EXPECT_FALSE(access->qFromBspline3);
    EXPECT_EQ(access->qToBspline3, 0);
    EXPECT_EQ(access->qBsplineAccess, path);

    auto bezier = qTweenParams::BuildB(std::make_shared<std::vector<Vector3>>(), 10, 2, EaseType::linear, "qtuV");
    EXPECT_EQ(bezier->qType, VT::Bezier);
    EXPECT_EQ(bezier->qToBspline3, 10);
}

TEST(qTweenParams, InitParamsRefillsOnlyTheCommonPart) {
    auto p = qTweenParams::BuildI(3, 7, 1, EaseType::linear, "qtuI", "qtcDone");
    // With a single name, that name is the completion; the update receiver, the kind and the
    // values set by BuildI stay as they were.
    p->initParams(2, EaseType::easeInQuad, "qtcOther", true);
    EXPECT_EQ(p->qTime, 2.0f);
    EXPECT_EQ(p->qEase, EaseType::easeInQuad);
    EXPECT_TRUE(p->qEaseInverse);
    EXPECT_EQ(p->qComplete, "qtcOther");
    EXPECT_EQ(p->qUpdate, "qtuI");
    EXPECT_EQ(p->qFromInt, 3);
    EXPECT_EQ(p->qType, VT::Int);
    p->initParams(3, EaseType::linear, "qtuA", "qtcB", false);
    EXPECT_EQ(p->qUpdate, "qtuA");
    EXPECT_EQ(p->qComplete, "qtcB");
    bool called = false;
    // The third form takes a function and puts it into qCompleteA; the end value 7 from the
    // builder has survived all three calls.
    p->initParams(
        4, EaseType::easeOutSine, [&called] { called = true; }, true);
    EXPECT_EQ(p->qTime, 4.0f);
    EXPECT_EQ(p->qEase, EaseType::easeOutSine);
    EXPECT_TRUE(p->qEaseInverse);
    ASSERT_TRUE(p->qCompleteA);
    p->qCompleteA();
    EXPECT_TRUE(called);
    EXPECT_EQ(p->qToInt, 7);
}

// Which receiver fields a record has set, in the record's order.
std::string Receivers(const qTweenParams& p) {
    // Builds a list such as "qUpdate3 qUpdate3v2 qCompleteA". Comparing the whole text catches a
    // builder that sets a receiver too many as well as one that misses it. The order of the add
    // calls is the order the rows below must use, and a new receiver field in the record needs a
    // call here, or a builder could set it unnoticed.
    std::string out;
    auto add = [&out](bool set, const char* name) {
        if (set) out += out.empty() ? name : std::string(" ") + name;
    };
    add(!p.qUpdate.empty(), "qUpdate");
    add(!p.qComplete.empty(), "qComplete");
    add(static_cast<bool>(p.qUpdate2), "qUpdate2");
    add(static_cast<bool>(p.qUpdate3), "qUpdate3");
    add(static_cast<bool>(p.qUpdate3v2), "qUpdate3v2");
    add(static_cast<bool>(p.qUpdateF), "qUpdateF");
    add(static_cast<bool>(p.qCompleteA), "qCompleteA");
    return out;
}

TEST(qTweenParams, EveryBuilderFillsItsValuesKindCommonPartAndReceivers) {
    // Time and ease differ from the record's defaults of 1 and linear, and the rows pass true for
    // the inverse flag, so a builder that drops one of them cannot pass by luck.
    const float t = 0.25f;
    const EaseType e = EaseType::easeInQuad;
    auto nodes = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}});
    auto path = std::make_shared<BSplineAccess>(*nodes, 10);
    const Vector2 a2{1, 2}, b2{3, 4};
    const Vector3 a3{1, 2, 3}, b3{4, 5, 6};
    const Quaternion aq{0.1f, 0.2f, 0.3f, 0.4f}, bq{0.5f, 0.6f, 0.7f, 0.8f};
    const Color ac{0.1f, 0.2f, 0.3f, 0.4f}, bc{0.5f, 0.6f, 0.7f, 0.8f};
    // The parameter type decides the receiver field: Vector2 goes to qUpdate2, Vector3 to qUpdate3
    // and float to qUpdateF.
    auto u2 = [](Vector2) {};
    auto u3 = [](Vector3) {};
    auto uf = [](float) {};
    auto done = [] {};
    struct Row {
        const char* builder;
        qTweenParams::Ptr p;
        VT kind;
        const char* receivers;
        std::function<bool(const qTweenParams&)> values;
    } rows[] = {
        {"BuildI", qTweenParams::BuildI(3, 7, t, e, "qtuI", "qtcDone", true), VT::Int, "qUpdate qComplete",
         [](const qTweenParams& p) { return p.qFromInt == 3 && p.qToInt == 7; }},
        {"BuildF named", qTweenParams::BuildF(1.5f, 2.5f, t, e, "qtuF", "qtcDone", true), VT::Float,
         "qUpdate qComplete", [](const qTweenParams& p) { return p.qFromFloat == 1.5f && p.qToFloat == 2.5f; }},
        {"BuildFm", qTweenParams::BuildFm(1.5f, 2.5f, t, e, "qtuF", done, true), VT::Float, "qUpdate qCompleteA",
         [](const qTweenParams& p) { return p.qFromFloat == 1.5f && p.qToFloat == 2.5f; }},
        {"BuildF typed", qTweenParams::BuildF(1.5f, 2.5f, t, e, uf, done, true), VT::Float, "qUpdateF qCompleteA",
         [](const qTweenParams& p) { return p.qFromFloat == 1.5f && p.qToFloat == 2.5f; }},
        {"Build2 named", qTweenParams::Build2(a2, b2, t, e, "qtuV", "qtcDone", true), VT::Vect2, "qUpdate qComplete",
         [&](const qTweenParams& p) { return p.qFromVect2 == a2 && p.qToVect2 == b2; }},
        {"Build2 typed", qTweenParams::Build2(a2, b2, t, e, u2, done, true), VT::Vect2, "qUpdate2 qCompleteA",
         [&](const qTweenParams& p) { return p.qFromVect2 == a2 && p.qToVect2 == b2; }},
        {"Build3 named", qTweenParams::Build3(a3, b3, t, e, "qtuV", "qtcDone", true), VT::Vect3, "qUpdate qComplete",
         [&](const qTweenParams& p) { return p.qFromVect3 == a3 && p.qToVect3 == b3; }},
        {"Build3m", qTweenParams::Build3m(a3, b3, t, e, "qtuV", done, true), VT::Vect3, "qUpdate qCompleteA",
         [&](const qTweenParams& p) { return p.qFromVect3 == a3 && p.qToVect3 == b3; }},
        {"Build3 typed", qTweenParams::Build3(a3, b3, t, e, u3, done, true), VT::Vect3, "qUpdate3 qCompleteA",
         [&](const qTweenParams& p) { return p.qFromVect3 == a3 && p.qToVect3 == b3; }},
        {"Build quaternions", qTweenParams::Build(aq, bq, t, e, "qtuQ", "qtcDone", true), VT::Quat, "qUpdate qComplete",
         [&](const qTweenParams& p) { return p.qFromQuat == aq && p.qToQuat == bq; }},
        {"BuildC", qTweenParams::BuildC(ac, bc, t, e, "qtuC", "qtcDone", true), VT::Color, "qUpdate qComplete",
         [&](const qTweenParams& p) { return p.qFromColor == ac && p.qToColor == bc; }},
        {"Build nodes named", qTweenParams::Build(nodes, 7, t, e, "qtuV", "qtcDone", true), VT::Bspline3,
         "qUpdate qComplete", [&](const qTweenParams& p) { return p.qFromBspline3 == nodes && p.qToBspline3 == 7; }},
        {"Buildm", qTweenParams::Buildm(nodes, 7, t, e, "qtuV", done, true), VT::Bspline3, "qUpdate qCompleteA",
         [&](const qTweenParams& p) { return p.qFromBspline3 == nodes && p.qToBspline3 == 7; }},
        {"Build nodes typed", qTweenParams::Build(nodes, 7, t, e, u3, done, true), VT::Bspline3, "qUpdate3 qCompleteA",
         [&](const qTweenParams& p) { return p.qFromBspline3 == nodes && p.qToBspline3 == 7; }},
        {"BuildT nodes", qTweenParams::BuildT(nodes, 7, t, e, u3, u3, done, true), VT::Bspline3,
         "qUpdate3 qUpdate3v2 qCompleteA",
         [&](const qTweenParams& p) { return p.qFromBspline3 == nodes && p.qToBspline3 == 7; }},
        {"Build path", qTweenParams::Build(path, t, e, u3, done, true), VT::Bspline3Access, "qUpdate3 qCompleteA",
         [&](const qTweenParams& p) { return p.qBsplineAccess == path && !p.qFromBspline3 && p.qToBspline3 == 0; }},
        {"BuildT path", qTweenParams::BuildT(path, t, e, u3, u3, done, true), VT::Bspline3Access,
         "qUpdate3 qUpdate3v2 qCompleteA",
         [&](const qTweenParams& p) { return p.qBsplineAccess == path && !p.qFromBspline3 && p.qToBspline3 == 0; }},
        {"BuildB", qTweenParams::BuildB(nodes, 7, t, e, "qtuV", "qtcDone", true), VT::Bezier, "qUpdate qComplete",
         [&](const qTweenParams& p) { return p.qFromBspline3 == nodes && p.qToBspline3 == 7; }},
        {"BuildBT", qTweenParams::BuildBT(nodes, 7, t, e, u3, u3, done, true), VT::Bezier,
         "qUpdate3 qUpdate3v2 qCompleteA",
         [&](const qTweenParams& p) { return p.qFromBspline3 == nodes && p.qToBspline3 == 7; }},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(r.p) << r.builder;
        EXPECT_EQ(r.p->qType, r.kind) << r.builder;
        EXPECT_EQ(r.p->qTime, t) << r.builder;
        EXPECT_EQ(r.p->qEase, e) << r.builder;
        EXPECT_TRUE(r.p->qEaseInverse) << r.builder;
        EXPECT_EQ(Receivers(*r.p), r.receivers) << r.builder;
        EXPECT_TRUE(r.values(*r.p)) << r.builder;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Stepping and completion
// ---------------------------------------------------------------------------------------------------------

TEST_F(qTweenTest, StartValueAtOnceThenOneStepPerFrameThenCompletion) {
    std::vector<std::string> order;
    auto p = qTweenParams::BuildF(0, 10, 0.5f, EaseType::linear, "qtuF", "qtcDone");
    // Notes how long the log is when the typed completion runs, which fixes its place relative to
    // the named messages. One record can carry both completions; the typed one is added by hand
    // here.
    p->qCompleteA = [&] { order.push_back("typed:" + std::to_string(rec->log.size())); };
    qTween* t = qTween::AddTween(go, p);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(rec->floats.size(), 1u);
    EXPECT_EQ(rec->floats[0], 0.0f);

    Frame(0.3f);
    ASSERT_EQ(rec->floats.size(), 2u);
    EXPECT_NEAR(rec->floats[1], 6.0f, 1e-5f);
    EXPECT_EQ(TweenCount(), 1);

    // The time would be 0.6 s, past the end of 0.5 s. The step is held at the end, so the value is
    // exactly 10 and not 12.
    Frame(0.3f);
    ASSERT_EQ(rec->floats.size(), 3u);
    EXPECT_EQ(rec->floats[2], 10.0f);
    // Value, named completion, typed completion, in that order; the component is gone at the end of the frame.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"F", "F", "F", "done"}));
    // The 4 entries are the three values and "done": the named completion came before the typed
    // one.
    EXPECT_EQ(order, (std::vector<std::string>{"typed:4"}));
    EXPECT_EQ(TweenCount(), 0);

    Frame(0.3f);
    EXPECT_EQ(rec->floats.size(), 3u);
}

// The last value is the ease at 1, which need not be the target. At 1 easeOutExpo gives 1 - 2^-10,
// hence 99.902 of 100. The frame of 2 s also shows that the time is held at the end, as the curve
// at 2 would give 99.9999.
TEST_F(qTweenTest, FinalStepDeliversTheEaseAtOne) {
    qTween::AddTween(go, qTweenParams::BuildF(0, 100, 1, EaseType::easeOutExpo, "qtuF"));
    Frame(2.0f);
    EXPECT_NEAR(rec->floats.back(), 99.902f, 1e-3f);
    rec->floats.clear();
    qTween::AddTween(go, qTweenParams::BuildF(0.8f, 1, 1, EaseType::easeOutBounceGUIScale, "qtuF"));
    EXPECT_NEAR(rec->floats.front(), 0.84f, 1e-5f);  // starts at 0.2 of the way
    Frame(1.0f);
    // From 0.8 to 1 this ease ends at 1.05 of the way: 0.8 + 0.2 * 1.05 = 1.01, above the target.
    EXPECT_NEAR(rec->floats.back(), 1.01f, 1e-5f);
}

TEST_F(qTweenTest, IntTweensRoundHalvesToEven) {
    qTween::AddTween(go, qTweenParams::BuildI(0, 5, 1, EaseType::linear, "qtuI"));
    Frame(0.5f);  // 2.5
    Frame(0.2f);  // 3.5
    ASSERT_EQ(rec->ints.size(), 3u);
    EXPECT_EQ(rec->ints[0], 0);
    // 2.5 goes down to 2 and 3.5 up to 4, in each case to the even neighbour; rounding halves up
    // would give 3 here.
    EXPECT_EQ(rec->ints[1], 2);
    EXPECT_EQ(rec->ints[2], 4);
}

TEST_F(qTweenTest, BackOvershootsFloatsAndVectorsButNotColoursOrRotations) {
    qTween::AddTween(go, qTweenParams::BuildF(0, 1, 1, EaseType::easeOutBack, "qtuF"));
    qTween::AddTween(go, qTweenParams::Build3({}, {1, 0, 0}, 1, EaseType::easeOutBack, "qtuV"));
    qTween::AddTween(go, qTweenParams::BuildC(Color::clear(), Color::white(), 1, EaseType::easeOutBack, "qtuC"));
    const Quaternion to = Quaternion::Euler(0, 0, 90);
    qTween::AddTween(go, qTweenParams::Build(Quaternion::identity(), to, 1, EaseType::easeOutBack, "qtuQ"));
    Frame(0.7f);  // easeOutBack(0.7) is about 1.08
    EXPECT_GT(rec->floats.back(), 1.05f);
    EXPECT_GT(rec->vectors.back().x, 1.05f);
    EXPECT_EQ(rec->colors.back(), Color::white());
    // A dot product of 1 means the same rotation. An overshoot of 0.08 would turn 7.2 degrees too
    // far and bring it down to about 0.998, well outside the tolerance.
    EXPECT_NEAR(Quaternion::Dot(rec->quats.back(), to), 1.0f, 1e-5f);
}

// A record that cannot run is refused when the tween starts: no start value and no completion, by
// name or by function. AddTween still returns the component in that case, and it is gone after the
// next frame; null comes back when there is no object to attach it to.
TEST_F(qTweenTest, RejectedRecordsDeliverNothingAndGoAway) {
    bool completed = false;
    auto zero = qTweenParams::BuildF(0, 1, 0, EaseType::linear, "qtuF", "qtcDone");
    zero->qCompleteA = [&] { completed = true; };
    // NaN compares false with every number, so a test for a time at or below zero would not catch
    // it.
    auto nanTime = qTweenParams::BuildF(0, 1, std::nanf(""), EaseType::linear, "qtuF");
    auto badKind = qTweenParams::BuildF(0, 1, 1, EaseType::linear, "qtuF");
    badKind->qType = static_cast<VT>(42);
    auto noNodes = qTweenParams::Build(NodeList{}, 10, 1, EaseType::linear, "qtuV");
    for (const auto& p : {zero, nanTime, badKind, noNodes}) EXPECT_NE(qTween::AddTween(go, p), nullptr);
    EXPECT_NE(qTween::AddTween(go, static_cast<const qTweenParams*>(nullptr)), nullptr);
    EXPECT_EQ(TweenCount(), 5);  // still attached until the end of the frame
    Frame(0.1f);
    EXPECT_EQ(TweenCount(), 0);
    EXPECT_TRUE(rec->floats.empty());
    EXPECT_TRUE(rec->vectors.empty());
    EXPECT_TRUE(rec->log.empty());
    EXPECT_FALSE(completed);
    EXPECT_EQ(qTween::AddTween(nullptr, zero), nullptr);
}

// The first delivery happens inside AddTween, so the exception must not get out to its caller. A
// tween that fails this early is dropped: two more frames bring no second call, while a failing
// update in a later step gets another try, as the next test shows.
TEST_F(qTweenTest, ACallbackFailingAtTheFirstDeliveryEndsTheTween) {
    int calls = 0;
    auto p = qTweenParams::BuildF(0, 1, 1, EaseType::linear, [&](float) {
        ++calls;
        throw std::runtime_error("receiver broke");
    });
    qTween::AddTween(go, p);
    EXPECT_EQ(calls, 1);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TweenCount(), 0);
}

// A typed callback failing in a frame step ends that step only; a finished tween is never left behind attached.
TEST_F(qTweenTest, AFailureInTheFinalStepNeverLeavesTheTweenBehind) {
    int updates = 0, completions = 0;
    bool failOnce = true;
    auto p = qTweenParams::BuildF(
        0, 1, 0.5f, EaseType::linear,
        [&](float v) {
            ++updates;
            // The exchange returns true just once, so only the first delivery of the end value
            // fails.
            if (v >= 1.0f && std::exchange(failOnce, false)) throw std::runtime_error("update broke");
        },
        [&] { ++completions; });
    qTween::AddTween(go, p);
    // 0.6 s is past the end, but the step breaks off at the update, before the completion; the
    // tween must stay attached to finish later.
    Frame(0.6f);  // the final value's delivery fails: no completion yet
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenCount(), 1);
    Frame(0.1f);  // the next step delivers the end again and completes
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenCount(), 0);

    // A failing typed completion has still completed: the tween goes and never completes twice.
    int failingCompletions = 0;
    qTween::AddTween(go, qTweenParams::BuildF(
                             0, 1, 0.5f, EaseType::linear, [](float) {},
                             [&] {
                                 ++failingCompletions;
                                 throw std::runtime_error("completion broke");
                             }));
    for (int i = 0; i < 3; ++i) Frame(0.3f);
    EXPECT_EQ(failingCompletions, 1);
    EXPECT_EQ(TweenCount(), 0);
    EXPECT_TRUE(Logged("completion broke"));
}

// Each start copies the record's fields into the new tween, so one record can be changed and used
// again while earlier tweens run on with their own values.
TEST_F(qTweenTest, ARecordStartsIndependentTweensAndIsCopiedAtTheStart) {
    auto p = qTweenParams::BuildF(0, 10, 1, EaseType::linear, "qtuF");
    qTween* a = qTween::AddTween(go, p);
    p->qToFloat = 20;
    p->qTime = 2;
    qTween* b = qTween::AddTween(go, p);
    p->qToFloat = 99;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a->qToFloat, 10.0f);
    EXPECT_FLOAT_EQ(a->currentTime, 0.5f);
    EXPECT_FLOAT_EQ(b->qToFloat, 20.0f);
    EXPECT_FLOAT_EQ(b->endTime, 2.0f);
    ASSERT_EQ(rec->floats.size(), 4u);
    // Both tweens are at 5 by different ways: half of 10 after 0.5 of 1 s, and a quarter of 20
    // after 0.5 of 2 s.
    EXPECT_FLOAT_EQ(rec->floats[2], 5.0f);
    EXPECT_FLOAT_EQ(rec->floats[3], 5.0f);
}

// Tweens on one receiver are not added together. Each delivery sets the whole position, and the
// tween added last delivers last, so the first tween's (5, 0, 0) is overwritten by (0, 10, 0)
// within the same step.
TEST_F(qTweenTest, TheLastDeliveryOfAStepWins) {
    qTween::AddTween(go, qTweenParams::Build3({0, 0, 0}, {10, 0, 0}, 1, EaseType::linear, "qtuLocalPosition"));
    qTween::AddTween(go, qTweenParams::Build3({0, 5, 0}, {0, 15, 0}, 1, EaseType::linear, "qtuLocalPosition"));
    EXPECT_EQ(go->localPosition(), Vector3(0, 5, 0));
    Frame(0.5f);
    EXPECT_EQ(go->localPosition(), Vector3(0, 10, 0));
}

TEST_F(qTweenTest, StopIsImmediateAndMatchesTheUpdateNameExactly) {
    bool typedDone = false;
    qTween::AddTween(go, qTweenParams::BuildF(1, 0, 1, EaseType::linear, "qtuSpriteAlpha", "qtcDone"));
    qTween::AddTween(go, qTweenParams::BuildF(1, 0, 1, EaseType::linear, "qtuSpriteAlpha"));
    qTween::AddTween(go, qTweenParams::Build3({}, {4, 0, 0}, 1, EaseType::linear, "qtuLocalPosition"));
    qTween::AddTween(go, qTweenParams::BuildF(
                             0, 1, 1, EaseType::linear, [](float) {}, [&] { typedDone = true; }));
    qTween::AddTween(go, qTweenParams::BuildF(0, 1, 1, EaseType::linear, "qtuSpriteAlphaX"));
    // Of the five tweens the two with the exact name go, with or without a completion. Those left
    // are the position tween, the typed one, which has no update name, and the one whose name
    // merely begins with the same text.
    qTween::Stop(go, "qtuSpriteAlpha");
    // No frame in between: Stop detaches at once, unlike a tween that ends by itself and stays
    // until the frame is over.
    ASSERT_EQ(TweenCount(), 3);
    for (qTween* t : go->GetComponents<qTween>()) EXPECT_NE(t->updateMethod, "qtuSpriteAlpha");
    Frame(1.0f);
    EXPECT_EQ(go->localPosition(), Vector3(4, 0, 0));
    EXPECT_TRUE(typedDone);
    EXPECT_TRUE(rec->log.empty());  // the stopped tween sent no completion

    qTween::AddTween(go, qTweenParams::BuildF(0, 1, 1, EaseType::linear, "qtuF", "qtcDone"));
    qTween::AddTween(go, qTweenParams::BuildF(0, 1, 1, EaseType::linear, [](float) {}));
    qTween::Stop(go);
    EXPECT_EQ(TweenCount(), 0);
    Frame(1.0f);
    EXPECT_TRUE(rec->log == std::vector<std::string>{"F"});
}

TEST_F(qTweenTest, AReceiverStoppingItsTweenEndsTheDeliveries) {
    // An update receiver that stops every tween of the object on the final step: no completion follows.
    class Stopper : public Component {
      public:
        void qtuStop(float v) {
            if (v >= 1.0f) qTween::Stop(gameObject());
        }
        ZB_MESSAGES(Stopper, Component, ZB_MESSAGE(Stopper, qtuStop))
    };
    go->AddComponent<Stopper>();
    bool typed = false;
    auto p = qTweenParams::BuildF(0, 1, 1, EaseType::linear, "qtuStop", "qtcDone");
    // A record may carry a named and a typed update at once. The named one goes out first, so a
    // stop there also silences the typed one of the same step.
    p->qUpdateF = [&](float v) {
        if (v >= 1.0f) typed = true;
    };
    qTween::AddTween(go, p);
    Frame(1.0f);
    EXPECT_FALSE(typed);
    EXPECT_TRUE(rec->log.empty());
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(qTweenTest, APathTweenStoppedByItsPointCallbackSendsNoTangent) {
    auto nodes =
        std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    int points = 0, tangents = 0;
    bool completed = false;
    auto p = qTweenParams::BuildBT(
        nodes, 10, 1, EaseType::linear,
        [&](Vector3) {
            // The first point is the start value sent by AddTween, with its tangent. The second is
            // the final step, where stopping between point and tangent must hold back the tangent
            // and the completion.
            if (++points == 2) qTween::Stop(go);
        },
        [&](Vector3) { ++tangents; }, [&] { completed = true; });
    qTween::AddTween(go, p);
    EXPECT_EQ(tangents, 1);
    Frame(1.0f);  // the final step: the point callback stops the tween
    EXPECT_EQ(points, 2);
    EXPECT_EQ(tangents, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(qTweenTest, StopAllHideFromTheCompletionStillRunsTheTypedCompletion) {
    GameObject* child = GameObject::Create("Child", go);
    qQueue* queue = qQueue::AddQueue(go, true);
    queue->AddDelay(10);
    bool typed = false;
    // The named completion stops the object's tweens, this one included, removes its queues and
    // hides it. The typed completion still has to follow: a stop during the update ends the
    // deliveries, a stop during the completion does not take back the end already reached.
    auto p = qTweenParams::BuildF(0, 1, 0.5f, EaseType::linear, "qtuF", "qtcStopAllHide");
    p->qCompleteA = [&] { typed = true; };
    qTween::AddTween(go, p);
    qTween::AddTween(go, qTweenParams::BuildF(0, 1, 5, EaseType::linear, "qtuF"));
    Frame(0.5f);
    EXPECT_TRUE(typed);
    EXPECT_EQ(TweenCount(), 0);
    EXPECT_EQ(go->GetComponent<qQueue>(), nullptr);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(child->activeSelf());
}

// Calls the step methods directly, past the engine's frame. The first call passes the end at 0.2 s
// and makes the second delivery; from then on the tween is done although still attached, and both
// ways of stepping it must do nothing.
TEST_F(qTweenTest, ADoneTweenTakesNoStepByHand) {
    int calls = 0;
    qTween* t = qTween::AddTween(go, qTweenParams::BuildF(0, 1, 0.2f, EaseType::linear, [&](float) { ++calls; }));
    t->UpdateTime(0.5f);
    EXPECT_EQ(calls, 2);
    t->UpdateTime(0.5f);
    t->updateTween(true, 1);
    EXPECT_EQ(calls, 2);
    Frame(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(qTweenTest, InactiveObjectsPauseTheirTweensAndDestroyedOnesDropThem) {
    qTween* t = qTween::AddTween(go, qTweenParams::BuildF(0, 1, 1, EaseType::linear, "qtuF", "qtcDone"));
    Frame(0.25f);
    go->SetActive(false);
    Frame(0.25f);
    Frame(0.25f);
    // The two frames spent inactive do not count, neither now nor when the object wakes: the next
    // frame goes on from 0.25 to 0.5.
    EXPECT_FLOAT_EQ(t->currentTime, 0.25f);
    go->SetActive(true);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(t->currentTime, 0.5f);

    bool typed = false;
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Recorder>();
    auto p = qTweenParams::BuildF(0, 1, 0.3f, EaseType::linear, "qtuF", "qtcDone");
    p->qCompleteA = [&] { typed = true; };
    qTween::AddTween(other, p);
    Destroy(other);
    Frame(0.01f);
    // This frame would carry the 0.3 s tween past its end, but the object went with the frame
    // before, so no completion may come.
    Frame(1.0f);
    EXPECT_FALSE(typed);
}

TEST_F(qTweenTest, PathTweensFollowTheirPathsAndTangents) {
    auto nodes =
        std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    std::vector<Vector3> points, tangents;
    auto p = qTweenParams::BuildBT(
        nodes, 10, 1, EaseType::linear, [&](Vector3 v) { points.push_back(v); },
        [&](Vector3 v) { tangents.push_back(v); });
    qTween* bezier = qTween::AddTween(go, p);
    ASSERT_TRUE(bezier->bezierAccess);
    Frame(0.5f);
    Frame(0.5f);
    ASSERT_EQ(points.size(), 3u);
    // Evenly spaced nodes on a line give x = 3t, so half time is 1.5.
    EXPECT_NEAR(points[1].x, 1.5f, 1e-4f);
    EXPECT_NEAR(points[2].x, 3.0f, 1e-4f);
    // The tangent has length 1, though x grows by 3 over the whole parameter range: it is a
    // direction, not a speed.
    EXPECT_NEAR(tangents[1].x, 1.0f, 1e-4f);

    auto path = std::make_shared<BSplineAccess>(std::vector<Vector3>{{0, 0, 0}, {0, 4, 0}}, 10);
    qTween* spline = qTween::AddTween(go, qTweenParams::Build(path, 1, EaseType::linear, [](Vector3) {}));
    // At the start a ready path is turned into the ordinary spline kind, and the tween shares the
    // given path object instead of building a new one.
    EXPECT_EQ(spline->valType, VT::Bspline3);
    EXPECT_EQ(spline->splineAccess, path);
    qTween::AddTween(go, qTweenParams::Build(nodes, 10, 1, EaseType::linear, "qtuLocalPosition"));
    Frame(1.0f);
    EXPECT_NEAR(go->localPosition().x, 3.0f, 1e-4f);
}

TEST_F(qTweenTest, PathTweensTakePointAndTangentAtTheEasedParameter) {
    // Curved paths, so that the tangent changes along them; easeInQuad at half time is parameter 0.25.
    auto nodes =
        std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {8, 4, 0}});
    auto spline = std::make_shared<BSplineAccess>(*nodes, 10);
    std::vector<Vector3> points, tangents;
    auto point = [&](Vector3 v) { points.push_back(v); };
    auto tangent = [&](Vector3 v) { tangents.push_back(v); };
    qTween::AddTween(go, qTweenParams::BuildT(spline, 1, EaseType::easeInQuad, point, tangent));
    qTween* bezier = qTween::AddTween(go, qTweenParams::BuildBT(nodes, 10, 1, EaseType::easeInQuad, point, tangent));
    ASSERT_TRUE(bezier && bezier->bezierAccess);
    const auto bezierPath = bezier->bezierAccess;
    // Drops the start values, so that after one frame index 0 is the spline's and index 1 the
    // Bezier's, following the order in which they were added.
    points.clear();
    tangents.clear();
    Frame(0.5f);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(tangents.size(), 2u);
    EXPECT_EQ(points[0], spline->GetPoint(0.25f));
    EXPECT_EQ(tangents[0], spline->GetTangent(0.25f));
    EXPECT_EQ(points[1], bezierPath->GetPoint(0.25f));
    EXPECT_EQ(tangents[1], bezierPath->GetTangent(0.25f));
    // Guards the test itself: were the tangents at 0.25 and 0.5 equal, a tween that took the
    // tangent at the raw time instead of the eased parameter would pass unnoticed.
    EXPECT_NE(spline->GetTangent(0.25f), spline->GetTangent(0.5f));
    EXPECT_NE(bezierPath->GetTangent(0.25f), bezierPath->GetTangent(0.5f));
}

TEST_F(qTweenTest, NamedValuesReachEveryComponentThatHandlesTheName) {
    Recorder* second = go->AddComponent<Recorder>();
    qTween::AnimateFloat(go, "qtuF", 0, 4, 1);
    // Int end points sent to a float handler: the values arrive through the same qtuF. Each tween
    // reaches both recorders, so each list holds two start values, then 2 (half of 4) and 4 (half
    // of 8).
    qTween::AnimateIntAsFloat(go, "qtuF", 0, 8, 1);
    EXPECT_EQ(rec->floats, (std::vector<float>{0, 0}));
    EXPECT_EQ(second->floats, (std::vector<float>{0, 0}));
    Frame(0.5f);
    EXPECT_EQ(second->floats, (std::vector<float>{0, 0, 2, 4}));
}

// ---------------------------------------------------------------------------------------------------------
// Standard receivers
// ---------------------------------------------------------------------------------------------------------

TEST_F(qTweenTest, TransformReceivers) {
    GameObject* parent = GameObject::Create("Parent");
    parent->setLocalPosition({100, 0, 0});
    go->SetParent(parent, false);
    go->setLocalPosition({1, 2, 3});
    go->setLocalScale({2, 3, 4});
    // Added without a record, so no tween runs; the receivers are ordinary methods and can be
    // called directly, with no frame in between.
    qTween* t = go->AddComponent<qTween>();
    t->qtuLocalPositionY(7);
    EXPECT_EQ(go->localPosition(), Vector3(1, 7, 3));
    // A world position: under the parent at x = 100, world 101 is local 1.
    t->qtuPosition({101, 1, 1});
    EXPECT_NEAR(go->localPosition().x, 1.0f, 1e-4f);
    t->qtuLocalScaleX(5);
    EXPECT_EQ(go->localScale(), Vector3(5, 3, 4));
    t->qtuLocalScaleY(6);
    EXPECT_EQ(go->localScale(), Vector3(5, 6, 4));
    t->qtuLocalScale(0.5f);
    EXPECT_EQ(go->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    t->qtuLocalScale3({1, 2, 3});
    EXPECT_EQ(go->localScale(), Vector3(1, 2, 3));
    // The first three numbers are the position, the fourth is a scale for all axes.
    t->qtuLocalPositionScale({4, 5, 6, 2});
    EXPECT_EQ(go->localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(go->localScale(), Vector3(2, 2, 2));
    // Three angles that are not zero, to show that the single-axis rotation receivers below set
    // the other angles to 0. They differ in this from the single-axis position and scale
    // receivers, which keep the rest.
    go->setLocalRotation(Quaternion::Euler(30, 40, 50));
    t->qtuLocalRotationY(90);
    EXPECT_NEAR(Quaternion::Dot(go->localRotation(), Quaternion::Euler(0, 90, 0)), 1.0f, 1e-5f);
    t->qtuLocalRotationZ(45);
    EXPECT_NEAR(Quaternion::Dot(go->localRotation(), Quaternion::Euler(0, 0, 45)), 1.0f, 1e-5f);
    t->qtuLocalRotation({10, 20, 30});
    EXPECT_NEAR(Quaternion::Dot(go->localRotation(), Quaternion::Euler(10, 20, 30)), 1.0f, 1e-5f);
    t->qtuLocalRotationQuat(Quaternion::Euler(0, 0, 10));
    EXPECT_EQ(go->localRotation(), Quaternion::Euler(0, 0, 10));
}

TEST_F(qTweenTest, ToolkitReceiversActOnTheOwnComponents) {
    auto* sprite = go->AddComponent<Sprite>();
    auto* text = go->AddComponent<TextMesh>();
    auto* clipped = go->AddComponent<ClippedSprite>();
    auto* ps = go->AddComponent<ParticleSystem>();
    auto* audio = go->AddComponent<AudioSource>();
    auto* filter = go->AddComponent<MeshFilter>();
    // qtuMeshColor writes one colour per vertex, so the mesh needs vertices before it can show
    // anything; with four of them, index 3 is the last colour.
    filter->mesh = std::make_shared<Mesh>();
    filter->mesh->vertices.assign(4, Vector3{});
    qTween* t = go->AddComponent<qTween>();

    t->qtuSpriteAlpha(0.25f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
    t->qtuSpriteColor(Color(1, 0, 0, 0.5f));
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 0.5f));
    t->qtcSpriteAlpha1();
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    t->qtcSpriteHide();
    EXPECT_FALSE(sprite->visible);

    text->setColor(Color(0.1f, 0.2f, 0.3f, 1));
    text->setColor2(Color(0.4f, 0.5f, 0.6f, 1));
    t->qtuTextAlpha(0.5f);
    EXPECT_EQ(text->color(), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_FLOAT_EQ(text->color2().a, 1.0f);
    // Unlike qtuTextAlpha, which left the second colour's alpha at 1, this one sets the alpha of
    // both.
    t->qtuTextAlpha2(0.25f);
    EXPECT_FLOAT_EQ(text->color().a, 0.25f);
    EXPECT_EQ(text->color2(), Color(0.4f, 0.5f, 0.6f, 0.25f));
    t->qtuTextMeshText(1234567);
    EXPECT_EQ(text->text(), "1 234 567");
    t->qtuTextMeshTextNoFormat(1234567);
    EXPECT_EQ(text->text(), "1234567");

    clipped->setClipRect(Rect(0.1f, 0.2f, 1, 1));
    t->qtuClippedSpriteClipping({0.5f, 0.25f});
    EXPECT_EQ(clipped->ClipRect(), Rect(0.1f, 0.2f, 0.5f, 0.25f));

    t->qtuParticleSystemAlpha(0.3f);
    EXPECT_FLOAT_EQ(ps->startColor.a, 0.3f);
    t->qtuAudioVolume(0.4f);
    EXPECT_FLOAT_EQ(audio->volume(), 0.4f);
    audio->clip = std::make_shared<AudioClip>("tone", std::vector<float>(44100, 0.1f));
    audio->Play();
    t->qtcAudioPause();
    EXPECT_TRUE(audio->isPaused());
    t->qtuMeshColor(Color(1, 0, 0, 1));
    ASSERT_EQ(filter->mesh->colors32.size(), 4u);
    EXPECT_EQ(filter->mesh->colors32[3], Color32(255, 0, 0, 255));
}

TEST_F(qTweenTest, ReceiversLookTheirComponentUpAgainOnceItIsGone) {
    qTween* t = go->AddComponent<qTween>();
    // A failed look-up must not be remembered: the sprite added next is found by the same tween.
    t->qtuSpriteAlpha(0.5f);  // no sprite yet: nothing happens
    auto* first = go->AddComponent<Sprite>();
    t->qtuSpriteAlpha(0.5f);
    EXPECT_FLOAT_EQ(first->alpha(), 0.5f);
    // The tween has used this sprite and may hold on to it; after this it has to notice that it is
    // gone and find the next one.
    DestroyImmediate(first);
    auto* second = go->AddComponent<Sprite>();
    t->qtuSpriteAlpha(0.75f);
    EXPECT_FLOAT_EQ(second->alpha(), 0.75f);
    t->qtuMeshColor(Color::red());  // no mesh: nothing happens
    t->qtuTextMeshText(5);
    t->qtuAudioVolume(1);
}

TEST_F(qTweenTest, AllSpritesAndTextsMeansTheActiveChildrenToo) {
    GameObject* a = GameObject::Create("A", go);
    GameObject* b = GameObject::Create("B", go);
    b->SetActive(false);
    auto* own = go->AddComponent<Sprite>();
    auto* sa = a->AddComponent<Sprite>();
    auto* sb = b->AddComponent<Sprite>();
    auto* ta = a->AddComponent<TextMesh>();
    qTween* t = go->AddComponent<qTween>();
    // The first call makes the list of sprites: the object's own and those of active children. B
    // is inactive and keeps its alpha of 1.
    t->qtuSpritesAlpha(0.5f);
    t->qtuTextsAlpha(0.5f);
    EXPECT_FLOAT_EQ(own->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(sa->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(sb->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(ta->color().a, 0.5f);
    // Looked up once per tween: a sprite added later is not in the list.
    auto* late = GameObject::Create("Late", go)->AddComponent<Sprite>();
    t->qtuSpritesAlpha(0.2f);
    EXPECT_FLOAT_EQ(late->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(sa->alpha(), 0.2f);
}

TEST_F(qTweenTest, CompletionReceiversHideAndDestroy) {
    GameObject* parent = GameObject::Create("Parent");
    go->SetParent(parent);
    GameObject* child = GameObject::Create("Child", go);
    qTween* t = go->AddComponent<qTween>();
    t->qtcHide();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(child->activeSelf());
    go->SetActive(true);
    Handle<GameObject> hp(parent), hg(go);
    t->qtcDestroyParent();
    EXPECT_TRUE(hp);
    Frame(0.1f);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hg);

    GameObject* lone = GameObject::Create("Lone");
    Handle<GameObject> hl(lone);
    // Only the completions matter here. The first tween, due at 0.1 s, ends in the frame to 0.15 s
    // and finds no parent to destroy; the second, due at 0.2 s, ends in the next frame and
    // destroys the object itself.
    qTween::AddTween(lone, qTweenParams::BuildF(0, 1, 0.1f, EaseType::linear, "", "qtcDestroyParent"));
    qTween::AddTween(lone, qTweenParams::BuildF(0, 1, 0.2f, EaseType::linear, "", "qtcDestroy"));
    Frame(0.15f);
    EXPECT_TRUE(hl);  // no parent: nothing happens
    Frame(0.15f);
    EXPECT_FALSE(hl);
}

TEST(qTweenFormat, GroupsDigitsInThrees) {
    struct Case {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},          {123, "123"},           {1234, "1 234"},
        {12345, "12 345"}, {1234567, "1 234 567"}, {-1234, "-1 234"},
        {-100, "-100"},    {-123456, "-123 456"},  {INT32_MIN, "-2 147 483 648"},
    };
    // Negative numbers are the hard part: the sign must not count as a digit, or -100 and -123456
    // would get a space right after it. INT32_MIN has no positive counterpart in 32 bits, so it
    // cannot be formatted by negating the value as an int32_t.
    for (const Case& c : cases) EXPECT_EQ(qTween::FormatNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace zb
