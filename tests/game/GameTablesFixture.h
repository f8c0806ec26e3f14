// A fresh engine, an in-memory settings store and a temporary resource folder into which a test writes the tables
// it needs (maps of small levels, translations), for the game-flow tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/BJSerializer.h"
#include "config/ExportTranslation.h"
#include "config/LevelSetMap.h"
#include "config/PetInfo.h"
#include "config/PowerupItem.h"
#include "core/Json.h"
#include "core/JsonValue.h"
#include "core/T.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "game/MobilePrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Numbered.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace zb::test {

// Game-flow tests run on tables they write themselves. SetUp points Resources at a folder of the
// test's own and opens an empty in-memory Prefs. The Write helpers then build a dictionary,
// serialize it with BJSerializer into a Constants_ file and clear that table's cache, so the next
// lookup reads the new file. A derived fixture has to call this SetUp before it writes anything,
// because the folder does not exist until then. The Make helpers only build records; nothing
// reaches the game until WriteMaps or StoreUpdates takes them.
class GameTablesTest : public EngineTest {
  protected:
    using Level = Constants::Level;
    using LevelUpdate = Constants::LevelUpdate;
    using Map = Constants::LevelSetMap;

    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name go into the folder name so that two tests do not write into the same
        // folder.
        folder = test::FreshTempFolder(std::string("game-") + info->test_suite_name() + "-" + info->name());
        Resources::SetFolder(folder);
        Prefs::OpenInMemory();
        // Dropping the instance after the store is opened makes the next MobilePrefs::Instance()
        // read this empty store and not keep values from an earlier test.
        MobilePrefs::ForgetInstance();
        Constants::clearResourceTableCaches();
    }
    // Undoes SetUp step by step: the preferences object goes before its store is closed, and the
    // folder is deleted only once Resources no longer points to it. The base teardown comes last.
    void TearDown() override {
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        Constants::clearResourceTableCaches();
        // Some tests install a text source; without these two calls it and its loaded texts would
        // carry over into the next test.
        T::SetSource({});
        T::Reset();
        Resources::SetFolder({});
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }

    // The game's own compiled tables (tile kinds, goals, ...) into the test's folder; with `keepWritten` the tables
    // the test wrote already stay its own.
    void CopyShippedTables(bool keepWritten = false) {
        for (const auto& f : std::filesystem::directory_iterator(ZB_RESOURCE_DIR)) {
            // rfind with position 0 can match only at the start, so this is a "starts with" test:
            // "Constants_MAPS.bytes" is copied, other resources are skipped.
            if (f.path().filename().string().rfind("Constants_", 0) != 0) continue;
            const std::filesystem::path to = folder / f.path().filename();
            if (keepWritten && std::filesystem::exists(to)) continue;
            // Without overwrite_existing, copy_file would throw for a table the test has already
            // written.
            std::filesystem::copy_file(f.path(), to, std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The name comes without its extension. No cache is cleared here, so a test that writes raw
    // bytes itself must also clear the table's cache, or a table read earlier may still be served.
    void WriteResource(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(folder / (name + ".bytes"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A level with the tuning 20/18 moves, star scores 1000/2000/3000 (B: 1100/2100/3100), difficulty 4/5.
    static std::shared_ptr<Level> MakeLevel(int32_t id, int32_t version, int32_t previousLevelId = 0) {
        // A previousLevelId of 0 stands for a level with no predecessor. The variants flag is not
        // set here, so a test that wants the B numbers used has to switch it on.
        auto level = std::make_shared<Level>();
        level->id = id;
        level->version = version;
        level->previousLevelId = previousLevelId;
        level->movesA = 20;
        level->movesB = 18;
        level->star1ScoreA = 1000;
        level->star2ScoreA = 2000;
        level->star3ScoreA = 3000;
        level->star1ScoreB = 1100;
        level->star2ScoreB = 2100;
        level->star3ScoreB = 3100;
        level->difficultyA = 4;
        level->difficultyB = 5;
        // Each level gets a vector of its own, so changing one level's list cannot change
        // another's.
        level->matchables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 3});
        return level;
    }
    static std::shared_ptr<Map> MakeMap(int32_t id, std::vector<std::shared_ptr<Level>> levels) {
        // The dictionary handed over is empty; the levels travel in the list. Tests look levels up
        // by id on the map that getMAPS() reads back from the file, not on this object.
        return std::make_shared<Map>(id, std::make_shared<TableDictionary<std::shared_ptr<Level>>>(),
                                     std::make_shared<std::vector<std::shared_ptr<Level>>>(std::move(levels)));
    }
    void WriteMaps(const std::vector<std::shared_ptr<Map>>& maps) {
        auto dict = std::make_shared<TableDictionary<std::shared_ptr<Map>>>();
        for (const auto& m : maps) dict->Set(m->id, m);
        BJSerializer ser;
        Map::BinarySerializeDictionary(ser, dict);
        WriteResource("Constants_MAPS", ser.Bytes());
        // A test may write the maps after they have been read once; clearing the cache makes the
        // new file count.
        Constants::clearMAPSCache();
    }
    // The translations table: one record per (id, code, pairs).
    struct Language {
        int32_t id;
        // Optional because a record may have no language code at all, which is not the same as an
        // empty code.
        std::optional<std::string> code;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    void WriteTranslations(const std::vector<Language>& languages) {
        auto dict = std::make_shared<TableDictionary<std::shared_ptr<Constants::ExportTranslation>>>();
        for (const auto& l : languages) {
            auto items = std::make_shared<std::vector<RecordPtr<Constants::ExportTranslationItem>>>();
            // The pairs are written in the given order and repeats are kept, so a test can give
            // the same original text twice and see which translation wins.
            for (const auto& [o, t] : l.pairs)
                items->push_back(std::make_shared<Constants::ExportTranslationItem>(o, t));
            // The name, "ios" and "fb" are the same in each record; tests tell records apart by
            // id, code and pairs.
            dict->Set(l.id, std::make_shared<Constants::ExportTranslation>(l.id, "name", "ios", l.code, "fb", items));
        }
        BJSerializer ser;
        Constants::ExportTranslation::BinarySerializeDictionary(ser, dict);
        WriteResource("Constants_TRANSLATIONS", ser.Bytes());
        Constants::clearTRANSLATIONSCache();
    }

    // Power-ups 1..7 in id order, each costing 100 x id and unlocked at level id.
    void WritePowerups() {
        auto dict = std::make_shared<TableDictionary<std::shared_ptr<Constants::PowerupItem>>>();
        // Ids stop at 7, which leaves an id such as 99 free for tests of an unknown power-up.
        for (int32_t id = 1; id <= 7; ++id)
            dict->Set(id, std::make_shared<Constants::PowerupItem>(id, Numbered("p", id), 100 * id, id));
        BJSerializer ser;
        Constants::PowerupItem::BinarySerializeDictionary(ser, dict);
        WriteResource("Constants_POWERUPS", ser.Bytes());
        Constants::clearPOWERUPSCache();
    }
    // Pets by id with their band aids (level id of the main map -> stars needed).
    void WritePets(const std::vector<std::pair<int32_t, std::vector<std::pair<int32_t, int32_t>>>>& pets) {
        auto dict = std::make_shared<TableDictionary<std::shared_ptr<Constants::PetInfo>>>();
        for (const auto& [id, bandAids] : pets) {
            auto aids = std::make_shared<TableDictionary<int32_t>>();
            // For example {2, {{2, 3}}} makes pet 2 ask for 3 stars on level 2.
            for (const auto& [level, stars] : bandAids) aids->Set(level, stars);
            auto accessories = std::make_shared<std::vector<RecordPtr<Constants::PetAccessoryInfo>>>();
            // Each pet carries the same single accessory, id 1 at cost 50, so any other accessory
            // id is unknown for it.
            accessories->push_back(std::make_shared<Constants::PetAccessoryInfo>(1, "hat", 50, 2));
            dict->Set(id, std::make_shared<Constants::PetInfo>(id, "pet", 60, aids, accessories));
        }
        BJSerializer ser;
        Constants::PetInfo::BinarySerializeDictionary(ser, dict);
        WriteResource("Constants_PETS", ser.Bytes());
        Constants::clearPETSCache();
    }

    // An update of the given level with moves 30/28, star scores 500/600/700 (B: 510/610/710), difficulty 8/9.
    static std::shared_ptr<LevelUpdate> MakeUpdate(int32_t mapId, int32_t id, int32_t version) {
        // The constructor takes the level id before the map id, the reverse of this helper's
        // parameters. The star scores then alternate A and B: 500/510, 600/610, 700/710.
        return std::make_shared<LevelUpdate>(id, mapId, version, false, 8, 9, 30, 28, 500, 510, 600, 610, 700, 710);
    }
    static void StoreUpdates(std::vector<std::shared_ptr<LevelUpdate>> updates) {
        // Replaces the whole list, so a test may call it again to start from a new set of updates.
        MobilePrefs::Instance().SetUpdatedLevels(std::move(updates));
    }

    // The map ids of a record text's "maps", in the order the text has them.
    static std::vector<std::string> MapKeys(const std::string& recordText) {
        std::vector<std::string> keys;
        // The record is kept in a local because the pointers below lead into it.
        const JsonValue record = Json::Deserialize(recordText);
        const JsonObject* o = record.GetObject();
        const JsonValue* maps = o ? o->Find("maps") : nullptr;
        // A text that is not an object, or has no "maps" object, gives an empty list and not a
        // failure.
        if (const JsonObject* members = maps ? maps->GetObject() : nullptr) {
            for (const auto& [key, value] : *members) keys.push_back(key);
        }
        return keys;
    }

    // The test's own resource folder; it is set in SetUp and removed with all its contents in
    // TearDown.
    std::filesystem::path folder;
};

}  // namespace zb::test
