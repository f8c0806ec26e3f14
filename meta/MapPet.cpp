/*
 * Runs a map pet's animation from two queues and keeps its counter text. SetLockedProgress fills
 * `wholeQueue` with steps whose times are already drawn; refillQueue copies them in a new order
 * into `currentQueue`, which Update drains one item at a time through playItem. Interact plays a
 * reaction outside the queue, and `timeLeft` holds back the next item until the current one has
 * had its time. With `wholeQueue` empty, refilling yields nothing and Update plays nothing.
 */
#include "meta/MapPet.h"

#include "core/SmartRandomList.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/PetAnimator.h"

namespace zb {

SmartRandomList& MapPet::interactionsList() {
    // Sized from InteractionStates, so that an index drawn from the bag fits that list. Static:
    // built on first use and shared from then on.
    static SmartRandomList bag(static_cast<int32_t>(InteractionStates().size()));
    return bag;
}

const std::vector<std::string>& MapPet::InteractionStates() {
    static const std::vector<std::string> states = {"IdleBarking", "Hanging", "SitIdle", "LayIdle"};
    return states;
}

const std::vector<MapPet::IdleStep>& MapPet::IdleSteps() {
    static const std::vector<IdleStep> steps = {
        {"IdleDig", 2.0f, 4.0f, false, 0.3f},    {"IdleSniff", 2.0f, 4.0f, false, 0.3f},
        {"SitScratch", 2.5f, 4.0f, false, 0.3f}, {"LayIdle", 2.0f, 4.0f, false, 0.5f},
        {"Idle", 2.0f, 4.0f, true, 0.3f},        {"IdleBarking", 1.5f, 2.0f, true, 0.3f},
        {"Hanging", 1.5f, 2.5f, true, 0.3f},     {"ConfusedHeadSide", 2.0f, 4.0f, true, 0.3f}};
    return steps;
}

GameObject* MapPet::animatorObj() const {
    if (PetAnimator* a = anim.get()) return a->gameObject();
    return gameObject();
}

void MapPet::Init() {
    if (GameObject* g = gameObject()) id = Utils::ParseInt(g->name());
}

namespace {
void show(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
void enable(GameObject* g, bool on) {
    if (g == nullptr) return;
    for (Renderer* r : g->GetComponents<Renderer>()) r->setEnabled(on);
}
}  // namespace

void MapPet::SetUnlocked() {
    show(enabledCont, false);
    show(disabledCont, true);
    enable(progressSprite.get(), false);
    if (TextMesh* t = progressText.get()) t->setEnabled(false);
    if (TextMesh* t = timeText.get()) t->setEnabled(false);
    // A rescued pet plays nothing here: its queue stays empty.
    currentQueue.clear();
    wholeQueue.clear();
}

void MapPet::SetLockedProgress(int32_t collected, int32_t needed) {
    show(enabledCont, true);
    show(disabledCont, false);
    currentState = PetState::Locked;
    // The times are drawn here once: later refills change the order, not the durations.
    // `currentQueue` is left alone, so steps still in it play out first.
    wholeQueue = buildIdleQueue();
    enable(progressSprite.get(), true);
    if (TextMesh* t = progressText.get()) t->setEnabled(true);
    if (TextMesh* t = timeText.get()) t->setEnabled(false);
    // Both numbers are set before showProgress, which reads `progressMax` for the text.
    progressMin = collected;
    progressMax = needed;
    showProgress(progressMin);
}

std::vector<PetQueueItem> MapPet::buildIdleQueue() {
    std::vector<PetQueueItem> items;
    for (const IdleStep& s : IdleSteps())
        items.emplace_back(s.state, Utils::GetRandomFloat(s.minTime, s.maxTime), s.rotateHead, s.crossfade);
    return Utils::RandomizeList(items);
}

// The counter shows one band aid less while a collected one flies in, and the full count once it arrives.
void MapPet::DecrementProgress() {
    // Changes only the text: `progressMin` keeps the full count, which ReturnProgress puts back. 3
    // of 5 reads "2/5" meanwhile; 0 stays 0.
    showProgress(progressMin > 0 ? progressMin - 1 : 0);
}

void MapPet::ReturnProgress() {
    showProgress(progressMin);
}

void MapPet::showProgress(int32_t shown) {
    if (TextMesh* t = progressText.get()) t->setText(Sprintf::s("%d/%d", shown, progressMax));
}

void MapPet::refillQueue() {
    std::vector<PetQueueItem> copies;
    copies.reserve(wholeQueue.size());
    for (const PetQueueItem& item : wholeQueue) copies.push_back(item.Duplicate());
    currentQueue = Utils::RandomizeList(copies);
}

void MapPet::playItem(const PetQueueItem& item) {
    timeLeft = item.time;
    if (PetAnimator* a = anim.get()) {
        a->SetState(item.state, item.crossfade);
        a->EnableHeadRotation(item.rotateHead);
    }
}

void MapPet::Interact() {
    ++interactions;
    const auto& states = InteractionStates();
    const int32_t pick = interactionsList().GetIndex();
    const PetQueueItem reaction(states[static_cast<size_t>(pick)], Utils::GetRandomFloat(4.0f, 5.0f), true, 0.05f);
    // The idle round starts over in a new order. The reaction itself goes straight to playItem,
    // whose 4 to 5 seconds in `timeLeft` keep Update from taking an idle step before it ends.
    refillQueue();
    playItem(reaction);
}

void MapPet::Update() {
    timeLeft -= Time::deltaTime();
    // Refills at zero, but the next step waits until the time is below zero: at exactly 0 the
    // queue is filled now and played on a later frame.
    if (currentQueue.empty() && timeLeft <= 0.0f) refillQueue();
    if (timeLeft < 0.0f && !currentQueue.empty()) {
        // A copy, not a reference: the erase below would leave a reference to the front item
        // dangling.
        const PetQueueItem item = currentQueue.front();
        currentQueue.erase(currentQueue.begin());
        playItem(item);
    }
}

}  // namespace zb
