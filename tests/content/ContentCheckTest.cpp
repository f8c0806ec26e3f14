// The content check: every shipped level loads, opens on a board with a move, and the automatic player wins it in
// a pass-rate band that falls gently along the map, with stars that fit what it scores. The levels with a lesson
// hold on their first boards what every taught move needs. Each level's report line goes to
// content/<level>.csv in the build folder; the report test joins them into content-report.csv.
//
// The build splits the map over several test entries (ZB_CONTENT_LEVELS="first-last"), so they run in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "config/PetInfo.h"
#include "config/PowerupItem.h"
#include "config/TileObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUITutorials.h"
#include "gui/LevelTutorialBase.h"
#include "gui/TutorialData.h"
#include "level/AutoPlayer.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/TutorialTurnCheck.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

using C = Constants;

// Playouts per level: 50 in optimised builds. A playout of the sanitised debug build costs about a second of one
// core, so 50 would be some 50 core-minutes for the map; there it plays the first 12 of the same seeds (about 12
// core-minutes, spread over the parallel entries). ZB_CONTENT_RUNS overrides both.
#ifdef NDEBUG
constexpr int32_t kDefaultRuns = 50;
#else
constexpr int32_t kDefaultRuns = 12;
#endif
constexpr uint32_t kSeed = 1;

int32_t Runs() {
    const char* v = std::getenv("ZB_CONTENT_RUNS");
    const int32_t n = v ? std::atoi(v) : 0;
    return n > 0 ? n : kDefaultRuns;
}

std::filesystem::path ReportFolder() {
    return std::filesystem::path(ZB_BINARY_DIR) / "content";
}

std::vector<std::shared_ptr<C::Level>> MainLevels() {
    const auto* map = C::getMAPS()->Find(C::MAP_MAIN);
    return map && (*map)->levelsList ? *(*map)->levelsList : std::vector<std::shared_ptr<C::Level>>{};
}

// The levels this entry checks: ZB_CONTENT_LEVELS "a-b" (both included), else all.
bool InChunk(int32_t id) {
    const char* v = std::getenv("ZB_CONTENT_LEVELS");
    if (!v) return true;
    int32_t a = 0, b = 0;
    char dash = 0;
    std::istringstream in(v);
    in >> a >> dash >> b;
    return id >= a && id <= b;
}

// The pass-rate band of level n of a map of `count`: 95 % or more on the first ten, then a floor falling evenly
// to 20 % at the last level, and a ceiling that starts to fall 30 % of the way along (to 60 % at the last), so
// the map gets harder without a cliff.
struct Band {
    double lo = 0, hi = 1;
};
Band PassBand(int32_t n, int32_t count) {
    if (n <= 10 || count <= 10) return {0.95, 1.0};
    const double t = static_cast<double>(n - 10) / (count - 10);
    return {0.95 - 0.75 * t, t <= 0.3 ? 1.0 : 1.0 - 0.40 * (t - 0.3) / 0.7};
}

class ContentCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Thousands of playouts: keep the warnings and errors, not the play-by-play.
        SetLogSink([](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        dataFolder_ = new std::filesystem::path(test::FreshTempFolder("content"));
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Platform::SetDataFolder(dataFolder_->string());
        RegisterBoardTemplates();
        RegisterBoardScene();
        Prefs::Open();
        GameUtils::InstallTextSource();
        GameManager::Instance()->Restore();
    }
    static void TearDownTestSuite() {
        Engine::Get().Shutdown();
        Prefs::Close();
        Resources::SetFolder({});
        SetLogSink({});
        std::filesystem::remove_all(*dataFolder_);
        delete dataFolder_;
    }
    static std::filesystem::path* dataFolder_;
};
std::filesystem::path* ContentCheck::dataFolder_ = nullptr;

