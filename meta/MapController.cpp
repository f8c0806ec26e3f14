/*
 * Moves the map's camera target along a spline through the levels, turns taps into messages to
 * callbackObj, and runs the glides to levels, pets, the cafe and the accessories. ensureBuilt sets
 * up the path, the pets and the limits once, from whichever of Update and the methods that call it
 * comes first. `pos` is the place on the path: updatePos changes it and the level buttons shown
 * around it, while setPosition moves the camera, so a plain move needs both. isAnimating keeps
 * Update from reading the pointer during a glide, and FixedUpdate carries on a drag after its
 * release.
 */
#include "meta/MapController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "core/BSplineAccess.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/qEasing.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/ui/UIManager.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "meta/MapPet.h"

namespace zb {

// ============================================================================================================
// [SECTION] Building the path
// ============================================================================================================

namespace {
// Degrees between two directions, in double precision and with a hair of tolerance, so that a bend authored as
// exactly 5 degrees counts as 5 whatever the rounding of its coordinates.
bool bendsAtLeast(Vector3 a, Vector3 b, double degrees) {
    const double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    const double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    // A zero-length direction has no angle and counts as no bend, which also avoids dividing by
    // zero.
    if (la <= 0.0 || lb <= 0.0) return false;
    const double dot = (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / (la * lb);
    // Rounding can push the cosine of two parallel directions just past 1, where acos would return
    // NaN; the clamp prevents that.
    const double angle = std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
    return angle >= degrees - 1e-4;
}
}  // namespace

// Keeps the two ends and drops inner nodes on nearly straight stretches. A bend becomes three
// points, with extra ones a quarter of the way along its neighbouring segments, which holds the
// curve close to the corner. For (0,0,0), (8,0,0), (8,0,8) the result is (0,0,0), (6,0,0),
// (8,0,0), (8,0,2), (8,0,8).
std::vector<Vector3> MapController::SmoothNodes(const std::vector<Vector3>& nodes) {
    std::vector<Vector3> smooth;
    if (nodes.empty()) return smooth;
    smooth.push_back(nodes.front());
    // Written as i + 1 < size because size() - 1 would wrap around for an unsigned type if the
    // list were empty.
    for (size_t i = 1; i + 1 < nodes.size(); ++i) {
        const Vector3 dIn = nodes[i] - nodes[i - 1];
        const Vector3 dOut = nodes[i + 1] - nodes[i];
        if (bendsAtLeast(dIn, dOut, 5.0)) {
            smooth.push_back(nodes[i] - dIn / 4.0f);
            smooth.push_back(nodes[i]);
            smooth.push_back(nodes[i] + dOut / 4.0f);
        }
    }
    // A single node is already in the list as the front and must not be added twice.
    if (nodes.size() > 1) smooth.push_back(nodes.back());
    return smooth;
}

void MapController::ensureBuilt() {
    // The body must run only once: among other things it squares maxDistanceLevel and
    // maxDistancePet in place, and a second pass would square them again.
    if (built_) return;
    built_ = true;
    const float screenH = static_cast<float>(Platform::ScreenHeight());
    // A screen 1920 high gives a deceleration of 480 and a threshold of 3, the remainders being
    // dropped by the integer divisions.
    scrollingDeceleration = static_cast<float>(static_cast<int32_t>(screenH) / 4);
    scrollingThreshold = static_cast<float>(static_cast<int32_t>(screenH) / 500);

    MapLevelController* levels = levelController.get();
    std::vector<Vector3> nodes;
    if (levels) {
        levels->Init();
        for (const MapLevelInfo& info : levels->GetLevels()) nodes.push_back(info.position);
    }
    // A path needs a line: a map of one level (or none) gets a short one so that every query has an answer.
    if (nodes.size() < 2) {
        const Vector3 first = nodes.empty() ? Vector3::zero() : nodes.front();
        nodes = {first, first + Vector3{0, 0, -0.01f}};
    }
    Utils::DebugTimeStart("Starting spline");
    // The spline gets the full node list beside the thinned one, since levels are looked up by
    // their index among all nodes, including those SmoothNodes leaves out.
    access = std::make_shared<BSplineAccess>(nodes, SmoothNodes(nodes), pointsPerSegment);
    Utils::DebugTime("Ended spline");

    if (GameObject* cont = petCont.get())
        for (GameObject* child : cont->children())
            if (auto* pet = child->GetComponent<MapPet>()) {
                pet->Init();
                // Pets are keyed by their own id, not by their order under petCont; if two share
                // an id, the later child replaces the earlier one.
                pets[pet->id] = Handle<MapPet>(pet);
            }
    // The index is clamped to the path before the lookup, so a setting beyond the last level means
    // the last node. minAccessVal is then the lower limit for dragging, coasting and getAccessVal.
    minNodeIndex = Mathf::Clamp(minNodeIndex, 0, NodeCount() - 1);
    minAccessVal = access->GetParamFromNodeId(minNodeIndex);
    // A press that moves less than a fiftieth of the virtual height counts as a tap. The limit is
    // kept squared for comparison with sqrMagnitude: a height of 1000 gives 20, stored as 400.
    // GUIManager must exist by now, as its instance is used unchecked.
    const float unit = GUIManager::Instance()->VirtualHeight() / 50.0f;
    maxPointerDiff = unit * unit;
    groundPlane = Plane(Vector3::up(), groundPos ? groundPos->position() : Vector3::zero());
    // Squared once here, because tap compares squared distances and so needs no square root.
    maxDistanceLevel *= maxDistanceLevel;
    maxDistancePet *= maxDistancePet;
    // Queued last, when the path, the pets and the limits are all set.
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::MAP_LOADED, true, 0, 0));
}

