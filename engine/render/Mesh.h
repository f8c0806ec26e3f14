// A dynamic indexed triangle mesh: positions, texture coordinates, 8-bit colours, optional normals and tangents,
// triangles (three indices each) and bounds. Owned through shared pointers by mesh filters and whoever builds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace zb {

class Mesh {
  public:
    explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color32> colors32;  // empty: every vertex white
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<int32_t> triangles;
    Bounds bounds;

    // Empties every array and the bounds.
    void Clear();
    // Bounds around the vertices (zero when there are none).
    void RecalculateBounds();
    // A hint that the mesh changes often; kept for the backends.
    void MarkDynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }
    int32_t vertexCount() const { return static_cast<int32_t>(vertices.size()); }
    // Every vertex colour set to one colour.
    void SetAllColors(Color32 c);
    // Triangles whose three indices lie within the vertices (the drawn ones); the rest are skipped.
    bool IndicesValid() const;

  private:
    bool dynamic_ = false;
};

}  // namespace zb
