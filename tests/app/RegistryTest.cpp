// Registry-wide checks: every template and every scene the game registers builds in a fresh engine, runs a few
// frames and goes away again without a single error line. The shipped tables have their own walk through the table
// registry in tests/config/ShippedTablesTest.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/DirectLevel.h"
#include "app/ToolkitDemo.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "gui/WindowsDemo.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/LevelFlow.h"
#include "meta/MapScene.h"

namespace zb {
namespace {

// Everything the game's start-up registers. A new registration function belongs here as well, or its templates and
// scenes go unchecked.
void RegisterEverything() {
    RegisterToolkitDemoScene();
    RegisterWindowsDemoScene();
    RegisterBoardTemplates();
    LevelFlow::RegisterDeveloperScene();
    MapScene::Register();
    RegisterBoardScene();
    DirectLevel::Prepare(1, 1);  // --level 1:1
}

constexpr int32_t kFrames = 10;
constexpr int32_t kMaxLoadFrames = 600;

class RegistryTest : public ::testing::Test {
  protected:
    // The same services the game sets up before its first scene, with the settings kept in memory.
    static void SetUpTestSuite() {
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Prefs::OpenInMemory();
        GameUtils::InstallTextSource();
        RegisterEverything();
    }
    static void TearDownTestSuite() {
        Prefs::Close();
        Resources::SetFolder({});
    }

    void SetUp() override {
        previousSink_ =
            SetLogSink([this](LogLevel level, std::string_view line) { log_.emplace_back(level, std::string(line)); });
    }
    void TearDown() override {
        runner_.reset();
        Engine::Reset();
        SetLogSink(std::move(previousSink_));
    }

    // An engine with nothing in it, a new runner and no log lines yet: each registry entry starts from here.
    void FreshEngine() {
        runner_.reset();
        Engine::Reset();
        GUIManager::Clear();
        GUIWindow::ClearWindowsOpen();
        HeadlessOptions o;
        o.dt = 1.0f / 60.0f;
        o.seed = 1;
        o.seeded = true;
        runner_ = std::make_unique<HeadlessRunner>(o);
        log_.clear();
    }

    // The error lines since FreshEngine, one a line; empty when there were none.
    std::string Errors() const {
        std::string out;
        for (const auto& [level, line] : log_) {
            if (level == LogLevel::Error) out += line + "\n";
        }
        return out;
    }

    std::unique_ptr<HeadlessRunner> runner_;
    std::vector<std::pair<LogLevel, std::string>> log_;
    LogSink previousSink_;
};

TEST_F(RegistryTest, EveryTemplateBuildsRunsAndIsDestroyedWithoutErrors) {
    const std::vector<const Template*> all = Template::All();
    if (all.empty()) GTEST_SKIP() << "no templates are registered";
    for (const Template* t : all) {
        SCOPED_TRACE("template \"" + t->name() + "\"");
        FreshEngine();
        GameObject* root = t->Instantiate();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), t->name());
        EXPECT_EQ(root->sourceTemplate(), t);
        Handle<GameObject> handle(root);
        runner_->StepFrames(kFrames);
        // Some templates end their own life (effects, pops); the rest are destroyed here.
        if (GameObject* alive = handle.get()) Destroy(alive);
        runner_->StepFrames(2);
        EXPECT_FALSE(handle) << "the instance outlived its destruction";
        EXPECT_EQ(Errors(), "");
    }
}

TEST_F(RegistryTest, EverySceneLoadsRunsAndUnloadsWithoutErrors) {
    const std::vector<std::string> names = SceneManager::RegisteredNames();
    ASSERT_FALSE(names.empty()) << "the game registers at least its first scene";
    for (const std::string& name : names) {
        SCOPED_TRACE("scene \"" + name + "\"");
        FreshEngine();
        // Additive, as the game loads its scenes: the start-up scene stays, so this one can be unloaded again (the
        // only loaded scene cannot be).
        std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
        ASSERT_TRUE(load->valid());
        ASSERT_TRUE(runner_->RunUntil([&] { return load->isDone(); }, kMaxLoadFrames)) << "never finished loading";
        EXPECT_FLOAT_EQ(load->progress(), 1.0f);
        runner_->StepFrames(kFrames);

        Scene* scene = SceneManager::GetSceneByName(name);
        ASSERT_NE(scene, nullptr) << "not loaded after " << kFrames << " frames";
        EXPECT_TRUE(scene->isLoaded());
        std::vector<std::pair<std::string, Handle<GameObject>>> roots;
        for (GameObject* r : scene->GetRootGameObjects()) roots.emplace_back(r->name(), Handle<GameObject>(r));

        std::shared_ptr<AsyncOperation> unload = SceneManager::UnloadSceneAsync(name);
        ASSERT_TRUE(unload->valid());
        ASSERT_TRUE(runner_->RunUntil([&] { return unload->isDone(); }, kMaxLoadFrames)) << "never finished unloading";
        runner_->StepFrames(2);
        EXPECT_EQ(SceneManager::GetSceneByName(name), nullptr);
        for (const auto& [rootName, root] : roots) EXPECT_FALSE(root) << rootName << " outlived its scene";
        EXPECT_EQ(Errors(), "");
    }
}

}  // namespace
}  // namespace zb