int32_t MapController::NodeCount() const {
    return access ? static_cast<int32_t>(access->nodesToParams.size()) : 0;
}

// ============================================================================================================
// [SECTION] Path position
// ============================================================================================================

Vector3 MapController::getAccessVal(float v) const {
    // The lower limit is applied here too, so the camera stays at or beyond the minNodeIndex node
    // even when `pos` was set to an earlier level by MoveToLevel.
    return access ? access->GetPoint(std::max(v, minAccessVal)) : Vector3::zero();
}

// Leaves the camera where it is. The glides rely on this: they set the destination here at once
// while the tween is still moving the camera.
void MapController::updatePos(float p) {
    pos = p;
    currentLevelId = access ? access->GetNodeIdFromParam(p) : 0;
    initLevelNeighborhood(currentLevelId);
}

void MapController::initLevelNeighborhood(int32_t id) {
    MapLevelController* levels = levelController.get();
    if (levels == nullptr) return;
    // Both ends are included: with forceLevelsMin 3 and forceLevelsMax 5, id 10 covers 7 to 15.
    // Near the ends of the path the range can reach ids that no level has.
    for (int32_t n = id - forceLevelsMin; n <= id + forceLevelsMax; ++n) levels->InitState(n);
    // The buttons made earlier further away are out of sight: a long map draws only the ones around the camera.
    levels->ShowRange(id - forceLevelsMin, id + forceLevelsMax);
}

// Uses the same window as initLevelNeighborhood, so SetLevel forces exactly the levels that are
// meant to be on show around the camera.
bool MapController::shouldForceLevel(int32_t id) const {
    return currentLevelId - forceLevelsMin <= id && id <= currentLevelId + forceLevelsMax;
}

void MapController::setPosition(float p) {
    if (MapCamera* cam = mapCamera.get()) cam->SetPosition(getAccessVal(p));
}

void MapController::setPositionDirect(Vector3 v) {
    if (MapCamera* cam = mapCamera.get()) cam->SetPosition(v);
}

// Travel gets faster the further the view is from the current level, which selectedNode holds as a
// node index. Below speedupFrom nodes the factor is 1, from speedupTo on it is speedupCoef, and
// between them it rises evenly.
float MapController::getSpeedupCoef() const {
    if (!access) return 1.0f;
    const int32_t d = std::abs(selectedNode - access->GetNodeIdFromParam(pos));
    if (d >= speedupTo) return speedupCoef;
    if (d >= speedupFrom)
        return 1.0f +
               (speedupCoef - 1.0f) * static_cast<float>(d - speedupFrom) / static_cast<float>(speedupTo - speedupFrom);
    return 1.0f;
}

// ============================================================================================================
// [SECTION] Pointer and coasting
// ============================================================================================================

void MapController::Update() {
    // Comes before the checks below, so the map gets built even while a game, a window or a glide
    // holds back the pointer.
    ensureBuilt();
    if (isAnimatingCustom || isAnimating || GameUtils::GameActive() || GUIWindow::WINDOWS_OPEN > 0 || !isEnabled)
        return;
    Vector2 p;
    if (MapPointerDown(p))
        pointerDown(p);
    else
        pointerUp();
}

