// Low-poly solids for the procedural pets, props and accessories: ellipsoids, tapered tubes and boxes appended to a
// mesh, each triangle wound clockwise seen from outside (the engine's front face) and coloured per face.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Math.h"
#include "engine/render/Mesh.h"

namespace zb {

class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    // Applied to every shape added after it is set (the head's shapes are laid out in the face's frame).
    Matrix4x4 transform = Matrix4x4::identity();

    // Colour by the direction from the centre, on the unit sphere (a belly lighter than the back, say).
    using Paint = std::function<Color32(Vector3 unit)>;

    void Ellipsoid(Vector3 centre, Vector3 radii, Color32 colour, int32_t segments = 10, int32_t rings = 6);
    void Ellipsoid(Vector3 centre, Vector3 radii, const Paint& paint, int32_t segments = 10, int32_t rings = 6);
    // A tube from `a` (radius ra) to `b` (radius rb), closed at both ends; rb 0 makes a cone.
    void Tube(Vector3 a, Vector3 b, float ra, float rb, Color32 colour, int32_t segments = 8);
    void Box(Vector3 centre, Vector3 halfSize, Color32 colour);
    // A flat disc facing up (+y), seen from above; `both` adds the underside.
    void Disc(Vector3 centre, float radius, Color32 colour, int32_t segments = 16, bool both = false);

    Mesh& mesh() { return mesh_; }
    // A mesh of one builder's shapes, bounds set.
    static std::shared_ptr<Mesh> Make(const std::function<void(MeshBuilder&)>& build, const char* name = "Part");

  private:
    int32_t vertex(Vector3 local, Color32 c);
    // A triangle turned, when needed, so that its normal points away from `inside`.
    void triangle(int32_t a, int32_t b, int32_t c, Vector3 inside);
    Mesh& mesh_;
};

inline Color32 Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Color32{r, g, b, a};
}

}  // namespace zb
