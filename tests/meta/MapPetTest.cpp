// A waiting pet's spot on the map (its idle queue, the band-aid counter, the reactions) and the small fading icons.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Sprintf.h"
#include "core/qTween.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/MapPet.h"
#include "meta/MapPetSprite.h"
#include "meta/PetAnimator.h"
#include "meta/PetArt.h"
#include "meta/PetModels.h"
#include "tests/meta/PetFixture.h"

namespace zb::test {
namespace {

// Checks a waiting pet's map spot and two kinds of fading icon by driving them frame by frame at
// 60 frames a second. The spot tests build a spot by hand, put it in a locked or unlocked state,
// then read the animator's target state after stepping frames to see what plays. The idle steps
// are drawn from a working queue that is refilled from a full one, and a reaction interrupts that
// queue and resets it. The icon tests step through half-second fades, reading the alpha, the
// visibility and the number of running tweens.
class MapPetTest : public PetFixture {
  protected:
    // A spot as the map builds it: the model under the waiting container, the counter, a marker once rescued.
    MapPet* Spot(int32_t id, Vector3 at = Vector3::zero()) {
        GameObject* g = GameObject::Create(Sprintf::s("Pet%d", id));
        g->setLocalPosition(at);
        auto* spot = g->AddComponent<MapPet>();
        // The container names read from the map's side: "Enabled" holds the pet still waiting
        // there, "Disabled" is what shows once it is rescued.
        GameObject* waiting = GameObject::Create("Enabled", g);
        GameObject* rescued = GameObject::Create("Disabled", g);
        GameObject* model = PetModels::Build(id, Sprintf::s("Pet%dMapModel", id), waiting);
        GameObject* counter = GameObject::Create("Progress", waiting);
        spot->anim = Handle<PetAnimator>(model->GetComponent<PetAnimator>());
        spot->enabledCont = Handle<GameObject>(waiting);
        spot->disabledCont = Handle<GameObject>(rescued);
        spot->progressSprite = Handle<GameObject>(counter);
        spot->progressText = Handle<TextMesh>(counter->AddComponent<TextMesh>());
        spot->timeText = Handle<TextMesh>(GameObject::Create("Time", g)->AddComponent<TextMesh>());
        // Init comes after the handles are filled in. The spot's id is not assigned here, yet the
        // first test expects it to match the number in the object's name.
        spot->Init();
        return spot;
    }
    // The state the animator is heading for: during a crossfade that is the next state, otherwise
    // the current one. The animator's name is cut off the front, so the result compares directly
    // with the bare names in IdleSteps and InteractionStates. The full state name must therefore
    // start with that prefix.
    static std::string Target(const MapPet& spot) {
        const Animator* a = spot.anim->anim.get();
        const std::string& s = a->nextStateName().empty() ? a->currentStateName() : a->nextStateName();
        return s.substr(spot.anim->animatorName.size());
    }
};

TEST_F(MapPetTest, AWaitingPetIdlesThroughItsShuffledQueueWithTheCounterShown) {
    MapPet* spot = Spot(3);
    EXPECT_EQ(spot->id, 3);
    spot->SetLockedProgress(3, 5);
    EXPECT_EQ(spot->progressText->text(), "3/5");
    EXPECT_TRUE(spot->progressText->enabled());
    EXPECT_FALSE(spot->timeText->enabled());
    EXPECT_TRUE(spot->enabledCont->activeSelf());
    EXPECT_FALSE(spot->disabledCont->activeSelf());
    ASSERT_EQ(spot->wholeQueue.size(), MapPet::IdleSteps().size());
    for (const MapPet::IdleStep& step : MapPet::IdleSteps()) {
        // The queue is shuffled, so each step is looked up by its state name and not by its
        // position.
        const auto it = std::find_if(spot->wholeQueue.begin(), spot->wholeQueue.end(),
                                     [&](const PetQueueItem& i) { return i.state == step.state; });
        ASSERT_NE(it, spot->wholeQueue.end()) << step.state;
        EXPECT_GE(it->time, step.minTime);
        EXPECT_LE(it->time, step.maxTime);
        EXPECT_EQ(it->rotateHead, step.rotateHead);
        EXPECT_FLOAT_EQ(it->crossfade, step.crossfade);
    }
    Frames(1);  // the first step of a refill in a new order plays in the first frame
    EXPECT_EQ(spot->currentQueue.size(), spot->wholeQueue.size() - 1);
    // The time left equals the step's drawn time exactly, so the frame that starts a step takes
    // nothing off it.
    EXPECT_EQ(spot->timeLeft,
              std::find_if(spot->wholeQueue.begin(), spot->wholeQueue.end(), [&](const PetQueueItem& i) {
                  return i.state == Target(*spot);
              })->time);
    EXPECT_FLOAT_EQ(spot->anim->anim->GetFloat("Move"), 0.0f);
    std::set<std::string> played;
    // 70 * 60 frames are 70 seconds, long enough for the queue to run through every idle step. The
    // set must end up with as many names as there are steps.
    for (int i = 0; i < 70 * 60; ++i) {
        Frames(1);
        played.insert(Target(*spot));
    }
    EXPECT_EQ(played.size(), MapPet::IdleSteps().size());
    EXPECT_EQ(spot->wholeQueue.size(), MapPet::IdleSteps().size()) << "refilled from copies";

    // The counter shows one band aid less while one flies in, the full count again when it lands.
    spot->DecrementProgress();
    EXPECT_EQ(spot->progressText->text(), "2/5");
    spot->ReturnProgress();
    EXPECT_EQ(spot->progressText->text(), "3/5");
}

TEST_F(MapPetTest, ARescuedPetsSpotNeverPlaysEvenAfterInteract) {
    MapPet* spot = Spot(1);
    spot->SetLockedProgress(2, 3);
    Frames(2);
    spot->SetUnlocked();
    EXPECT_FALSE(spot->enabledCont->activeSelf());
    EXPECT_TRUE(spot->disabledCont->activeSelf());
    EXPECT_FALSE(spot->progressText->enabled());
    EXPECT_FALSE(spot->timeText->enabled());
    // The hidden model keeps its last state; a reaction plays once and nothing follows it.
    spot->anim->gameObject()->SetActive(true);
    spot->Interact();
    const std::string reaction = Target(*spot);
    EXPECT_EQ(std::count(MapPet::InteractionStates().begin(), MapPet::InteractionStates().end(), reaction), 1);
    EXPECT_GE(spot->timeLeft, 4.0f);
    EXPECT_LE(spot->timeLeft, 5.0f);
    // 30 seconds is at least six times the reaction's 4 to 5, so its time runs out well within the
    // loop and an idle step would show up as a changed target.
    for (int i = 0; i < 30 * 60; ++i) {
        Frames(1);
        ASSERT_EQ(Target(*spot), reaction) << "frame " << i;
    }
}

TEST_F(MapPetTest, ReactionsNeverRepeatBackToBackAcrossAllSpots) {
    std::vector<MapPet*> spots = {Spot(1, {-4, 0, 0}), Spot(2), Spot(3, {4, 0, 0})};
    for (MapPet* s : spots) s->SetLockedProgress(0, 2);
    Frames(1);
    // One last reaction is kept for the three spots together. They take turns, so a memory held
    // per spot would let two neighbours play the same reaction in a row and fail here.
    std::string last;
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        MapPet* s = spots[static_cast<size_t>(i) % spots.size()];
        s->Interact();
        const std::string now = Target(*s);
        EXPECT_NE(now, last) << "reaction " << i;
        ++seen[last = now];
        // Interact fills the working queue without taking a step from it, since the reaction is
        // not one of the queued steps. The count is read before the next frames run.
        EXPECT_EQ(s->currentQueue.size(), s->wholeQueue.size()) << "the queue starts over after the reaction";
        Frames(2);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// ---- the icons

class MapPetSpriteTest : public PetFixture {
  protected:
    MapPetSprite2* Bubble() {
        MapPetSprite2::RegisterTemplate();
        GameObject* g = Instantiate(MapPetSprite2::kTemplate);
        return g->GetComponent<MapPetSprite2>();
    }
    // Counts the tweens on the icon's own object, where a fade puts its tween; two fades running
    // at once would give 2.
    static int Tweens(const MapPetSprite2* b) {
        return static_cast<int>(b->iconSprite->gameObject()->GetComponents<qTween>().size());
    }
};

TEST_F(MapPetSpriteTest, ABubbleFadesOnlyFromTheOtherStateSoTwoFadeOutsStartOneFade) {
    MapPetSprite2* b = Bubble();
    EXPECT_TRUE(b->isShown);
    b->AnimateAlphaOn();  // already shown: nothing
    EXPECT_EQ(Tweens(b), 0);
    b->AnimateAlphaOff();
    EXPECT_FALSE(b->isShown);
    // 15 frames of the fade's 30 bring alpha from 1 to about 0.5. A frame is worth about 0.033, so
    // the tolerance of 0.05 allows for one frame either way.
    Frames(15);  // a quarter of a second into the half-second fade
    const float half = b->iconSprite->alpha();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    b->AnimateAlphaOff();
    EXPECT_EQ(Tweens(b), 1);
    // One frame on, the running fade is just below the stored value, while one restarted from 1
    // would be at about 0.97.
    Frames(1);
    EXPECT_LT(b->iconSprite->alpha(), half) << "the first fade goes on, none starts again from 1";
    // 15 + 1 + 20 = 36 frames since the fade began, past its 30.
    Frames(20);
    EXPECT_FLOAT_EQ(b->iconSprite->alpha(), 0.0f);
    b->AnimateAlphaOn();
    // One frame more than the half second, so that the last step of the fade has been applied.
    Frames(31);
    EXPECT_FLOAT_EQ(b->iconSprite->alpha(), 1.0f);
    EXPECT_TRUE(b->iconSprite->enabled());
}

TEST_F(MapPetSpriteTest, AnIconFadesOutToHiddenAndItsBackgroundStartsHidden) {
    GameObject* g = GameObject::Create("Icon");
    auto* icon = GameObject::Create("Sprite", g)->AddComponent<Sprite>();
    auto* bg = GameObject::Create("Bg", g)->AddComponent<Sprite>();
    icon->SetSprite(PetArt::kCollection, "pet_hungry");
    auto* s = g->AddComponent<MapPetSprite>();
    // Both handles are set before the first frame runs, because the background is expected to be
    // hidden by the end of it.
    s->iconSprite = Handle<Sprite>(icon);
    s->bgSprite = Handle<Sprite>(bg);
    Frames(1);
    EXPECT_FALSE(bg->enabled());
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    EXPECT_TRUE(s->Enabled());
    s->SetSprite("pet_wash");
    EXPECT_EQ(icon->spriteName(), "pet_wash");
    s->AnimateAlphaOff();
    Frames(31);
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
    EXPECT_FALSE(s->Enabled()) << "the fade-out ends hidden";
    s->AnimateAlphaOn();
    // Checked before a frame passes: the icon has to be visible from the start of the fade-in, or
    // the rising alpha would not be seen.
    EXPECT_TRUE(s->Enabled());
    Frames(31);
    EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
    s->SetEnabled(false);
    EXPECT_FALSE(icon->enabled());
}

}  // namespace
}  // namespace zb::test
