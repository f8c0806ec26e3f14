/*
 * Builds the developer scene from the pet table and then keeps it running. Build makes the camera,
 * the floor and wall, and one model per table entry, and hands the pets' handles, accessory ids
 * and the row's width to a PetsSceneDirector on the root. From then on the director works from
 * that state alone: Start sets the pets idling, and Update refits the camera and changes
 * accessories on a timer. Register has to run before the scene can be loaded by name.
 */
#include "meta/PetsScene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "core/Sprintf.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "meta/PetAnimator.h"
#include "meta/PetArt.h"
#include "meta/PetMeshes.h"
#include "meta/PetModels.h"

namespace zb {

namespace {

constexpr float kSpacing = 4.6f;
constexpr float kHeadHeight = 3.3f;  // about where the pets' heads are
constexpr float kWallZ = 12.0f;

// Floor and wall share one opaque material and carry their colours in the vertices, so the order
// between them comes from sortingOrder alone.
void buildFloor(GameObject* root) {
    GameObject* floor = GameObject::Create("Floor", root);
    auto mesh = std::make_shared<Mesh>("Floor");
    // Boards of two shades running away from the camera.
    for (int32_t i = -20; i < 20; ++i) {
        // The boards run from x = -40 (i = -20) to x = 40 (i = 19 ends at 38 + 2), the same span
        // as the wall.
        const float x0 = static_cast<float>(i) * 2.0f, x1 = x0 + 2.0f;
        const Color32 c = i % 2 == 0 ? Color32{214, 178, 130, 255} : Color32{200, 162, 116, 255};
        const auto base = static_cast<int32_t>(mesh->vertices.size());
        for (Vector3 p : {Vector3{x0, 0, -60}, Vector3{x1, 0, -60}, Vector3{x1, 0, kWallZ}, Vector3{x0, 0, kWallZ}}) {
            mesh->vertices.push_back(p);
            mesh->colors32.push_back(c);
            mesh->uv.push_back({0, 0});
        }
        // This corner order makes both triangles face up, towards a camera that looks down on the
        // floor.
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    mesh->RecalculateBounds();
    floor->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = floor->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("Floor");
    material->setBlend(BlendMode::Opaque);
    r->sharedMaterial = material;
    r->sortingOrder = -10;

    // The wall behind, with a skirting board, drawn before the floor.
    GameObject* wall = GameObject::Create("Wall", root);
    auto wallMesh = std::make_shared<Mesh>("Wall");
    auto quad = [&](float y0, float y1, float z, Color32 c) {
        const auto base = static_cast<int32_t>(wallMesh->vertices.size());
        for (Vector3 p : {Vector3{-40, y0, z}, Vector3{40, y0, z}, Vector3{40, y1, z}, Vector3{-40, y1, z}}) {
            wallMesh->vertices.push_back(p);
            wallMesh->colors32.push_back(c);
            wallMesh->uv.push_back({0, 0});
        }
        wallMesh->triangles.insert(wallMesh->triangles.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    };
    quad(0.0f, 30.0f, kWallZ, {246, 236, 214, 255});
    // The skirting stands 0.01 nearer the camera than the wall, so that the two never share a
    // depth.
    quad(0.0f, 0.6f, kWallZ - 0.01f, {150, 104, 70, 255});
    wallMesh->RecalculateBounds();
    wall->AddComponent<MeshFilter>()->mesh = wallMesh;
    auto* wr = wall->AddComponent<MeshRenderer>();
    wr->sharedMaterial = material;
    wr->sortingOrder = -11;
}

}  // namespace

GameObject* PetsScene::Build() {
    GameObject* root = GameObject::Create("Pets");
    GameObject* camObj = GameObject::Create("MapController");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 34.0f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200.0f;
    cam->backgroundColor = {0.62f, 0.8f, 0.93f, 1.0f};
    buildFloor(root);

    Constants::ListOf<Constants::PetInfo> table;
    try {
        table = Constants::getPETSList();
    } catch (const std::exception& e) {
        // The table stays null after a failure, so count is 0 and the scene still opens with its
        // camera, floor and wall.
        LogWarning(std::string("PetsScene: the pet table could not be read (") + e.what() + "); no pets to show");
    }
    auto* director = root->AddComponent<PetsSceneDirector>();
    const size_t count = table ? table->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const auto& info = (*table)[i];
        if (!info) continue;
        GameObject* model = PetModels::Build(info->id, Sprintf::s("Pet%dModel", {info->id}), root);
        // Centres the row on x = 0: with 5 pets the first stands at -2 * 4.6 = -9.2 and the last
        // at 9.2. The place follows the table index, so a null entry leaves a gap.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kSpacing;
        model->setLocalPosition({x, 0, 0});
        // Neighbours are turned 55 degrees to either side of 180, so they face alternate ways.
        model->setLocalEulerAngles({0, i % 2 == 0 ? 125.0f : 235.0f, 0});
        PetsSceneDirector::Entry e;
        e.petId = info->id;
        e.pet = Handle<PetAnimator>(model->GetComponent<PetAnimator>());
        if (info->accessories)
            for (const auto& acc : *info->accessories)
                if (acc) e.accessoryIds.push_back(acc->id);
        director->pets.push_back(std::move(e));
    }
    director->camera = Handle<Camera>(cam);
    director->rowWidth = std::max(1.0f, static_cast<float>(count)) * kSpacing;
    FitCamera(*cam, director->rowWidth);
    return root;
}

// The row fills the view, whatever the window's shape: the camera backs off until the row's width and the pets'
// height fit, and looks down on the heads from 30 degrees above, the elevation at which a head turned to it meets it
// face to face.
void PetsScene::FitCamera(Camera& cam, float rowWidth) {
    const float halfV = cam.fieldOfView * 0.5f * Mathf::Deg2Rad;
    // The horizontal half angle follows from the vertical one and the aspect; the floor of 0.1
    // keeps the division below away from zero.
    const float halfH = std::atan(std::tan(halfV) * std::max(0.1f, cam.aspect()));
    // The larger distance wins. For a row 23 wide at aspect 1.5, the width needs 12.5 / 0.459 =
    // 27.3 and the height 3.5 / 0.306 = 11.4, so the camera stands 27.3 away.
    const float distance = std::max((rowWidth * 0.5f + 1.0f) / std::tan(halfH), 3.5f / std::tan(halfV));
    const float elevation = 30.0f * Mathf::Deg2Rad;
    const Vector3 target{0, kHeadHeight - 1.2f, 0};
    cam.gameObject()->setLocalPosition(target + Vector3{0, std::sin(elevation), -std::cos(elevation)} * distance);
    cam.gameObject()->LookAt(target);
}

void PetsScene::Register() {
    PetArt::Register();
    // The check lets Register be called more than once.
    if (!SceneManager::IsRegistered(kSceneName)) SceneManager::Register(kSceneName, [] { Build(); });
}

void PetsSceneDirector::Start() {
    for (Entry& e : pets) {
        if (PetAnimator* p = e.pet.get()) {
            p->SetState("Idle", 0.5f);
            p->EnableHeadRotation(true);
        }
    }
    dress();
}

void PetsSceneDirector::Update() {
    // fittedAspect starts at 0, so the first Update fits the camera too; after that only a changed
    // window shape does.
    if (Camera* cam = camera.get(); cam && cam->aspect() != fittedAspect) {
        fittedAspect = cam->aspect();
        PetsScene::FitCamera(*cam, rowWidth);
    }
    wait -= Time::deltaTime();
    if (wait > 0.0f) return;
    ++step;
    dress();
}

// Also restarts the timer, so the outfit Start puts on lasts a full kDressTime. The one step
// counter serves every pet through the modulo: at step 4 a pet with 3 accessories wears index 1,
// while a pet with a single one gets it again, effect included.
void PetsSceneDirector::dress() {
    wait = PetsScene::kDressTime;
    for (Entry& e : pets) {
        PetAnimator* p = e.pet.get();
        if (!p || e.accessoryIds.empty()) continue;
        p->ClearAccessories();
        p->AddAccessory(e.petId, e.accessoryIds[static_cast<size_t>(step) % e.accessoryIds.size()]);
        p->AccessoryEffect();
    }
}

}  // namespace zb