// Ends a press that pointerDown accepted; without one it does nothing. The tap test and the coast
// test are independent of each other. Both use stored values, because MapPointerDown gives no
// position once the pointer is up.
void MapController::pointerUp() {
    if (!pointerWasDown) return;
    if ((pointerInitialPos - pointerLastPos).sqrMagnitude() < maxPointerDiff) tap();
    if (!scrollPositions.empty()) {
        const float v = MeanScrollSpeed(scrollPositions);
        if (std::fabs(v) > scrollingThreshold) {
            inertialScrolling = true;
            scrollingVelocity = v;
        }
    }
    pointerWasDown = false;
}

// Casts the last pointer position onto the ground plane and looks for something near the hit
// point. Levels are tried before pets, and the first one in range wins, not the nearest, so at
// most one message is sent per tap.
void MapController::tap() {
    MapCamera* mc = mapCamera.get();
    Camera* cam = mc ? mc->cam.get() : nullptr;
    if (cam == nullptr) return;
    const Ray ray = cam->ScreenPointToRay({pointerLastPos.x, pointerLastPos.y, 0});
    float enter = 0.0f;
    // A ray that does not meet the ground selects nothing.
    if (!groundPlane.Raycast(ray, enter)) return;
    const Vector3 hit = ray.GetPoint(enter);
    if (MapLevelController* levels = levelController.get(); levels && !isPreventLevels) {
        // Level positions are relative to the level controller's object, so its world position is
        // added before they are compared with the hit.
        const Vector3 origin = levels->gameObject()->position();
        for (const MapLevelInfo& info : levels->GetLevels())
            if ((origin + info.position - hit).sqrMagnitude() < maxDistanceLevel) {
                sendMessage("LevelSelected", info.id);
                return;
            }
    }
    for (const auto& [id, handle] : pets) {
        const MapPet* pet = handle.get();
        const GameObject* body = pet ? pet->animatorObj() : nullptr;
        // The distance is taken in all three axes from the pet's body to the ground point, so a
        // body placed high above the ground uses up part of the range.
        if (body && (body->position() - hit).sqrMagnitude() < maxDistancePet) {
            sendMessage("PetSelected", id);
            return;
        }
    }
}

void MapController::pointerDown(Vector2 p) {
    // Any press stops a coast, even one that lands on an interface item.
    inertialScrolling = false;
    if (!pointerWasDown) {
        // A press over the interface is not taken as a map press. pointerWasDown stays false then,
        // so each further frame of the same hold is tested again.
        if (UIManager::RaycastForUIItem(p) == nullptr) {
            pointerWasDown = true;
            pointerInitialPos = p;
            // Clears the samples of the drag before, so the release speed comes from this one
            // alone.
            scrollPositions.clear();
        }
    } else if (!isPreventMovement) {
        const float diff = -((p.y - lastY) * coef) / static_cast<float>(Platform::ScreenHeight());
        // Stored without the speed-up, which FixedUpdate multiplies in again while coasting;
        // storing the faster value would apply it twice.
        scrollPositions.push_back({diff, Time::deltaTime()});
        // `pos` itself is held at the limit, not just the camera. Otherwise dragging beyond the
        // start would build up hidden distance that had to be dragged back before the view moved
        // again.
        updatePos(std::max(access->AddDistance(pos, diff * getSpeedupCoef()), minAccessVal));
        setPosition(pos);
    }
    // Updated even while movement is prevented, so the map does not jump by the whole missed
    // distance when movement is allowed again during a hold.
    lastY = p.y;
    pointerLastPos = p;
}

void MapController::FixedUpdate() {
    if (!inertialScrolling || !access) return;
    const float dt = Time::deltaTime();
    // On the last step the velocity is already 0, so the move below adds no distance.
    if (!CoastStep(scrollingVelocity, scrollingDeceleration, dt)) inertialScrolling = false;
    updatePos(std::max(access->AddDistance(pos, scrollingVelocity * dt * getSpeedupCoef()), minAccessVal));
    setPosition(pos);
}

void MapController::sendMessage(const char* method, int32_t value) {
    if (GameObject* target = callbackObj.get()) target->SendMessage(method, value);
}

