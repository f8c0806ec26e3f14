// The plain quad sprite, drawn from a mesh of its own that others may read (GetMesh): the current frame's corners,
// texture coordinates and triangles, in the sprite's colour.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/toolkit/Sprite.h"

namespace zb {

class SpriteMeshAnimation : public Sprite {
  public:
    // The mesh the sprite draws; none before the first build.
    std::shared_ptr<Mesh> GetMesh() const { return mesh_; }

    void Build() override;
    void UpdateGeometry() override { Build(); }
    void UpdateVertices() override { Build(); }
    void UpdateColors() override;
    void Awake() override;
    void Draw(RenderList& list) override;

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace zb
