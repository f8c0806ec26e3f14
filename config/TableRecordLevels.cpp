// The field-list code of the levels, their maps and the server's level updates, built here once for the whole program
// (see config/TableRecord.h).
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