// ============================================================================================================
// [SECTION] Levels and pets
// ============================================================================================================

void MapController::SetLevel(int32_t levelId, MapLevel::State state, int32_t stars, bool bandAidUncollected) {
    ensureBuilt();
    // Level ids count from 1 and path nodes from 0, so level 12 is node 11.
    if (state == MapLevel::State::Current) selectedNode = levelId - 1;
    if (MapLevelController* levels = levelController.get())
        levels->SetState(levelId, state, stars, bandAidUncollected, shouldForceLevel(levelId));
}

void MapController::CurrentLevelSetUp(int32_t levelId) {
    ensureBuilt();
    if (MapLevelController* levels = levelController.get()) levels->SetUpCurrent(levelId);
    selectedNode = levelId - 1;
}

void MapController::CurrentLevelAnimate(int32_t levelId) {
    ensureBuilt();
    if (MapLevelController* levels = levelController.get()) levels->AnimateCurrent(levelId);
    selectedNode = levelId - 1;
}

// Gives null for an unknown id, and for every id before ensureBuilt has filled the map. Callers
// check for it, so calls such as InteractPet do nothing in that case.
MapPet* MapController::Pet(int32_t petId) const {
    auto it = pets.find(petId);
    return it == pets.end() ? nullptr : it->second.get();
}

void MapController::SetPet(int32_t petId, const PetData& record) {
    ensureBuilt();
    MapPet* pet = Pet(petId);
    if (pet == nullptr) return;
    Utils::DebugLog("Updating PET %d,%b", petId, record.isUnlocked);
    if (record.isUnlocked) {
        pet->SetUnlocked();
        return;
    }
    // A missing or unreadable pets table counts no band aids (GameUtils logs it).
    const auto table = GameUtils::ReadableTable(&Constants::getPETS);
    const auto* info = table ? table->Find(petId) : nullptr;
    // The count is 0 as well when the pet has no entry in the table or its entry has no band aid
    // list.
    const int32_t needed = info && *info && (*info)->bandAids ? static_cast<int32_t>((*info)->bandAids->size()) : 0;
    pet->SetLockedProgress(GameManager::Instance()->GetPetBandAids(record.id), needed);
}

// First half of a pair: the progress is lowered here before the flight, and AnimateBandAidCollect
// calls ReturnProgress when the band aid's move ends.
void MapController::PrepareAnimateBandAidCollect(int32_t petId) {
    if (MapPet* pet = Pet(petId)) pet->DecrementProgress();
}

void MapController::AnimateBandAidCollect(int32_t petId, GameObject* bandAid, Camera* guiCamera) {
    MapPet* pet = Pet(petId);
    MapCamera* mc = mapCamera.get();
    Camera* cam = mc ? mc->cam.get() : nullptr;
    if (pet == nullptr || bandAid == nullptr || guiCamera == nullptr || cam == nullptr) return;
    const GameObject* target = pet->progressSprite ? pet->progressSprite.get() : pet->gameObject();
    // The pet and the band aid are seen by different cameras, so the target goes from the map's
    // world to the screen and from there into the interface camera's world.
    const Vector3 screen = cam->WorldToScreenPoint(target->position());
    Vector3 dest = guiCamera->ScreenToWorldPoint(screen);
    const Vector3 from = bandAid->position();
    // Keeps the band aid's own depth; the converted point carries the depth of the map camera's
    // view.
    dest.z = from.z;
    // The callback holds a handle, not the raw pointer, because the pet may be gone by the time
    // the move ends.
    Handle<MapPet> petHandle(pet);
    qQueue* q = qQueue::AddQueue(bandAid, false);
    q->AddTween(bandAid,
                qTweenParams::Build3m(from, dest, 1.0f, EaseType::linear, "qtuPosition",
                                      [petHandle] {
                                          if (MapPet* p = petHandle.get()) p->ReturnProgress();
                                      }),
                0.0f);
    q->AddTween(bandAid, qTweenParams::BuildF(1.0f, 1.3f, 0.25f, EaseType::easeInOutSine, "qtuLocalScale"), 0.25f);
    q->AddTween(bandAid, qTweenParams::BuildF(1.3f, 0.5f, 0.75f, EaseType::easeInOutSine, "qtuLocalScale"), 0.625f);
    q->AddTween(bandAid, qTweenParams::BuildF(1.0f, 0.0f, 0.125f, EaseType::easeInOutSine, "qtuSpriteAlpha"), 0.0f);
}

