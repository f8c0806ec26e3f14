// Draws the mesh of the object's mesh filter with a material: vertex colours × texture × the material's tint.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace zb {

class MeshRenderer : public Renderer {
  public:
    // Shared between every object that uses it (a sprite collection's atlas material, say).
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own material: an access copies the shared one unless it is this renderer's copy already, so
    // that changes stay on this object (also after `sharedMaterial` was pointed elsewhere).
    Material* material();
    bool hasOwnMaterial() const { return own_ && own_ == sharedMaterial; }

    void Draw(RenderList& list) override;

  private:
    std::shared_ptr<Material> own_;
};

}  // namespace zb
