// The table compiler for one record family, a level's board parts and goals.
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
#include "tools/TableCompilerRows.h"

namespace zb {

// Emits the code of CompileRows for each record class named here, through explicit instantiation.
// The template's body is visible only where TableCompilerRows.h is included, so a call made
// elsewhere for one of these classes links against what is built here. Without its line, such a
// call stays unresolved at link time.
ZB_COMPILE_TABLE_ROWS(Constants::GoalParam)
ZB_COMPILE_TABLE_ROWS(Constants::DifficultyGoal)
ZB_COMPILE_TABLE_ROWS(Constants::GenerateItemsInfo)
ZB_COMPILE_TABLE_ROWS(Constants::GenerateItemsInfoItem)
ZB_COMPILE_TABLE_ROWS(Constants::TileObject)
ZB_COMPILE_TABLE_ROWS(Constants::TileObjectParam)
ZB_COMPILE_TABLE_ROWS(Constants::TeleporterItem)
ZB_COMPILE_TABLE_ROWS(Constants::Conveyor)
ZB_COMPILE_TABLE_ROWS(Constants::ConveyorItem)
ZB_COMPILE_TABLE_ROWS(Constants::Zone)
ZB_COMPILE_TABLE_ROWS(Constants::ZoneItem)

}  // namespace zb
