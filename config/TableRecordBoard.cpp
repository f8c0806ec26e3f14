// The field-list code of one record family, a level's board parts and goals, built once here for the whole program
// (every record header declares its instance extern; the families build in parallel).
#include "config/Conveyor.h"
#include "config/ConveyorItem.h"
#include "config/DifficultyGoal.h"
#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "config/GoalParam.h"
#include "config/TeleporterItem.h"
#include "config/TileObject.h"
#include "config/TileObjectParam.h"
#include "config/Zone.h"
#include "config/ZoneItem.h"

namespace zb {

template class TableRecord<Constants::GoalParam>;
template class TableRecord<Constants::DifficultyGoal>;
template class TableRecord<Constants::GenerateItemsInfo>;
template class TableRecord<Constants::GenerateItemsInfoItem>;
template class TableRecord<Constants::TileObject>;
template class TableRecord<Constants::TileObjectParam>;
template class TableRecord<Constants::TeleporterItem>;
template class TableRecord<Constants::Conveyor>;
template class TableRecord<Constants::ConveyorItem>;
template class TableRecord<Constants::Zone>;
template class TableRecord<Constants::ZoneItem>;

}  // namespace zb
