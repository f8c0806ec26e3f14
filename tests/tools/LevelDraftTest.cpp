// The level drafter: a stretch of drafts follows the map's curve (a harder level closing every ten, a breather
// after it, new kinds met alone first), converts as the build converts the level files, and every draft's goals can
// count down on its own board.
#include "tools/LevelDraft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "board/GoalCountCheck.h"
#include "config/BJDeserializer.h"
#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "tools/LevelConverter.h"
#include "tools/TableCompiler.h"

namespace zb {
namespace {

using C = Constants;
using Kind = LevelDraft::Kind;
using Step = LevelDraft::Step;

const std::vector<std::pair<int32_t, Kind>> kIntroductions = {{61, Kind::Ground}, {78, Kind::Ice}};

std::vector<std::shared_ptr<C::Level>> Converted(const std::vector<LevelDraft::Plan>& plans) {
    std::ifstream in(std::string(ZB_SOURCE_DIR) + "/data/tables/MAIN_TILE_OBJECTS.json", std::ios::binary);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LevelConverter::Catalogue catalogue;
    std::string error;
    EXPECT_TRUE(LevelConverter::ReadCatalogue(json, catalogue, error)) << error;
    // Numbered from 1 as a map's levels are: the drafts' own ids are kept in the text only.
    std::vector<std::pair<std::string, std::string>> files;
    for (const LevelDraft::Plan& p : plans) {
        LevelDraft::Plan renumbered = p;
        renumbered.id = static_cast<int32_t>(files.size()) + 1;
        files.emplace_back("draft" + std::to_string(p.id), LevelDraft::Draft(renumbered));
    }
    LevelConverter::Result r = LevelConverter::ConvertMap(1, catalogue, files);
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    if (!r.ok()) return {};
    TableCompiler::Result compiled = TableCompiler::Compile(r.json);
    if (!compiled.ok()) return {};
    BJDeserializer bytes(compiled.bytes);
    auto maps = C::LevelSetMap::BinaryDeserializeDictionary(bytes);
    auto* map = maps ? maps->Find(1) : nullptr;
    return map && (*map)->levelsList ? *(*map)->levelsList : std::vector<std::shared_ptr<C::Level>>{};
}

TEST(LevelDraftTest, TheCurveClosesEveryTenHardAndBringsKindsInAlone) {
    const std::vector<LevelDraft::Plan> plans = LevelDraft::Curve(61, 150, kIntroductions);
    ASSERT_EQ(plans.size(), 90u);
    for (const LevelDraft::Plan& p : plans) {
        SCOPED_TRACE("level " + std::to_string(p.id));
        EXPECT_FALSE(p.goals.empty());
        if (p.id % 10 == 0) {
            EXPECT_EQ(p.step, Step::Hard);
        }
        if (p.id % 10 == 1) {
            EXPECT_EQ(p.step, Step::Breather);
        }
        // Marmelade's goal counts what it covers and stands alone.
        if (std::find(p.goals.begin(), p.goals.end(), Kind::Marmelade) != p.goals.end()) {
            EXPECT_EQ(p.goals.size(), 1u);
        }
        for (const auto& [level, kind] : kIntroductions) {
            const bool names = std::find(p.goals.begin(), p.goals.end(), kind) != p.goals.end();
            if (p.id < level) {
                EXPECT_FALSE(names) << LevelDraft::Name(kind) << " before its level";
            }
            if (p.id == level) {
                EXPECT_TRUE(p.introduces);
                EXPECT_EQ(p.goals, std::vector<Kind>{kind}) << "a new kind comes in alone";
            }
        }
    }
    EXPECT_GT(plans.back().pressure, plans.front().pressure);
    // A later stretch knows the kinds an earlier one brought in, and mixes them.
    bool groundLater = false;
    for (const LevelDraft::Plan& p : LevelDraft::Curve(151, 300, kIntroductions)) {
        EXPECT_FALSE(p.introduces);
        groundLater = groundLater || std::find(p.goals.begin(), p.goals.end(), Kind::Ground) != p.goals.end();
    }
    EXPECT_TRUE(groundLater);
    // The same stretch drafts the same files.
    EXPECT_EQ(LevelDraft::Draft(plans[5]), LevelDraft::Draft(LevelDraft::Curve(61, 150, kIntroductions)[5]));
}

TEST(LevelDraftTest, EveryDraftConvertsAndItsGoalsCanCount) {
    const std::vector<LevelDraft::Plan> plans = LevelDraft::Curve(61, 150, kIntroductions);
    const std::vector<std::shared_ptr<C::Level>> levels = Converted(plans);
    ASSERT_EQ(levels.size(), plans.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("draft of level " + std::to_string(plans[i].id));
        for (const std::string& p : GoalCountCheck::Problems(*levels[i])) ADD_FAILURE() << p;
        EXPECT_EQ(levels[i]->goalParams->size(), plans[i].goals.size());
        EXPECT_GE(levels[i]->movesA, 15);
    }
}

}  // namespace
}  // namespace zb
