// The field-list code of the id tables, tile kinds, power-ups, the game and its texts, built here once for the whole
// program (see config/TableRecord.h).
#include "config/DifficultyItem.h"
#include "config/ExportTranslation.h"
#include "config/ExportTranslationItem.h"
#include "config/Game.h"
#include "config/IdNameItem.h"
#include "config/MainTileObject.h"
#include "config/PowerupItem.h"

namespace zb {

template class TableRecord<Constants::MainTileObject>;
template class TableRecord<Constants::IdNameItem>;
template class TableRecord<Constants::DifficultyItem>;
template class TableRecord<Constants::Game>;
template class TableRecord<Constants::PowerupItem>;
template class TableRecord<Constants::ExportTranslation>;
template class TableRecord<Constants::ExportTranslationItem>;

}  // namespace zb
