/*
 * Turns a score into the fill of a gauge and up to three lit stars. SetScore asks Fill for both,
 * lights the stars that are still dark and lets a tween call qtuAnimateFg until the new fill is
 * reached. Init has to come first, since it gives the thresholds and puts the stars out.
 */
#include "level/GameScore.h"

#include <algorithm>
#include <string>

#include "core/Sprintf.h"
#include "core/ThreadsafeTimer.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "platform/AudioMgr.h"

namespace zb {

void GameScore::Init(std::vector<int32_t> scores) {
    starScores = std::move(scores);
    // Missing thresholds become 0, and a threshold of 0 counts as passed by any score from 0 up.
    starScores.resize(3, 0);
    starsEnabled = {false, false, false};
    qtuAnimateFg(progress);
    for (auto& h : starSprites)
        if (Sprite* s = h.get()) s->setEnabled(false);
}

// With thresholds 1000, 2000 and 3000, a score of 500 fills 0.25, 1500 fills 0.575 with one star,
// and 2500 fills 0.8 with two.
float GameScore::Fill(int32_t score, const std::vector<int32_t>& thresholds, int32_t& stars) {
    const auto t = [&](size_t i) { return static_cast<float>(i < thresholds.size() ? thresholds[i] : 0); };
    const float s = static_cast<float>(score), t0 = t(0), t1 = t(1), t2 = t(2);
    // Each band divides by its own width only when the score lies inside it, so that width is above 0 there.
    if (s < t0) {
        stars = 0;
        return t0 > 0.0f ? std::max(0.0f, s / t0 * 0.5f) : 0.0f;
    }
    if (s < t1) {
        stars = 1;
        return (s - t0) / (t1 - t0) * 0.25f + 0.45f;
    }
    if (s < t2) {
        stars = 2;
        return (s - t1) / (t2 - t1) * 0.2f + 0.7f;
    }
    stars = 3;
    if (t2 <= 0.0f) return 1.0f;
    // Past the last threshold the rest of the gauge covers another tenth of it: with 3000, a score
    // of 3150 gives 0.95, and 3300 or more gives 1.
    return std::clamp((s - t2) / (t2 * 0.1f) * 0.1f + 0.9f, 0.0f, 1.0f);
}

void GameScore::SetScore(int32_t score) {
    int32_t stars = 0;
    const float a = Fill(score, starScores, stars);
    if (stars > 0) enableStars(stars - 1);
    if (a == progress) return;
    qTween::Stop(gameObject(), "qtuAnimateFg");
    qTween::AddTween(gameObject(), qTweenParams::BuildF(progress, a, 0.5f, EaseType::easeOutSine, "qtuAnimateFg"));
    // Holds the target, not the value drawn at the moment; the next tween starts from here.
    progress = a;
}

void GameScore::qtuAnimateFg(float value) {
    if (ClippedRadialSprite* s = fg.get()) s->setProgress(value);
    if (ClippedSprite* s = fg2.get()) s->setClipRect({0, 0, value, 1});
}

// The index is inclusive. A score that jumps past all thresholds at once lights each star in turn,
// with its own sound.
void GameScore::enableStars(int32_t index) {
    for (int32_t i = 0; i <= index && i < 3; ++i) {
        if (starsEnabled[static_cast<size_t>(i)]) continue;
        showStar(i);
        AudioMgr::Instance().PlaySound(Sprintf::s("game_star%d", i + 1));
    }
}

void GameScore::showStar(int32_t index) {
    // Set even when the sprite is absent, so the sound for this star plays once.
    starsEnabled[static_cast<size_t>(index)] = true;
    Sprite* star = starSprites[static_cast<size_t>(index)].get();
    if (star == nullptr) return;
    star->setEnabled(true);
    GameObject* go = star->gameObject();
    go->setLocalScale(Vector3::zero());
    qTween::AddTween(go, qTweenParams::BuildF(0.0f, 1.0f, 0.5f, EaseType::easeOutSine, "qtuLocalScale"));
    // A copy of the star swells and fades in front of it.
    Handle<Sprite> h(star);
    ThreadsafeTimer::Instance()->Later(
        0.25f, Callback(this, [h] {
            // The star may be destroyed during the quarter of a second, hence the handle instead
            // of a pointer.
            Sprite* s = h.get();
            if (s == nullptr) return;
            GameObject* src = s->gameObject();
            GameObject* copy = GameObject::Create("StarFlash", src->parent());
            Vector3 p = src->localPosition();
            p.z -= 100.0f;
            copy->setLocalPosition(p);
            copy->setLocalScale(Vector3::zero());
            auto* c = copy->AddComponent<Sprite>();
            c->SetSprite(s->collectionPtr(), s->spriteId());
            // Both tweens last 0.7 seconds, so the copy is removed just as it has faded out.
            qTween::AddTween(
                copy, qTweenParams::BuildF(0.0f, 1.8f, 0.7f, EaseType::easeOutSine, "qtuLocalScale", "qtcDestroy"));
            qTween::AddTween(copy, qTweenParams::BuildF(1.0f, 0.0f, 0.7f, EaseType::linear, "qtuSpriteAlpha"));
        }));
}

}  // namespace zb
