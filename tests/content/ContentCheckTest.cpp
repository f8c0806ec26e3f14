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

#include "board/GoalCountCheck.h"
#include "config/GoalParam.h"
#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"
#include "config/PowerupItem.h"
#include "config/TileObject.h"
#include "core/JsonValue.h"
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
#include "meta/MapLayout.h"
#include "net/ConnectionManager.h"
#include "tests/support/PlainLevel.h"
#include "tests/support/TempFolder.h"
#include "tests/support/loopback/GameServer.h"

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

// The pass-rate band of level n: 95 % or more on the first ten, then a floor falling evenly to 20 % at level 60
// under a ceiling that falls from 100 % (level 25) to 60 % there, so the first map gets harder without a cliff;
// from level 61 on every level stays between 20 % and 60 %, the curve rising inside it. The band is the level's
// own: a longer map does not move the levels already tuned.
struct Band {
    double lo = 0, hi = 1;
};
constexpr int32_t kBandEnd = 60;
Band PassBand(int32_t n) {
    if (n <= 10) return {0.95, 1.0};
    if (n > kBandEnd) return {0.20, 0.60};
    const double t = static_cast<double>(n - 10) / (kBandEnd - 10);
    return {0.95 - 0.75 * t, t <= 0.3 ? 1.0 : 1.0 - 0.40 * (t - 0.3) / 0.7};
}

// The levels a map of `count` refuses for goals that could never count, one line each, naming the level.
std::vector<std::string> RefusedGoals(const std::vector<std::shared_ptr<C::Level>>& levels) {
    std::vector<std::string> out;
    for (const auto& level : levels)
        if (level)
            for (std::string& p : GoalCountCheck::Problems(*level)) out.push_back(std::move(p));
    return out;
}

// Everything that names a level of the main map, by where it names it ("pet 2 accessory 5", "server update 3").
struct NamedLevel {
    std::string where;
    int32_t level = 0;
};
// A level tutorial and the turns its table holds.
struct Lesson {
    int32_t level = 0;
    size_t turns = 0;
};

// What is out of step with a map of `count` levels: a level named beyond it (or below 1), a tutorial level whose
// table holds no turns. Lessons for levels past the map's end wait for their levels and pass while
// `lessonsPastTheEnd`.
std::vector<std::string> OutOfStep(const std::vector<NamedLevel>& named, const std::vector<Lesson>& lessons,
                                   size_t count, bool lessonsPastTheEnd) {
    std::vector<std::string> out;
    for (const NamedLevel& n : named)
        if (n.level < 1 || static_cast<size_t>(n.level) > count)
            out.push_back(n.where + " names level " + std::to_string(n.level) + ", beyond the map's " +
                          std::to_string(count));
    for (const Lesson& l : lessons) {
        if (l.turns == 0) out.push_back("tutorial level " + std::to_string(l.level) + " has no table of turns");
        if (!lessonsPastTheEnd && (l.level < 1 || static_cast<size_t>(l.level) > count))
            out.push_back("the lesson of level " + std::to_string(l.level) + " has no level on the map");
    }
    return out;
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
        // Thousands of playouts end levels, and each end would reach for the game server: a closed local port
        // refuses at once, where the deployment's address would wait on name lookups.
        ConnectionManager::UseServer("https://127.0.0.1:9/", "");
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
    ASSERT_GE(levels.size(), 300u);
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
        const Band band = PassBand(level->id);
        EXPECT_GE(report.PassRate(), band.lo) << report.CsvLine();
        EXPECT_LE(report.PassRate(), band.hi) << report.CsvLine();
        EXPECT_GE(report.stars[3], 1) << "three stars are reachable: " << report.CsvLine();
        EXPECT_GE(starred * 10, report.won * 8) << "most wins earn a star: " << report.CsvLine();
        std::ofstream(ReportFolder() / (std::to_string(level->id) + ".csv")) << report.CsvLine() << "\n";
    }
}

