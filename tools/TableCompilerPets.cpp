// The table compiler for one record family, the pets and their progression.
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"
#include "tools/TableCompilerRows.h"

namespace zb {

ZB_COMPILE_TABLE_ROWS(Constants::PetInfo)
ZB_COMPILE_TABLE_ROWS(Constants::PetAccessoryInfo)
ZB_COMPILE_TABLE_ROWS(Constants::PetsProgInfo)
ZB_COMPILE_TABLE_ROWS(Constants::PetsProgCollectInfo)

}  // namespace zb
