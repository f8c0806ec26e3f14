// The map's layout: a winding path with room for taps, label sides where the path runs up the screen, pet spots
// clear of the levels, the text form read back, bad text refused, and the scene's fallback when the build's layout
// is missing, unreadable or made for other levels.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "meta/MapLayout.h"
#include "meta/MapScene.h"
#include "tests/meta/MapFixture.h"

namespace zb {
namespace {

std::vector<int32_t> Ids(int32_t n) {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= n; ++i) ids.push_back(i);
    return ids;
}

TEST(MapLayoutTest, ThePathWindsWithRoomForEveryTap) {
    const MapLayout a = MapLayout::Make(1, Ids(300), {{1, {3, 12}}, {2, {40}}, {3, {999}}});
    const MapLayout b = MapLayout::Make(1, Ids(300), {{1, {3, 12}}, {2, {40}}, {3, {999}}});
    EXPECT_EQ(a.ToJson(), b.ToJson());  // the same on every build
    ASSERT_EQ(a.levels.size(), 300u);
    float minX = 0, maxX = 0;
    int32_t sides = 0;
    for (size_t i = 0; i < a.levels.size(); ++i) {
        const MapLayout::Level& l = a.levels[i];
        EXPECT_EQ(l.id, static_cast<int32_t>(i) + 1);
        minX = std::min(minX, l.position.x);
        maxX = std::max(maxX, l.position.x);
        if (i > 0) {
            // Into the distance, and never closer than two tap radii to the previous level.
            EXPECT_LT(l.position.z, a.levels[i - 1].position.z);
            EXPECT_GE((l.position - a.levels[i - 1].position).magnitude(), 2.4f - 1e-4f);
        }
        if (l.side == SquareTile::Direction::Left || l.side == SquareTile::Direction::Right) {
            ++sides;
            // The label goes to the outer side of the bend (world +x is the screen's left).
            EXPECT_EQ(l.side == SquareTile::Direction::Left, l.position.x > 0) << l.id;
        }
    }
    EXPECT_LT(minX, -2.5f);
    EXPECT_GT(maxX, 2.5f);
    EXPECT_GT(sides, 0);
    EXPECT_LT(sides, 150);
    // A spot for each pet whose levels are on the map, beside its last level and out of that level's reach.
    ASSERT_EQ(a.pets.size(), 2u);
    EXPECT_EQ(a.pets[0].nearestLevelId, 12);
    EXPECT_EQ(a.pets[1].nearestLevelId, 40);
    for (const MapLayout::PetSpot& p : a.pets)
        for (const MapLayout::Level& l : a.levels) EXPECT_GE((p.position - l.position).magnitude(), 2.0f);
    EXPECT_EQ(a.minNodeIndex, 2);
    EXPECT_EQ(MapLayout::Make(1, Ids(1), {}).minNodeIndex, 0);
}

TEST(MapLayoutTest, ItsTextReadsBackAndBadTextIsRefused) {
    const MapLayout a = MapLayout::Make(1, Ids(20), {{1, {5}}});
    MapLayout back;
    std::string error;
    ASSERT_TRUE(MapLayout::FromJson(a.ToJson(), back, error)) << error;
    EXPECT_EQ(back.ToJson(), a.ToJson());
    const std::pair<const char*, const char*> bad[] = {
        {"", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {"{\"levels\": []}", "no levels"},
        {"{\"levels\": [{\"id\": 1, \"x\": \"a\", \"z\": 0}]}", "level 1 has no place"},
        {"{\"levels\": [{\"id\": 1, \"x\": 0, \"z\": 0}], \"minNodeIndex\": 3}", "minNodeIndex 3 is not a node"},
        {"{\"levels\": [7]}", "a level is not an object"},
    };
    for (const auto& [text, why] : bad) {
        MapLayout out = a;
        EXPECT_FALSE(MapLayout::FromJson(text, out, error)) << text;
        EXPECT_EQ(error, why) << text;
        EXPECT_EQ(out.ToJson(), a.ToJson()) << text;  // unchanged
    }
    // Odd entries beside good ones: a side out of range is the default, a decoration without a place is left out.
    ASSERT_TRUE(
        MapLayout::FromJson("{\"levels\": [{\"id\": 4, \"x\": 1, \"z\": 2, \"side\": 99}],"
                            " \"decorations\": [{\"level\": 4}, {\"level\": 4, \"x\": 1, \"z\": 1}]}",
                            back, error));
    EXPECT_EQ(back.levels[0].side, SquareTile::Direction::Bot);
    EXPECT_EQ(back.decorations.size(), 1u);
}

class MapSceneLayoutTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 12; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(Constants::MAP_MAIN, levels)});
    }
    void WriteLayout(const std::string& text) {
        std::ofstream(folder / MapScene::kLayoutResource, std::ios::binary) << text;
    }
};

