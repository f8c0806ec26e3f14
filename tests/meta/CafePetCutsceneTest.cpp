// The cutscenes of the cafe pets, frame by frame: each scene's states, barks, action flag and end at the frames its
// steps and waits give, the props and the model's moves, the scenes that end on a timer, an unknown id, and a scene
// whose pet goes away midway. Frames last 1/64 s, so a queue step that waits w seconds is followed by the next one
// ceil(64 w) frames later (one frame for a wait of 0).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/BSplineAccess.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "meta/MapCamera.h"
#include "tests/meta/CafePetFixture.h"

namespace zb::test {
namespace {

using C = Constants;

// Plays the cafe pet's scripted scenes on a clock of 1/64 s frames and compares what the pet was
// seen doing with frame numbers worked out from the scenes' waits. Set-up leaves a happy pet with
// one run and one ball target, then restarts the probe. Play() starts a scene and logs its end
// from the callback, while the probe logs state changes, barks and the action flag during the
// frames. StepFrames() and At() build the expected log in the probe's own form. The waits listed
// in a test have to follow the scene's steps one for one, or every later frame number shifts.
class CafePetCutsceneTest : public CafePetTestBase {
  protected:
    void SetUp() override {
        CafePetTestBase::SetUp();
        // Changes dt as well, so Seconds() also counts in 1/64 s from here on. The numbers from
        // StepFrames() hold for this frame length only.
        UseFrames64();
        // One run and one ball target, so that the scene's choice is known.
        pet->paths = {PetPathData{{{0, 0, 1.5f}, {2.5f, 0, 3.0f}, {3.5f, 0, 0.5f}, {1.5f, 0, -1.5f}}}};
        pet->directions = {{3.0f, 0.0f, 4.0f}};
        GameObject* camera = GameObject::Create("CafeCamera");
        cafe->mapCamera = Handle<MapCamera>(camera->AddComponent<MapCamera>());
        pet->Init(cafe);
        SetRecord(C::PET_STATE_NONE);
        Frames(1);
        AudioMgr::Instance().clearCalls();
        // Frame 0 is the last frame of the set-up. What a scene does inside the PlayCutscene call
        // is therefore logged at 0, and the first queue step at 1.
        probe->Restart();
    }

    // The frames of a queue's steps (the first runs in the first frame) from their waits.
    static std::vector<int32_t> StepFrames(const std::vector<float>& waits) {
        // The last wait is not used, as no step follows it. Waits of {1, 0, 0, 0.2, 0.2} put the
        // steps at frames 1, 65, 66, 67 and 80: the 0.2 s make 12.8 frames, rounded up to 13.
        std::vector<int32_t> frames{1};
        // The 1e-4 taken off before rounding up keeps a float product just above a whole number
        // from adding a frame. The minimum of 1 stands for a wait of 0, whose next step still runs
        // one frame later.
        for (size_t i = 0; i + 1 < waits.size(); ++i)
            frames.push_back(frames.back() + std::max(1, static_cast<int32_t>(std::ceil(waits[i] * 64.0f - 1e-4f))));
        return frames;
    }
    static std::string At(int32_t frame, const std::string& what) { return std::to_string(frame) + ":" + what; }

    // Plays the scene with a callback that notes its end, and runs `frames` frames.
    void Play(int32_t id, int32_t frames) {
        pet->PlayCutscene(id, [this](int32_t petId) {
            // Looking before the end is noted puts changes made earlier in the same frame in front
            // of it, so "still" comes before "end" in the log. It also shows that the action flag
            // is already cleared when the callback runs.
            probe->Look();
            probe->add("end");
            ends.push_back(petId);
        });
        // The probe otherwise looks only in LateUpdate, so without this call the state set by
        // PlayCutscene itself would be logged at frame 1, not 0.
        probe->Look();
        Frames(frames);
    }
    // The events up to the end (or all of them).
    std::vector<std::string> UpToEnd() const {
        std::vector<std::string> out;
        for (const auto& e : probe->events) {
            out.push_back(e);
            // The end itself is kept. The tests run about 10 frames past it, and what the idle
            // queue starts in them is random, so it has to stay out of the comparison.
            if (e.ends_with(":end")) break;
        }
        return out;
    }
    // Props are placed beside the model under the same parent, not under the model, so they do not
    // move with the pet.
    GameObject* Prop(const std::string& name) const { return pet->model()->parent()->Find(name); }
    // Gives the run times of the scenes: at 10 units a second a curve 25 units long takes 2.5 s,
    // which is 160 frames.
    static float Length(const std::vector<Vector3>& points, int32_t perSegment) {
        return BSplineAccess(points, perSegment).GetLength();
    }

