// Every record class of the table family by its class name, for the code that must handle any of them: the table
// compiler (a table file names its record class), the fuzz target and the tests that walk every record.
// A new record class is added here as well as in its own header.
#pragma once

#include <string_view>

#include "config/Conveyor.h"
#include "config/ConveyorItem.h"
#include "config/DifficultyGoal.h"
#include "config/DifficultyItem.h"
#include "config/ExportTranslation.h"
#include "config/ExportTranslationItem.h"
#include "config/Game.h"
#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "config/GoalParam.h"
#include "config/IdNameItem.h"
#include "config/Level.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"
#include "config/MainTileObject.h"
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"
#include "config/PowerupItem.h"
#include "config/TeleporterItem.h"
#include "config/TileObject.h"
#include "config/TileObjectParam.h"
#include "config/Zone.h"
#include "config/ZoneItem.h"

namespace zb {

// Calls `f.template operator()<R>(name)` once per record class, e.g. with `[&]<class R>(std::string_view name) {}`.
template <class F>
void ForEachTableRecordType(F&& f) {
    f.template operator()<Constants::Level>("Level");
    f.template operator()<Constants::LevelSet>("LevelSet");
    f.template operator()<Constants::LevelSetMap>("LevelSetMap");
    f.template operator()<Constants::LevelUpdate>("LevelUpdate");
    f.template operator()<Constants::GoalParam>("GoalParam");
    f.template operator()<Constants::DifficultyGoal>("DifficultyGoal");
    f.template operator()<Constants::GenerateItemsInfo>("GenerateItemsInfo");
    f.template operator()<Constants::GenerateItemsInfoItem>("GenerateItemsInfoItem");
    f.template operator()<Constants::TileObject>("TileObject");
    f.template operator()<Constants::TileObjectParam>("TileObjectParam");
    f.template operator()<Constants::TeleporterItem>("TeleporterItem");
    f.template operator()<Constants::Conveyor>("Conveyor");
    f.template operator()<Constants::ConveyorItem>("ConveyorItem");
    f.template operator()<Constants::Zone>("Zone");
    f.template operator()<Constants::ZoneItem>("ZoneItem");
    f.template operator()<Constants::MainTileObject>("MainTileObject");
    f.template operator()<Constants::IdNameItem>("IdNameItem");
    f.template operator()<Constants::DifficultyItem>("DifficultyItem");
    f.template operator()<Constants::Game>("Game");
    f.template operator()<Constants::PetInfo>("PetInfo");
    f.template operator()<Constants::PetAccessoryInfo>("PetAccessoryInfo");
    f.template operator()<Constants::PetsProgInfo>("PetsProgInfo");
    f.template operator()<Constants::PetsProgCollectInfo>("PetsProgCollectInfo");
    f.template operator()<Constants::PowerupItem>("PowerupItem");
    f.template operator()<Constants::ExportTranslation>("ExportTranslation");
    f.template operator()<Constants::ExportTranslationItem>("ExportTranslationItem");
}

}  // namespace zb
