// The pets headless, drawn into the render list: the thread processor time of a frame with every pet of the table
// animating (each cross-fading to another state every half second, its head turned to the camera, posed by the
// animator and drawn by its model renderer), beside an idle frame of the same stage with the pets switched off (the
// camera and the frame loop alone), measured right after it. With an argument n, n copies of the table's pets
// stand in the row. "ratio" is the idle frame's time over the pets' frame's.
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
#include "gui/GUIManager.h"
#include "meta/PetAnimator.h"
#include "meta/PetArt.h"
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

}  // namespace

BENCHMARK(BM_PetsFrame)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

// Reports each row's frame beside the idle frame (thread time; with repetitions, the medians).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_PetsFrame/1", "BM_PetsFrame/10"})
        if (reporter.Has(name))
            std::fprintf(reporter.out(), "%s: %.0f pets, %.1f us a frame; idle frame %.1f us; ratio %.3f\n", name,
                         reporter.Counter(name, "pets"), reporter.Counter(name, "frame_us"),
                         reporter.Counter(name, "idle_us"), reporter.Counter(name, "ratio"));
    benchmark::Shutdown();
    return 0;
}
