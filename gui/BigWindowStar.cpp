/*
 * Builds one big star from layered sprites and particle systems and plays its lighting-up. Build
 * makes the parts, stores handles to them and leaves the star unlit; Activate and ActiveBandAid
 * then animate the parts that Deactivate hid. The burst effect is a separate object made from a
 * template for each lighting and removed by the same queue that started it. Parts are reached
 * through handles and checked before use, so a part that is gone is skipped.
 */
#include "gui/BigWindowStar.h"

#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/Sprite.h"
#include "gui/LevelEndArt.h"

namespace zb {
namespace {

void showSprite(const Handle<BaseSprite>& s, bool on) {
    if (BaseSprite* sprite = s.get()) sprite->gameObject()->SetActive(on);
}

// Registers the art first, since the frame is looked up in that collection by name.
Sprite* addSprite(const char* name, GameObject* parent, const char* frame, Vector3 pos, float scale) {
    LevelEndArt::Register();
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    g->setLocalScale({scale, scale, 1});
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(LevelEndArt::kCollection, frame);
    return s;
}

}  // namespace

void BigWindowStar::SetState(bool enabled) {
    showSprite(fgSprite, enabled);
}

// Stops new particles and also clears those in flight, which would otherwise go on glittering over
// an unlit star. An effect object already started is left to its queue.
void BigWindowStar::Deactivate() {
    showSprite(fgSprite, false);
    showSprite(bandAidSprite, false);
    if (ParticleSystem* ps = partSystemGlitter.get()) {
        ps->enableEmission = false;
        ps->Stop();
        ps->Clear();
    }
}

void BigWindowStar::Activate() {
    BaseSprite* star = fgSprite.get();
    if (star == nullptr) return;
    GameObject* g = star->gameObject();
    g->SetActive(true);
    // Zero before the first tween step, so the star does not flash at full size for a frame before
    // it pops in.
    g->setLocalScale(Vector3::zero());
    qQueue* q = qQueue::AddQueue(g, false);
    // The spin and the pop run together; the effect follows 0.2 s into them and lasts 5 s.
    q->AddTween(g, qTweenParams::BuildF(-50.0f, 0.0f, 0.5f, EaseType::easeOutBack, "qtuLocalRotationZ"), 0.0f);
    // The number after a tween is the wait before the next step, not the tween's length: the pop
    // lasts 0.5 s, but startEffect is called 0.2 s after it begins.
    q->AddTween(g, qTweenParams::BuildF(0.0f, 1.0f, 0.5f, EaseType::easeOutBack, "qtuLocalScale"), 0.2f);
    q->AddFunction([this] { startEffect(); }, 5.0f);
    // Runs 5 s after startEffect. The handle gives null if the effect has already gone, for
    // instance with its parent.
    q->AddFunction([this] {
        if (GameObject* e = effect.get()) Destroy(e);
        effect = nullptr;
    });
}

// Removes an effect still alive from an earlier lighting, so that the handle keeps track of the
// one effect there is.
void BigWindowStar::startEffect() {
    if (GameObject* old = effect.get()) Destroy(old);
    // Hangs under the lit star, and so turns and scales with it; without that sprite it goes under
    // this object.
    GameObject* e = Instantiate(kEffectTemplate, fgSprite ? fgSprite->gameObject() : gameObject());
    if (e != nullptr) e->setLocalPosition({0, 0, -100});
    effect = Handle<GameObject>(e);
    if (ParticleSystem* ps = partSystemGlitter.get()) {
        ps->enableEmission = true;
        ps->Play();
    }
}

void BigWindowStar::ActiveBandAid() {
    BaseSprite* badge = bandAidSprite.get();
    if (badge == nullptr) return;
    GameObject* g = badge->gameObject();
    g->SetActive(true);
    g->setLocalScale(Vector3::zero());
    qTween::AddTween(g, qTweenParams::BuildF(0.0f, 1.0f, 0.3f, EaseType::easeOutBack, "qtuLocalScale"));
}

// The effect's template is registered last, so finding it means that the badge's template is there
// too.
void BigWindowStar::RegisterTemplates() {
    if (Template::Find(kEffectTemplate)) return;
    // A template, so that the map can be handed a copy of the badge to fly to the rescued pet.
    Template::Register(kBandAidTemplate, [](GameObject& root) {
        LevelEndArt::Register();
        root.AddComponent<Sprite>()->SetSprite(LevelEndArt::kCollection, "bandaid");
    });
    Template::Register(kEffectTemplate, [](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->startColor = {1.0f, 0.95f, 0.6f, 1.0f};
        ps->startSize = 14.0f;
        ps->emissionRate = 30.0f;
        ps->Play();
    });
}

// Art is drawn for a size of 160: a size of 240 gives a scale of 1.5 and puts the badge at (72,
// -72), towards the lower right.
BigWindowStar* BigWindowStar::Build(GameObject* parent, Vector3 pos, float size) {
    RegisterTemplates();
    GameObject* root = GameObject::Create("BigStar", parent);
    root->setLocalPosition(pos);
    auto* star = root->AddComponent<BigWindowStar>();
    const float scale = size / 160.0f;
    addSprite("Dim", root, "star_dim", {0, 0, 0}, scale);
    star->fgSprite = Handle<BaseSprite>(addSprite("Star", root, "star", {0, 0, -1}, scale));
    GameObject* badge = Instantiate(kBandAidTemplate, root);
    badge->setLocalPosition({size * 0.3f, -size * 0.3f, -3});
    badge->setLocalScale({scale, scale, 1});
    star->bandAidSprite = Handle<BaseSprite>(badge->GetComponent<BaseSprite>());
    // The depths stack the parts: dim outline at 0, lit star at -1, glitter at -2, badge at -3.
    GameObject* glitter = GameObject::Create("Glitter", root);
    glitter->setLocalPosition({0, 0, -2});
    auto* ps = glitter->AddComponent<ParticleSystem>();
    ps->startColor = {1.0f, 1.0f, 0.8f, 1.0f};
    star->partSystemGlitter = Handle<ParticleSystem>(ps);
    // Needs the handles set above; without this call a new star would appear lit and with its
    // badge.
    star->Deactivate();
    return star;
}

}  // namespace zb
