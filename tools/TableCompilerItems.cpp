// The table compiler for one record family, the id tables, tile objects, power-ups, game and texts.
#include "config/DifficultyItem.h"
#include "config/ExportTranslation.h"
#include "config/ExportTranslationItem.h"
#include "config/Game.h"
#include "config/IdNameItem.h"
#include "config/MainTileObject.h"
#include "config/PowerupItem.h"
#include "tools/TableCompilerRows.h"

namespace zb {

ZB_COMPILE_TABLE_ROWS(Constants::MainTileObject)
ZB_COMPILE_TABLE_ROWS(Constants::IdNameItem)
ZB_COMPILE_TABLE_ROWS(Constants::DifficultyItem)
ZB_COMPILE_TABLE_ROWS(Constants::Game)
ZB_COMPILE_TABLE_ROWS(Constants::PowerupItem)
ZB_COMPILE_TABLE_ROWS(Constants::ExportTranslation)
ZB_COMPILE_TABLE_ROWS(Constants::ExportTranslationItem)

}  // namespace zb