TEST_F(ContentCheck, EveryLevelPlaysWithinItsBand) {
    const std::vector<std::shared_ptr<C::Level>> levels = MainLevels();
    ASSERT_GE(levels.size(), 60u);
    std::filesystem::create_directories(ReportFolder());
    const int32_t runs = Runs();
    for (const auto& level : levels) {
        if (!InChunk(level->id)) continue;
        SCOPED_TRACE("level " + std::to_string(level->id));
        LevelReport report;
        report.level = level->id;
        int32_t opened = 0, starred = 0, unfinished = 0;
        for (int32_t i = 0; i < runs; ++i) {
            std::optional<AutoPlayResult> r = AutoplayLevel(C::MAP_MAIN, level->id, kSeed + static_cast<uint32_t>(i));
            ASSERT_TRUE(r) << "the level does not load";
            if (r->firstHints > 0) ++opened;
            if (!r->ended) ++unfinished;
            if (r->won && r->stars >= 1) ++starred;
            report.Add(*r);
        }
        EXPECT_EQ(opened, runs) << "every board opens with a move";
        EXPECT_EQ(unfinished, 0) << "every playout ends, won or out of moves";
        const Band band = PassBand(level->id, static_cast<int32_t>(levels.size()));
        EXPECT_GE(report.PassRate(), band.lo) << report.CsvLine();
        EXPECT_LE(report.PassRate(), band.hi) << report.CsvLine();
        EXPECT_GE(report.stars[3], 1) << "three stars are reachable: " << report.CsvLine();
        EXPECT_GE(starred * 10, report.won * 8) << "most wins earn a star: " << report.CsvLine();
        std::ofstream(ReportFolder() / (std::to_string(level->id) + ".csv")) << report.CsvLine() << "\n";
    }
}

// The levels with a lesson hold on their first boards what every taught move needs: each shipped turn table runs
// through the tutorials themselves (the container, the level tutorial, the board's commands), every taught move
// made by the pointer, on a player who has just reached the level. The first boards of levels 1-5 are fixed; the
// others place only what the move needs, so several seeds are tried.
TEST_F(ContentCheck, EveryLessonsTurnsFitItsLevel) {
    const size_t count = MainLevels().size();
    int32_t checked = 0;
    for (const auto& [id, turns] : LevelTutorialBase::ShippedTurns()) {
        if (id < 1 || static_cast<size_t>(id) > count || !InChunk(id)) continue;
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("level " + std::to_string(id) + " seed " + std::to_string(seed));
            GameManager* gm = GameManager::Instance();
            gm->Init(GameData::Default());
            for (int32_t before = 1; before < id; ++before) {
                auto r = gm->GetLevel(C::MAP_MAIN, before);
                r->stars = 3;
                gm->UpdateLevel(r);
            }
            GUITutorials::Reset();
            for (const TutorialData* t : GUITutorials::Instance().All())
                if (t->tutorialId != id) gm->data.tutorialsDone.push_back(t->tutorialId);
            HeadlessOptions ho;
            ho.seed = seed;
            ho.seeded = true;
            ho.draw = false;
            HeadlessRunner runner(ho);
            Random::InitState(seed);
            GameObject* camObj = CreateBoardCamera("LessonCamera")->gameObject();
            const TutorialTurnReport report =
                CheckTutorialTurns(runner, C::MAP_MAIN, GameUtils::GetLevel(C::MAP_MAIN, id), C::getLEVEL_SET());
            EXPECT_TRUE(report.fits) << report.Text();
            Destroy(camObj);
            runner.StepFrames(1);
        }
        ++checked;
    }
    if (!std::getenv("ZB_CONTENT_LEVELS")) {
        EXPECT_GE(checked, 12) << "the map's lessons were not found";
    }
    GameManager::Instance()->Init(GameData::Default());
    GUITutorials::Reset();
}

// `zembrolia --autoplay MAP`: the report of every level of the map, in the content report's form; an unknown map
// is said and refused.
class AutoplayMapReport : public ContentCheck {};