// The levels with a lesson hold on their first boards what every taught move needs: each shipped turn table runs
// through the tutorials themselves (the container, the level tutorial, the board's commands), every taught move
// made by the pointer, on a player who has just reached the level. The first boards of levels 1-5 and of the lessons
// from level 68 on are fixed; the others place only what the move needs, so several seeds are tried.
TEST_F(ContentCheck, EveryLessonsTurnsFitItsLevel) {
    const size_t count = MainLevels().size();
    int32_t checked = 0;
    for (const auto& [id, turns] : LevelTutorialBase::ShippedTurns()) {
        // A table whose level is not on the map fails (on the whole map's run; no entry holds such a level).
        if (id < 1 || static_cast<size_t>(id) > count) {
            if (!std::getenv("ZB_CONTENT_LEVELS"))
                ADD_FAILURE() << "the lesson of level " << id << " has no level on the map";
            continue;
        }
        if (!InChunk(id)) continue;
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
        EXPECT_GE(checked, 21) << "the map's lessons were not found";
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

// Everything that names a level of the main map, as the game ships it: the power-ups' unlock levels, the pets'
// rescue (band-aid) levels and their accessories' levels, every tutorial's first level, the level updates the
// loopback server hands out, and the tutorial levels with their tables of turns.
std::vector<NamedLevel> NamedLevels(std::vector<Lesson>& lessons, std::string& problem) {
    std::vector<NamedLevel> named;
    for (const auto& p : *C::getPOWERUPSList())
        if (p->unlockLevel != 0) named.push_back({"power-up " + std::to_string(p->id), p->unlockLevel});
    for (const auto& pet : *C::getPETSList()) {
        for (const auto& [levelId, stars] : *pet->bandAids)
            named.push_back({"pet " + std::to_string(pet->id) + " rescue", levelId});
        if (pet->accessories)
            for (const auto& acc : *pet->accessories)
                if (acc)
                    named.push_back(
                        {"pet " + std::to_string(pet->id) + " accessory " + std::to_string(acc->id), acc->level});
    }
    GUITutorials::Reset();
    for (const TutorialData* t : GUITutorials::Instance().All())
        if (t->fromLevel != 0)
            named.push_back({"tutorial " + std::to_string(t->tutorialId) + " fromLevel", t->fromLevel});
    GUITutorials::Reset();
    JsonArray updates;
    if (test::GameServer::ReadLevelUpdates(ZB_SOURCE_DIR "/tests/support/loopback/level-updates.json", updates,
                                           problem)) {
        for (const JsonValue& u : updates) {
            const JsonObject* o = u.GetObject();
            const JsonValue* id = o ? o->Find("id") : nullptr;
            const JsonValue* map = o ? o->Find("mapId") : nullptr;
            if (map && map->AsInt() == C::MAP_MAIN)
                named.push_back({"server level update", id ? id->AsInt() : 0});
            else
                problem += "a server level update for a map other than the main map; ";
        }
    }
    for (const auto& [id, data] : LevelTutorialBase::ShippedTurns()) lessons.push_back({id, data.turns.size()});
    return named;
}

TEST(ContentReport, TablesThatNameLevelsFitTheMap) {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    const size_t count = MainLevels().size();
    ASSERT_GE(count, 300u);
    std::vector<Lesson> lessons;
    std::string problem;
    const std::vector<NamedLevel> named = NamedLevels(lessons, problem);
    EXPECT_EQ(problem, "");
    for (const std::string& line : OutOfStep(named, lessons, count, false)) ADD_FAILURE() << line;
    EXPECT_GE(named.size(), 20u) << "the tables that name levels were not all read";

    // The square each power-up's first use is shown on holds a piece on its unlock level.
    const std::map<int32_t, std::pair<int32_t, int32_t>> shown = {{C::POWERUP_POWERUP1, {4, 4}},
                                                                  {C::POWERUP_POWERUP2, {3, 5}},
                                                                  {C::POWERUP_POWERUP3, {2, 4}},
                                                                  {C::POWERUP_POWERUP4, {3, 6}}};
    for (const auto& p : *C::getPOWERUPSList()) {
        if (p->unlockLevel == 0) continue;  // always there
        SCOPED_TRACE("power-up " + std::to_string(p->id));
        EXPECT_GE(p->unlockLevel, 5);
        const auto level = GameUtils::GetLevel(C::MAP_MAIN, p->unlockLevel);
        ASSERT_TRUE(level);
        if (auto it = shown.find(p->id); it != shown.end()) {
            const auto [x, y] = it->second;
            ASSERT_TRUE(x < level->width && y < level->height);
            EXPECT_EQ((*level->mainTiles)[static_cast<size_t>(x + y * level->width)]->id, C::TILE_OBJECT_MATCHABLE)
                << "a piece on the square the power-up is shown on";
        }
    }
    // The band aids ask for stars a level gives (three stars are reachable on every level, see above).
    for (const auto& pet : *C::getPETSList())
        for (const auto& [levelId, stars] : *pet->bandAids) EXPECT_LE(stars, 3) << "pet " << pet->id;
    // A server update retunes a level: a newer version, moves to play and rising star scores.
    JsonArray updates;
    ASSERT_TRUE(test::GameServer::ReadLevelUpdates(ZB_SOURCE_DIR "/tests/support/loopback/level-updates.json", updates,
                                                   problem));
    for (const JsonValue& u : updates) {
        const auto update = C::LevelUpdate::Deserialize(u);
        ASSERT_TRUE(update);
        SCOPED_TRACE("server update of level " + std::to_string(update->id));
        const auto level = GameUtils::GetLevel(C::MAP_MAIN, update->id);
        ASSERT_TRUE(level);
        EXPECT_GT(update->version, level->version) << "an update applies only above the level's own version";
        EXPECT_GE(update->movesA, 1);
        EXPECT_LT(update->star1ScoreA, update->star2ScoreA);
        EXPECT_LT(update->star2ScoreA, update->star3ScoreA);
    }
    Resources::SetFolder({});
}

// The in-step check fails on each thing that names a level beyond the map, and on a tutorial level without its
// table, saying which; a map that holds everything passes.
TEST(ContentReport, TheInStepCheckNamesWhatIsOutOfStep) {
    const std::vector<Lesson> lessons = {{1, 3}, {68, 2}};
    struct Case {
        const char* name;
        std::vector<NamedLevel> named;
        std::vector<Lesson> lessons;
        const char* line;  // null: in step
    };
    const Case cases[] = {
        {"all in step", {{"pet 1 rescue", 1}, {"server level update", 150}}, lessons, nullptr},
        {"a rescue level", {{"pet 2 rescue", 151}}, lessons, "pet 2 rescue names level 151, beyond the map's 150"},
        {"an accessory level",
         {{"pet 3 accessory 7", 200}},
         lessons,
         "pet 3 accessory 7 names level 200, beyond the map's 150"},
        {"a fromLevel",
         {{"tutorial 21 fromLevel", 0}},
         lessons,
         "tutorial 21 fromLevel names level 0, beyond the map's 150"},
        {"a server level update",
         {{"server level update", 999}},
         lessons,
         "server level update names level 999, beyond the map's 150"},
        {"a tutorial level without its table", {}, {{1, 3}, {98, 0}}, "tutorial level 98 has no table of turns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = OutOfStep(c.named, c.lessons, 150, true);
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
    // A lesson waiting past the map's end passes until the map must hold every lesson's level.
    EXPECT_TRUE(OutOfStep({}, {{180, 1}}, 150, true).empty());
    EXPECT_EQ(OutOfStep({}, {{180, 1}}, 150, false),
              std::vector<std::string>{"the lesson of level 180 has no level on the map"});

    // A level-updates file that is not one is said, never half read.
    const std::filesystem::path bad = test::FreshTempFolder("updates") / "level-updates.json";
    std::ofstream(bad) << "{\"levels\": 3}";
    JsonArray updates;
    std::string problem;
    EXPECT_FALSE(test::GameServer::ReadLevelUpdates(bad.string(), updates, problem));
    EXPECT_NE(problem.find("no \"levels\" list"), std::string::npos) << problem;
    std::filesystem::remove_all(bad.parent_path());
}

// Every shipped level's goals can count down to nothing; a level whose goal cannot is refused by its number.
TEST(ContentReport, EveryGoalCanCount) {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    const std::vector<std::shared_ptr<C::Level>> levels = MainLevels();
    Resources::SetFolder({});
    ASSERT_GE(levels.size(), 300u);
    for (const std::string& line : RefusedGoals(levels)) ADD_FAILURE() << line;

    // A fixture level with a goal of crates and no crate on its board.
    auto fixture = std::make_shared<C::Level>();
    test::FillPlainLevel(*fixture, 7, 9);
    fixture->id = 301;
    (*fixture->goalParams)[0] = std::make_shared<C::GoalParam>(C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, 0, 12);
    std::vector<std::shared_ptr<C::Level>> map = levels;
    map.push_back(fixture);
    const std::vector<std::string> refused = RefusedGoals(map);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], "level 301: goal crate 12: wants 12, the board holds 0 and none come");
}

// The map screen's path, as the build lays it out (tools/maplayout), has a place for every level of the map, in
// order, each a step further along the path than the one before.
TEST(ContentReport, TheMapsPathHasAPlaceForEveryLevel) {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    const std::vector<std::shared_ptr<C::Level>> levels = MainLevels();
    Resources::SetFolder({});
    std::ifstream in(std::filesystem::path(ZB_RESOURCE_DIR) / "MapLayout.json");
    ASSERT_TRUE(in) << "no map layout in the resources";
    std::stringstream text;
    text << in.rdbuf();
    MapLayout layout;
    std::string error;
    ASSERT_TRUE(MapLayout::FromJson(text.str(), layout, error)) << error;
    std::vector<int32_t> ids;
    for (const auto& level : levels) ids.push_back(level->id);
    EXPECT_EQ(layout.LevelIds(), ids);
    for (size_t i = 1; i < layout.levels.size(); ++i)
        EXPECT_LT(layout.levels[i].position.z, layout.levels[i - 1].position.z) << "level " << layout.levels[i].id;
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
