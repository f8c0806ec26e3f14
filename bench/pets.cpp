// The pets headless, drawn into the render list: the thread processor time of a frame with every pet of the table
// animating (each cross-fading to another state every half second, its head turned to the camera, posed by the
// animator and drawn by its model renderer), beside an idle frame of the same stage with the pets switched off (the
// camera and the frame loop alone), measured right after it. With an argument n, n copies of the table's pets
// stand in the row. "ratio" is the idle frame's time over the pets' frame's.
//
// BM_CafeFrame does the same for the cafe area as the map scene builds it: every pet of the table in its mood's idle
// queue, the needy ones with their bubbles on the interface, one pet fetching a ball over and over (the cutscene with
// the most steps, props and runs), beside an idle frame with the cafe area switched off.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/Reference.h"
#include "bench/Summary.h"
#include "config/Constants.h"
#include "config/PetInfo.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "meta/CafeArea.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/MapCamera.h"
#include "meta/PetAnimator.h"
#include "meta/PetArt.h"
#include "meta/PetIconOverlay.h"
#include "meta/PetModels.h"
#include "meta/PetPoses.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

using zb::bench::ThreadSeconds;

// Fades every pet to the next state of the game's list, each pet at its own moment of the half second.
class Fader : public zb::Component {
  public:
    std::vector<zb::Handle<zb::PetAnimator>> pets;
    int frame = 0;
    void Update() override {
        const auto& motions = zb::PetPoses::Motions();
        for (size_t i = 0; i < pets.size(); ++i) {
            if ((frame + static_cast<int>(i) * 7) % 30 != 0) continue;
            if (zb::PetAnimator* p = pets[i].get())
                p->SetState(motions[(static_cast<size_t>(frame / 30) + i) % motions.size()].state, 0.3f);
        }
        ++frame;
    }
};

struct Stage {
    zb::GameObject* pets = nullptr;
    size_t count = 0;
    std::string problem;  // why the pet table could not be read

    explicit Stage(int copies) {
        zb::Engine::Reset();
        zb::Resources::SetFolder(ZB_RESOURCE_DIR);
        zb::GUIManager::Clear();
        zb::PetArt::Register();
        zb::GameObject* camObj = zb::GameObject::Create("MapController");
        auto* cam = camObj->AddComponent<zb::Camera>();
        cam->orthographic = false;
        camObj->setLocalPosition({0, 12, -20});
        camObj->LookAt({0, 2, 0});
        pets = zb::GameObject::Create("Pets");
        auto* fader = zb::GameObject::Create("Fader")->AddComponent<Fader>();
        zb::Constants::ListOf<zb::Constants::PetInfo> table;
        try {
            table = zb::Constants::getPETSList();
        } catch (const std::exception& e) {
            problem = e.what();
        }
        for (int c = 0; c < copies && table; ++c)
            for (const auto& info : *table) {
                const std::string name = "Pet" + std::to_string(info->id) + "Copy" + std::to_string(c);
                zb::GameObject* model = zb::PetModels::Build(info->id, name, pets);
                model->setLocalPosition(
                    {static_cast<float>(count % 10) * 4.0f - 18.0f, 0, static_cast<float>(count / 10) * 5.0f});
                auto* pet = model->GetComponent<zb::PetAnimator>();
                pet->EnableHeadRotation(true);
                fader->pets.emplace_back(pet);
                ++count;
            }
        for (int i = 0; i < 30; ++i) frame();
    }
    ~Stage() {
        zb::GUIManager::Clear();
        zb::Engine::Reset();
        zb::Resources::SetFolder({});
    }
    static void frame() { zb::Engine::Get().RunFrame(kDt); }
};

void BM_PetsFrame(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    if (stage.count == 0) {
        state.SkipWithError(stage.problem.empty() ? "the pet table is empty" : stage.problem.c_str());
        return;
    }
    double pets = 0, idle = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        Stage::frame();
        const double took = ThreadSeconds() - start;
        state.SetIterationTime(took);
        pets += took;
        stage.pets->SetActive(false);
        start = ThreadSeconds();
        Stage::frame();
        idle += ThreadSeconds() - start;
        stage.pets->SetActive(true);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pets"] = static_cast<double>(stage.count);
    state.counters["frame_us"] = pets * 1e6 / n;
    state.counters["idle_us"] = idle * 1e6 / n;
    state.counters["ratio"] = pets > 0 ? idle / pets : 0;
}

