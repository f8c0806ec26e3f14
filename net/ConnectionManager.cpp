#include "net/ConnectionManager.h"

#include <exception>

#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"
#include "core/Json.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"
#include "game/ActionQueue.h"
#include "game/GameUtils.h"

namespace zb {

ConnectionManager* ConnectionManager::Instance() {
    return ManagerInstance(instance_, "ConnectionManager", {.survivesSceneLoad = false});
}

void ConnectionManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

std::string ConnectionManager::getLevelDataJson() const {
    Constants::ListOf<Constants::LevelSetMap> maps;
    try {
        maps = Constants::getMAPSList();
    } catch (const std::exception&) {
        return "{}";  // the registry has logged the failed table; the server sees no levels
    }
    std::string json = "{";
    for (const auto& map : *maps) {
        if (!map->levelsList || map->levelsList->empty()) continue;
        json += Sprintf::s("\"%d\":[", map->id);
        for (const auto& tableLevel : *map->levelsList) {
            auto level = GameUtils::GetLevel(map->id, tableLevel->id);
            json += Sprintf::s("[%d,%d],", tableLevel->id, (level ? level : tableLevel)->version);
        }
        json.back() = ']';
        json += ',';
    }
    if (json.back() == ',') json.pop_back();
    json += '}';
    return json;
}

void ConnectionManager::syncCallback(const SyncResult& result) {
    if (result.result != Constants::RESULT_OK) return;
    for (const auto& update : result.levels) {
        if (!update) continue;
        Utils::DebugLog(Json::Serialize(*update));
        GameUtils::AddUpdatedLevel(update);
    }
}

int64_t ConnectionManager::QueueAction(std::shared_ptr<ActionData> data) {
    return ActionQueue::QueueAction(std::move(data));
}

// Until the server link sends, these keep the stored queue only.
int64_t ConnectionManager::SendAction(std::shared_ptr<ActionData> data, ActionCallback, ActionErrorCallback) {
    return QueueAction(std::move(data));
}

void ConnectionManager::SendActions() { Utils::DebugLog("ConnectionManager.SendActions()"); }

void ConnectionManager::Refresh() { Utils::DebugLog("ConnectionManager.Refresh()"); }

void ConnectionManager::Synchronize() { Utils::DebugLog("ConnectionManager.Synchronize()"); }

void ConnectionManager::ClearHistory(bool) { Utils::DebugLog("ConnectionManager.ClearHistory()"); }

}  // namespace zb
