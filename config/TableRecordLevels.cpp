// The field-list code of one record family, the levels and their maps and server updates, built once here for the whole
// program (every record header declares its instance extern; the families build in parallel).
#include "config/Level.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"

namespace zb {

template class TableRecord<Constants::Level>;
template class TableRecord<Constants::LevelSet>;
template class TableRecord<Constants::LevelSetMap>;
template class TableRecord<Constants::LevelUpdate>;

}  // namespace zb