// Starts the fetch again on its pet whenever the last one has ended.
class Fetcher : public zb::Component {
  public:
    zb::Handle<zb::CafePet> pet;
    int32_t scenes = 0;
    void Update() override {
        zb::CafePet* p = pet.get();
        if (p == nullptr || p->IsAnimatingAction()) return;
        p->PlayCutscene(zb::Constants::PET_FREE_ACTION_FETCH_BALL, nullptr);
        ++scenes;
    }
};

struct CafeStage {
    zb::GameObject* area = nullptr;
    size_t count = 0;

    CafeStage() {
        zb::Engine::Reset();
        zb::Resources::SetFolder(ZB_RESOURCE_DIR);
        zb::GUIManager::Clear();
        zb::PetArt::Register();
        zb::GameManager* gm = zb::GameManager::Instance();
        gm->Init(zb::GameData::Default());
        zb::GameObject* gui = zb::GameObject::Create("GUI");
        zb::GameObject* guiCamObj = zb::GameObject::Create("GUICamera", gui);
        guiCamObj->setLocalPosition({0, 0, -1000});
        guiCamObj->AddComponent<zb::Camera>()->orthographicSize = 960;
        zb::GameObject::Create(zb::PetIconOverlay::kName, gui)->AddComponent<zb::PetIconOverlay>();
        zb::GameObject* root = zb::GameObject::Create("Map");
        zb::GameObject* camObj = zb::GameObject::Create("MapController", root);
        auto* cam = camObj->AddComponent<zb::Camera>();
        cam->orthographic = false;
        auto* mapCamera = camObj->AddComponent<zb::MapCamera>();
        mapCamera->cam = zb::Handle<zb::Camera>(cam);
        camObj->setLocalRotation(zb::Quaternion::LookRotation(zb::Vector3::zero() - mapCamera->diffCam));
        auto* cafe = camObj->AddComponent<zb::CafeController>();
        cafe->mapCamera = zb::Handle<zb::MapCamera>(mapCamera);
        area = zb::CafeArea::Build(root, cafe);
        int32_t mood = 0;
        for (const auto& [id, handle] : cafe->pets) {
            auto record = gm->GetPet(id);
            record->isUnlocked = true;
            const int32_t moods[] = {zb::Constants::PET_STATE_HUNGRY, zb::Constants::PET_STATE_DIRTY,
                                     zb::Constants::PET_STATE_NONE};
            record->state = moods[mood++ % 3];
            gm->UpdatePet(record);
            cafe->SetPet(id, *gm->GetPet(id), {1});
            ++count;
        }
        if (count == 0) return;
        mapCamera->SetPosition(cafe->GetPetLocalPos(cafe->pets.front().first));
        auto* fetcher = zb::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
        fetcher->pet = cafe->pets.front().second;
        for (int i = 0; i < 30; ++i) Stage::frame();
    }
    ~CafeStage() {
        zb::GUIManager::Clear();
        zb::Engine::Reset();
        zb::Resources::SetFolder({});
    }
};

void BM_CafeFrame(benchmark::State& state) {
    CafeStage stage;
    if (stage.count == 0) {
        state.SkipWithError("the cafe has no pets (the pet table is empty or unreadable)");
        return;
    }
    double cafe = 0, idle = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        Stage::frame();
        const double took = ThreadSeconds() - start;
        state.SetIterationTime(took);
        cafe += took;
        stage.area->SetActive(false);
        start = ThreadSeconds();
        Stage::frame();
        idle += ThreadSeconds() - start;
        stage.area->SetActive(true);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pets"] = static_cast<double>(stage.count);
    state.counters["frame_us"] = cafe * 1e6 / n;
    state.counters["idle_us"] = idle * 1e6 / n;
    state.counters["ratio"] = cafe > 0 ? idle / cafe : 0;
}

}  // namespace

BENCHMARK(BM_CafeFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_PetsFrame)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

// Reports each row's frame beside the idle frame (thread time; with repetitions, the medians).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_PetsFrame/1", "BM_PetsFrame/10", "BM_CafeFrame"})
        if (reporter.Has(name))
            std::fprintf(reporter.out(), "%s: %.0f pets, %.1f us a frame; idle frame %.1f us; ratio %.3f\n", name,
                         reporter.Counter(name, "pets"), reporter.Counter(name, "frame_us"),
                         reporter.Counter(name, "idle_us"), reporter.Counter(name, "ratio"));
    benchmark::Shutdown();
    return 0;
}
