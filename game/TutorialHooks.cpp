#include "game/TutorialHooks.h"

#include "game/GameManager.h"

namespace zb {

bool TutorialHooks::HasLevelTutorialToDo(int32_t levelId) {
    const int32_t id = GetTutorial(levelId);
    return id != 0 && !GameManager::Instance()->IsTutorialDone(id);
}

void TutorialHooks::notice(const std::string& name, int32_t param) {
    // Bounded: a long session must not grow a list nobody reads.
    constexpr size_t kKept = 256;
    if (notices.size() >= kKept) notices.erase(notices.begin());
    notices.push_back(name + "(" + std::to_string(param) + ")");
}

}  // namespace zb
