// The tween component: moves one value from a start to an end over a duration along an ease, delivers every new value
// to receivers (named messages on its object, or typed callbacks), signals its end and removes itself. It also carries
// the standard receivers (`qtu...` updates and `qtc...` completions) that act on its object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BSplineAccess.h"
#include "core/BezierAccess.h"
#include "core/qEasing.h"
#include "core/qTweenParams.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class AudioSource;
class BaseSprite;
class ClippedSprite;
class GameObject;
class ParticleSystem;
class TextMesh;

// The from/to values (qTweenValues) are the record's, copied whole at Init; the kind picks the pair in use.
class qTween : public Component, public qTweenValues {
  public:
    using ValueType = qTweenParams::ValueType;

    // Attaches a new tween to `parent` and sets it up; the start value has been delivered when it returns. A record
    // the tween rejects leaves a component that removes itself at the end of the frame. Null without a parent.
    static qTween* AddTween(GameObject* parent, const qTweenParams* param);
    static qTween* AddTween(GameObject* parent, const qTweenParams::Ptr& param) {
        return AddTween(parent, param.get());
    }
    static qTween* AddTween(GameObject* parent, const qTweenParams& param) { return AddTween(parent, &param); }
    // Removes at once every tween on `parent`, or only those whose update name equals `update` exactly. Stopped
    // tweens deliver nothing more and send no completion.
    static void Stop(GameObject* parent, std::string_view update = {});
    static qTween* AnimateFloat(GameObject* target, std::string method, float fromVal, float toVal, float time);
    static qTween* AnimateIntAsFloat(GameObject* target, std::string method, int32_t fromVal, int32_t toVal,
                                     float time);
    // Decimal text with a blank before every group of three digits from the end ("12 345", "-1 234").
    static std::string FormatNumber(int32_t val);

    void Init(const qTweenParams* param);
    void Update() override;
    void UpdateTime(float deltaTime) { updateTween(true, deltaTime); }
    // One step; a finished or stopped tween takes none. A callback that fails ends the step (the failure goes on to
    // the caller); a final step that failed before its completion is taken again at the next step.
    void updateTween(bool updateTime, float deltaTime);

    const std::string& OnUpdate() const { return updateMethod; }
    void setOnUpdate(std::string name) { updateMethod = std::move(name); }
    // Finished (or rejected) and waiting for its removal at the end of the frame.
    bool done() const { return done_; }

    // ---- standard receivers
    void qtuLocalPosition(Vector3 v);
    void qtuLocalPositionY(float v);
    void qtuPosition(Vector3 v);
    void qtuLocalScale(float v);
    void qtuLocalScaleX(float v);
    void qtuLocalScaleY(float v);
    void qtuLocalScale3(Vector3 v);
    void qtuLocalPositionScale(Vector4 v);
    void qtuLocalRotation(Vector3 v);
    void qtuLocalRotationQuat(Quaternion v);
    void qtuLocalRotationY(float v);
    void qtuLocalRotationZ(float v);
    void qtuTextsAlpha(float v);
    void qtuTextAlpha(float v);
    void qtuTextAlpha2(float v);
    void qtuTextMeshText(int32_t v);
    void qtuTextMeshTextNoFormat(int32_t v);
    void qtuParticleSystemAlpha(float v);
    void qtuSpritesAlpha(float v);
    void qtuSpriteAlpha(float v);
    void qtuSpriteColor(Color v);
    void qtuClippedSpriteClipping(Vector2 v);
    void qtuAudioVolume(float v);
    void qtuMeshColor(Color v);
    void qtcSpriteHide();
    void qtcSpriteAlpha1();
    void qtcAudioPause();
    void qtcHide();
    void qtcStopAllHide();
    void qtcDestroy();
    void qtcOPReclaim();
    void qtcDestroyParent();

    ZB_MESSAGES(qTween, Component, ZB_MESSAGE(qTween, qtuLocalPosition), ZB_MESSAGE(qTween, qtuLocalPositionY),
                ZB_MESSAGE(qTween, qtuPosition), ZB_MESSAGE(qTween, qtuLocalScale), ZB_MESSAGE(qTween, qtuLocalScaleX),
                ZB_MESSAGE(qTween, qtuLocalScaleY), ZB_MESSAGE(qTween, qtuLocalScale3),
                ZB_MESSAGE(qTween, qtuLocalPositionScale), ZB_MESSAGE(qTween, qtuLocalRotation),
                ZB_MESSAGE(qTween, qtuLocalRotationQuat), ZB_MESSAGE(qTween, qtuLocalRotationY),
                ZB_MESSAGE(qTween, qtuLocalRotationZ), ZB_MESSAGE(qTween, qtuTextsAlpha),
                ZB_MESSAGE(qTween, qtuTextAlpha), ZB_MESSAGE(qTween, qtuTextAlpha2),
                ZB_MESSAGE(qTween, qtuTextMeshText), ZB_MESSAGE(qTween, qtuTextMeshTextNoFormat),
                ZB_MESSAGE(qTween, qtuParticleSystemAlpha), ZB_MESSAGE(qTween, qtuSpritesAlpha),
                ZB_MESSAGE(qTween, qtuSpriteAlpha), ZB_MESSAGE(qTween, qtuSpriteColor),
                ZB_MESSAGE(qTween, qtuClippedSpriteClipping), ZB_MESSAGE(qTween, qtuAudioVolume),
                ZB_MESSAGE(qTween, qtuMeshColor), ZB_MESSAGE(qTween, qtcSpriteHide),
                ZB_MESSAGE(qTween, qtcSpriteAlpha1), ZB_MESSAGE(qTween, qtcAudioPause), ZB_MESSAGE(qTween, qtcHide),
                ZB_MESSAGE(qTween, qtcStopAllHide), ZB_MESSAGE(qTween, qtcDestroy), ZB_MESSAGE(qTween, qtcOPReclaim),
                ZB_MESSAGE(qTween, qtcDestroyParent))

    // ---- state, in the record's terms
    ValueType valType = ValueType::Int;
    float endTime = 0;
    float currentTime = 0;
    std::unique_ptr<qEasing::EasingMethod> ease;
    std::string updateMethod;
    std::string completeMethod;
    qTweenParams::Update2 updateAction2;
    qTweenParams::Update3 updateAction3;
    qTweenParams::Update3 updateAction3v2;
    qTweenParams::UpdateF updateActionF;
    qTweenParams::Complete completeAction;
    std::shared_ptr<BSplineAccess> splineAccess;
    std::shared_ptr<BezierAccess> bezierAccess;

  private:
    float E(float a, float b, float t) const { return ease->GetValue(a, b, t); }
    // Sends the value at the current time to the receivers; stops early once a receiver has stopped this tween.
    void deliver();
    void finish();
    TextMesh* ownTextMesh();
    BaseSprite* ownSprite();
    const std::vector<Handle<TextMesh>>& allTextMeshes();
    const std::vector<Handle<BaseSprite>>& allSprites();

    // Receiver caches: the object's own components, looked up again once destroyed.
    std::vector<Handle<TextMesh>> qtuTextAlphaMeshes;
    bool textMeshesLooked_ = false;
    Handle<TextMesh> qtuTextAlphaMesh;
    Handle<ParticleSystem> qtuParticleSystemPS;
    std::vector<Handle<BaseSprite>> qtuSpritesAlphaSprites;
    bool spritesLooked_ = false;
    Handle<BaseSprite> qtuSpriteAlphaSprite;
    Handle<ClippedSprite> qtuClippedSprite;
    Handle<AudioSource> qtuAudioVolumeSource;

    bool done_ = false;
};

}  // namespace zb