// An unknown pet or a missing camera gives (-1000, -1000, -1000), a point outside the screen.
Vector3 MapController::GetPetScreenPos(int32_t petId) const {
    const MapPet* pet = Pet(petId);
    const MapCamera* mc = mapCamera.get();
    const Camera* cam = mc ? mc->cam.get() : nullptr;
    if (pet == nullptr || cam == nullptr) return {-1000, -1000, -1000};
    const GameObject* body = pet->animatorObj();
    return cam->WorldToScreenPoint(body->position());
}

// Falls back to level 1 for an unknown pet.
int32_t MapController::GetNearestPetLevel(int32_t petId) const {
    const MapPet* pet = Pet(petId);
    return pet ? pet->nearestLevelId : 1;
}

// Adds two local positions, as the camera target is a local one too: a pet at (10, 0, 5) with its
// focus at (0, 2, 0) gives (10, 2, 5). The pet's own rotation and scale are not applied to the
// offset.
Vector3 MapController::petFocus(const MapPet& pet) const {
    const Vector3 focus = pet.focusCont ? pet.focusCont->localPosition() : Vector3::zero();
    return pet.gameObject()->localPosition() + focus;
}

// Moves only the camera. `pos` and the level buttons stay as they were, so the next drag goes on
// from the old place on the path.
void MapController::MoveToPet(int32_t petId) {
    if (const MapPet* pet = Pet(petId)) setPositionDirect(petFocus(*pet));
}

void MapController::InteractPet(int32_t petId) {
    if (MapPet* pet = Pet(petId)) pet->Interact();
}

// ============================================================================================================
// [SECTION] Moves
// ============================================================================================================

namespace {
// A glide of the camera target, stepped through the controller while it lives.
qTweenParams::Ptr targetGlide(MapController& c, Vector3 from, Vector3 to, float seconds, std::function<void()> end) {
    Handle<MapController> self(&c);
    return qTweenParams::Build3(
        from, to, seconds, EaseType::easeInOutSine,
        [self](Vector3 v) {
            if (MapController* m = self.get()) m->setPositionDirect(v);
        },
        std::move(end));
}
}  // namespace

void MapController::MoveToLevel(int32_t levelId, bool animate, bool isLong) {
    ensureBuilt();
    // An id off the path goes to the nearest end of it.
    const int32_t node = Mathf::Clamp(levelId - 1, 0, NodeCount() - 1);
    const float p = access->GetParamFromNodeId(node);
    if (!animate) {
        updatePos(p);
        setPosition(pos);
        return;
    }
    initLevelNeighborhood(currentLevelId);
    // Update stops reading the pointer while this is set, but FixedUpdate does not check it. The
    // coast has to be stopped separately, or it would pull the camera away from the glide.
    isAnimating = true;
    inertialScrolling = false;
    Handle<MapController> self(this);
    qTween::AddTween(gameObject(), targetGlide(*this, getAccessVal(pos), getAccessVal(p), isLong ? 1.0f : 0.5f, [self] {
                         if (MapController* m = self.get()) m->isAnimating = false;
                     }));
    // Must follow the tween's creation, which reads the starting point from the old `pos`.
    updatePos(p);
}

// Starts at the pet's focus point, which need not lie on the path, and glides to the level in one
// second. Without the pet or the level nothing moves.
void MapController::MoveFromPetToLevel(int32_t petId, int32_t levelId) {
    ensureBuilt();
    const MapPet* pet = Pet(petId);
    MapLevelController* levels = levelController.get();
    if (pet == nullptr || levels == nullptr || !levels->HasLevel(levelId)) return;
    const int32_t node = Mathf::Clamp(levelId - 1, 0, NodeCount() - 1);
    const float p = access->GetParamFromNodeId(node);
    const Vector3 start = petFocus(*pet);
    setPositionDirect(start);
    qTween::AddTween(gameObject(), targetGlide(*this, start, getAccessVal(p), 1.0f, {}));
    updatePos(p);
}

