// The cafe pet: set-up, moods and their idle queues, the need bubble, foam, props and walks, and the scene's pet
// object. The cutscenes are in meta/PetCutscenes.cpp.
#include "meta/CafePet.h"

#include <algorithm>
#include <cmath>

#include "config/Constants.h"
#include "core/FormatUtils.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/anim/ModelRenderer.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "meta/CafeController.h"
#include "meta/PetAnimator.h"
#include "meta/PetIconOverlay.h"
#include "meta/PetMeshes.h"
#include "meta/PetModels.h"
#include "platform/AudioMgr.h"

namespace zb {

// =====================================================================================================
// [SECTION] Set-up
// =====================================================================================================

SmartRandomList& CafePet::postFeedActions() {
    // One bag serves every pet, as it is a function static built on the first call. Its size is
    // read from the state list, 4 entries at present, so adding a state there keeps the two in
    // step.
    static SmartRandomList bag(static_cast<int32_t>(PostFeedStates().size()));
    return bag;
}

const std::vector<std::string>& CafePet::PostFeedStates() {
    static const std::vector<std::string> states = {"BeggingForAttantion", "Hanging", "Jump", "IdleBarking"};
    return states;
}

// The model is whatever object carries the animator, so it is null until `anim` is set. Callers
// check for that before touching the transform.
GameObject* CafePet::model() const {
    PetAnimator* a = anim.get();
    return a ? a->gameObject() : nullptr;
}

// Must run after the pet's fields are filled, as Build does, because it reads the animator, the
// paths, the directions and the two containers. The id is taken from the object's name, so
// renaming the object changes which pet this is.
void CafePet::Init(CafeController* cafeController) {
    if (GameObject* g = gameObject()) {
        id = Utils::ParseInt(g->name());
        // Emptied first so that a second Init does not list each collider twice. Raycast checks at
        // the time of the call whether a collider is active.
        colliders.clear();
        for (Collider* c : g->GetComponentsInChildren<Collider>(true)) colliders.emplace_back(c);
    }
    if (GameObject* m = model()) {
        // This is the rest pose that returnToOrigin restores, that a walk turns back to and that
        // props are placed by, so Init has to see the model standing in its place.
        originalPos = m->localPosition();
        originalRot = m->localRotation();
    }
    // Both lists are sized here and not again: with the data from Build that gives 2 for the paths
    // and 3 for the directions. Paths or directions added after Init would not be counted.
    frisbeeActions = std::make_unique<SmartRandomList>(static_cast<int32_t>(paths.size()));
    ballActions = std::make_unique<SmartRandomList>(static_cast<int32_t>(directions.size()));
    // Starting as Locked makes the first unlocked record count as a change of mood, so updateState
    // does not return early and the idle queue gets built.
    currentState = PetState::Locked;
    if (GameObject* g = enabledCont.get()) g->SetActive(false);
    if (GameObject* g = disabledCont.get()) g->SetActive(true);
    cafe = Handle<CafeController>(cafeController);
}

void CafePet::InitState(const PetData& petData) {
    // While the state is locked the whole record is ignored, including its collect time and its
    // bubble, not just the mood.
    if (isStateLocked) return;
    Utils::DebugLog("InitState");
    isUnlocked = petData.isUnlocked;
    nextCollectTime = petData.nextCollectTime;
    lastPetState = petData.state;
    if (petData.isUnlocked) {
        GameObject* on = enabledCont.get();
        if (on == nullptr || !on->activeSelf()) {
            if (on) on->SetActive(true);
            if (GameObject* off = disabledCont.get()) off->SetActive(false);
        }
        // Not forced, so a record with the same mood leaves the running idle steps alone, and a
        // pet in the Custom state stays in it.
        updateState(getPetState(petData), false);
    } else {
        currentState = PetState::Locked;
        // A pet locked again (another account's record) stops its idle steps: a locked pet plays nothing.
        currentQueue.clear();
        // The master list has to go as well: checkQueue refills an empty queue from it, so
        // clearing the current queue alone would start the steps again.
        wholeQueue.clear();
        if (GameObject* g = enabledCont.get()) g->SetActive(false);
        if (GameObject* g = disabledCont.get()) g->SetActive(true);
    }
    updateTopSprite(petData);
}

// Replaces the whole set: the old accessories are cleared first, so an empty list leaves the pet
// bare.
void CafePet::SetAccessories(const std::vector<int32_t>& accs) {
    PetAnimator* a = anim.get();
    if (a == nullptr) return;
    a->ClearAccessories();
    for (int32_t accId : accs) a->AddAccessory(id, accId);
}

void CafePet::PlayAccessoryEffect() {
    if (PetAnimator* a = anim.get()) a->AccessoryEffect();
}

// Cuts off the step now playing. After `duration` the pet goes on with a fresh shuffle of its
// mood's steps, if it has any.
void CafePet::PlayAnimation(const std::string& animName, float duration, bool head) {
    reloadQueueWithFirst(PetQueueItem(animName, duration, head));
}

void CafePet::ZoomInOut(bool isZoomed) {
    Utils::DebugLog("Pet %d isZoomed %b", id, isZoomed);
    // Remembered because a later record may add the bubble again through updateTopSprite, which
    // then has to hide it once more.
    isZoomedIn = isZoomed;
    if (PetIconOverlay* overlay = PetIconOverlay::Instance()) overlay->ShowHideSprite(id, isZoomed);
}

void CafePet::IconClicked() {
    if (CafeController* c = cafe.get()) c->PetIconClicked(id);
}

// Stops at the first collider hit in list order, which need not be the nearest one. That is enough
// to tell whether the pet was touched, but `hit` may not be the closest point.
bool CafePet::Raycast(const Ray& ray, RaycastHit& hit) const {
    for (const Handle<Collider>& h : colliders) {
        const Collider* c = h.get();
        if (c && c->isActiveAndEnabled() && c->Raycast(ray, hit, 100000.0f)) return true;
    }
    return false;
}

// =====================================================================================================
// [SECTION] Moods and the idle queue
// =====================================================================================================

CafePet::PetState CafePet::getPetState(const PetData& petData) {
    if (!petData.isUnlocked) return PetState::Locked;
    if (petData.state == Constants::PET_STATE_NONE) return PetState::Happy;
    // The state is a set of flags and the order of the tests is the priority: a pet that is both
    // hungry and dirty counts as Hungry. Dirty and unhappy share one mood, and flags not tested
    // here leave the pet Happy.
    if ((petData.state & Constants::PET_STATE_HUNGRY) != 0) return PetState::Hungry;
    if ((petData.state & Constants::PET_STATE_DIRTY) != 0) return PetState::Unhappy;
    if ((petData.state & Constants::PET_STATE_UNHAPPY) != 0) return PetState::Unhappy;
    return PetState::Happy;
}

// Reads the mood from the game's record and not from `currentState`, which may be Custom during a
// walk. A pet without a record counts as Locked.
CafePet::PetState CafePet::getCurrentPetState() const {
    const std::shared_ptr<PetData> record = GameManager::Instance()->GetPet(id);
    return record ? getPetState(*record) : PetState::Locked;
}

float CafePet::getRandomTime(bool isShort) {
    return isShort ? Utils::GetRandomFloat(4.0f, 6.0f) : Utils::GetRandomFloat(7.0f, 14.0f);
}

// Without `force`, nothing happens if the mood is unchanged or the pet is in the Custom state, so
// leaving Custom through here takes a forced call. Only Happy, Hungry and Unhappy build a queue;
// another state is merely stored and the old steps run on.
void CafePet::updateState(PetState newState, bool force) {
    if (!force && (newState == currentState || currentState == PetState::Custom)) return;
    currentState = newState;
    const std::string name = gameObject() ? gameObject()->name() : std::string();
    auto show = [](const Handle<GameObject>& h, bool on) {
        if (GameObject* g = h.get()) g->SetActive(on);
    };
    if (newState == PetState::Happy) {
        Utils::DebugLog(name + " Initializing happy state");
        std::vector<PetQueueItem> list;
        for (const char* s : {"Idle", "IdleDig", "IdleSniff", "SitScratch", "SitIdle"})
            list.emplace_back(s, getRandomTime(true), false, 0.3f);
        list.emplace_back("ConfusedHeadSide", getRandomTime(true), true);
        list.emplace_back("LayIdle", getRandomTime(true));
        list.emplace_back("Sleeping", Utils::GetRandomFloat(4.0f, 5.0f), 0.5f);
        list.emplace_back("Hanging", Utils::GetRandomFloat(4.0f, 5.0f), true);
        show(bowlEmpty, false);
        show(bowlFull, false);
        // The first step already starts inside this call, so the loop below trims just what
        // follows it. If the shuffle gives Sleeping, LayIdle, Idle, then Sleeping plays, LayIdle
        // is dropped and Idle comes next. The master list keeps all nine steps, so the dropped
        // ones return in later rounds.
        initQueue(std::move(list));
        // A happy pet does not lie straight down again after its first step.
        while (!currentQueue.empty() &&
               (currentQueue.front().state == "Sleeping" || currentQueue.front().state == "LayIdle"))
            currentQueue.erase(currentQueue.begin());
    } else if (newState == PetState::Hungry || newState == PetState::Unhappy) {
        Utils::DebugLog(name + " Initializing hungry state");
        // Rolled once per list and not once per bark: until the mood is built again, the barking
        // step either has its sound in every round or in none.
        const std::string bark = Utils::GetProbabilityOutcome(0.75f) ? "pet_bark" : "";
        std::vector<PetQueueItem> list;
        list.emplace_back("LayIdle", Utils::GetRandomFloat(2.0f, 4.0f), true, 0.5f);
        list.emplace_back("LayRest", Utils::GetRandomFloat(3.0f, 7.0f), 0.5f);
        list.emplace_back("IdleBarking", Utils::GetRandomFloat(1.5f, 2.5f), bark, true);
        list.emplace_back("HungryGround", Utils::GetRandomFloat(2.8f, 3.0f), 0.5f);
        list.emplace_back("SitIdle", Utils::GetRandomFloat(2.0f, 4.0f), true, 0.3f);
        // Hungry and Unhappy share the same steps; the empty bowl is what tells them apart.
        show(bowlEmpty, newState == PetState::Hungry);
        show(bowlFull, false);
        initQueue(std::move(list));
    }
}

namespace {
// Copies of the master list in a new uniform order (the master list is never used up).
std::vector<PetQueueItem> shuffledCopies(const std::vector<PetQueueItem>& list) {
    std::vector<PetQueueItem> copies;
    copies.reserve(list.size());
    for (const PetQueueItem& item : list) copies.push_back(item.Duplicate());
    return Utils::RandomizeList(copies);
}
}  // namespace

void CafePet::initQueue(std::vector<PetQueueItem> list) {
    wholeQueue = Utils::RandomizeList(list);
    currentQueue.clear();
    for (const PetQueueItem& item : wholeQueue) currentQueue.push_back(item.Duplicate());
    // Any value below zero makes the checkQueue call that follows start the first step at once,
    // even in a frame whose delta time is zero.
    timeLeft = -1.0f;
    checkQueue();
}

// An empty queue is refilled only when the last step's time is up, so that step plays out in full.
// With 0.010 s left and a frame of 0.016 s, the time falls to -0.006, the queue is refilled and
// its first step starts in the same call. At exactly zero the refill happens now and the start
// waits for a later frame. With an empty master list nothing plays.
void CafePet::checkQueue() {
    timeLeft -= Time::deltaTime();
    if (currentQueue.empty() && timeLeft <= 0.0f) currentQueue = shuffledCopies(wholeQueue);
    if (timeLeft < 0.0f && !currentQueue.empty()) {
        // Taken as a copy, since the erase on the next line would leave a reference to the front
        // element dangling.
        const PetQueueItem item = currentQueue.front();
        currentQueue.erase(currentQueue.begin());
        playItem(item);
    }
}

void CafePet::playItem(const PetQueueItem& item) {
    // Set and not added, so the few milliseconds by which the last step overran are dropped.
    timeLeft = item.time;
    if (PetAnimator* a = anim.get()) {
        a->SetState(item.state, item.crossfade);
        a->EnableHeadRotation(item.rotateHead);
    }
    // Pets go through their idle steps even while the cafe is not enabled, so the sound is held
    // back here to keep them from being heard then.
    const CafeController* c = cafe.get();
    if (!item.sound.empty() && c && c->IsEnabled()) AudioMgr::Instance().PlaySoundGroup(item.sound, 1, 0.0f);
}

// The item is played directly and does not enter the queue, so it is not repeated in later rounds.
// When the master list is empty, as after movePetPath, no step follows it.
void CafePet::reloadQueueWithFirst(const PetQueueItem& item) {
    currentQueue = shuffledCopies(wholeQueue);
    playItem(item);
}

void CafePet::Update() {
    checkQueue();
    updateTime();
}

// =====================================================================================================
// [SECTION] The need bubble and the time text
// =====================================================================================================

void CafePet::updateTopSprite(const PetData& petData) {
    Utils::DebugLog("updateTopSprite: %d, iszoomed %b", id, isZoomedIn);
    PetIconOverlay* overlay = PetIconOverlay::Instance();
    if (overlay == nullptr) return;
    // A locked pet is treated as having no need, whatever flags its record carries, so locking it
    // also takes its bubble away.
    const int32_t icon = petData.isUnlocked ? petData.GetFirstState() : Constants::PET_STATE_NONE;
    if (icon == Constants::PET_STATE_NONE) {
        overlay->RemoveSprite(id);
        return;
    }
    overlay->AddSprite(id, icon, topSpriteCont.get(), this);
    // A pet looked at closely keeps its bubble hidden until the camera leaves it.
    if (isZoomedIn) overlay->ShowHideSprite(id, true);
}

void CafePet::updateTime() {
    TextMesh* text = collectTimeText.get();
    if (text == nullptr) return;
    // Both times are Unix seconds. With a collect time of 1000 the text shows 60 seconds at 940
    // and goes off at 1000, when the difference reaches zero; a time already past hides it too.
    const int32_t left = nextCollectTime - Utils::GetUnixTimestamp();
    if (left > 0) {
        text->setEnabled(true);
        text->setText(FormatUtils::FormatTimeLeft2Text(left));
    } else {
        text->setEnabled(false);
    }
}

// =====================================================================================================
// [SECTION] Foam, props and walks
// =====================================================================================================

bool CafePet::AddFoam(GameObject* parent, Vector3 point) {
    // Returns true only when a foam object was really placed, so a caller can count progress by
    // it. A spot is refused if it comes too soon after the last one or too near to an existing
    // one.
    const float now = Time::realtimeSinceStartup();
    if (now - lastFoamTime < minFoamDelay) return false;
    // Distances are compared squared, which saves the root. Entries whose object is gone are
    // skipped, so their places can take foam again.
    for (const Handle<GameObject>& h : foams)
        if (const GameObject* f = h.get(); f && (f->position() - point).sqrMagnitude() < minFoamDistanceSquared)
            return false;
    if (parent == nullptr) return false;
    const Template* t = Template::Find("PetFoam");
    if (t == nullptr) {
        LogWarning("CafePet: no template \"PetFoam\"; no foam is placed");
        return false;
    }
    // Noted only once all checks are passed, so a refused attempt does not start a new delay.
    lastFoamTime = now;
    // The foam becomes a sibling of `parent`, not its child. Its position is then set in the same
    // space that the distance test above reads.
    GameObject* foam = t->Instantiate(parent->parent());
    foam->setPosition(point);
    foam->setLocalRotation(Quaternion::Euler(static_cast<float>(Utils::GetRandomInt(0, 360)),
                                             static_cast<float>(Utils::GetRandomInt(0, 360)),
                                             static_cast<float>(Utils::GetRandomInt(0, 360))));
    // Hidden at zero size until the tween grows it, so that it does not flash at full size first.
    foam->setLocalScale(Vector3::zero());
    qTween::AddTween(foam, qTweenParams::BuildF(0.0f, 1.0f, 0.1f, EaseType::easeInSine, std::string("qtuLocalScale")));
    foams.emplace_back(foam);
    return true;
}

GameObject* CafePet::appearObject(const std::string& name, float distance, float height,
                                  std::function<void()> onFinish) {
    GameObject* m = model();
    // The prop shares the model's parent, so the model's local position can be used directly in
    // working out the prop's place.
    GameObject* parent = m ? m->parent() : gameObject();
    GameObject* obj = nullptr;
    if (const Template* t = Template::Find(name)) {
        obj = t->Instantiate(parent);
    } else {
        // The scene goes on with an invisible prop, so that its timeline still ends.
        LogWarning("CafePet: no template \"" + name + "\"; the prop is left out");
        obj = GameObject::Create(name, parent);
    }
    // The offset follows the pet's rest rotation, not its present one, so a pet that has turned
    // does not shift the prop. The height replaces y and is not added to it: with the model at the
    // origin, no rest rotation, distance 1.6 and height 0.2, the prop lands at (0, 0.2, 1.6).
    Vector3 at = (m ? m->localPosition() : Vector3::zero()) + originalRot * Vector3{0.0f, 0.0f, distance};
    at.y = height;
    obj->setLocalPosition(at);
    obj->setLocalScale(Vector3::zero());
    qTween::AddTween(
        obj, qTweenParams::BuildFm(0.0f, 1.0f, 0.3f, EaseType::easeInSine, "qtuLocalScale", std::move(onFinish)));
    return obj;
}

// Shrinks from the size the object has now, so one that is still growing does not jump. The object
// itself is not destroyed here; it stays in the scene at zero size.
void CafePet::disappearObject(GameObject* obj) {
    if (obj == nullptr) return;
    qTween::AddTween(obj, qTweenParams::BuildF(obj->localScale().x, 0.0f, 0.3f, EaseType::easeOutSine,
                                               std::string("qtuLocalScale")));
}

// Closes a path into a loop by repeating its first point: four points become five. movePetPath
// does not do this itself, so a walk that should end where it began needs the closed path.
std::vector<Vector3> CafePet::makeVectorPath(const std::vector<Vector3>& path) {
    std::vector<Vector3> closed = path;
    if (!path.empty()) closed.push_back(path.front());
    return closed;
}

namespace {
// Height is dropped so that the pet turns on the spot without tilting. A direction shorter than
// about 0.0001 has no usable heading and gives the identity.
Quaternion facing(Vector3 v) {
    v.y = 0.0f;
    return v.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(v) : Quaternion::identity();
}
}  // namespace

// Appends a whole walk to `queue`, or to a new queue on the model when none is given. Without a
// model or with fewer than two points it adds nothing and returns `queue` as it came, which may be
// null.
qQueue* CafePet::movePetPath(const std::vector<Vector3>& path, qQueue* queue) {
    GameObject* m = model();
    if (m == nullptr || path.size() < 2) return queue;
    qQueue* q = queue ? queue : qQueue::AddQueue(m);
    // The steps run later, when the pet may be gone, so they hold a handle and check it each time
    // instead of keeping `this`.
    Handle<CafePet> self(this);
    // Set now and not in the first step, so that a record arriving before the walk starts cannot
    // bring the idle steps back. Both lists are cleared because checkQueue would otherwise refill
    // and override the walk's animation.
    currentState = PetState::Custom;
    currentQueue.clear();
    wholeQueue.clear();
    // This spline serves just to measure the length; the one below is what the pet moves along. At
    // 0.125 s per unit the pet covers 8 units a second, so a path of 16 units takes 2 seconds.
    auto walkLength = BSplineAccess(path, 20).GetLength();
    auto spline = std::make_shared<BSplineAccess>(path, 10);
    const float seconds = walkLength * 0.125f;
    q->AddFunction(
        [self] {
            if (CafePet* p = self.get(); p && p->anim) {
                p->anim->SetMoveAnimation("Idle");
                p->anim->EnableHeadRotation(false);
            }
        },
        0.0f);
    addTurn(q, std::nullopt, facing(spline->GetTangent(0.0f)), 0.2f, EaseType::easeInSine, 0.2f);
    q->AddFunction(
        [self] {
            if (CafePet* p = self.get(); p && p->anim) p->anim->SetMoveAnimation("Trot");
        },
        0.0f);
    addRun(q, spline, seconds, EaseType::linear, seconds);
    q->AddFunction(
        [self] {
            if (CafePet* p = self.get(); p && p->anim) p->anim->SetMoveAnimation("Idle");
        },
        0.0f);
    // The walk has not begun when this line runs, so the model's rotation cannot be read here; the
    // starting direction is worked out from the end of the spline instead.
    addTurn(q, facing(spline->GetTangent(1.0f)), originalRot, 0.3f, EaseType::easeOutSine, 0.3f);
    q->AddFunction(
        [self] {
            if (CafePet* p = self.get()) {
                // The walk emptied the master list, so after this bark no idle step follows, and
                // the state is still Custom. The mood's steps come back when updateState is called
                // with `force`.
                p->reloadQueueWithFirst(PetQueueItem("IdleBarking", Utils::GetRandomFloat(2.0f, 3.0f), true));
                p->bark();
            }
        },
        0.0f);
    return q;
}

// Jumps back without a tween and restores just the transform; the mood and the queues stay as they
// are.
void CafePet::returnToOrigin() {
    if (GameObject* m = model()) {
        m->setLocalPosition(originalPos);
        m->setLocalRotation(originalRot);
    }
}

// =====================================================================================================
// [SECTION] The scene's pet object
// =====================================================================================================

namespace {

GameObject* shape(const char* name, GameObject* parent, std::shared_ptr<Mesh> mesh, Vector3 at) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(at);
    GameObject* part = GameObject::Create("Shape", g);
    part->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    g->AddComponent<ModelRenderer>();
    return g;
}

std::shared_ptr<Mesh> bowlMesh(bool full) {
    return MeshBuilder::Make(
        [full](MeshBuilder& b) {
            b.Tube({0, 0, 0}, {0, 0.22f, 0}, 0.36f, 0.46f, Rgb(70, 120, 200), 12);
            // Sits 0.005 above the tube's top at 0.22, so the two surfaces do not lie in the same
            // plane and flicker.
            b.Disc({0, 0.225f, 0}, 0.38f, full ? Rgb(150, 95, 45) : Rgb(235, 235, 240), 14);
            if (full)
                for (const Vector3& p : {Vector3{0.1f, 0.25f, 0.05f}, Vector3{-0.12f, 0.25f, -0.04f},
                                         Vector3{0.0f, 0.27f, -0.14f}, Vector3{-0.05f, 0.26f, 0.14f}})
                    b.Ellipsoid(p, {0.1f, 0.06f, 0.1f}, Rgb(175, 110, 50), 6, 3);
        },
        full ? "BowlFull" : "BowlEmpty");
}

// A locked pet's place: a crate with a paw sign.
std::shared_ptr<Mesh> crateMesh() {
    return MeshBuilder::Make(
        [](MeshBuilder& b) {
            // The sizes work as half extents: the box reaches from the floor to 1.2 and its side
            // to -0.7. The boards at -0.71 and the sign at 1.21 therefore stand slightly proud of
            // its faces.
            b.Box({0, 0.6f, 0}, {0.7f, 0.6f, 0.7f}, Rgb(165, 115, 65));
            for (float y : {0.25f, 0.95f}) b.Box({0, y, -0.71f}, {0.72f, 0.08f, 0.02f}, Rgb(120, 80, 40));
            b.Disc({0, 1.21f, 0}, 0.3f, Rgb(240, 225, 190), 12);
        },
        "Crate");
}

}  // namespace

