/*
 * Stamps each action, saves it and hands it on. QueueAction() takes the next id from the stored
 * settings and, inside one commit batch, puts the action in the history and saves the record. The
 * connection and then the listener get the same shared object after that batch has closed.
 */
#include "game/ActionQueue.h"

#include "config/Constants.h"
#include "core/Utils.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"

namespace zb {

bool ActionQueue::IsKeptInHistory(int32_t actionCode) {
    return actionCode != Constants::ACTION_FACEBOOK_UPDATE && actionCode != Constants::ACTION_FACEBOOK_LOG_OUT &&
           actionCode != Constants::ACTION_GET_WHEEL && actionCode != Constants::ACTION_NOP;
}

int64_t ActionQueue::QueueAction(std::shared_ptr<ActionData> action) {
    if (!action) action = std::make_shared<ActionData>();
    MobilePrefs& prefs = MobilePrefs::Instance();
    {
        MobilePrefs::CommitBatch batch(prefs);
        // Adding as unsigned makes the largest id wrap; a signed overflow would be undefined.
        const int64_t id = static_cast<int64_t>(static_cast<uint64_t>(prefs.LastLocalHistoryId()) + 1u);
        prefs.SetLastLocalHistoryId(id);
        action->id = id;
        action->timeParam1 = Utils::GetUnixTimestamp();
        if (IsKeptInHistory(action->action)) prefs.LocalHistory().push_back(action);
        // The record change this action reports was made before it was queued: it goes into the same write.
        if (GameManager* gm = GameManager::Existing()) gm->SaveNow();
    }
    if (connection_) connection_(action);
    if (listener_) listener_(action);
    return action->id;
}

void ActionQueue::SetListener(Listener listener) {
    listener_ = std::move(listener);
}

void ActionQueue::SetConnection(Listener connection) {
    connection_ = std::move(connection);
}

}  // namespace zb
