// The field-list code of the pets and their progression, built here once for the whole program (see
// config/TableRecord.h).
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"

namespace zb {

template class TableRecord<Constants::PetInfo>;
template class TableRecord<Constants::PetAccessoryInfo>;
template class TableRecord<Constants::PetsProgInfo>;
template class TableRecord<Constants::PetsProgCollectInfo>;

}  // namespace zb
