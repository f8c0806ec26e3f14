// The cutscenes of the cafe pets: the scripted scene of each pet action (feeding, the frisbee, fetching a ball, the
// bone, the ball on the nose, and the start and end of washing and brushing), played by CafePet::PlayCutscene.
//
// Every step runs on a timed queue on the model or on a prop, so it dies with the scene; the steps and the end timers
// hold the pet weakly and do nothing once it is gone (a scene unloaded midway calls no one back).
#include <cmath>

#include "config/Constants.h"
#include "core/BSplineAccess.h"
#include "core/Sprintf.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/MapCamera.h"
#include "meta/PetAnimator.h"
#include "platform/AudioMgr.h"

namespace zb {

namespace {

// The rotation looking along v (identity for no direction).
Quaternion face(Vector3 v) {
    // The test is on the squared length, so a vector shorter than about 0.00001 counts as no
    // direction.
    return v.sqrMagnitude() > 1e-10f ? Quaternion::LookRotation(v) : Quaternion::identity();
}

std::shared_ptr<BSplineAccess> spline(const std::vector<Vector3>& points, int32_t pointsPerSegment) {
    return std::make_shared<BSplineAccess>(points, pointsPerSegment);
}

}  // namespace

// =====================================================================================================
// [SECTION] Steps shared by the scenes
// =====================================================================================================

void CafePet::addStep(qQueue* q, std::function<void(CafePet&)> step, float wait) {
    // The wait is the time until the next step starts, not the length of this one. A step with
    // wait 0 therefore runs together with the next, and a tween longer than its wait overlaps what
    // follows.
    Handle<CafePet> self(this);
    q->AddFunction(
        [self, step = std::move(step)] {
            if (CafePet* p = self.get()) step(*p);
        },
        wait);
}

void CafePet::addTurn(qQueue* q, std::optional<Quaternion> from, Quaternion to, float seconds, EaseType ease,
                      float wait) {
    addStep(
        q,
        [from, to, seconds, ease](CafePet& p) {
            // With no start given, the model's rotation is read when the step runs, not when the
            // scene is queued, so the turn begins from wherever the pet then looks.
            GameObject* m = p.model();
            if (m == nullptr) return;
            qTween::AddTween(m, qTweenParams::Build(from.value_or(m->localRotation()), to, seconds, ease,
                                                    std::string("qtuLocalRotationQuat")));
        },
        wait);
}

void CafePet::addPropFlight(qQueue* q, Handle<GameObject> prop, const std::shared_ptr<BSplineAccess>& path,
                            float seconds, EaseType ease, float wait) {
    addStep(
        q,
        [prop, path, seconds, ease](CafePet&) {
            // A lost prop skips only its flight; the wait belongs to the queue, so the rest of the
            // scene keeps its timing.
            GameObject* thing = prop.get();
            if (thing == nullptr) return;
            qTween::AddTween(thing, qTweenParams::BuildT(
                                        path, seconds, ease,
                                        [prop](Vector3 at) {
                                            if (GameObject* g = prop.get()) g->setLocalPosition(at);
                                        },
                                        [prop](Vector3 tangent) {
                                            if (GameObject* g = prop.get()) g->setLocalRotation(face(tangent));
                                        }));
        },
        wait);
}

void CafePet::addTrotStart(qQueue* q, float wait) {
    addStep(
        q,
        [](CafePet& p) {
            if (PetAnimator* a = p.anim.get()) {
                // Scenes that start with head rotation on keep it only until the pet sets off;
                // here it is switched off for the run.
                a->EnableHeadRotation(false);
                a->SetMoveAnimation("Trot");
            }
        },
        wait);
}

void CafePet::addRun(qQueue* q, const std::shared_ptr<BSplineAccess>& path, float seconds, EaseType ease, float wait) {
    addStep(
        q,
        [path, seconds, ease](CafePet& p) {
            GameObject* m = p.model();
            if (m == nullptr) return;
            // The tween setters hold the model weakly and look it up on each call. Position and
            // heading both come from the path, so the pet faces along its run.
            Handle<GameObject> model(m);
            qTween::AddTween(m, qTweenParams::BuildT(
                                    path, seconds, ease,
                                    [model](Vector3 at) {
                                        if (GameObject* g = model.get()) g->setLocalPosition(at);
                                    },
                                    [model](Vector3 tangent) {
                                        if (GameObject* g = model.get()) g->setLocalRotation(face(tangent));
                                    }));
        },
        wait);
}

void CafePet::addCameraFollow(qQueue* q, const std::shared_ptr<BSplineAccess>& path, float seconds, float wait) {
    addStep(
        q,
        [path, seconds](CafePet& p) {
            CafeController* c = p.cafe.get();
            if (c == nullptr || !c->mapCamera) return;
            Handle<MapCamera> camera = c->mapCamera;
            Handle<GameObject> petObj(p.gameObject());
            // The tween sits on the pet's own object, while the run's tween sits on the model,
            // which moves inside it. The eased camera and the linear run take the same time but
            // are not in step in between.
            qTween::AddTween(p.gameObject(),
                             qTweenParams::Build(path, seconds, EaseType::easeInOutSine, [camera, petObj](Vector3 at) {
                                 MapCamera* mc = camera.get();
                                 GameObject* g = petObj.get();
                                 // Path points are relative to the pet object, so its position is
                                 // added: a pet at (10, 0, 5) and a point (2, 0, 3) put the camera
                                 // at (12, 0, 8).
                                 if (mc && g) mc->SetPosition(g->localPosition() + at);
                             }));
        },
        wait);
}

void CafePet::bark() {
    AudioMgr::Instance().PlaySoundGroup("pet_bark", 1, 0.0f);
}

void CafePet::cutsceneStart(const std::string& state, float crossfade, bool head) {
    // Stays true until cutsceneEnd, which is later than cutsceneFinish: the pet is back in its
    // mood while the prop is still leaving.
    isAnimatingAction = true;
    currentState = PetState::Custom;
    // Both queues are emptied so that no idle animation left from the mood follows into the scene.
    currentQueue.clear();
    wholeQueue.clear();
    if (PetAnimator* a = anim.get()) {
        a->SetState(state, crossfade);
        a->EnableHeadRotation(head);
    }
}

void CafePet::cutsceneFinish(const PetQueueItem& first) {
    // The mood is restored first and the queue reloaded after it, so that the given item is the
    // one that plays first.
    updateState(getCurrentPetState(), true);
    reloadQueueWithFirst(first);
}

void CafePet::cutsceneEnd(const CutsceneCallback& callback) {
    // The flag is cleared before the call, so a callback that starts another scene does not have
    // its flag reset afterwards.
    isAnimatingAction = false;
    if (callback) callback(id);
}

void CafePet::cutsceneEndLater(float seconds, CutsceneCallback callback) {
    ThreadsafeTimer* timer = ThreadsafeTimer::Instance();
    // Without a timer the scene ends at once rather than leaving the caller waiting.
    if (timer == nullptr) {
        cutsceneEnd(callback);
        return;
    }
    // Bound to this pet: the timer drops the call once the pet is destroyed.
    timer->Later(seconds, Callback(this, [this, callback = std::move(callback)] { cutsceneEnd(callback); }));
}

// =====================================================================================================
// [SECTION] The scenes
// =====================================================================================================

void CafePet::PlayCutscene(int32_t cutsceneId, CutsceneCallback callback) {
    // The lock is lifted before the scene starts, so the mood update at its end already runs
    // without it. The start and cancel of washing and brushing leave the lock as it is.
    switch (cutsceneId) {
        case Constants::PET_FREE_ACTION_FRISBEE:
        case Constants::PET_FREE_ACTION_FETCH_BALL:
        case Constants::PET_FREE_ACTION_BONE:
        case Constants::PET_FREE_ACTION_BALL_NOSE:
        case Constants::PET_CRACKERS_ACTION_FEED:
        case Constants::PET_ACTION_VIRTUAL_WASH_FINAL:
        case Constants::PET_ACTION_VIRTUAL_BRUSH_FINAL:
            isStateLocked = false;
            break;
        default:
            break;
    }
    // Starting a wash or brush does not use the callback, since that scene stays open until its
    // final or cancel id arrives. An id not listed here plays nothing and does not call back
    // either.
    switch (cutsceneId) {
        case Constants::PET_FREE_ACTION_FRISBEE:
            playFrisbee(std::move(callback));
            break;
        case Constants::PET_FREE_ACTION_FETCH_BALL:
            playFetchBall(std::move(callback));
            break;
        case Constants::PET_FREE_ACTION_BONE:
            playBone(std::move(callback));
            break;
        case Constants::PET_FREE_ACTION_BALL_NOSE:
            playBallNose(std::move(callback));
            break;
        case Constants::PET_CRACKERS_ACTION_FEED:
            playFeed(std::move(callback));
            break;
        case Constants::PET_CRACKERS_ACTION_WASH:
        case Constants::PET_FREE_ACTION_BRUSH:
            playWashOrBrushStart();
            break;
        case Constants::PET_ACTION_VIRTUAL_WASH_FINAL:
        case Constants::PET_ACTION_VIRTUAL_WASH_CANCEL:
            playWashEnd(std::move(callback));
            break;
        case Constants::PET_ACTION_VIRTUAL_BRUSH_FINAL:
        case Constants::PET_ACTION_VIRTUAL_BRUSH_CANCEL:
            playBrushEnd(std::move(callback));
            break;
        default:
            break;
    }
}

// A scene that cannot be staged (no model, no run or target in the scene) still restores the mood and calls back,
// so that the caller waiting for it goes on. True when it could not.
bool CafePet::cannotStage(bool staged, const char* what, const CutsceneCallback& callback) {
    // The play functions check before they create a prop or call cutsceneStart, so a scene given
    // up here leaves nothing to remove.
    if (staged) return false;
    LogWarning(Sprintf::s("CafePet: pet %d has %s", id, what));
    updateState(getCurrentPetState(), true);
    cutsceneEnd(callback);
    return true;
}

void CafePet::playFrisbee(CutsceneCallback callback) {
    GameObject* m = model();
    if (cannotStage(m != nullptr, "no model; the frisbee scene is left out", callback)) return;
    if (cannotStage(!paths.empty() && frisbeeActions, "no frisbee run; the frisbee scene is left out", callback))
        return;
    // The index picks from paths, so frisbeeActions has to count no further than the number of
    // paths.
    const int32_t index = frisbeeActions->GetIndex();
    const std::vector<Vector3> path = makeVectorPath(paths[static_cast<size_t>(index)].vectorPath);
    if (cannotStage(path.size() >= 3, "a frisbee run of fewer than two points; the frisbee scene is left out",
                    callback))
        return;
    const auto run = spline(path, 20);
    // Ten units a second: a run of length 40 takes 4 seconds. The frisbee's flight, the pet's run
    // and the camera share this time.
    const float T = run->GetLength() / 10.0f;
    GameObject* frisbee = appearObject("Frisbee", initialDistance, 3.0f);
    // One turn a second, lasting for the 1 second delay before the throw plus the flight: with T =
    // 4 that is 1800 degrees in 5 seconds.
    qTween::AddTween(frisbee, qTweenParams::BuildF(0.0f, (T + 1.0f) * 360.0f, T + 1.0f, EaseType::linear,
                                                   std::string("qtuLocalRotationY")));
    // The frisbee flies the pet's run from where it appeared, coming down from height 3 to the ground.
    std::vector<Vector3> flight = path;
    const size_t n = flight.size();
    flight.front() = frisbee->localPosition();
    flight.back() = frisbee->localPosition();
    // The height falls evenly by point: four points get 3, 2, 1 and 0. The check for at least
    // three points above also keeps the divisor from being zero.
    for (size_t i = 0; i < n; ++i) flight[i].y = 3.0f * static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
    const auto flightPath = spline(flight, 10);
    const Vector3 startTangent = run->GetTangent(0.0f), endTangent = run->GetTangent(1.0f);
    Handle<GameObject> prop(frisbee);
    cutsceneStart("Idle", 0.3f, true);

    // The frisbee leaves at 1 second and the pet runs 0.4 seconds behind it. The callback comes at
    // T + 3.9 seconds, so 7.9 for T = 4.
    qQueue* q = qQueue::AddQueue(m);
    q->AddDelay(1.0f);
    addPropFlight(q, prop, flightPath, T, EaseType::linear, 0.0f);
    addTrotStart(q, 0.0f);
    // The turn takes 0.4 seconds, just the two waits of 0.2 before the run starts, so the run's
    // heading does not fight with it.
    addTurn(q, std::nullopt, face(startTangent), 0.4f, EaseType::easeInSine, 0.2f);
    addCameraFollow(q, run, T, 0.2f);
    addRun(q, run, T, EaseType::linear, T);
    addStep(
        q,
        [](CafePet& p) {
            if (PetAnimator* a = p.anim.get()) a->SetState("IdleSniff", 0.3f);
        },
        0.0f);
    // The run leaves the model facing its end tangent, so the turn back to the resting rotation
    // starts from there without a jump.
    addTurn(q, face(endTangent), originalRot, 0.3f, EaseType::easeOutSine, 1.5f);
    addStep(
        q,
        [prop](CafePet& p) {
            p.cutsceneFinish(PetQueueItem("IdleBarking", Utils::GetRandomFloat(2.0f, 3.0f), true));
            p.bark();
            disappearObject(prop.get());
        },
        1.0f);
    addStep(
        q, [callback](CafePet& p) { p.cutsceneEnd(callback); }, 0.0f);
}

void CafePet::playFetchBall(CutsceneCallback callback) {
    GameObject* m = model();
    if (cannotStage(m != nullptr, "no model; the ball scene is left out", callback)) return;
    if (cannotStage(!directions.empty() && ballActions, "no ball target; the ball scene is left out", callback)) return;
    constexpr float kGround = 0.23f;
    // The directions are targets on the ground; their own height is replaced, so that the ball
    // comes to rest at kGround.
    Vector3 G = directions[static_cast<size_t>(ballActions->GetIndex())];
    G.y = kGround;
    GameObject* ball = appearObject("BallSmall", initialDistance, 3.0f);
    const Vector3 B0 = ball->localPosition();
    const Vector3 D = G - B0;
    // Gives a point at a share of the straight way from the ball's start to the target, with the
    // height set separately.
    auto at = [&](float share, float height) {
        Vector3 v = B0 + D * share;
        v.y = height;
        return v;
    };
    // Three arcs, each lower than the last. For a target 8 units away the ground points lie at 4,
    // 6 and 8, and the peaks at 2 (height 3.6), 5 (1.5) and 7 (0.75).
    const auto ballPath = spline(
        {B0, at(0.25f, 3.6f), at(0.5f, kGround), at(0.625f, 1.5f), at(0.75f, kGround), at(0.875f, 0.75f), G}, 20);
    // The time comes from the ball's path and is used for the pet's runs too, so the pet's speed
    // follows from the distance it has to cover in T.
    const float T = ballPath->GetLength() / 10.0f;
    qTween::AddTween(ball, qTweenParams::BuildF(0.0f, (T + 1.0f) * 360.0f, T + 1.0f, EaseType::linear,
                                                std::string("qtuLocalRotationZ")));
    const Vector3 P = m->localPosition();
    // The pet stops initialDistance short of the ball: with the target 10 away and a distance of 3
    // it runs 7.
    const Vector3 E = G - (G - P).normalized() * initialDistance;
    const auto runOut = spline({P, E}, 10);
    const auto runBack = spline({E, P}, 10);
    const Vector3 outEnd = runOut->GetTangent(1.0f), backEnd = runBack->GetTangent(1.0f);
    Handle<GameObject> prop(ball);
    cutsceneStart("Idle", 0.3f, true);

    // The run out starts at 1.4 seconds and the run back 1.7 seconds after the first ends. The
    // callback comes at 2T + 6.1 seconds, so 12.1 for T = 3.
    qQueue* q = qQueue::AddQueue(m);
    q->AddDelay(1.0f);
    addPropFlight(q, prop, ballPath, T, EaseType::easeOutSine, 0.0f);
    addTrotStart(q, 0.0f);
    addTurn(q, std::nullopt, face(G - P), 0.4f, EaseType::easeInSine, 0.2f);
    addCameraFollow(q, runOut, T, 0.2f);
    addRun(q, runOut, T, EaseType::linear, T);
    addStep(
        q,
        [](CafePet& p) {
            if (PetAnimator* a = p.anim.get()) a->SetState("IdleSniff", 0.3f);
        },
        0.8f);
    addStep(
        q,
        [prop](CafePet& p) {
            GameObject* b = prop.get();
            PetAnimator* a = p.anim.get();
            GameObject* head = a ? a->headBone.get() : nullptr;
            // Without a head bone the ball stays where it landed and the pet runs back without it.
            if (b == nullptr || head == nullptr) return;
            // The ball is put under the head first, because the tween's start is read from its
            // local position, which must already be in the head's frame.
            b->SetParent(head, true);
            qTween::AddTween(b, qTweenParams::Build3(b->localPosition(), p.smallBallHeadOffset, 0.3f,
                                                     EaseType::easeInOutSine, std::string("qtuLocalPosition")));
        },
        0.5f);
    // Again 0.4 seconds of turning, covered by the waits of 0.2 here and 0.2 after the trot is
    // set, so the run back starts when the turn is done.
    addTurn(q, face(outEnd), face(P - G), 0.4f, EaseType::easeInSine, 0.2f);
    addCameraFollow(q, runBack, T, 0.0f);
    addStep(
        q,
        [](CafePet& p) {
            if (PetAnimator* a = p.anim.get()) a->SetMoveAnimation("Trot");
        },
        0.2f);
    addRun(q, runBack, T, EaseType::linear, T);
    addStep(
        q,
        [prop](CafePet& p) {
            // The mood is restored before the ball is looked up, so a lost ball skips only the
            // drop.
            p.cutsceneFinish(PetQueueItem("IdleBarking", Utils::GetRandomFloat(2.0f, 3.0f), true));
            p.bark();
            GameObject* b = prop.get();
            GameObject* m = p.model();
            if (b == nullptr || m == nullptr) return;
            // Back under the model's parent the ball no longer follows the head, and kGround is
            // again a height in the frame the throw used.
            b->SetParent(m->parent(), true);
            Vector3 to = b->localPosition();
            to.y = kGround;
            qTween::AddTween(b, qTweenParams::Build3(b->localPosition(), to, 0.3f, EaseType::easeOutSine,
                                                     std::string("qtuLocalPosition")));
        },
        0.3f);
    addTurn(q, face(backEnd), originalRot, 0.3f, EaseType::easeOutSine, 1.7f);
    addStep(
        q, [prop](CafePet&) { disappearObject(prop.get()); }, 1.0f);
    addStep(
        q, [callback](CafePet& p) { p.cutsceneEnd(callback); }, 0.0f);
}

void CafePet::playBone(CutsceneCallback callback) {
    GameObject* bone = appearObject("Bone", initialDistance, 0.2f);
    bone->setLocalRotation(originalRot);
    Handle<GameObject> prop(bone);
    // This queue runs on the bone, not on the model, so the bone has to outlive the last step,
    // which comes 0.5 seconds after disappearObject is called.
    qQueue* q = qQueue::AddQueue(bone);
    q->AddDelay(0.5f);
    // Queued rather than called at once: the pet keeps its current state for the first half
    // second, while the bone appears.
    addStep(
        q, [](CafePet& p) { p.cutsceneStart("Drink", 0.3f, false); }, 0.0f);
    q->AddDelay(5.0f);
    addStep(
        q,
        [](CafePet& p) {
            p.cutsceneFinish(PetQueueItem("Hanging", Utils::GetRandomFloat(2.0f, 3.0f), true));
            p.bark();
        },
        0.5f);
    addStep(
        q, [prop](CafePet&) { disappearObject(prop.get()); }, 0.5f);
    addStep(
        q, [callback](CafePet& p) { p.cutsceneEnd(callback); }, 0.0f);
}

void CafePet::playBallNose(CutsceneCallback callback) {
    // Here the scene state is set before the ball exists, so the pet is already idle during the 1
    // second wait.
    cutsceneStart("Idle", 0.3f, false);
    const int32_t n = Utils::GetRandomInt(1, 6);
    GameObject* ball = appearObject(Sprintf::s("BallBig%d", n), initialDistance * 0.5f, 5.5f);
    Handle<GameObject> prop(ball);
    qQueue* q = qQueue::AddQueue(ball);
    q->AddDelay(1.0f);
    addStep(
        q,
        [](CafePet& p) {
            if (PetAnimator* a = p.anim.get()) a->SetState("BallPlay", 0.3f);
        },
        0.0f);
    // Both ends are fixed once, so each bounce starts from the same height and no error adds up
    // over the seven.
    const Vector3 high = ball->localPosition();
    Vector3 low = high;
    low.y = 4.0f;
    for (int32_t bounce = 0; bounce < 7; ++bounce) {
        // Added to the queue, so each half waits for the one before. Falling speeds up and rising
        // slows down, like a real bounce; seven rounds of 0.64 seconds take 4.48.
        q->AddTween(ball,
                    qTweenParams::Build3(high, low, 0.32f, EaseType::easeInCubic, std::string("qtuLocalPosition")),
                    0.32f);
        q->AddTween(ball,
                    qTweenParams::Build3(low, high, 0.32f, EaseType::easeOutCubic, std::string("qtuLocalPosition")),
                    0.32f);
    }
    addStep(
        q,
        [prop](CafePet& p) {
            p.cutsceneFinish(PetQueueItem("Hanging", Utils::GetRandomFloat(2.0f, 3.0f), true));
            disappearObject(prop.get());
        },
        0.5f);
    addStep(
        q, [callback](CafePet& p) { p.cutsceneEnd(callback); }, 0.0f);
}

void CafePet::playFeed(CutsceneCallback callback) {
    GameObject* m = model();
    if (cannotStage(m != nullptr, "no model; the feeding scene is left out", callback)) return;
    cutsceneStart("Eat", 0.3f, false);
    // Only the full bowl shows while the pet eats; the step after 4 seconds hides both.
    if (GameObject* g = bowlEmpty.get()) g->SetActive(false);
    if (GameObject* g = bowlFull.get()) g->SetActive(true);
    qQueue* q = qQueue::AddQueue(m);
    q->AddDelay(4.0f);
    addStep(
        q,
        [](CafePet& p) {
            if (GameObject* g = p.bowlEmpty.get()) g->SetActive(false);
            if (GameObject* g = p.bowlFull.get()) g->SetActive(false);
            p.updateState(p.getCurrentPetState(), true);
            // The lambda captures nothing, so the list and its picker are static and shared
            // between pets: the next pet fed continues the same picker.
            const std::string& state = PostFeedStates()[static_cast<size_t>(postFeedActions().GetIndex())];
            p.reloadQueueWithFirst(PetQueueItem(state, Utils::GetRandomFloat(2.0f, 4.0f), true, 0.5f));
        },
        1.0f);
    addStep(
        q, [callback](CafePet& p) { p.cutsceneEnd(callback); }, 0.0f);
}

void CafePet::playWashOrBrushStart() {
    // No queue and no end step: isAnimatingAction stays true until playWashEnd or playBrushEnd
    // clears it.
    cutsceneStart("Caress", 0.2f, false);
}

void CafePet::playWashEnd(CutsceneCallback callback) {
    updateState(getCurrentPetState(), true);
    std::vector<GameObject*> blobs;
    // Blobs that are already gone are left out, and the handles are dropped below, so a later wash
    // starts with an empty list.
    for (const Handle<GameObject>& h : foams)
        if (GameObject* g = h.get()) blobs.push_back(g);
    Utils::AnimateRemoveObjects(blobs, 0.5f, 0.1f);
    foams.clear();
    reloadQueueWithFirst(PetQueueItem("ShakingOff", 1.0f, true));
    bark();
    // With a callback the pet counts as busy for 2 more seconds while it shakes itself; without
    // one it is free at once.
    if (callback)
        cutsceneEndLater(2.0f, std::move(callback));
    else
        isAnimatingAction = false;
}

void CafePet::playBrushEnd(CutsceneCallback callback) {
    // The same order as in cutsceneFinish: mood first, then the queue, so the barking is not
    // replaced by the mood's own animation.
    updateState(getCurrentPetState(), true);
    reloadQueueWithFirst(PetQueueItem("IdleBarking", 1.0f, true));
    bark();
    if (callback)
        cutsceneEndLater(2.0f, std::move(callback));
    else
        isAnimatingAction = false;
}

}  // namespace zb
