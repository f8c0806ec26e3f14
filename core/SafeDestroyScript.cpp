#include "core/SafeDestroyScript.h"

#include "engine/scene/Engine.h"

namespace zb {

void SafeDestroyScript::OnDestroy() {
    // The engine's own teardown counts as closing the application.
    if (!isQuitting && !Engine::Get().isQuitting()) safeDestroy();
}

}  // namespace zb
