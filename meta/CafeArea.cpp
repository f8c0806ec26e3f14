/*
 * Lays out the cafe from the pet table, three pets to a row, on a floor sized to the number of
 * rows. The floor and the camera's bounds use the same width and depth, so they cover the same
 * ground. Build creates the pets before it hands their container to the controller, which collects
 * them only once.
 */
#include "meta/CafeArea.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "game/GameUtils.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"

namespace zb {

namespace {

constexpr const char* kCollection = "cafe";

void registerArt() {
    if (ProceduralArt::HasRecipes(kCollection)) return;
    FrameRecipe floor = FrameRecipe::Square(FrameShape::RoundedRect, 128, {0.93f, 0.8f, 0.62f, 1});
    floor.outline = {0.6f, 0.42f, 0.25f, 1};
    floor.outlineWidth = 6.0f;
    floor.shine = false;
    floor.pixelsPerUnit = 128.0f;  // one unit a side before its dimensions
    ProceduralArt::RegisterFrame(kCollection, "cafe_floor", floor);
}

// A frame of one unit a side laid flat on the ground and stretched to `size` (x across, y along the ground).
Sprite* flat(const char* name, GameObject* parent, const char* frame, Vector3 at, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(at);
    // Turned a quarter about x, the sprite's height runs along z, so size.y becomes the depth on
    // the ground.
    g->setLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(kCollection, frame);
    s->setScale({size.x, size.y, 1.0f});
    return s;
}

}  // namespace

// Index 0 stands at {55, 0, 0} and index 4, column 1 of row 1, at {60, 0, -5}.
Vector3 CafeArea::PetSpot(int index) {
    const int col = index % 3;
    const int row = index / 3;
    return kCentre + Vector3{(static_cast<float>(col) - 1.0f) * kSpacing, 0.0f, -static_cast<float>(row) * kSpacing};
}

GameObject* CafeArea::Build(GameObject* mapRoot, CafeController* cafe) {
    registerArt();
    GameObject* area = GameObject::Create("Cafe", mapRoot);
    const auto pets = GameUtils::ReadableTable(&Constants::getPETSList);
    const int count = pets ? static_cast<int>(pets->size()) : 0;
    // Rounds up: 7 pets make 3 rows, and so a depth of 3 * 5 + 4 = 19.
    const int rows = (count + 2) / 3;
    const float depth = static_cast<float>(std::max(rows, 1)) * kSpacing + 4.0f;
    const float width = 3.0f * kSpacing + 4.0f;
    const Vector3 middle =
        kCentre + Vector3{0.0f, 0.0f, -(static_cast<float>(std::max(rows, 1)) - 1.0f) * kSpacing / 2};
    flat("Floor", area, "cafe_floor", middle, {width, depth});

    GameObject* cont = GameObject::Create("CafePets", area);
    if (!pets) LogWarning("CafeArea: the pet table cannot be read; the cafe has no pets");
    int index = 0;
    if (pets)
        for (const auto& info : *pets) {
            // An empty table entry uses up no spot, so the pets after it close the gap.
            if (!info) continue;
            const Vector3 spot = PetSpot(index++);
            CafePet* pet = CafePet::Build(info->id, cont);
            // Needed before ensureBuilt, which files each pet under this id.
            pet->id = info->id;
            pet->gameObject()->setLocalPosition(spot);
            // Larger than on the map: the cafe is seen from further away and its pets are the point of it.
            if (GameObject* model = pet->model()) model->setLocalScale(Vector3::one() * kModelScale);
        }
    if (cafe) {
        cafe->petCont = Handle<GameObject>(cont);
        // The bounds are flat: their y holds the world's z.
        cafe->boundsMin = {kCentre.x - width / 2, middle.z - depth / 2};
        cafe->boundsMax = {kCentre.x + width / 2, middle.z + depth / 2};
        // Comes last, because the controller's list is filled from the container's children as
        // they are now.
        cafe->ensureBuilt();
    }
    return area;
}

}  // namespace zb