// Everything seen of an unlocked pet hangs under "Enabled" and the crate under "Disabled", so
// switching those two objects changes the whole look. Init is not called here; the caller must do
// it before the pet is used.
CafePet* CafePet::Build(int32_t petId, GameObject* parent) {
    GameObject* root = GameObject::Create(Sprintf::s("Pet%d", petId), parent);
    auto* pet = root->AddComponent<CafePet>();
    GameObject* on = GameObject::Create("Enabled", root);
    GameObject* off = GameObject::Create("Disabled", root);
    shape("Crate", off, crateMesh(), Vector3::zero());
    GameObject* m = PetModels::Build(petId, Sprintf::s("Pet%dModel", petId), on);
    // The tap target sits on the model, so it follows the pet on its walks. Centre 0.75 and height
    // 1.5 make it reach from the floor to 1.5.
    auto* box = m->AddComponent<BoxCollider>();
    box->center = {0.0f, 0.75f, 0.1f};
    box->size = {1.1f, 1.5f, 2.0f};
    // A child of the model, so the need bubble moves along with the pet. At 2.3 it is clear of the
    // tap box, which ends at 1.5.
    GameObject* top = GameObject::Create("TopSprite", m);
    top->setLocalPosition({0.0f, 2.3f, 0.0f});
    // Both bowls stand on the same spot, so they must not be shown together. They start hidden,
    // and the mood decides what appears.
    GameObject* empty = shape("BowlEmpty", on, bowlMesh(false), {1.1f, 0.0f, 0.9f});
    GameObject* full = shape("BowlFull", on, bowlMesh(true), {1.1f, 0.0f, 0.9f});
    empty->SetActive(false);
    full->SetActive(false);
    GameObject* timeObj = GameObject::Create("CollectTime", on);
    // Flat on the floor in front of the pet, reading the right way up for the camera, which looks along -z.
    timeObj->setLocalPosition({0.0f, 0.05f, 3.0f});
    timeObj->setLocalRotation(Quaternion::Euler(90.0f, 180.0f, 0.0f));
    auto* timeText = timeObj->AddComponent<TextMesh>();
    timeText->fontSize = 0.8f;
    timeText->setColor({0.3f, 0.2f, 0.1f, 1.0f});
    // Off until updateTime finds time left to show.
    timeText->setEnabled(false);

    pet->enabledCont = Handle<GameObject>(on);
    pet->disabledCont = Handle<GameObject>(off);
    // model() goes through this handle, so without an animator on the built model the pet would
    // have no model for walks, props or its rest pose.
    pet->anim = Handle<PetAnimator>(m->GetComponent<PetAnimator>());
    pet->topSpriteCont = Handle<GameObject>(top);
    pet->bowlEmpty = Handle<GameObject>(empty);
    pet->bowlFull = Handle<GameObject>(full);
    pet->collectTimeText = Handle<TextMesh>(timeText);
    // Two runs round the pet's place and three ball targets in front of it, in the pet object's frame.
    pet->paths = {PetPathData{{{0, 0, 1.5f}, {2.5f, 0, 3.0f}, {3.5f, 0, 0.5f}, {1.5f, 0, -1.5f}}},
                  PetPathData{{{0, 0, 1.5f}, {-2.5f, 0, 3.0f}, {-3.5f, 0, 0.5f}, {-1.5f, 0, -1.5f}}}};
    pet->directions = {{0.0f, 0.0f, 5.0f}, {3.0f, 0.0f, 4.0f}, {-3.0f, 0.0f, 4.0f}};
    pet->smallBallHeadOffset = {0.0f, -0.35f, 0.45f};
    pet->bigBallHeadOffset = {0.0f, 0.6f, 0.0f};
    pet->initialDistance = 1.6f;
    return pet;
}

}  // namespace zb
