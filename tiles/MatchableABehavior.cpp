/*
 * Drives the highlight overlay of a matchable piece for selection, hints and tutorials, and fades
 * out its shadow. These uses share one overlay object, so each of them goes through resetOverlay
 * to stop running animations before it starts its own. pulse does the shared work for hints and
 * tutorials, and the tutorial calls also switch selection off and on through selectEnabled.
 */
#include "tiles/MatchableABehavior.h"

#include <string>

#include "board/BoardSettings.h"
#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"

namespace zb {

namespace {
const std::string kAlpha = "qtuSpriteAlpha";
const std::string kPosition = "qtuLocalPosition";

float AlphaOf(const GameObject* o) {
    const Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
    return s ? s->alpha() : 0.0f;
}

void SetAlpha(GameObject* o, float a) {
    if (Sprite* s = o ? o->GetComponent<Sprite>() : nullptr) s->setAlpha(a);
}

// A fade from the object's current alpha to 0 that hides the object at its end.
void FadeOut(GameObject* o, float time, EaseType ease) {
    qTween::AddTween(o, qTweenParams::BuildF(AlphaOf(o), 0, time, ease, kAlpha, std::string("qtcHide")));
}
}  // namespace

GameObject* MatchableABehavior::overlay() const {
    const BoardTileObject* o = boardTile ? boardTile->Object() : nullptr;
    const BoardTileBoardObject* l = o ? o->tileBoardObject.get() : nullptr;
    return l && !l->objects.empty() ? l->objects[0].get() : nullptr;
}

GameObject* MatchableABehavior::mainObject() const {
    const BoardTileObject* o = boardTile ? boardTile->Object() : nullptr;
    return o ? o->mainObj.get() : nullptr;
}

void MatchableABehavior::resetOverlay(float alpha) {
    GameObject* ov = overlay();
    if (!ov) return;
    // Animations are stopped before the alpha is set, or a running pulse would overwrite it. The
    // nudge queue also belongs to the overlay, so stopping the overlay's queues ends further
    // nudges of the main object.
    qTween::Stop(ov, kAlpha);
    qQueue::Stop(ov);
    if (GameObject* m = mainObject()) qTween::Stop(m, kAlpha);
    SetAlpha(ov, alpha);
}

void MatchableABehavior::showSelection(bool on) {
    GameObject* ov = overlay();
    if (!selectEnabled || !ov) return;
    // The drag deselects every piece of the board whenever its target changes: a hidden overlay is left as it is,
    // since whatever shows it again resets it first.
    if (!on && !ov->activeSelf()) return;
    // An earlier fade may have left the alpha at 0, so the overlay is made opaque again before it
    // is shown.
    resetOverlay(1);
    ov->SetActive(on);
}

// Fades the overlay in over 0.5 s and then swings its alpha between 1 and low, taking period each
// way: a period of 1 and low of 0.7 give a beat of 2 s. With a nudge, the main object also moves
// out and back in 0.8 s, in a queue of its own that need not keep time with the beat.
void MatchableABehavior::pulse(float period, float low, const Vector3* nudge) {
    GameObject* ov = overlay();
    if (!ov) return;
    resetOverlay(0);
    GameObject* main = mainObject();
    // The offset is copied because nudge points to the caller's local variable, which no longer
    // exists when the queued function runs.
    const Vector3 offset = nudge ? *nudge : Vector3{};
    const bool moves = nudge != nullptr && main != nullptr;
    Handle<GameObject> weakOverlay(ov), weakMain(main);
    qQueue* in = qQueue::AddQueue(ov);
    in->AddTween(ov, qTweenParams::BuildF(0, 1, 0.5f, EaseType::easeInOutSine, kAlpha), 0.5f);
    in->AddFunction([weakOverlay, weakMain, period, low, offset, moves] {
        GameObject* o = weakOverlay.get();
        if (!o) return;
        qQueue* beat = qQueue::AddQueue(o, true);
        beat->AddTween(o, qTweenParams::BuildF(1, low, period, EaseType::easeInOutSine, kAlpha), period);
        beat->AddTween(o, qTweenParams::BuildF(low, 1, period, EaseType::easeInOutSine, kAlpha), period);
        GameObject* m = weakMain.get();
        if (!moves || !m) return;
        qQueue* nudgeQueue = qQueue::AddQueue(o, true);
        nudgeQueue->AddTween(m, qTweenParams::Build3({0, 0, 0}, offset, 0.4f, EaseType::easeInOutSine, kPosition),
                             0.4f);
        nudgeQueue->AddTween(m, qTweenParams::Build3(offset, {0, 0, 0}, 0.4f, EaseType::easeInOutSine, kPosition),
                             0.4f);
    });
    ov->SetActive(true);
}

void MatchableABehavior::HintHighlight() {
    pulse(1.0f, 0.7f, nullptr);
}

void MatchableABehavior::HintHighlight(SquareTile::Direction direction) {
    if (!overlay() || !gameBoard) return;
    const Vector2 d = SquareTile::GetDirectionOffset(direction);
    // The nudge is an eighth of a tile, so a TILE_SIZE of 80 gives 10 units. The y sign is flipped
    // between the direction offset and the scene position.
    const float step = gameBoard->Settings().TILE_SIZE / 8.0f;
    const Vector3 offset{d.x * step, -d.y * step, 0};
    pulse(1.0f, 0.7f, &offset);
}

void MatchableABehavior::HintUnhighlight() {
    GameObject* ov = overlay();
    if (!ov) return;
    // Passing in the current alpha stops the pulse without a jump, and the fade then starts from
    // wherever the pulse was.
    resetOverlay(AlphaOf(ov));
    FadeOut(ov, 0.5f, EaseType::easeInOutSine);
    // The piece may be halfway through a nudge, so it glides home from its present position.
    if (GameObject* m = mainObject())
        qTween::AddTween(
            m, qTweenParams::Build3(m->localPosition(), {0, 0, 0}, 0.25f, EaseType::easeInOutSine, kPosition));
}

void MatchableABehavior::TutorialHighlight() {
    // While this is false showSelection does nothing, so selecting or deselecting the piece cannot
    // cut off the tutorial pulse.
    selectEnabled = false;
    pulse(0.75f, 0.5f, nullptr);
}

void MatchableABehavior::TutorialUnhighlight() {
    selectEnabled = true;
    GameObject* ov = overlay();
    if (!ov) return;
    resetOverlay(AlphaOf(ov));
    FadeOut(ov, 0.5f, EaseType::easeInOutSine);
}

void MatchableABehavior::RemoveShadow() {
    const BoardTileObject* o = boardTile ? boardTile->Object() : nullptr;
    const BoardTileBoardObject* l = o ? o->tileBoardObject.get() : nullptr;
    // The shadow is the optional second object; a piece without one is left alone.
    GameObject* shadow = l && l->objects.size() > 1 ? l->objects[1].get() : nullptr;
    if (!shadow) return;
    qTween::Stop(shadow, kAlpha);
    qQueue::Stop(shadow);
    FadeOut(shadow, 0.5f, EaseType::linear);
}

}  // namespace zb
