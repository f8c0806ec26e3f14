// The field-list code of a level's goals and the items it generates, built here once for the whole program (see
// config/TableRecord.h).
#include "config/DifficultyGoal.h"
#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "config/GoalParam.h"

namespace zb {

template class TableRecord<Constants::GoalParam>;
template class TableRecord<Constants::DifficultyGoal>;
template class TableRecord<Constants::GenerateItemsInfo>;
template class TableRecord<Constants::GenerateItemsInfoItem>;

}  // namespace zb
