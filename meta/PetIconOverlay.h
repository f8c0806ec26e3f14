// The need bubbles over the cafe pets, drawn on the interface layer ("/GUI/PetIconOverlay"): the cafe pets add,
// change, show, hide and remove their bubble, and after every frame's updates the overlay puts each bubble over its
// pet's scene object as the map camera sees it. A bubble is a pooled MapPetSprite2 that reports taps to its pet.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class CafePet;
class GameObject;
class MapPetSprite2;

class PetIconOverlay : public Component {
  public:
    static constexpr const char* kPath = "/GUI/PetIconOverlay";
    static constexpr const char* kName = "PetIconOverlay";

    struct PetIconInfo {
        Handle<GameObject> parent;  // the pet's scene object the bubble follows
        Handle<CafePet> pet;
        Handle<MapPetSprite2> sprite;  // none until first shown
        int32_t iconId = -1;           // the need shown
    };

    static constexpr Vector3 RESOURCE_OFFSET{0.0f, 100.0f, 0.0f};
    std::map<int32_t, PetIconInfo> petIcons;

    // The overlay on "/GUI/PetIconOverlay", which lives as long as the interface; when that object is missing, one
    // is made under "/GUI", or as a root of its own that survives scene loads when there is no interface (with a log
    // line), so that the pets' calls are never lost. Null only while the engine shuts down.
    static PetIconOverlay* Instance();
    // The sprite name of a need; empty for any other value.
    static std::string getIcon(int32_t iconId);

    void AddSprite(int32_t petId, int32_t iconId, GameObject* parent, CafePet* pet);
    void ShowHideSprite(int32_t petId, bool doHide);
    void RemoveSprite(int32_t petId);

    void LateUpdate() override;

    // ---- internal, named for the tests
    void initPetIcon(int32_t iconId, PetIconInfo& info);
    // Where the bubble of a pet object stands on the overlay (its local position).
    Vector3 BubblePosition(const GameObject& parent) const;

  private:
    static Handle<PetIconOverlay> _instance;
};

}  // namespace zb
