// The table compiler for one record family, the levels and their maps and server updates.
#include "config/Level.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"
#include "tools/TableCompilerRows.h"

namespace zb {

ZB_COMPILE_TABLE_ROWS(Constants::Level)
ZB_COMPILE_TABLE_ROWS(Constants::LevelSet)
ZB_COMPILE_TABLE_ROWS(Constants::LevelSetMap)
ZB_COMPILE_TABLE_ROWS(Constants::LevelUpdate)

}  // namespace zb
