// The cafe pet: its mood from the record, the idle queues of the moods, the need bubble, foam, accessories.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/Sprintf.h"
#include "core/qTween.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "meta/MapPetSprite.h"
#include "tests/meta/CafePetFixture.h"

namespace zb::test {
namespace {

using C = Constants;
using S = CafePet::PetState;

// Checks how a stored record becomes a mood, and how the mood decides the idle steps, the bowl and
// the need bubble. Most tests go through SetRecord(), which writes the player's record and hands
// it to the pet; some call updateState(), initQueue() or playItem() directly to single out one
// rule. Step order and times are random, so the tests compare sorted names, ranges and counts
// rather than exact sequences. Frames last 1/60 s here.
class CafePetTest : public CafePetTestBase {
  protected:
    // Sorted because the queue is shuffled. Duplicates are kept, so a step listed twice would
    // show.
    std::vector<std::string> StatesOf(const std::vector<PetQueueItem>& list) {
        std::vector<std::string> out;
        for (const auto& i : list) out.push_back(i.state);
        std::sort(out.begin(), out.end());
        return out;
    }
    PetIconOverlay* Overlay() { return PetIconOverlay::Instance(); }
};

// The first rule that fits wins: locked, then hungry, then dirty or unhappy. Hungry and dirty
// together thus give Hungry, and an unknown bit alone leaves the pet Happy.
TEST_F(CafePetTest, TheMoodComesFromTheRecordsStateBits) {
    struct Case {
        bool unlocked;
        int32_t bits;
        S mood;
    } cases[] = {
        {false, 0, S::Locked},
        {false, C::PET_STATE_HUNGRY, S::Locked},
        {true, C::PET_STATE_NONE, S::Happy},
        {true, C::PET_STATE_HUNGRY, S::Hungry},
        {true, C::PET_STATE_HUNGRY | C::PET_STATE_DIRTY, S::Hungry},
        {true, C::PET_STATE_HUNGRY | C::PET_STATE_UNHAPPY, S::Hungry},
        {true, C::PET_STATE_DIRTY, S::Unhappy},
        {true, C::PET_STATE_UNHAPPY, S::Unhappy},
        {true, C::PET_STATE_DIRTY | C::PET_STATE_UNHAPPY, S::Unhappy},
        {true, 8, S::Happy},  // a bit the game does not know
    };
    for (const Case& c : cases) {
        PetData record;
        record.isUnlocked = c.unlocked;
        record.state = c.bits;
        EXPECT_EQ(CafePet::getPetState(record), c.mood) << "unlocked " << c.unlocked << " bits " << c.bits;
    }
    SetRecord(C::PET_STATE_DIRTY);
    EXPECT_EQ(pet->getCurrentPetState(), S::Unhappy);
    EXPECT_EQ(pet->currentState, S::Unhappy);
}

TEST_F(CafePetTest, TheMoodChangesOnlyOnANewStateOrWithForceAndNeverLeavesCustomUnforced) {
    SetRecord(C::PET_STATE_NONE);
    ASSERT_EQ(pet->currentState, S::Happy);
    // A copy to compare with: step times are drawn at random, so equal times mean that the queue
    // was not built again.
    const std::vector<PetQueueItem> before = pet->wholeQueue;
    pet->updateState(S::Happy, false);  // the same state: nothing
    ASSERT_EQ(pet->wholeQueue.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(pet->wholeQueue[i].state, before[i].state);
        EXPECT_EQ(pet->wholeQueue[i].time, before[i].time);
    }
    pet->updateState(S::Happy, true);  // forced: a new queue with new times
    // Compares times only, as the names are the same nine either way. A fresh draw matching all
    // the old times is practically impossible.
    EXPECT_FALSE(std::equal(before.begin(), before.end(), pet->wholeQueue.begin(),
                            [](const PetQueueItem& a, const PetQueueItem& b) { return a.time == b.time; }));

    pet->currentState = S::Custom;  // as during a cutscene
    // Emptied so that any refill by the unforced call would show.
    pet->wholeQueue.clear();
    pet->updateState(S::Hungry, false);
    EXPECT_EQ(pet->currentState, S::Custom);
    EXPECT_TRUE(pet->wholeQueue.empty());
    pet->updateState(S::Hungry, true);
    EXPECT_EQ(pet->currentState, S::Hungry);
    // Five steps are the needy list; the happy one has nine.
    EXPECT_EQ(pet->wholeQueue.size(), 5u);
    // Locked and Custom change no queue.
    pet->updateState(S::Custom, true);
    EXPECT_EQ(pet->wholeQueue.size(), 5u);
}

TEST_F(CafePetTest, AHappyPetPlaysItsFirstStepAtOnceAndItsQueueRefillsForEver) {
    SetRecord(C::PET_STATE_NONE);
    const std::vector<std::string> happy = {"ConfusedHeadSide", "Hanging", "Idle",       "IdleDig", "IdleSniff",
                                            "LayIdle",          "SitIdle", "SitScratch", "Sleeping"};
    EXPECT_EQ(StatesOf(pet->wholeQueue), happy);
    for (const PetQueueItem& i : pet->wholeQueue) {
        const bool long4to5 = i.state == "Sleeping" || i.state == "Hanging";
        EXPECT_GE(i.time, long4to5 ? 4.0f : 4.0f) << i.state;
        EXPECT_LE(i.time, long4to5 ? 5.0f : 6.0f) << i.state;
        // Only these two steps let the head turn while they play.
        EXPECT_EQ(i.rotateHead, i.state == "ConfusedHeadSide" || i.state == "Hanging") << i.state;
        EXPECT_FLOAT_EQ(i.crossfade, i.state == "Sleeping" ? 0.5f : 0.3f) << i.state;
    }
    // The first step is playing before any frame has run, and the rest does not lie straight down again.
    EXPECT_EQ(TargetState(), pet->wholeQueue.front().state);
    // wholeQueue is the full list of the mood, and currentQueue what is still to be played. The
    // first step is already taken from the latter, so its front is the second thing the pet does.
    ASSERT_FALSE(pet->currentQueue.empty());
    EXPECT_NE(pet->currentQueue.front().state, "Sleeping");
    EXPECT_NE(pet->currentQueue.front().state, "LayIdle");
    EXPECT_FALSE(pet->bowlEmpty->activeSelf());
    EXPECT_FALSE(pet->bowlFull->activeSelf());

    const std::vector<PetQueueItem> master = pet->wholeQueue;
    std::map<std::string, int> played;
    std::string last = TargetState();
    // 80 s of frames. The nine step times add up to between 36 s (9 * 4) and 52 s (2 * 5 + 7 * 6),
    // so even the longest round ends and a second one begins.
    for (int i = 0; i < 80 * 60; ++i) {  // the queue goes round more than once
        Frames(1);
        // Counts a state when the pet changes to it. The one playing at the start is not counted
        // until it comes round again, so reaching all nine below needs a refill.
        if (TargetState() != last) ++played[last = TargetState()];
    }
    EXPECT_EQ(played.size(), happy.size());
    for (const auto& [state, n] : played) EXPECT_TRUE(std::count(happy.begin(), happy.end(), state)) << state;
    // The master list is never used up: the refills are copies.
    ASSERT_EQ(pet->wholeQueue.size(), master.size());
    for (size_t i = 0; i < master.size(); ++i) EXPECT_EQ(pet->wholeQueue[i].time, master[i].time);
}

TEST_F(CafePetTest, TheQueuesAreShuffledUniformly) {
    std::vector<PetQueueItem> list;
    for (int i = 0; i < 6; ++i) list.emplace_back(Sprintf::s("S%d", i), 100.0f);
    std::map<std::string, int> first;
    for (int round = 0; round < 1200; ++round) {
        // Builds the queue anew from the given list, which stays the same for all rounds. No
        // frames run, so the 100 s step time plays no part.
        pet->initQueue(list);
        ASSERT_EQ(pet->wholeQueue.size(), list.size());
        std::set<std::string> seen;
        for (const auto& i : pet->wholeQueue) seen.insert(i.state);
        ASSERT_EQ(seen.size(), list.size()) << "a shuffle is a permutation";
        ++first[pet->wholeQueue.front().state];
    }
    ASSERT_EQ(first.size(), list.size());
    for (const auto& [state, n] : first) {
        // The count of one state in 1200 even draws spreads by about 13 around 200. The limits lie
        // 60 away, more than four times that, so an even shuffle hardly ever fails here.
        EXPECT_GT(n, 140) << state;  // 200 expected of each
        EXPECT_LT(n, 260) << state;
    }
}

TEST_F(CafePetTest, AHungryOrUnhappyPetLaysAboutBesideItsBowl) {
    SetRecord(C::PET_STATE_HUNGRY);
    const std::vector<std::string> needy = {"HungryGround", "IdleBarking", "LayIdle", "LayRest", "SitIdle"};
    // Hungry and unhappy pets share these five steps; only the bowl tells the two moods apart
    // here.
    EXPECT_EQ(StatesOf(pet->wholeQueue), needy);
    EXPECT_TRUE(pet->bowlEmpty->activeSelf());
    EXPECT_FALSE(pet->bowlFull->activeSelf());
    for (const PetQueueItem& i : pet->wholeQueue) {
        if (i.state == "IdleBarking") {
            // The bark is drawn at random for the step, so both a silent and a barking one are
            // valid.
            EXPECT_TRUE(i.sound.empty() || i.sound == "pet_bark");
            EXPECT_GE(i.time, 1.5f);
            EXPECT_LE(i.time, 2.5f);
        }
        if (i.state == "LayRest") {
            EXPECT_GE(i.time, 3.0f);
            EXPECT_LE(i.time, 7.0f);
            EXPECT_FLOAT_EQ(i.crossfade, 0.5f);
        }
    }
    SetRecord(C::PET_STATE_DIRTY);  // hungry -> unhappy: a new mood, no bowl
    EXPECT_EQ(pet->currentState, S::Unhappy);
    EXPECT_EQ(StatesOf(pet->wholeQueue), needy);
    EXPECT_FALSE(pet->bowlEmpty->activeSelf());

    // The bark of a step sounds only while the cafe is shown.
    AudioMgr::Instance().clearCalls();
    PetQueueItem barking("IdleBarking", 1.0f, std::string("pet_bark"), true);
    // The same item is played twice, and only the cafe's answer changes: the sound is decided when
    // the step is played, not when it is queued.
    cafe->shown = false;
    pet->playItem(barking);
    EXPECT_EQ(Barks(), 0);
    cafe->shown = true;
    pet->playItem(barking);
    EXPECT_EQ(Barks(), 1);
}

// Two different locks: a pet whose record is not unlocked has the Locked mood, while LockState()
// freezes an unlocked pet in the mood it has.
TEST_F(CafePetTest, ALockedPetPlaysNothingAndShowsNoBubbleAndALockedStateIgnoresTheRecord) {
    SetRecord(C::PET_STATE_HUNGRY, false);
    EXPECT_EQ(pet->currentState, S::Locked);
    EXPECT_TRUE(pet->wholeQueue.empty());
    EXPECT_FALSE(pet->enabledCont->activeSelf());
    EXPECT_TRUE(pet->disabledCont->activeSelf());
    EXPECT_TRUE(Overlay()->petIcons.empty());
    const std::string before = TargetState();
    // Longer than the longest needy step (7 s), so a running queue would have changed the state by
    // now.
    Seconds(10);
    EXPECT_EQ(TargetState(), before);

    SetRecord(C::PET_STATE_HUNGRY);
    EXPECT_TRUE(pet->enabledCont->activeSelf());
    EXPECT_FALSE(pet->disabledCont->activeSelf());
    EXPECT_EQ(Overlay()->petIcons.count(1), 1u);
    pet->LockState();
    SetRecord(C::PET_STATE_NONE);  // ignored: the tutorial holds the pet's state
    EXPECT_EQ(pet->currentState, S::Hungry);
    // The bubble is held along with the mood, although the stored record no longer has a need.
    EXPECT_EQ(Overlay()->petIcons.count(1), 1u);
}

TEST_F(CafePetTest, FoamIsRefusedTooCloseToABlobOrTooSoonAfterTheLast) {
    SetRecord(C::PET_STATE_DIRTY);
    GameObject* part = pet->model();
    const Vector3 p = part->position() + Vector3{0, 1, 0};
    EXPECT_TRUE(pet->AddFoam(part, p));
    ASSERT_EQ(pet->foams.size(), 1u);
    GameObject* blob = pet->foams[0].get();
    EXPECT_EQ(blob->parent(), part->parent());  // beside the part it was put on
    EXPECT_EQ(blob->localScale(), Vector3::zero());
    // Long enough for the blob to finish growing and for the 0.1 s pause to pass, so the refusal
    // that follows is due to the distance alone.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(blob->localScale().x, 1.0f);                 // grown in 0.1 s
    EXPECT_FALSE(pet->AddFoam(part, p + Vector3{0.29f, 0, 0}));  // 0.29 apart
    // Accepted straight after a refusal: a refused try does not restart the pause.
    EXPECT_TRUE(pet->AddFoam(part, p + Vector3{0.31f, 0, 0}));
    Frames(3);  // 0.05 s
    EXPECT_FALSE(pet->AddFoam(part, p + Vector3{1.0f, 0, 0}));
    // Seven frames, about 0.117 s, since the last accepted blob, but only four since the refused
    // try, so the pause counts from the accepted one.
    Frames(4);  // past 0.1 s
    EXPECT_TRUE(pet->AddFoam(part, p + Vector3{1.0f, 0, 0}));
    EXPECT_EQ(pet->foams.size(), 3u);
    EXPECT_FALSE(pet->AddFoam(nullptr, p + Vector3{5.0f, 0, 0}));
}

TEST_F(CafePetTest, ABubbleAddedTwiceStaysOneWithItsSpriteAndATapOnItReachesTheCafe) {
    SetRecord(C::PET_STATE_HUNGRY);
    // Checked before the lookup below, because operator[] on a map would add an empty entry for a
    // missing pet.
    ASSERT_EQ(Overlay()->petIcons.count(1), 1u);
    MapPetSprite2* bubble = Overlay()->petIcons[1].sprite.get();
    ASSERT_NE(bubble, nullptr);
    auto frameOf = [](const MapPetSprite2* b) { return b->iconSprite->spriteName(); };
    EXPECT_EQ(frameOf(bubble), "pet_hungry_map");
    bubble->SetSprite("pet_unhappy_map");  // a sprite set aside: an unchanged need must not reset it
    // Hungry still outranks unhappy, so the need stays the same although the bits differ.
    SetRecord(C::PET_STATE_HUNGRY | C::PET_STATE_UNHAPPY);
    EXPECT_EQ(Overlay()->petIcons.size(), 1u);
    EXPECT_EQ(Overlay()->petIcons[1].sprite.get(), bubble);
    EXPECT_EQ(frameOf(bubble), "pet_unhappy_map");
    EXPECT_EQ(Overlay()->gameObject()->GetComponentsInChildren<MapPetSprite2>().size(), 1u);
    SetRecord(C::PET_STATE_DIRTY);  // a new need changes the sprite of the same bubble
    EXPECT_EQ(Overlay()->petIcons[1].sprite.get(), bubble);
    EXPECT_EQ(frameOf(bubble), "pet_wash_map");

    bubble->OnClick();
    // The tap passes the pet's id to the cafe, where the recording cafe only notes it.
    EXPECT_EQ(cafe->iconTaps, std::vector<int32_t>{1});

    SetRecord(C::PET_STATE_NONE);  // no need: the bubble goes
    EXPECT_TRUE(Overlay()->petIcons.empty());
}

TEST_F(CafePetTest, AccessoriesAreWornInListOrder) {
    SetRecord(C::PET_STATE_NONE);
    // The list holds accessory ids. Giving 2 before 1 tells list order from id order: accs[0] has
    // to be number 2.
    pet->SetAccessories({2, 1});
    ASSERT_EQ(pet->anim->accs.size(), 2u);
    EXPECT_EQ(pet->anim->accs[0]->name(), "Pet1Acc2");
    EXPECT_EQ(pet->anim->accs[1]->name(), "Pet1Acc1");
    pet->SetAccessories({});
    Frames(1);
    EXPECT_TRUE(pet->anim->accs.empty());
}

}  // namespace
}  // namespace zb::test
