// Draws the mesh of the object's mesh filter with a material: vertex colours × texture × the material's tint.
#pragma once

#include <memory>

#include "engine/Material.h"
#include "engine/RenderList.h"

namespace zb {

class MeshRenderer : public Renderer {
  public:
    // Shared between every object that uses it (a sprite collection's atlas material, say).
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own material: the first access copies the shared one, so that changes stay on this object.
    Material* material();
    bool hasOwnMaterial() const { return ownMaterial_; }

    void Draw(RenderList& list) override;

  private:
    bool ownMaterial_ = false;
};

}  // namespace zb