    std::vector<int32_t> ends;
};

TEST_F(CafePetCutsceneTest, TheFrisbeeTimeline) {
    const std::vector<Vector3> run = CafePet::makeVectorPath(pet->paths[0].vectorPath);
    // The run's time follows from its length, so another path changes T and every frame number
    // after it, but not the order of events.
    const float T = Length(run, 20) / 10.0f;
    const auto s = StepFrames({1, 0, 0, 0.2f, 0.2f, T, 0, 1.5f, 1, 0});
    Play(C::PET_FREE_ACTION_FRISBEE, s[9] + 10);
    // The trot starts with the third step: waits of 1 s and 0 put it at 1 + 64 + 1 = frame 66.
    // Steps that change neither state, sound nor flag, such as the two 0.2 s ones, leave no entry.
    EXPECT_EQ(UpToEnd(), (std::vector<std::string>{At(0, "state Idle"), At(0, "animating"), At(s[2], "state Trot"),
                                                   At(s[6], "state IdleSniff"), At(s[8], "state IdleBarking"),
                                                   At(s[8], "bark"), At(s[9], "still"), At(s[9], "end")}));
    EXPECT_EQ(ends, std::vector<int32_t>{1});
    EXPECT_EQ(pet->currentState, CafePet::PetState::Happy);
    // The end of the scene has to hand the pet back to its mood's idle steps; an empty list here
    // would leave it standing after the scene.
    EXPECT_FALSE(pet->wholeQueue.empty());
    // The pet ran the closed run back to where it started, and turned back; the frisbee is away at scale 0.
    EXPECT_LT((pet->model()->localPosition() - run.back()).magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(pet->model()->localRotation(), pet->originalRot), 0.5f);
    GameObject* frisbee = Prop("Frisbee");
    ASSERT_NE(frisbee, nullptr);
    EXPECT_FLOAT_EQ(frisbee->localScale().x, 0.0f);
    EXPECT_NEAR(frisbee->localPosition().y, 0.0f, 0.01f);  // landed
    // The camera followed the run: it ends over the run's end in the cafe's frame.
    EXPECT_LT((cafe->mapCamera->Position() - (pet->gameObject()->localPosition() + run.back())).magnitude(), 0.05f);
}

TEST_F(CafePetCutsceneTest, TheFetchTimeline) {
    GameObject* m = pet->model();
    const Vector3 P = m->localPosition();
    // The ball starts straight ahead of the pet as it was first turned, at height 3. The target
    // keeps its x and z but is put at 0.23, the height at which the ball rests.
    Vector3 B0 = P + pet->originalRot * Vector3{0, 0, pet->initialDistance};
    B0.y = 3.0f;
    Vector3 G = pet->directions[0];
    G.y = 0.23f;
    const Vector3 D = G - B0;
    // A point of the throw seen from the side: `share` goes along the straight line from start to
    // target, and `h` replaces the height. The ball passes 3.6 at a quarter of the way, touches
    // down at half, rises to 1.5, touches down at three quarters, rises to 0.75 and stops at the
    // target.
    auto at = [&](float share, float h) {
        Vector3 v = B0 + D * share;
        v.y = h;
        return v;
    };
    const float T =
        Length({B0, at(0.25f, 3.6f), at(0.5f, 0.23f), at(0.625f, 1.5f), at(0.75f, 0.23f), at(0.875f, 0.75f), G}, 20) /
        10.0f;
    // T stands twice because the way back takes as long as the way out.
    const auto s = StepFrames({1, 0, 0, 0.2f, 0.2f, T, 0.8f, 0.5f, 0.2f, 0, 0.2f, T, 0.3f, 1.7f, 1, 0});
    // No frames are run yet: the ball is made within the PlayCutscene call and can be found at
    // once. Its pointer is kept because the ball later hangs on the head bone, away from the other
    // props.
    Play(C::PET_FREE_ACTION_FETCH_BALL, 0);
    GameObject* ball = Prop("BallSmall");
    ASSERT_NE(ball, nullptr);
    // Stops one frame before the step that picks the ball up, then goes one frame past it, so the
    // two checks stand on either side of the change of parent.
    Frames(s[7] - 1);
    EXPECT_LT((ball->localPosition() - G).magnitude(), 1e-3f) << "the ball lies at the target";
    Frames(2);
    EXPECT_EQ(ball->parent(), pet->anim->headBone.get()) << "the pet has it in its mouth";
    // Comes to exactly frame s[12], as s[7] + 1 frames have run by now. There the ball is back
    // among the props.
    Frames(s[12] - s[7] - 1);
    EXPECT_EQ(ball->parent(), m->parent());
    Frames(s[15] + 10 - s[12]);
    // After the finish the idle queue runs again (its first step may end before the scene does).
    std::vector<std::string> events;
    // std::stoi reads the frame number and stops at the colon. State changes after s[12] are
    // dropped because they depend on the shuffled idle queue; barks, the flag and the end are kept
    // at any frame.
    for (const auto& e : UpToEnd())
        if (std::stoi(e) <= s[12] || e.find("state") == std::string::npos) events.push_back(e);
    EXPECT_EQ(events, (std::vector<std::string>{At(0, "state Idle"), At(0, "animating"), At(s[2], "state Trot"),
                                                At(s[6], "state IdleSniff"), At(s[10], "state Trot"),
                                                At(s[12], "state IdleBarking"), At(s[12], "bark"), At(s[15], "still"),
                                                At(s[15], "end")}));
    EXPECT_NEAR(ball->localPosition().y, 0.23f, 0.01f);  // dropped to the ground
    EXPECT_FLOAT_EQ(ball->localScale().x, 0.0f);
    EXPECT_LT((m->localPosition() - P).magnitude(), 0.05f);  // back home, turned as before
    EXPECT_LT(Quaternion::Angle(m->localRotation(), pet->originalRot), 0.5f);
}

TEST_F(CafePetCutsceneTest, TheBoneNoseBallAndFeedTimelines) {
    {
        // These waits give frames 1, 33, 34, 354, 386 and 418, so the pet chews from 33 until 354.
        // The first step changes nothing the probe sees, which is why the log has no entry at 0.
        const auto s = StepFrames({0.5f, 0, 5, 0.5f, 0.5f, 0});
        Play(C::PET_FREE_ACTION_BONE, s[5] + 10);
        EXPECT_EQ(UpToEnd(),
                  (std::vector<std::string>{At(s[1], "state Drink"), At(s[1], "animating"), At(s[3], "state Hanging"),
                                            At(s[3], "bark"), At(s[5], "still"), At(s[5], "end")}));
        GameObject* bone = Prop("Bone");
        ASSERT_NE(bone, nullptr);
        EXPECT_FLOAT_EQ(bone->localPosition().y, 0.2f);
        EXPECT_FLOAT_EQ(bone->localScale().x, 0.0f);  // gone, but still in the scene
    }
    {
        // Lets the scene before run out before the record starts anew, so none of its late changes
        // falls into the next log.
        Frames(200);
        probe->Restart();
        std::vector<float> waits{1, 0};
        // Each 0.32 s makes 20.48 frames, rounded up to 21. The fourteen steps start at frame 66,
        // so the state after them comes at 66 + 14 * 21 = 360 and the end 32 frames later, at 392.
        for (int i = 0; i < 14; ++i) waits.push_back(0.32f);
        waits.insert(waits.end(), {0.5f, 0});
        const auto s = StepFrames(waits);
        Play(C::PET_FREE_ACTION_BALL_NOSE, s[17] + 10);
        EXPECT_EQ(UpToEnd(),
                  (std::vector<std::string>{At(0, "state Idle"), At(0, "animating"), At(s[1], "state BallPlay"),
                                            At(s[16], "state Hanging"), At(s[17], "still"), At(s[17], "end")}));
    }
    {
        Frames(200);
        // Shown by hand, since a happy pet has no bowl out; otherwise the check that the scene
        // hides the empty bowl would prove nothing.
        pet->bowlEmpty->SetActive(true);
        probe->Restart();
        const auto s = StepFrames({4, 1, 0});
        Play(C::PET_CRACKERS_ACTION_FEED, 1);
        EXPECT_FALSE(pet->bowlEmpty->activeSelf());
        EXPECT_TRUE(pet->bowlFull->activeSelf());
        Frames(s[2] + 10);
        const auto events = UpToEnd();
        // State, flag, state, flag and end make five. No bark is among them, even when the state
        // picked after the meal is IdleBarking.
        ASSERT_EQ(events.size(), 5u);
        EXPECT_EQ(events[0], At(0, "state Eat"));
        EXPECT_EQ(events[1], At(0, "animating"));
        const std::set<std::string> after = {"state BeggingForAttantion", "state Hanging", "state Jump",
                                             "state IdleBarking"};
        // The state after eating is picked at random, so its name is checked against the four
        // choices and its frame apart from it, at 1 + 256 = 257.
        EXPECT_TRUE(after.count(events[2].substr(events[2].find(':') + 1))) << events[2];
        EXPECT_EQ(events[2].substr(0, events[2].find(':')), std::to_string(s[1]));
        EXPECT_EQ(events[3], At(s[2], "still"));
        EXPECT_EQ(events[4], At(s[2], "end"));
        EXPECT_FALSE(pet->bowlEmpty->activeSelf());
        EXPECT_FALSE(pet->bowlFull->activeSelf());
    }
    // `ends` is not cleared between the blocks: one call for each scene, each with the pet's id.
    EXPECT_EQ(ends, (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(CafePetCutsceneTest, WashingStaysInCaressUntilItEndsWithOrWithoutACallback) {
    struct Case {
        int32_t start, end;
        bool withCallback;
        const char* firstIdle;
    } cases[] = {
        {C::PET_CRACKERS_ACTION_WASH, C::PET_ACTION_VIRTUAL_WASH_FINAL, true, "ShakingOff"},
        {C::PET_CRACKERS_ACTION_WASH, C::PET_ACTION_VIRTUAL_WASH_CANCEL, false, "ShakingOff"},
        {C::PET_FREE_ACTION_BRUSH, C::PET_ACTION_VIRTUAL_BRUSH_FINAL, true, "IdleBarking"},
        {C::PET_FREE_ACTION_BRUSH, C::PET_ACTION_VIRTUAL_BRUSH_CANCEL, false, "IdleBarking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        ends.clear();
        // The start takes no callback and has no end of its own. The pet stays in Custom with the
        // flag set until a final or cancel id is played.
        pet->PlayCutscene(c.start, nullptr);
        EXPECT_TRUE(pet->IsAnimatingAction());
        EXPECT_EQ(pet->currentState, CafePet::PetState::Custom);
        Seconds(4);
        EXPECT_EQ(TargetState(), "Caress");
        EXPECT_TRUE(pet->IsAnimatingAction());
        GameObject* part = pet->model();
        // Eight frames are 0.125 s and the blobs lie 1 unit apart, enough for AddFoam to accept
        // all three.
        for (int i = 0; i < 3; ++i) {
            pet->AddFoam(part, part->position() + Vector3{static_cast<float>(i), 1, 0});
            Frames(8);
        }
        // A copy of the handles, because washing empties the pet's own list at once while the
        // blobs are destroyed later.
        std::vector<Handle<GameObject>> blobs = pet->foams;
        const int32_t barks = Barks();
        if (c.withCallback)
            pet->PlayCutscene(c.end, [this](int32_t id) { ends.push_back(id); });
        else
            pet->PlayCutscene(c.end, nullptr);
        EXPECT_EQ(TargetState(), c.firstIdle);
        EXPECT_EQ(Barks(), barks + 1);
        EXPECT_EQ(pet->currentState, CafePet::PetState::Happy);
        EXPECT_TRUE(pet->foams.empty() || c.start != C::PET_CRACKERS_ACTION_WASH);
        // With a callback the flag stays set until the callback is due; without one it is cleared
        // within the call.
        EXPECT_EQ(pet->IsAnimatingAction(), c.withCallback);
        // 1.9 s round to 122 frames and the 0.2 s below to 13 more, so the end must fall after
        // frame 122 and by frame 135, around the 128 frames of 2 s.
        Seconds(1.9f);
        EXPECT_EQ(pet->IsAnimatingAction(), c.withCallback);
        EXPECT_TRUE(ends.empty());
        Seconds(0.2f);
        EXPECT_FALSE(pet->IsAnimatingAction());
        EXPECT_EQ(ends, c.withCallback ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        if (c.start == C::PET_CRACKERS_ACTION_WASH) {
            for (const auto& b : blobs) EXPECT_FALSE(b) << "the foam is washed away";
        }
        // Brushing may leave its foam, which would otherwise be carried into the next case.
        for (const auto& f : pet->foams) Destroy(f.get());
        pet->foams.clear();
        Frames(1);
    }
}

TEST_F(CafePetCutsceneTest, AWalkTrotsAlongThePathAtEightUnitsASecondAndBarksAtItsEnd) {
    const std::vector<Vector3> path = {{0, 0, 0}, {2, 0, 3}, {5, 0, 4}, {7, 0, 1}};
    const float walk = Length(path, 20) * 0.125f;
    const auto s = StepFrames({0, 0.2f, 0, walk, 0, 0.3f, 0});
    // The probe logs changes only. Had the idle queue already been playing Idle, the walk's first
    // step would leave no entry.
    pet->anim->SetState("Sleeping", 0.3f);  // a state the walk does not play
    probe->Restart();
    pet->movePetPath(path);
    EXPECT_EQ(pet->currentState, CafePet::PetState::Custom);
    EXPECT_TRUE(pet->wholeQueue.empty());
    Frames(s[6] + 1);
    // Idle comes at frame 1, not 0: unlike the cutscenes above, a walk plays nothing before its
    // first queue step.
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{At(s[0], "state Idle"), At(s[2], "state Trot"), At(s[4], "state Idle"),
                                        At(s[6], "state IdleBarking"), At(s[6], "bark")}));
    EXPECT_LT((pet->model()->localPosition() - path.back()).magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(pet->model()->localRotation(), pet->originalRot), 0.5f);
    // The walk leaves the pet at the path's end. The return is a jump within the call, with no
    // frame needed.
    pet->returnToOrigin();
    EXPECT_EQ(pet->model()->localPosition(), pet->originalPos);
}

TEST_F(CafePetCutsceneTest, AnUnknownIdChangesNothingNotEvenTheStateLock) {
    // Locked first, so that an unknown id clearing the lock would show.
    pet->LockState();
    const std::string state = TargetState();
    const size_t children = pet->model()->parent()->childCount();
    for (int32_t id : {0, 6, 10, 13, 100, 105, -1}) {
        bool called = false;
        pet->PlayCutscene(id, [&](int32_t) { called = true; });
        EXPECT_FALSE(called) << id;
    }
    EXPECT_TRUE(pet->isStateLocked);
    EXPECT_FALSE(pet->IsAnimatingAction());
    EXPECT_EQ(pet->currentState, CafePet::PetState::Happy);
    EXPECT_EQ(TargetState(), state);
    EXPECT_EQ(static_cast<size_t>(pet->model()->parent()->childCount()), children);
    EXPECT_TRUE(pet->model()->GetComponents<qQueue>().empty());
    // The scenes of the table clear the lock, except the starts and the cancels of washing and brushing.
    for (int32_t id : {C::PET_CRACKERS_ACTION_WASH, C::PET_FREE_ACTION_BRUSH, C::PET_ACTION_VIRTUAL_WASH_CANCEL,
                       C::PET_ACTION_VIRTUAL_BRUSH_CANCEL}) {
        pet->PlayCutscene(id, nullptr);
        EXPECT_TRUE(pet->isStateLocked) << id;
    }
    // Comes last because it clears the lock that the ids in the loop must leave alone.
    pet->PlayCutscene(C::PET_ACTION_VIRTUAL_BRUSH_FINAL, nullptr);
    EXPECT_FALSE(pet->isStateLocked);
}

TEST_F(CafePetCutsceneTest, TheBallOnTheNoseIsOneOfTheFiveBalls) {
    std::set<std::string> balls;
    // With an even choice among five, the chance that 80 draws miss one is about 1 in 10 million.
    // No frame runs between the calls, so the balls still stand where they were made.
    for (int i = 0; i < 80; ++i) pet->PlayCutscene(C::PET_FREE_ACTION_BALL_NOSE, nullptr);
    for (GameObject* g : pet->model()->parent()->children())
        if (g->name().rfind("BallBig", 0) == 0) balls.insert(g->name());
    EXPECT_EQ(balls, (std::set<std::string>{"BallBig1", "BallBig2", "BallBig3", "BallBig4", "BallBig5"}));
    for (GameObject* g : pet->model()->parent()->children())
        if (g->name().rfind("BallBig", 0) == 0) {  // each where it appeared: half-way in front, at 5.5
            EXPECT_FLOAT_EQ(g->localPosition().y, 5.5f);
            const Vector3 ahead = pet->originalRot * Vector3{0, 0, pet->initialDistance * 0.5f};
            EXPECT_NEAR(g->localPosition().x, pet->originalPos.x + ahead.x, 1e-4f);
            EXPECT_NEAR(g->localPosition().z, pet->originalPos.z + ahead.z, 1e-4f);
        }
}

TEST_F(CafePetCutsceneTest, APetGoneMidwayIsNeverCalledBack) {
    int called = 0;
    auto count = [&called](int32_t) { ++called; };
    // A scene on the model's queue, one on a prop's, and one that ends on the shared timer.
    CafePet* second = CafePet::Build(2, petCont);
    second->Init(cafe);
    CafePet* third = CafePet::Build(3, petCont);
    third->Init(cafe);
    // Each pet needs an unlocked record before InitState, or it would stay in the Locked mood.
    for (CafePet* p : {pet, second, third}) {
        auto record = gm->GetPet(p->id);
        record->isUnlocked = true;
        gm->UpdatePet(record);
        p->InitState(*gm->GetPet(p->id));
    }
    pet->PlayCutscene(C::PET_FREE_ACTION_FETCH_BALL, count);
    second->PlayCutscene(C::PET_FREE_ACTION_BONE, count);
    third->PlayCutscene(C::PET_CRACKERS_ACTION_WASH, nullptr);
    // The washing's final is played only after these 2 s, so its own 2 s timer has barely begun
    // when the cafe goes, while the fetch and the bone are still midway.
    Seconds(2);
    third->PlayCutscene(C::PET_ACTION_VIRTUAL_WASH_FINAL, count);
    Frames(2);
    logLines.clear();
    // Takes all three pets along, as they are built under the cafe's object. Their pointers must
    // not be used from here on; the checks below read only the counter and the log.
    Destroy(cafeObj);  // the scene goes
    Seconds(20);
    EXPECT_EQ(called, 0);
    for (const auto& line : logLines) {
        // Leaving out the first letter matches both "Error" and "error", and likewise "Failed" and
        // "failed".
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("ailed"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace zb::test
