/*
 * Keeps one record per pet id in petIcons and turns it into a bubble on the interface. AddSprite
 * makes or updates the record, initPetIcon fetches the bubble from the object pool and sets its
 * picture, and LateUpdate moves the bubbles and drops records whose scene object is gone. The
 * records hold handles: one reads null once its object is destroyed, so the parent and the bubble
 * are tested before use.
 */
#include "meta/PetIconOverlay.h"

#include "config/Constants.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"
#include "meta/CafePet.h"
#include "meta/MapPetSprite.h"

namespace zb {

Handle<PetIconOverlay> PetIconOverlay::_instance;

PetIconOverlay* PetIconOverlay::Instance() {
    if (PetIconOverlay* existing = _instance.get()) return existing;
    // An overlay that already exists is still returned during shutdown; only the search for the
    // object and the making of a new one stop here.
    if (Engine::Get().isQuitting()) return nullptr;
    GameObject* g = GameObject::FindGlobal(kPath);
    if (g == nullptr) {
        // Without its object the pets' bubbles would silently never show: the overlay makes its own, under the
        // interface when there is one.
        GameObject* gui = GameObject::FindGlobal("/GUI");
        LogWarning(gui ? "PetIconOverlay: no /GUI/PetIconOverlay; made one under /GUI"
                       : "PetIconOverlay: no /GUI; the need bubbles stand on an object of their own");
        g = GameObject::Create(kName, gui);
        // A root of its own outlives the scenes; under the interface it lives as long as the interface does.
        if (gui == nullptr) DontDestroyOnLoad(g);
    }
    PetIconOverlay* overlay = g->GetOrAddComponent<PetIconOverlay>();
    _instance = Handle<PetIconOverlay>(overlay);
    return overlay;
}

std::string PetIconOverlay::getIcon(int32_t iconId) {
    switch (iconId) {
        case Constants::PET_STATE_HUNGRY:
            return "pet_hungry_map";
        case Constants::PET_STATE_DIRTY:
            return "pet_wash_map";
        case Constants::PET_STATE_UNHAPPY:
            return "pet_unhappy_map";
        default:
            return {};
    }
}

// A second call for the same id changes only the picture: the parent and pet passed then are
// ignored and the record keeps the first ones. To tie an id to another object, call RemoveSprite
// first.
void PetIconOverlay::AddSprite(int32_t petId, int32_t iconId, GameObject* parent, CafePet* pet) {
    Utils::DebugLog("adding sprite %d, %d", petId, iconId);
    auto it = petIcons.find(petId);
    if (it != petIcons.end()) {
        initPetIcon(iconId, it->second);
        return;
    }
    PetIconInfo info;
    info.parent = Handle<GameObject>(parent);
    info.pet = Handle<CafePet>(pet);
    initPetIcon(iconId, info);
    // Stored even when no bubble could be made: the sprite handle is then empty, so the next
    // AddSprite for this id asks the pool again.
    petIcons[petId] = info;
}

void PetIconOverlay::initPetIcon(int32_t iconId, PetIconInfo& info) {
    MapPetSprite2* bubble = info.sprite.get();
    if (bubble == nullptr) {
        MapPetSprite2::RegisterTemplate();
        ObjectPool* pool = ObjectPool::Instance();
        GameObject* g = pool ? pool->GetObject(MapPetSprite2::kTemplate) : nullptr;
        bubble = g ? g->GetComponent<MapPetSprite2>() : nullptr;
        if (bubble == nullptr) {
            LogWarning("PetIconOverlay: no need bubble could be made");
            return;
        }
        // A pooled bubble may have served another pet, so its parent, layer, transform, callback
        // and picture are set afresh. Placing it here spares it a wait for the next LateUpdate.
        g->SetParent(gameObject(), false);
        g->setLayer(gameObject()->layer());
        g->setLocalRotation(Quaternion::identity());
        g->setLocalScale(Vector3::one());
        if (const GameObject* parent = info.parent.get()) g->setLocalPosition(BubblePosition(*parent));
        bubble->callback = info.pet;
        bubble->SetSprite(getIcon(iconId));
        info.sprite = Handle<MapPetSprite2>(bubble);
    } else if (iconId != info.iconId) {
        bubble->SetSprite(getIcon(iconId));
    }
    info.iconId = iconId;
}

void PetIconOverlay::ShowHideSprite(int32_t petId, bool doHide) {
    auto it = petIcons.find(petId);
    if (it == petIcons.end()) return;
    MapPetSprite2* bubble = it->second.sprite.get();
    if (bubble == nullptr) return;
    if (doHide)
        bubble->AnimateAlphaOff();
    else
        bubble->AnimateAlphaOn();
}

void PetIconOverlay::RemoveSprite(int32_t petId) {
    auto it = petIcons.find(petId);
    if (it == petIcons.end()) return;
    if (MapPetSprite2* bubble = it->second.sprite.get()) {
        bubble->AnimateAlphaOff();
        bubble->ScheduleDestroy();
    }
    // The fading bubble is no longer followed once its record is gone, and a new AddSprite for
    // this id takes another bubble.
    petIcons.erase(it);
}

Vector3 PetIconOverlay::BubblePosition(const GameObject& parent) const {
    GUIManager* gm = GUIManager::Instance();
    Camera* mapCam = gm ? gm->MapCamera() : nullptr;
    Camera* guiCam = gm ? gm->GUICamera() : nullptr;
    if (mapCam == nullptr || guiCam == nullptr) return RESOURCE_OFFSET;
    const Vector3 screen = mapCam->WorldToScreenPoint(parent.position());
    // The screen point is carried over to the interface camera, since the two cameras see
    // different worlds. The depth of 100 along the ray does not last: z is flattened below, so a
    // local point (40, -20, 7) ends as (40, 80, 0).
    const Vector3 world = guiCam->ScreenPointToRay({screen.x, screen.y, 0.0f}).GetPoint(100.0f);
    Vector3 local = gameObject()->InverseTransformPoint(world);
    local.z = 0.0f;
    return local + RESOURCE_OFFSET;
}

void PetIconOverlay::LateUpdate() {
    for (auto it = petIcons.begin(); it != petIcons.end();) {
        PetIconInfo& info = it->second;
        const GameObject* parent = info.parent.get();
        MapPetSprite2* bubble = info.sprite.get();
        if (parent == nullptr) {
            // The pet's scene went away (the overlay outlives it): its bubble goes back to the pool.
            if (bubble) {
                if (ObjectPool* pool = ObjectPool::Instance()) pool->Reclaim(bubble->gameObject());
            }
            // erase returns the following entry, so the loop must not step forward again.
            it = petIcons.erase(it);
            continue;
        }
        if (bubble) bubble->gameObject()->setLocalPosition(BubblePosition(*parent));
        ++it;
    }
}

}  // namespace zb
