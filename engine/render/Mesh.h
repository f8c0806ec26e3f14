// A dynamic indexed triangle mesh: positions, texture coordinates, 8-bit colours, optional normals and tangents,
// triangles (three indices each) and bounds. Owned through shared pointers by mesh filters and whoever builds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace zb {

// The arrays of a mesh, as its builders hand them over one by one.
enum class MeshChannel : uint8_t { Positions, Colors, Uvs, Normals, Tangents, Triangles };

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

    // Hand-overs of one array each; every one is noted in `commits` (what a rebuild touched, for tests and tools).
    void SetVertices(const std::vector<Vector3>& v) {
        note(MeshChannel::Positions);
        vertices = v;
    }
    void SetColors(const std::vector<Color32>& c) {
        note(MeshChannel::Colors);
        colors32 = c;
    }
    void SetUVs(const std::vector<Vector2>& u) {
        note(MeshChannel::Uvs);
        uv = u;
    }
    void SetNormals(const std::vector<Vector3>& n) {
        note(MeshChannel::Normals);
        normals = n;
    }
    void SetTangents(const std::vector<Vector4>& t) {
        note(MeshChannel::Tangents);
        tangents = t;
    }
    void SetTriangles(const std::vector<int32_t>& t) {
        note(MeshChannel::Triangles);
        triangles = t;
    }
    // The hand-overs since the last ClearCommits, in order; kept to the last 4096.
    const std::vector<MeshChannel>& commits() const { return commits_; }
    void ClearCommits() { commits_.clear(); }

  private:
    void note(MeshChannel c) {
        if (commits_.size() >= 4096) commits_.erase(commits_.begin(), commits_.begin() + 2048);
        commits_.push_back(c);
    }
    bool dynamic_ = false;
    std::vector<MeshChannel> commits_;
};

}  // namespace zb