// Runs two half-second tweens side by side, one for zoom and one for the target. Each goes through
// a MapCamera setter that recomputes the position from both values, so they blend into one move.
// `pos` is left alone, which lets ReturnFromCafe find the way back.
void MapController::MoveToCafe(Vector3 target, float zoom) {
    MapCamera* cam = mapCamera.get();
    if (cam == nullptr) return;
    originalPos = cam->Position();
    isAnimating = true;
    inertialScrolling = false;
    Handle<MapCamera> camHandle(cam);
    Handle<MapController> self(this);
    qTween::AddTween(gameObject(),
                     qTweenParams::BuildF(cam->ZoomLevel(), zoom, 0.5f, EaseType::linear, [camHandle](float z) {
                         if (MapCamera* c = camHandle.get()) c->SetZoomLevel(z);
                     }));
    qTween::AddTween(gameObject(), qTweenParams::Build3(
                                       cam->Position(), target, 0.5f, EaseType::easeInOutSine,
                                       [camHandle](Vector3 v) {
                                           if (MapCamera* c = camHandle.get()) c->SetPosition(v);
                                       },
                                       [self] {
                                           if (MapController* m = self.get()) m->isAnimating = false;
                                       }));
}

void MapController::ReturnFromCafe() {
    MapCamera* cam = mapCamera.get();
    if (cam == nullptr) return;
    originalPos = getAccessVal(pos);
    MoveToCafe(originalPos, 1.0f);
    // Set again because MoveToCafe has just overwritten originalPos with the place the camera is
    // leaving.
    originalPos = getAccessVal(pos);
}

// Unlike MoveToCafe, this tweens the object's own world position and rotation instead of the
// camera target. The pose to come back to is stored first, for ReturnFromAcc and
// ReturnFromAccDirect.
void MapController::MoveToAcc(Vector3 target, Vector3 rotation, float zoom) {
    MapCamera* cam = mapCamera.get();
    GameObject* g = gameObject();
    if (cam == nullptr || g == nullptr) return;
    // The return point is worked out for the new zoom, not read from the present position, so it
    // matches the zoom level set below.
    originalPosAcc = cam->GetGlobalFinalPosition(cam->Position(), zoom);
    originalRotAcc = g->localEulerAngles();
    // Written to the field directly: SetZoomLevel would call UpdatePos and move the camera at
    // once, before the tween starts.
    cam->zoomLevel = Mathf::Clamp01(zoom);
    isAnimating = true;
    inertialScrolling = false;
    Handle<MapController> self(this);
    qTween::AddTween(g, qTweenParams::Build(g->localRotation(), Quaternion::Euler(rotation), 0.5f,
                                            EaseType::easeInOutSine, "qtuLocalRotationQuat"));
    qTween::AddTween(g,
                     qTweenParams::Build3m(g->position(), target, 0.5f, EaseType::easeInOutSine, "qtuPosition", [self] {
                         if (MapController* m = self.get()) m->isAnimating = false;
                     }));
}

// Needs originalPosAcc and originalRotAcc, so MoveToAcc or MoveToAccFromMap has to come first.
void MapController::ReturnFromAcc() {
    GameObject* g = gameObject();
    if (g == nullptr) return;
    isAnimating = true;
    inertialScrolling = false;
    Handle<MapController> self(this);
    qTween::AddTween(g, qTweenParams::Build(g->localRotation(), Quaternion::Euler(originalRotAcc), 0.5f,
                                            EaseType::easeInOutSine, "qtuLocalRotationQuat"));
    qTween::AddTween(
        g, qTweenParams::Build3m(g->position(), originalPosAcc, 0.5f, EaseType::easeInOutSine, "qtuPosition", [self] {
            if (MapController* m = self.get()) m->isAnimating = false;
        }));
}

// The same return without a tween, done within the call.
void MapController::ReturnFromAccDirect() {
    if (GameObject* g = gameObject()) {
        g->setPosition(originalPosAcc);
        g->setLocalRotation(Quaternion::Euler(originalRotAcc));
    }
}

// Jumps straight to the accessories from the map. The cafe's pose is stored as the one to return
// to, so a later ReturnFromAcc ends at the cafe and not at the place on the map where the player
// was.
void MapController::MoveToAccFromMap(Vector3 cafePos, Vector3 cafeRot, Vector3 accPos, Vector3 accRot) {
    GameObject* g = gameObject();
    if (g == nullptr) return;
    originalPos = g->position();
    originalRot = g->localEulerAngles();
    originalRotAcc = cafeRot;
    originalPosAcc = cafePos;
    g->setPosition(accPos);
    g->setLocalRotation(Quaternion::Euler(accRot));
}

}  // namespace zb
