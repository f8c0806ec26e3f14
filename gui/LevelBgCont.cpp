/*
 * Renders one camera pass into the caller's texture, doing nothing when either camera or texture
 * is missing.
 */
#include "gui/LevelBgCont.h"

namespace zb {

void LevelBgCont::RenderScene(const std::shared_ptr<RenderTexture>& texture) {
    Camera* c = cam.get();
    if (c == nullptr || !texture) return;
    c->targetTexture = texture;
    c->Render();
    c->targetTexture = nullptr;
}

}  // namespace zb
