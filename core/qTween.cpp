/*
 * Runs tweens as components on the objects they animate. AddTween attaches one and hands it to
 * Init, which copies the record, prepares the ease and, for path kinds, the path, and delivers the
 * start value. Later steps go through updateTween, which advances the time, lets deliver work out
 * and send the value, and calls finish at the end. Receivers may stop the tween in the middle of a
 * step, so the update path asks alive() again before going on, and done_ blocks further steps
 * until the removal. The qtu and qtc methods are ready-made receivers, reached by name through
 * SendMessage.
 */
#include "core/qTween.h"

#include <stdexcept>

#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/TextMesh.h"

namespace zb {

namespace {

// The object's own component of a kind, cached, and looked up again once the cached one is gone.
template <class T>
T* Own(GameObject* go, Handle<T>& cache) {
    if (T* t = cache.get()) return t;
    // An absent component is not remembered: the handle stays empty, so the next call searches
    // again and finds a component added in the meantime.
    cache = go->GetComponent<T>();
    return cache.get();
}

}  // namespace

// =====================================================================================================
// [SECTION] Starting and stopping
// =====================================================================================================

qTween* qTween::AddTween(GameObject* parent, const qTweenParams* param) {
    if (!parent || !parent->alive()) {
        LogWarning("qTween: AddTween without an object");
        return nullptr;
    }
    qTween* tween = parent->AddComponent<qTween>();
    // Init reports no failure, so a rejected or null record still gives the caller a non-null
    // pointer; done() is then already true.
    tween->Init(param);
    return tween;
}

void qTween::Stop(GameObject* parent, std::string_view update) {
    if (!parent) return;
    for (qTween* t : parent->GetComponents<qTween>()) {
        // With a name given, tweens that report only through typed callbacks have an empty
        // updateMethod and are left running.
        if (!update.empty() && (t->updateMethod.empty() || t->updateMethod != update)) continue;
        // Set first, so that a step tried during the destruction returns at once. A delivery
        // already under way sees alive() turn false after its receiver and leaves without
        // completing.
        t->done_ = true;
        DestroyImmediate(t);
    }
}

qTween* qTween::AnimateFloat(GameObject* target, std::string method, float fromVal, float toVal, float time) {
    return AddTween(target, qTweenParams::BuildF(fromVal, toVal, time, EaseType::linear, std::move(method)));
}

// Only the end points are whole. The tween is of the Float kind, so nothing is rounded and
// receivers also get the values between, such as 1.5 halfway from 0 to 3.
qTween* qTween::AnimateIntAsFloat(GameObject* target, std::string method, int32_t fromVal, int32_t toVal, float time) {
    return AnimateFloat(target, std::move(method), static_cast<float>(fromVal), static_cast<float>(toVal), time);
}

std::string qTween::FormatNumber(int32_t val) {
    // The digits are grouped, never the sign: -100 reads "-100", not "- 100".
    return Utils::FormatNumber(val);
}

// The first delivery lies inside the try as well, so an exception from a receiver of the start
// value ends the tween in the same way as a bad record and does not reach the caller of AddTween.
void qTween::Init(const qTweenParams* param) {
    try {
        if (!param) throw std::invalid_argument("missing tween record");
        currentTime = 0;
        endTime = param->qTime;
        updateMethod = param->qUpdate;
        completeMethod = param->qComplete;
        updateAction2 = param->qUpdate2;
        updateAction3 = param->qUpdate3;
        updateAction3v2 = param->qUpdate3v2;
        updateActionF = param->qUpdateF;
        completeAction = param->qCompleteA;
        // The negated comparison rejects NaN along with zero and negative times. deliver divides
        // by endTime and relies on it being above zero.
        if (!(param->qTime > 0)) throw std::invalid_argument("Invalid time");
        valType = param->qType;
        static_cast<qTweenValues&>(*this) = *param;
        switch (valType) {
            case ValueType::Int:
            case ValueType::Float:
            case ValueType::Vect2:
            case ValueType::Vect3:
            case ValueType::Color:
            case ValueType::Quat:
                break;
            case ValueType::Bspline3:
                if (!param->qFromBspline3) throw std::invalid_argument("no path nodes");
                // For path kinds the pair is uneven: the from field holds the nodes, the to field
                // the number of points per segment. The access object is built once here and then
                // asked for a point at every step.
                splineAccess = std::make_shared<BSplineAccess>(param->qFromBspline3, param->qToBspline3);
                break;
            case ValueType::Bezier:
                if (!param->qFromBspline3) throw std::invalid_argument("no path nodes");
                bezierAccess = std::make_shared<BezierAccess>(param->qFromBspline3, param->qToBspline3);
                break;
            case ValueType::Bspline3Access:
                if (!param->qBsplineAccess) throw std::invalid_argument("no prepared path");
                // A prepared path is shared, not built again. From here on the tween counts as
                // Bspline3, so deliver needs no case of its own for this kind.
                splineAccess = param->qBsplineAccess;
                valType = ValueType::Bspline3;
                break;
            default:
                throw std::invalid_argument(
                    "Invalid data type; has to be one of `int`, `float`, `Vector2`, `Vector3`, `Vector4`");
        }
        // Comes after the checks because updateTween takes no step while ease is null; the call
        // below needs it in place.
        ease = qEasing::GetEasingMethod(param->qEase, param->qEaseInverse);
        // Sends the value at time 0 without advancing the clock. endTime is above 0, so this step
        // is never the final one.
        updateTween(false, 0);
    } catch (...) {
        // A rejected record is no error to the caller: the tween just goes away, having delivered nothing more.
        done_ = true;
        Destroy(this);
    }
}

// =====================================================================================================
// [SECTION] Stepping
// =====================================================================================================

void qTween::Update() {
    updateTween(true, Time::deltaTime());
}

void qTween::updateTween(bool updateTime, float deltaTime) {
    if (done_ || !alive() || !ease) return;
    if (updateTime) currentTime += deltaTime;
    bool finished = false;
    // Overshoot is cut off so that the last value lies exactly at t = 1: with endTime 0.5, a step
    // of 0.03 from 0.48 gives 0.51, which becomes 0.5. One long step may go straight from start to
    // end and still delivers just once.
    if (currentTime >= endTime) {
        currentTime = endTime;
        finished = true;
        done_ = true;  // before any delivery, so that a receiver advancing this tween again takes no step
    }
    try {
        deliver();
    } catch (...) {
        // A failing callback ends this step only. The final value was not delivered, so the next step delivers it
        // again and completes; left done, the tween would stay attached for ever, never completing.
        if (finished) done_ = false;
        throw;
    }
    // A receiver that stopped the tween on its final value has cancelled the completion too.
    // finish stands outside the try above, so a failing completion leaves done_ set and is not
    // repeated.
    if (finished && alive()) finish();
}

// Within a kind the named message goes first and the typed callback second, with the same value.
// Int, Color and Quat have no typed callback and reach receivers by message only.
void qTween::deliver() {
    const float t = currentTime / endTime;
    GameObject* go = gameObject();
    // Without an update name this still returns true for a living tween, so the typed callback of
    // the same case runs.
    auto send = [&](const MessageValue& v) {
        if (!updateMethod.empty()) go->SendMessage(updateMethod, v);
        return alive();  // a receiver may stop this tween: then nothing more is delivered
    };

    switch (valType) {
        case ValueType::Int: {
            // The ease works in float and rounding comes last: from 0 to 10 on a linear ease, t =
            // 0.33 gives 3.3 and sends 3. Neighbouring steps may therefore send the same number.
            const int32_t v = Mathf::RoundToInt(E(static_cast<float>(qFromInt), static_cast<float>(qToInt), t));
            if (!send(v)) return;
            break;
        }
        case ValueType::Float: {
            const float v = E(qFromFloat, qToFloat, t);
            if (!send(v)) return;
            if (updateActionF) updateActionF(v);
            break;
        }
        case ValueType::Vect2: {
            // Each axis is eased separately with the same t. Values an ease puts beyond the end
            // points are passed on unclamped, here and for Vect3.
            const Vector2 v{E(qFromVect2.x, qToVect2.x, t), E(qFromVect2.y, qToVect2.y, t)};
            if (!send(v)) return;
            if (updateAction2) updateAction2(v);
            break;
        }
        case ValueType::Vect3: {
            const Vector3 v{E(qFromVect3.x, qToVect3.x, t), E(qFromVect3.y, qToVect3.y, t),
                            E(qFromVect3.z, qToVect3.z, t)};
            if (!send(v)) return;
            if (updateAction3) updateAction3(v);
            break;
        }
        case ValueType::Bspline3:
        case ValueType::Bezier: {
            const bool bezier = valType == ValueType::Bezier;
            // The ease turns time into a position along the path, so it sets the pace and leaves
            // the shape alone.
            const Vector3 p = bezier ? bezierAccess->GetPoint(E(0, 1, t)) : splineAccess->GetPoint(E(0, 1, t));
            if (!send(p)) return;
            if (updateAction3) updateAction3(p);
            if (!alive()) return;  // the point callback stopped this tween: no tangent follows
            if (updateAction3v2)
                updateAction3v2(bezier ? bezierAccess->GetTangent(E(0, 1, t)) : splineAccess->GetTangent(E(0, 1, t)));
            break;
        }
        case ValueType::Color: {
            // Clamped, so an ease that runs past its end cannot leave the range between the two
            // colours: 1.1 counts as 1. Rotations below are treated alike.
            if (!send(Color::Lerp(qFromColor, qToColor, Mathf::Clamp01(E(0, 1, t))))) return;
            break;
        }
        case ValueType::Quat: {
            if (!send(Quaternion::Lerp(qFromQuat, qToQuat, Mathf::Clamp01(E(0, 1, t))))) return;
            break;
        }
        default:
            return;
    }
}

// The named completion goes before the typed one, and if the message throws, the typed one is
// skipped. done_ is already set here, so no further step is taken while the removal is pending.
void qTween::finish() {
    try {
        if (!completeMethod.empty()) gameObject()->SendMessage(completeMethod);
        // The completion receiver may have removed this tween (qtcStopAllHide, qtcOPReclaim): its typed completion
        // still runs, and the removal is then already done.
        if (completeAction) completeAction();
    } catch (...) {
        // Completed is completed: a failing completion callback must neither keep the tween nor complete it again.
        if (alive()) Destroy(this);
        throw;
    }
    if (alive()) Destroy(this);
}

// =====================================================================================================
// [SECTION] Standard receivers
// =====================================================================================================

void qTween::qtuLocalPosition(Vector3 v) {
    gameObject()->setLocalPosition(v);
}

// Reads the current position and replaces y alone, so x and z may be moved by something else
// meanwhile. The single-axis scale receivers work the same way.
void qTween::qtuLocalPositionY(float v) {
    Vector3 p = gameObject()->localPosition();
    p.y = v;
    gameObject()->setLocalPosition(p);
}

void qTween::qtuPosition(Vector3 v) {
    gameObject()->setPosition(v);
}

void qTween::qtuLocalScale(float v) {
    gameObject()->setLocalScale({v, v, v});
}

void qTween::qtuLocalScaleX(float v) {
    Vector3 s = gameObject()->localScale();
    s.x = v;
    gameObject()->setLocalScale(s);
}

void qTween::qtuLocalScaleY(float v) {
    Vector3 s = gameObject()->localScale();
    s.y = v;
    gameObject()->setLocalScale(s);
}

void qTween::qtuLocalScale3(Vector3 v) {
    gameObject()->setLocalScale(v);
}

// Packs two settings into one value: (1, 2, 3, 0.5) places the object at (1, 2, 3) and scales all
// three axes to 0.5.
void qTween::qtuLocalPositionScale(Vector4 v) {
    gameObject()->setLocalPosition({v.x, v.y, v.z});
    gameObject()->setLocalScale({v.w, v.w, v.w});
}

void qTween::qtuLocalRotation(Vector3 v) {
    gameObject()->setLocalRotation(Quaternion::Euler(v));
}

void qTween::qtuLocalRotationQuat(Quaternion v) {
    gameObject()->setLocalRotation(v);
}

// Replaces the whole local rotation, setting x and z to 0; qtuLocalRotationZ likewise clears x and
// y.
void qTween::qtuLocalRotationY(float v) {
    gameObject()->setLocalRotation(Quaternion::Euler(0, v, 0));
}

void qTween::qtuLocalRotationZ(float v) {
    gameObject()->setLocalRotation(Quaternion::Euler(0, 0, v));
}

// Searches once per tween. The flag, not an empty list, marks the search as done, so an object
// without texts is not searched at every step. Texts added later are not picked up, and destroyed
// ones give a null handle that the receiver skips.
const std::vector<Handle<TextMesh>>& qTween::allTextMeshes() {
    if (!textMeshesLooked_) {
        textMeshesLooked_ = true;
        for (TextMesh* m : gameObject()->GetComponentsInChildren<TextMesh>(false)) qtuTextAlphaMeshes.emplace_back(m);
    }
    return qtuTextAlphaMeshes;
}

const std::vector<Handle<BaseSprite>>& qTween::allSprites() {
    if (!spritesLooked_) {
        spritesLooked_ = true;
        for (BaseSprite* s : gameObject()->GetComponentsInChildren<BaseSprite>(false))
            qtuSpritesAlphaSprites.emplace_back(s);
    }
    return qtuSpritesAlphaSprites;
}

TextMesh* qTween::ownTextMesh() {
    return Own(gameObject(), qtuTextAlphaMesh);
}

BaseSprite* qTween::ownSprite() {
    return Own(gameObject(), qtuSpriteAlphaSprite);
}

void qTween::qtuTextsAlpha(float v) {
    for (const Handle<TextMesh>& h : allTextMeshes()) {
        if (TextMesh* m = h.get()) {
            Color c = m->color();
            c.a = v;
            m->setColor(c);
        }
    }
}

void qTween::qtuTextAlpha(float v) {
    if (TextMesh* m = ownTextMesh()) {
        Color c = m->color();
        c.a = v;
        m->setColor(c);
    }
}

// Fades both colours of the text, where qtuTextAlpha changes only the first; red, green and blue
// stay as they are.
void qTween::qtuTextAlpha2(float v) {
    if (TextMesh* m = ownTextMesh()) {
        Color c = m->color();
        c.a = v;
        m->setColor(c);
        Color c2 = m->color2();
        c2.a = v;
        m->setColor2(c2);
    }
}

// Shows 12345 as "12 345", while qtuTextMeshTextNoFormat shows "12345".
void qTween::qtuTextMeshText(int32_t v) {
    if (TextMesh* m = ownTextMesh()) m->setText(FormatNumber(v));
}

void qTween::qtuTextMeshTextNoFormat(int32_t v) {
    if (TextMesh* m = ownTextMesh()) m->setText(std::to_string(v));
}

void qTween::qtuParticleSystemAlpha(float v) {
    if (ParticleSystem* ps = Own(gameObject(), qtuParticleSystemPS)) ps->startColor.a = v;
}

void qTween::qtuSpritesAlpha(float v) {
    for (const Handle<BaseSprite>& h : allSprites())
        if (BaseSprite* s = h.get()) s->setAlpha(v);
}

void qTween::qtuSpriteAlpha(float v) {
    if (BaseSprite* s = ownSprite()) s->setAlpha(v);
}

void qTween::qtuSpriteColor(Color v) {
    if (BaseSprite* s = ownSprite()) s->setColor(v);
}

// The vector is a size: (40, 10) makes the clip rectangle 40 wide and 10 high and keeps its
// position.
void qTween::qtuClippedSpriteClipping(Vector2 v) {
    if (ClippedSprite* s = Own(gameObject(), qtuClippedSprite)) {
        Rect r = s->ClipRect();
        r.width = v.x;
        r.height = v.y;
        s->setClipRect(r);
    }
}

void qTween::qtuAudioVolume(float v) {
    if (AudioSource* a = Own(gameObject(), qtuAudioVolumeSource)) a->setVolume(v);
}

// Keeps no cache: the filter is looked up at each call, and an object without a filter or mesh is
// left alone.
void qTween::qtuMeshColor(Color v) {
    MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    filter->mesh->SetAllColors(Color32::From(v));
}

void qTween::qtcSpriteHide() {
    if (BaseSprite* s = ownSprite()) s->visible = false;
}

void qTween::qtcSpriteAlpha1() {
    if (BaseSprite* s = ownSprite()) s->setAlpha(1.0f);
}

// Uses the same cached source as qtuAudioVolume, so a fade that completes here pauses the source
// it was turning down.
void qTween::qtcAudioPause() {
    if (AudioSource* a = Own(gameObject(), qtuAudioVolumeSource)) a->Pause();
}

void qTween::qtcHide() {
    Utils::ObjectActive(gameObject(), false);
}

void qTween::qtcStopAllHide() {
    // Taken before the stops, because Stop(go) destroys this tween together with the others on the
    // object; from then on only the local pointer is used.
    GameObject* go = gameObject();
    qQueue::Stop(go);
    Stop(go);
    Utils::ObjectActive(go, false);
}

void qTween::qtcDestroy() {
    Destroy(gameObject());
}

void qTween::qtcOPReclaim() {
    ObjectPool::Instance()->Reclaim(gameObject());
}

// Acts on the parent object, not the tween's own; an object without a parent is left as it is.
void qTween::qtcDestroyParent() {
    if (GameObject* p = gameObject()->parent()) Destroy(p);
}

}  // namespace zb
