// The field-list code of one record family, the id tables, tile objects, power-ups, game and texts, built once here for
// the whole program (every record header declares its instance extern; the families build in parallel).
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
