/*
 * Links a tutorial to the game by its id: the registry decides whether it is active, the action
 * queue takes its server step and the game manager records it as done.
 */
#include "gui/TutorialBase.h"

#include <memory>

#include "config/Constants.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameManager.h"
#include "gui/GUITutorials.h"

namespace zb {

bool TutorialBase::isTutorialActive() const {
    return GUITutorials::Instance().IsTutorialActive(tutorialId);
}

void TutorialBase::setTutorialActionServer() const {
    auto action = std::make_shared<ActionData>(Constants::ACTION_TUTORIAL_ACTION);
    action->intParam1 = tutorialId;
    // The pointer is moved away here, so the id must be set before.
    ActionQueue::QueueAction(std::move(action));
}

void TutorialBase::setDone() const {
    // Without a game manager the call does nothing.
    if (GameManager* gm = GameManager::Instance()) gm->SetTutorialDone(tutorialId);
}

int32_t TutorialBase::fromLevel() const {
    return tutorialData ? tutorialData->fromLevel : 0;
}

}  // namespace zb
