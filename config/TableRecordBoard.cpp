// The field-list code of a level's board parts (tile objects, teleporters, conveyors, zones), built here once for the
// whole program (see config/TableRecord.h).
#include "config/Conveyor.h"
#include "config/ConveyorItem.h"
#include "config/TeleporterItem.h"
#include "config/TileObject.h"
#include "config/TileObjectParam.h"
#include "config/Zone.h"
#include "config/ZoneItem.h"

namespace zb {

template class TableRecord<Constants::TileObject>;
template class TableRecord<Constants::TileObjectParam>;
template class TableRecord<Constants::TeleporterItem>;
template class TableRecord<Constants::Conveyor>;
template class TableRecord<Constants::ConveyorItem>;
template class TableRecord<Constants::Zone>;
template class TableRecord<Constants::ZoneItem>;

}  // namespace zb
