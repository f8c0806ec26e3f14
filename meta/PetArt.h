// The pets' art, drawn without asset files: the window models "Pet%d", the accessories "Pet%dAcc%d" with their
// window icons "Pet%dAcc%dGUI" for every row of the pet table, the props of the cutscenes and the cafe, the
// hat-change effect and the need sprites. Register() registers every template and frame; it reads the pet table
// once (a table that cannot be read gives a log line and no pet templates).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace zb {

class GameObject;

class PetArt {
  public:
    // The sprite collection of the icons, the need sprites and the effect's sparks.
    static constexpr const char* kCollection = "pets";
    // The window model's size against the model's own units.
    static constexpr float kWindowScale = 80.0f;
    // Props of the cutscenes and the cafe.
    static const std::vector<std::string>& PropNames();
    // The need sprites: "pet_hungry", "pet_wash", "pet_unhappy" and each with "_map" (the bubble over a cafe pet).
    static const std::vector<std::string>& NeedSpriteNames();

    static void Register();
    // The templates of one pet id (its window model and its accessories as the table lists them), registered by
    // Register for every pet of the table.
    static void RegisterPet(int32_t petId);

    // An accessory's shape for a pet, in the face's frame (the accessory template turns it under the head bone);
    // its kind comes from the accessory's name in the table ("Top Hat", "Bow Tie" ...), or from its id.
    static std::shared_ptr<Mesh> AccessoryMesh(int32_t petId, int32_t accId, const std::string& name);
    // The kind's name ("top hat", "party hat" ...), for the icon and the tests.
    static std::string AccessoryKind(int32_t accId, const std::string& name);
};

}  // namespace zb