TEST_F(AutoplayMapReport, PrintsOneReportLinePerLevelOfTheMap) {
    const size_t levels = MainLevels().size();
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(out);
    EXPECT_EQ(RunAutoplay(C::MAP_MAIN, -1, 1, kSeed, out), 0);
    std::rewind(out);
    std::vector<std::string> lines;
    char buf[256];
    while (std::fgets(buf, sizeof buf, out)) lines.emplace_back(buf);
    std::fclose(out);
    ASSERT_EQ(lines.size(), levels + 1);
    EXPECT_EQ(lines[0], std::string(LevelReport::CsvHeader()) + "\n");
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(std::to_string(i) + ",", 0), 0u) << lines[i];
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 4) << lines[i];
    }

    std::FILE* none = std::tmpfile();
    std::FILE* report = std::tmpfile();
    ASSERT_TRUE(none && report);
    EXPECT_EQ(RunAutoplay(99, -1, 1, kSeed, report, none), 1);
    EXPECT_EQ(std::ftell(report), 0) << "an error goes apart from the report";
    std::fclose(report);
    std::rewind(none);
    ASSERT_TRUE(std::fgets(buf, sizeof buf, none));
    EXPECT_STREQ(buf, "autoplay: no map 99 in the game's tables\n");
    std::fclose(none);
}

// The tables that name levels point at shipped ones that can give what they ask: the power-ups unlock within the
// map, on boards that hold the square each power-up's first use is shown on; the pets' band aids ask for stars on
// shipped levels (three stars are reachable on every level, see above).
TEST(ContentReport, TablesThatNameLevelsFitTheMap) {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    const size_t count = MainLevels().size();
    // The square each power-up's first use is shown on, on its unlock level.
    const std::map<int32_t, std::pair<int32_t, int32_t>> shown = {{C::POWERUP_POWERUP1, {4, 4}},
                                                                  {C::POWERUP_POWERUP2, {3, 5}},
                                                                  {C::POWERUP_POWERUP3, {2, 4}},
                                                                  {C::POWERUP_POWERUP4, {3, 6}}};
    for (const auto& p : *C::getPOWERUPSList()) {
        if (p->unlockLevel == 0) continue;  // always there
        SCOPED_TRACE("power-up " + std::to_string(p->id));
        EXPECT_GE(p->unlockLevel, 5);
        EXPECT_LE(static_cast<size_t>(p->unlockLevel), count);
        const auto level = GameUtils::GetLevel(C::MAP_MAIN, p->unlockLevel);
        ASSERT_TRUE(level);
        if (auto it = shown.find(p->id); it != shown.end()) {
            const auto [x, y] = it->second;
            ASSERT_TRUE(x < level->width && y < level->height);
            EXPECT_EQ((*level->mainTiles)[static_cast<size_t>(x + y * level->width)]->id, C::TILE_OBJECT_MATCHABLE)
                << "a piece on the square the power-up is shown on";
        }
    }
    for (const auto& pet : *C::getPETSList())
        for (const auto& [levelId, stars] : *pet->bandAids) {
            EXPECT_TRUE(GameUtils::GetLevel(C::MAP_MAIN, levelId)) << "pet " << pet->id << " level " << levelId;
            EXPECT_LE(stars, 3);
        }
    Resources::SetFolder({});
}

// Joins the levels' lines into content-report.csv (the test entries of the levels run first) and checks that the
// map gets harder gently: no block of ten levels is easier than the one before by more than a few runs in a
// hundred.
TEST(ContentReport, JoinsTheLevelLinesAndTheCurveFalls) {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    const std::vector<std::shared_ptr<C::Level>> levels = MainLevels();
    Resources::SetFolder({});
    ASSERT_GE(levels.size(), 60u);
    std::ofstream out(std::filesystem::path(ZB_BINARY_DIR) / "content-report.csv");
    out << LevelReport::CsvHeader() << "\n";
    std::vector<double> rates;
    for (const auto& level : levels) {
        std::ifstream in(ReportFolder() / (std::to_string(level->id) + ".csv"));
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << "no report line for level " << level->id;
        out << line << "\n";
        rates.push_back(std::stod(line.substr(line.find(',') + 1)));
    }
    double previous = 1.0;
    for (size_t first = 0; first + 10 <= rates.size(); first += 10) {
        double sum = 0;
        for (size_t i = first; i < first + 10; ++i) sum += rates[i];
        EXPECT_LE(sum / 10, previous + 0.05) << "levels " << first + 1 << "-" << first + 10;
        previous = sum / 10;
    }
}

}  // namespace
}  // namespace zb
