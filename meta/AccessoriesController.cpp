/*
 * Moves a row of pets along an arc by a single number, petPos, from which placePets derives their
 * places, turns and sizes. Swipes, the tweens of movePetTo and checkMove, and the Select calls
 * change petPos through setCameraPos, which also queues an Update to the window when another
 * position becomes the centred one. Positions count from 1 and are turned into pet ids through
 * petIndicesToIds, so SetActivePets has to come before a selection can find a pet. ensureStarted
 * collects the pets once, and Build makes the area, the holders and the camera's stand.
 */
#include "meta/AccessoriesController.h"

#include <algorithm>
#include <cmath>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/WindowEvent.h"
#include "core/qEasing.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIManager.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "meta/AccPet.h"
#include "meta/MapCamera.h"
#include "meta/PetAnimator.h"
#include "meta/PetArt.h"
#include "meta/PetModels.h"

namespace zb {

// ============================================================================================================
// [SECTION] The pets
// ============================================================================================================

void AccessoriesController::ensureStarted() {
    if (started_) return;
    // Set before the work and not reset: petCont must be given before the first call, as a later
    // call does not collect the pets again.
    started_ = true;
    highestPetId = 1;
    if (GameObject* cont = petCont.get()) {
        for (GameObject* child : cont->children()) {
            auto* pet = child->GetComponent<AccPet>();
            if (pet == nullptr) continue;
            pet->Init();
            pets[pet->id] = Handle<AccPet>(pet);
            highestPetId = std::max(highestPetId, pet->id);
        }
    }
    // pointerUp compares squared lengths, so the limit is squared too: with a virtual height of
    // 2000 the distance is 40 and the limit 1600, and a press that ends 30 away (900) is a tap.
    const float tapDistance = GUIManager::Instance()->VirtualHeight() / 50.0f;
    maxPointerDiff = tapDistance * tapDistance;
    placePets();
}

AccPet* AccessoriesController::Pet(int32_t petId) const {
    auto it = pets.find(petId);
    return it == pets.end() ? nullptr : it->second.get();
}

int32_t AccessoriesController::PetIdAt(int32_t position) const {
    if (position < 1 || position > static_cast<int32_t>(petIndicesToIds.size())) return 0;
    return petIndicesToIds[static_cast<size_t>(position - 1)];
}

int32_t AccessoriesController::CentredPosition() const {
    return Mathf::RoundToInt(petPos);
}

void AccessoriesController::SetActivePets(const std::vector<int32_t>& petIds) {
    ensureStarted();
    // From here on this is the number of positions, no longer the highest id: clampPosition uses
    // it as the upper end of the scroll. For the ids 1, 4 and 7 it is 3. petPos itself is not
    // changed here.
    highestPetId = static_cast<int32_t>(petIds.size());
    petIndicesToIds = petIds;
    for (const auto& [id, handle] : pets)
        if (AccPet* pet = handle.get()) pet->SetEnabled(std::find(petIds.begin(), petIds.end(), id) != petIds.end());
    placePets();
}

void AccessoriesController::SelectPet(int32_t petId) {
    ensureStarted();
    // Forgetting the announced position makes setCameraPos tell the window again even when this
    // pet is already centred.
    lastPetId = -1;
    const auto it = std::find(petIndicesToIds.begin(), petIndicesToIds.end(), petId);
    // A pet not in the row falls back to position 1. In the row 1, 4, 7 pet 4 is found at offset 1
    // and gets position 2.
    setCameraPos(it == petIndicesToIds.end() ? 1.0f : static_cast<float>(it - petIndicesToIds.begin() + 1));
}

void AccessoriesController::SelectPetIndex(int32_t petIndex) {
    ensureStarted();
    lastPetId = -1;
    setCameraPos(static_cast<float>(petIndex));
}

void AccessoriesController::SetPetAccessories(int32_t petId, const std::vector<int32_t>& accs) {
    ensureStarted();
    if (AccPet* pet = Pet(petId)) pet->SetAccessories(accs);
}

void AccessoriesController::PlayPetAccessoriesEffect(int32_t petId) {
    ensureStarted();
    if (AccPet* pet = Pet(petId)) pet->PlayAccessoryEffect();
}

void AccessoriesController::placePets() {
    for (size_t k = 0; k < petIndicesToIds.size(); ++k) {
        AccPet* pet = Pet(petIndicesToIds[k]);
        // An id without a pet object keeps its position, so a gap stays on the arc and the others
        // do not move up.
        if (pet == nullptr) continue;
        const float i = static_cast<float>(k + 1);
        // With petPos 2 the third pet stands at (3 - 2) * -13 = -13 degrees and is turned by -30 -
        // 13 = -43.
        const float angle = angleBase + (i - petPos) * anglePerPet;
        GameObject* g = pet->gameObject();
        g->setLocalPosition(Quaternion::Euler(0.0f, angle, 0.0f) * Vector3{0.0f, 0.0f, petDistance});
        g->setLocalRotation(Quaternion::Euler(0.0f, petRotation + angle, 0.0f));
        // Full size at the centre, 0.75 half a position away and 0.5 from one position on; min
        // stops the cosine from growing the farther pets again.
        const float scale = 0.75f + 0.25f * std::cos(Mathf::PI * std::min(1.0f, std::fabs(petPos - i)));
        g->setLocalScale(Vector3::one() * scale);
    }
}

// ============================================================================================================
// [SECTION] Scrolling
// ============================================================================================================

void AccessoriesController::setCameraPos(float val) {
    petPos = val;
    placePets();
    const int32_t centred = CentredPosition();
    // lastPetId holds a position, not an id. Moving from 1.4 to 1.6 changes the centre from 1 to 2
    // and queues one Update; going on to 2.3 queues none.
    if (centred == lastPetId) return;
    lastPetId = centred;
    // The window is told the pet id standing there: the unlocked pets need not be the ids 1 to N.
    const int32_t petId = PetIdAt(centred);
    if (petId == 0) return;
    WindowEvent e(kWindow, "Update", 0.0f);
    e.param = petId;
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

float AccessoriesController::clampPosition(float p) const {
    // std::clamp needs an upper bound that is not below the lower one; an empty row makes
    // highestPetId 0, so max keeps the range at 1 to 1.
    return std::clamp(p, 1.0f, static_cast<float>(std::max(1, highestPetId)));
}

void AccessoriesController::safeAddCameraPos(float val) {
    setCameraPos(clampPosition(petPos + val));
}

void AccessoriesController::movePetTo(float target) {
    // A new scroll replaces the one running, which would otherwise pull the other way.
    qTween::Stop(gameObject(), kScrollUpdate);
    qTween::AddTween(gameObject(),
                     qTweenParams::BuildF(petPos, target, kScrollTime, EaseType::easeOutSine, kScrollUpdate));
}

void AccessoriesController::checkMove() {
    const float rounded = static_cast<float>(CentredPosition());
    // Near enough counts as settled and starts no tween. Otherwise 2.3 glides back to 2 and 2.6 on
    // to 3.
    if (std::fabs(petPos - rounded) <= 0.01f) return;
    qTween::Stop(gameObject(), kScrollUpdate);
    qTween::AddTween(gameObject(),
                     qTweenParams::BuildF(petPos, rounded, kScrollTime, EaseType::easeInOutSine, kScrollUpdate));
}

void AccessoriesController::sendMessage(const char* method, int32_t param) {
    if (GameObject* target = callbackObj.get()) target->SendMessage(method, param);
}

// ============================================================================================================
// [SECTION] Input
// ============================================================================================================

void AccessoriesController::Update() {
    ensureStarted();
    if (!isEnabled || isAnimatingCustom || GameUtils::GameActive() || GUIWindow::WINDOWS_OPEN > 0) return;
    Vector2 p;
    if (MapPointerDown(p))
        pointerDown(p);
    else
        pointerUp();
}

void AccessoriesController::pointerDown(Vector2 p) {
    if (!pointerWasDown) {
        // Over a control nothing begins; the test is made again every frame the pointer stays down.
        if (UIManager::RaycastForUIItem(p) == nullptr) {
            pointerWasDown = true;
            pointerInitialPos = p;
            scrollPositions.clear();
            // The finger takes over from a fling or snap still running.
            qTween::Stop(gameObject(), kScrollUpdate);
        }
    } else if (!isPreventMovement) {
        const float width = static_cast<float>(std::max(1, Platform::ScreenWidth()));
        // Dragging left lowers x, so the sign is turned to bring in the next position. On a screen
        // 1000 wide a move of 80 to the left gives d = 0.08, and with petScreenWidth 0.8 petPos
        // grows by 0.1.
        const float d = -(p.x - lastX) / width;
        setCameraPos(clampPosition(petPos + d / petScreenWidth));
        scrollPositions.push_back({d, Time::deltaTime()});
    }
    // Stored while the pointer is held, also over a control, so a swipe's first step is measured
    // from the frame before. The release brings no point of its own: pointerUp works with
    // pointerLastPos.
    lastX = p.x;
    pointerLastPos = p;
}

void AccessoriesController::pointerUp() {
    if (!pointerWasDown) return;
    pointerWasDown = false;
    // The first and last points decide, not the path between them. A tap does not end the work, as
    // the row may still have to settle below.
    if ((pointerInitialPos - pointerLastPos).sqrMagnitude() < maxPointerDiff)
        if (AccPet* pet = Pet(PetIdAt(CentredPosition()))) pet->RefreshAnims();
    if (scrollPositions.empty()) {
        checkMove();
        return;
    }
    // The last four frames give the speed at release: a fast start that slowed down before letting
    // go must not fling.
    if (scrollPositions.size() > 4) scrollPositions.erase(scrollPositions.begin(), scrollPositions.end() - 4);
    float sum = 0.0f;
    int32_t count = 0;
    for (const ScrollPositions& s : scrollPositions) {
        // A frame of no time says nothing of the speed (and must not divide by zero).
        if (s.dtime <= 0.0f) continue;
        sum += s.diffX / s.dtime;
        ++count;
    }
    const float v = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    if (std::fabs(v) <= scrollingThreshold) {
        checkMove();
        return;
    }
    // A fling goes on to the next whole position in its direction: from 2.3 with v above zero, r
    // is 2, f is 0.3 and the target 3. From 2.7 the nearest position already lies ahead, so
    // checkMove does it. The swipe clamped petPos, so r + 1 and r - 1 stay within the row.
    const int32_t r = CentredPosition();
    const float f = petPos - static_cast<float>(r);
    if (f > 0.0f && f < 0.5f && v > 0.0f)
        movePetTo(static_cast<float>(r + 1));
    else if (f > -0.5f && f < 0.0f && v < 0.0f)
        movePetTo(static_cast<float>(r - 1));
    else
        checkMove();
}

// ============================================================================================================
// [SECTION] The area
// ============================================================================================================

namespace {

// A floor and a wall behind the arc, in two colours, so that the pets stand somewhere.
void buildBackdrop(GameObject* area) {
    auto mesh = std::make_shared<Mesh>("AccessoriesBackdrop");
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color32 colour) {
        // Taken before the corners are added, as the indices of this quad's two triangles count
        // from here.
        const auto base = static_cast<int32_t>(mesh->vertices.size());
        for (Vector3 p : {a, b, c, d}) {
            mesh->vertices.push_back(p);
            mesh->colors32.push_back(colour);
            mesh->uv.push_back({0, 0});
        }
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    };
    // Floor boards running towards the camera, then the wall and its skirting.
    for (int32_t i = -12; i < 12; ++i) {
        const float x0 = static_cast<float>(i) * 2.5f, x1 = x0 + 2.5f;
        // Comparing with 0 alternates the colours below zero too, where i % 2 is -1 for an odd i.
        const Color32 c = i % 2 == 0 ? Color32{222, 186, 140, 255} : Color32{206, 168, 122, 255};
        quad({x0, 0, 40}, {x1, 0, 40}, {x1, 0, 3}, {x0, 0, 3}, c);
    }
    quad({-30, 0, 3}, {30, 0, 3}, {30, 25, 3}, {-30, 25, 3}, {238, 222, 244, 255});
    // Stands 0.01 nearer to the camera than the wall, so that the two do not fight for the same
    // depth.
    quad({-30, 0, 3.01f}, {30, 0, 3.01f}, {30, 0.5f, 3.01f}, {-30, 0.5f, 3.01f}, {150, 104, 70, 255});
    mesh->RecalculateBounds();
    GameObject* g = GameObject::Create("Backdrop", area);
    g->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = g->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("AccessoriesBackdrop");
    material->setBlend(BlendMode::Opaque);
    r->sharedMaterial = material;
    r->sortingOrder = -10;
}

}  // namespace

AccessoriesController* AccessoriesController::Build(GameObject* mapRoot, GameObject* cameraObj) {
    if (!Template::Find(PetAnimator::kHatChangeEffect)) PetArt::Register();
    GameObject* area = GameObject::Create("Accessories", mapRoot);
    area->setLocalPosition(kAreaPosition);
    buildBackdrop(area);
    GameObject* cont = GameObject::Create("Pets", area);
    // Without a readable table the area is still built, with no pets in it.
    if (const auto table = GameUtils::ReadableTable(&Constants::getPETSList))
        for (const auto& info : *table) {
            if (!info) continue;
            // The holder carries the pet's id in its name and takes the arc's place, turn and scale.
            GameObject* holder = GameObject::Create(Sprintf::s("Pet%d", {info->id}), cont);
            GameObject* model = PetModels::Build(info->id, Sprintf::s("Pet%dAccModel", {info->id}), holder);
            // Kept on the model because placePets overwrites the holder's scale. The two multiply:
            // a centred pet shows at 0.55, a neighbour at 0.275.
            model->setLocalScale(Vector3::one() * kModelScale);
            auto* pet = holder->AddComponent<AccPet>();
            // Given here, so that Init need not search the children for the animator.
            pet->anim = Handle<PetAnimator>(model->GetComponent<PetAnimator>());
        }
    // The camera looks down on the centred pet from 30 degrees above its head, from far enough for both
    // neighbours to show, and a little over it, so that the window's bar below leaves it in sight.
    GameObject* target = GameObject::Create("CameraTarget", area);
    const Vector3 look{0.0f, -0.3f, 10.0f};
    const Vector3 stand{0.0f, 6.0f, 20.5f};
    target->setLocalPosition(stand);
    // The direction is (0, -6.3, -10.5), a distance of about 12.2; z 10 is where petDistance puts
    // the centred pet.
    target->setLocalRotation(Quaternion::LookRotation(look - stand));
    auto* controller = cameraObj->AddComponent<AccessoriesController>();
    controller->petCont = Handle<GameObject>(cont);
    controller->cameraTarget = Handle<GameObject>(target);
    return controller;
}

}  // namespace zb