TEST_F(MapSceneLayoutTest, TheBuildsLayoutIsUsedOnlyWhenItFitsTheLevels) {
    MapLayout mine = MapLayout::Make(1, Ids(12), {});
    mine.levels[3].position.x = 42.0f;  // recognisably the stored one
    WriteLayout(mine.ToJson());
    EXPECT_EQ(MapScene::LoadLayout().levels[3].position.x, 42.0f);
    const std::pair<std::string, const char*> cases[] = {
        {MapLayout::Make(1, Ids(11), {}).ToJson(), "was made for other levels"},
        {"{broken", "is unreadable"},
    };
    for (const auto& [text, why] : cases) {
        logLines.clear();
        WriteLayout(text);
        const MapLayout got = MapScene::LoadLayout();
        EXPECT_EQ(got.LevelIds(), Ids(12));
        EXPECT_NE(got.levels[3].position.x, 42.0f);
        EXPECT_TRUE(Logged(why)) << why;
    }
    std::filesystem::remove(folder / MapScene::kLayoutResource);
    logLines.clear();
    EXPECT_EQ(MapScene::LoadLayout().LevelIds(), Ids(12));
    EXPECT_TRUE(Logged("no MapLayout.json"));
}

#ifdef ZB_MAPLAYOUT_BINARY
// The build step itself: bad input stops it with a message and no file; good input gives a layout the game reads.
TEST_F(MapSceneLayoutTest, TheBuildStepRefusesBadTablesAndWritesALayoutTheSceneReads) {
    const auto run = [this](const std::string& maps, const std::string& pets) {
        std::ofstream(folder / "MAPS.json") << maps;
        std::ofstream(folder / "PETS.json") << pets;
        std::filesystem::remove(folder / "out.json");
        const std::string command = std::string("'") + ZB_MAPLAYOUT_BINARY + "' 1 '" + (folder / "MAPS.json").string() +
                                    "' '" + (folder / "PETS.json").string() + "' '" + (folder / "out.json").string() +
                                    "' 2>&1";
        std::string said;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[512];
        for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
        const int status = pipe ? ::pclose(pipe) : -1;
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
    };
    const std::string pets = R"({"rows": {"1": {"id": 1, "bandAids": {"2": 1}}}})";
    for (const char* bad : {"", "{\"rows\": {}}", "{\"rows\": {\"1\": {\"levelsList\": []}}}"}) {
        const auto [status, said] = run(bad, pets);
        EXPECT_EQ(status, 1) << bad;
        EXPECT_NE(said.find("holds no levels of map 1"), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(folder / "out.json")) << bad;
    }
    const std::string maps = R"({"rows": {"1": {"levelsList": [{"id": 1}, {"id": 2}, {"id": 3}]}}})";
    // A broken pets table only costs the spots.
    const auto [status, said] = run(maps, "[");
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("no pet spots"), std::string::npos) << said;
    ASSERT_EQ(run(maps, pets).first, 0);
    std::ifstream in(folder / "out.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MapLayout layout;
    std::string error;
    ASSERT_TRUE(MapLayout::FromJson(text, layout, error)) << error;
    EXPECT_EQ(layout.LevelIds(), Ids(3));
    ASSERT_EQ(layout.pets.size(), 1u);
    EXPECT_EQ(layout.pets[0].nearestLevelId, 2);
}
#endif

}  // namespace
}  // namespace zb
