/*
 * Answers tutorial questions from the static tables first and the registry second, and records
 * each window or button notice before passing it to the tutorial container, if one exists.
 */
#include "level/TutorialHooks.h"

#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"

namespace zb {

int32_t TutorialHooks::GetTutorial(int32_t levelId) {
    // An entry here wins over the registry, even with the value 0, which then means no tutorial.
    if (auto it = levelTutorials.find(levelId); it != levelTutorials.end()) return it->second;
    for (const TutorialData* r : GUITutorials::Instance().All())
        if (r->levelId == levelId) return r->tutorialId;
    return 0;
}

bool TutorialHooks::IsPowerupTutorialLevel(int32_t levelId) {
    if (powerupTutorialLevels.count(levelId) > 0) return true;
    // The registry's answer takes no level id, so it counts only when levelId is the active game.
    return levelId == GameUtils::ActiveGameId() && GUITutorials::IsPowerupTutorialLevel();
}

bool TutorialHooks::HasLevelTutorialToDo(int32_t levelId) {
    const int32_t id = GetTutorial(levelId);
    return id != 0 && !GameManager::Instance()->IsTutorialDone(id);
}

void TutorialHooks::OnWindowOpen(const std::string& window, int32_t param) {
    notice(window, param);
    if (GUITutorialCont* c = GUITutorialCont::Instance()) c->OnWindowOpen(window, param);
}

void TutorialHooks::OnWindowClose(const std::string& window, int32_t param) {
    // The suffix keeps closings apart from openings in the list; the container gets the plain
    // name.
    notice(window + "Closed", param);
    if (GUITutorialCont* c = GUITutorialCont::Instance()) c->OnWindowClose(window, param);
}

void TutorialHooks::OnButtonClick(const std::string& button, int32_t param) {
    notice(button, param);
    if (GUITutorialCont* c = GUITutorialCont::Instance()) c->OnButtonClick(button, param);
}

void TutorialHooks::notice(const std::string& name, int32_t param) {
    // Bounded: a long session must not grow a list nobody reads.
    constexpr size_t kKept = 256;
    // Dropping the oldest before adding keeps the list at 256 at most.
    if (notices.size() >= kKept) notices.erase(notices.begin());
    notices.push_back(name + "(" + std::to_string(param) + ")");
}

}  // namespace zb
