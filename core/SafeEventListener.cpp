#include "core/SafeEventListener.h"

#include "core/EventManager.h"
#include "engine/scene/Engine.h"

namespace zb {

void SafeEventListener::safeDestroy() {
    if (EventManager* bus = EventManager::Instance()) bus->RemoveAllListeners(this);
    safeDestroyInner();
}

void SafeEventListener::OnDestroy() {
    // The engine's teardown counts as quitting too: the services go with everything else.
    if (!isQuitting && !Engine::Get().isQuitting()) safeDestroy();
}

}  // namespace zb
