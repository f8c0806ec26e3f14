/*
 * Runs one pet's idle loop and dresses its model. Init reads the id from the object's name, finds
 * the animator and starts the loop; Update then counts timeLeft down, and once it is below zero
 * advance plays the next step of currentQueue. wholeQueue keeps the steps drawn by the last
 * RefreshAnims, and a used-up currentQueue is filled from it in a new order. Without an animator
 * the queue still runs, but nothing is shown.
 */
#include "meta/AccPet.h"

#include <utility>

#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "meta/PetAnimator.h"

namespace zb {

namespace {
// What is hung on the head joins the pet's layer, the one its camera draws.
void takeLayer(GameObject* g, int32_t layer) {
    g->setLayer(layer);
    for (GameObject* child : g->children()) takeLayer(child, layer);
}
}  // namespace

void AccPet::Init() {
    id = Utils::ParseInt(gameObject()->name());
    if (!anim)
        if (auto* a = gameObject()->GetComponentInChildren<PetAnimator>(true)) anim = Handle<PetAnimator>(a);
    if (PetAnimator* a = anim.get())
        a->EnableAccHeadRotation();
    else
        LogWarning("AccPet: " + gameObject()->name() + " has no pet model; it stands still and wears nothing");
    RefreshAnims();
}

void AccPet::SetEnabled(bool val) {
    gameObject()->SetActive(val);
}

// The list replaces what the pet wore; without an animator it is dropped, not kept for later. The
// layer is applied last, when the new pieces are in place.
void AccPet::SetAccessories(const std::vector<int32_t>& accs) {
    PetAnimator* a = anim.get();
    if (a == nullptr) return;
    a->ClearAccessories();
    for (int32_t acc : accs) a->AddAccessory(id, acc);
    takeLayer(gameObject(), gameObject()->layer());
}

void AccPet::PlayAccessoryEffect() {
    if (PetAnimator* a = anim.get()) a->AccessoryEffect();
    takeLayer(gameObject(), gameObject()->layer());
}

std::vector<PetQueueItem> AccPet::MakeIdleQueue() {
    auto seconds = [](float lo, float hi) { return Utils::GetRandomFloat(lo, hi); };
    return {
        PetQueueItem("LayIdle", seconds(2.0f, 4.0f), false, 0.5f),
        PetQueueItem("LayIdle", seconds(2.0f, 4.0f), true, 0.5f),
        PetQueueItem("IdleBarking", seconds(1.5f, 2.5f), true, 0.3f),
        PetQueueItem("SitIdle", seconds(2.0f, 4.0f), true, 0.3f),
        PetQueueItem("Idle", seconds(2.0f, 4.0f), false, 0.3f),
        PetQueueItem("Idle", seconds(2.0f, 4.0f), true, 0.3f),
    };
}

void AccPet::Shuffle(std::vector<PetQueueItem>& queue) {
    // Fisher-Yates on the game's shared generator: a sort by a coin-flip comparison favours some orders.
    for (int32_t i = static_cast<int32_t>(queue.size()) - 1; i > 0; --i) {
        // The upper bound is taken as exclusive: j must be able to equal i, or some orders could
        // not come up, and must not exceed it.
        const int32_t j = Utils::GetRandomInt(0, i + 1);
        if (j != i) std::swap(queue[static_cast<size_t>(i)], queue[static_cast<size_t>(j)]);
    }
}

void AccPet::RefreshAnims() {
    wholeQueue = MakeIdleQueue();
    Shuffle(wholeQueue);
    currentQueue = wholeQueue;
    // Below zero whatever the frame time, so the advance call at the end starts a step at once,
    // even with a dt of 0.
    timeLeft = -1.0f;
    // A tap must not restart the animation that is already showing.
    if (currentAnim && !currentQueue.empty() && currentQueue.front().state == currentAnim->state)
        currentQueue.erase(currentQueue.begin());
    advance(Time::deltaTime());
}

void AccPet::Update() {
    advance(Time::deltaTime());
}

void AccPet::advance(float dt) {
    timeLeft -= dt;
    if (currentQueue.empty() && timeLeft <= 0.0f) {
        for (const PetQueueItem& item : wholeQueue) currentQueue.push_back(item.Duplicate());
        Shuffle(currentQueue);
    }
    // At exactly 0 the step holds for one more frame. The overshoot is not carried over: after
    // -0.03 a step of 2.0 s still gets its full 2.0.
    if (timeLeft >= 0.0f || currentQueue.empty()) return;
    PetQueueItem item = std::move(currentQueue.front());
    currentQueue.erase(currentQueue.begin());
    timeLeft = item.time;
    if (PetAnimator* a = anim.get()) {
        a->SetState(item.state, item.crossfade);
        a->EnableHeadRotation(item.rotateHead);
    }
    currentAnim = std::move(item);
}

}  // namespace zb
