// The field-list code of one record family, the pets and their progression, built once here for the whole program
// (every record header declares its instance extern; the families build in parallel).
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
