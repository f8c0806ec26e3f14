// Holds the mesh an object draws; the mesh renderer on the same object draws it.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace zb {

class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    // The same mesh; the name the platform gives it when it is shared between objects.
    std::shared_ptr<Mesh>& sharedMesh() { return mesh; }
};

}  // namespace zb
