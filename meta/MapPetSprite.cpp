/*
 * Fades pet icons by tweening their sprite's alpha over `animTime`, in two variants. MapPetSprite
 * hides its icon at the end of a fade-out and puts its background away once; MapPetSprite2 only
 * goes transparent, and its `isShown` flag filters out repeated calls. A bubble is built by the
 * template, fades, is handed to the pool by ScheduleDestroy and is made ready for its next use by
 * OnReclaim.
 */
#include "meta/MapPetSprite.h"

#include "core/ObjectPool.h"
#include "core/ThreadsafeTimer.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/ui/UIItem.h"
#include "meta/CafePet.h"
#include "meta/PetArt.h"

namespace zb {

namespace {
void setAlpha(Sprite* s, float a) {
    if (s == nullptr) return;
    Color c = s->color();
    c.a = a;
    s->setColor(c);
}
}  // namespace

// =====================================================================================================
// [SECTION] MapPetSprite
// =====================================================================================================

// The tween library's "qtcSpriteHide" switches a sprite off through its visible flag: both flags count.
bool MapPetSprite::Enabled() const {
    const Sprite* s = iconSprite.get();
    return s != nullptr && s->enabled() && s->visible;
}

void MapPetSprite::SetEnabled(bool on) {
    for (Sprite* s : {iconSprite.get(), bgSprite.get()})
        if (s) {
            s->setEnabled(on);
            // Enabled asks for both flags, so switching on has to restore `visible` too, which a
            // finished fade-out may have cleared.
            if (on) s->visible = true;
        }
}

void MapPetSprite::SetSprite(const std::string& name) {
    if (Sprite* s = iconSprite.get()) s->SetSprite(name);
}

void MapPetSprite::SetAlpha(float a) {
    setAlpha(iconSprite.get(), a);
}

// Tried here and again in Start: whichever call first finds the background hides it, and the other
// does nothing.
void MapPetSprite::OnEnable() {
    hideBackground();
}

void MapPetSprite::Start() {
    hideBackground();
}

// Once, as soon as the background is known (the scene may hand it over after the component woke).
void MapPetSprite::hideBackground() {
    Sprite* bg = bgSprite.get();
    if (bgHidden_ || bg == nullptr) return;
    // Set only once a background was found, so an early call without one leaves the next call free
    // to try. After that a background shown again by other code stays shown.
    bgHidden_ = true;
    bg->setEnabled(false);
    bg->gameObject()->SetActive(false);
}

void MapPetSprite::fade(float to, bool hideAtEnd) {
    Sprite* s = iconSprite.get();
    if (s == nullptr) return;
    GameObject* g = s->gameObject();
    // The running fade is stopped first, so that two tweens don't write the same alpha. The new
    // one starts from the present alpha: turned round at 0.4, the icon goes on from 0.4 without a
    // jump and still takes the whole `animTime`.
    qTween::Stop(g);
    qTween::AddTween(g, qTweenParams::BuildF(s->alpha(), to, animTime, EaseType::linear, std::string("qtuSpriteAlpha"),
                                             hideAtEnd ? std::string("qtcSpriteHide") : std::string()));
}

void MapPetSprite::AnimateAlphaOn() {
    if (Sprite* s = iconSprite.get()) {
        // A fade-out may have left the icon hidden; without this the alpha would rise on a sprite
        // that isn't drawn.
        s->setEnabled(true);
        s->visible = true;
    }
    fade(1.0f, false);
}

void MapPetSprite::AnimateAlphaOff() {
    fade(0.0f, true);
}

// =====================================================================================================
// [SECTION] MapPetSprite2, the need bubble
// =====================================================================================================

void MapPetSprite2::SetSprite(const std::string& name) {
    if (Sprite* s = iconSprite.get()) s->SetSprite(PetArt::kCollection, name);
}

void MapPetSprite2::SetAlpha(float a) {
    setAlpha(iconSprite.get(), a);
}

// Unlike MapPetSprite's fade, this one has no hiding step: after a fade-out the sprite stays
// enabled at alpha 0.
void MapPetSprite2::fade(float to) {
    Sprite* s = iconSprite.get();
    if (s == nullptr) return;
    GameObject* g = s->gameObject();
    qTween::Stop(g);
    qTween::AddTween(g,
                     qTweenParams::BuildF(s->alpha(), to, animTime, EaseType::linear, std::string("qtuSpriteAlpha")));
}

void MapPetSprite2::AnimateAlphaOn() {
    if (isShown) return;
    fade(1.0f);
    // Marks the state being faded to, not a finished fade: a call for the opposite state halfway
    // through is accepted and turns the fade round.
    isShown = true;
}

void MapPetSprite2::AnimateAlphaOff() {
    if (!isShown) return;
    fade(0.0f);
    isShown = false;
}

// Starts no fade itself: the caller runs AnimateAlphaOff, and the wait of `animTime` matches that
// fade's length. Without a pool the object is destroyed instead.
void MapPetSprite2::ScheduleDestroy() {
    GameObject* g = gameObject();
    if (g == nullptr) return;
    // The bubble came from the pool: it goes back there once its fade has had its time.
    ThreadsafeTimer::Add(g)->Later(animTime, Callback(g, [g] {
                                       if (ObjectPool* pool = ObjectPool::Instance())
                                           pool->Reclaim(g);
                                       else
                                           Destroy(g);
                                   }));
}

void MapPetSprite2::OnClick() {
    if (CafePet* pet = callback.get()) pet->IconClicked();
}

void MapPetSprite2::OnReclaim() {
    // The fade is stopped before the alpha is reset, since a tween still running would overwrite
    // the 1.0 on a bubble waiting in the pool.
    if (GameObject* g = iconSprite ? iconSprite->gameObject() : nullptr) qTween::Stop(g);
    SetAlpha(1.0f);
    isShown = true;
    callback.reset();
}

void MapPetSprite2::RegisterTemplate() {
    // The bubbles draw the pets' need sprites: their frames must be there, whoever registered the art before.
    if (!ProceduralArt::HasRecipes(PetArt::kCollection)) PetArt::Register();
    // A second registration is skipped, but the art check above runs on each call.
    if (Template::Find(kTemplate)) return;
    Template::Register(kTemplate, [](GameObject& root) {
        auto* bubble = root.AddComponent<MapPetSprite2>();
        auto* s = root.AddComponent<Sprite>();
        s->SetSprite(PetArt::kCollection, "pet_hungry_map");
        root.AddComponent<BoxCollider>()->size = {112.0f, 112.0f, 10.0f};
        auto* item = root.AddComponent<UIItem>();
        // The click holds a handle rather than the raw pointer, and checks it before calling the
        // bubble.
        item->OnClick.Add([h = Handle<MapPetSprite2>(bubble)] {
            if (MapPetSprite2* b = h.get()) b->OnClick();
        });
        // The icon sits on the root itself, so the fades, the timer and the pool all work on one
        // object.
        bubble->iconSprite = Handle<Sprite>(s);
    });
}

}  // namespace zb
