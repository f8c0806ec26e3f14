/*
 * Shifts its object at start by half the surplus over the design size, in whole units: a virtual
 * height of 2340 gives y -210.
 */
#include "gui/GUIWindowContainer.h"

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"

namespace zb {

void GUIWindowContainer::Start() {
    GUIManager* m = GUIManager::Instance();
    GameObject* go = gameObject();
    go->setLocalPosition({Mathf::Round((m->VirtualWidth() - m->DesignWidth()) * 0.5f),
                          -Mathf::Round((m->VirtualHeight() - m->DesignHeight()) * 0.5f), go->localPosition().z});
}

}  // namespace zb
