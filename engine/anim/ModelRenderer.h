// Draws a model made of rigid parts: every mesh filter under its object (one without a mesh renderer of its own) is
// one part, posed by its bone; a part under a nested model renderer (a prop held by a pet) is that one's. The parts
// become one draw item of world-space triangles, lit flat by one directional light, with the faces turned away from
// the camera left out and the rest ordered far to near, so that a closed low-poly model reads solid on backends that
// draw triangles in order without a depth buffer. The camera is the first active one that sees the object's layer.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace zb {

struct CameraView;
class GameObject;

class ModelRenderer : public Renderer {
  public:
    // The direction the light travels, world space.
    Vector3 lightDirection{0.45f, -0.75f, 0.5f};
    float ambient = 0.5f;  // the share of a part's colour that faces away from the light keep
    // Tint of every part (alpha included).
    Color color = Color::white();

    void Draw(RenderList& list) override;

    // The triangles for one view, world space (also for tests): culled, lit and ordered far to near.
    std::shared_ptr<Mesh> BuildWorldMesh(const CameraView& view) const;

  private:
    struct Face {
        Vector3 a, b, c;
        Color32 color;
        float distance;
    };
    bool ownPart(const GameObject& part) const;
    // Scratch of the last build, kept so that a frame allocates only the drawn mesh.
    mutable std::vector<Face> faces_;
    mutable std::vector<Vector3> points_;
    mutable std::vector<std::pair<float, uint32_t>> order_;
};

}  // namespace zb
