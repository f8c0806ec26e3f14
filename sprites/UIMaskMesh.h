// Turns a source mesh into a masking mesh of the interface: a copy of the source's triangles pushed `depth` towards
// the camera, with the bounds of an anchored rectangle of `size`. Its material (a "Mask/Write" one, set by whoever
// places it) does the masking through the engine's masks.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/SpriteCollection.h"

namespace zb {

class BoxCollider;
class MeshFilter;

class UIMaskMesh : public Component {
  public:
    SpriteAnchor anchor = SpriteAnchor::MiddleCenter;
    Vector2 size{1, 1};
    float depth = 1.0f;
    // The mesh whose triangles the mask takes.
    std::shared_ptr<Mesh> sharedMesh;

    MeshFilter* ThisMeshFilter();
    BoxCollider* ThisBoxCollider();

    // Fills `mesh` from the source and returns it; without a source nothing is filled (logged).
    Mesh& FillMesh(Mesh& mesh) const;
    // Refills the mesh filter's mesh (made when it has none) from the source.
    void Build();
    void ReshapeBounds(Vector3 dMin, Vector3 dMax);

    void Start() override { Build(); }
    void OnDestroy() override;

  private:
    Handle<MeshFilter> thisMeshFilter_;
    Handle<BoxCollider> thisBoxCollider_;
};

}  // namespace zb
