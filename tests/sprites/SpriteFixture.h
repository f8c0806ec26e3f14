// Small sources for the sprite geometry: a 100 × 50 pixel frame (texel size given) over the whole of a texture, so
// its texture coordinates run 0..1 and read as fractions of the source; and helpers that read a mesh back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteCollection.h"
#include "tests/support/EngineFixture.h"

namespace zb::test {

inline std::shared_ptr<SpriteCollection> SourceCollection(Vector2 texel = {1, 1},
                                                          SpriteAnchor anchor = SpriteAnchor::LowerLeft,
                                                          Vector2 pixels = {100, 50}) {
    auto c = std::make_shared<SpriteCollection>("src");
    auto tex = std::make_shared<Texture>("src", static_cast<int32_t>(pixels.x), static_cast<int32_t>(pixels.y));
    c->AddDefinition("a", tex, {0, 0, 1, 1}, pixels, anchor, texel);
    return c;
}

// Signed area of triangle i (three indices a triangle): negative for the sprites' clockwise winding.
inline float SignedArea(const std::vector<Vector3>& p, const std::vector<int32_t>& t, size_t i) {
    const Vector3 a = p[static_cast<size_t>(t[3 * i])], b = p[static_cast<size_t>(t[3 * i + 1])],
                  c = p[static_cast<size_t>(t[3 * i + 2])];
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Every triangle of the list winds clockwise or has no area.
inline ::testing::AssertionResult OneWinding(const std::vector<Vector3>& p, const std::vector<int32_t>& t) {
    for (size_t i = 0; i < t.size() / 3; ++i)
        if (SignedArea(p, t, i) > 1e-6f)
            return ::testing::AssertionFailure() << "triangle " << i << " winds counter-clockwise";
    return ::testing::AssertionSuccess();
}

inline float TotalArea(const std::vector<Vector3>& p, const std::vector<int32_t>& t) {
    float sum = 0;
    for (size_t i = 0; i < t.size() / 3; ++i) sum += std::fabs(SignedArea(p, t, i));
    return sum;
}

class SpriteTest : public EngineTest {
  protected:
    template <class T>
    T* Make(std::shared_ptr<SpriteCollection> c, const char* name = "Sprite") {
        GameObject* g = GameObject::Create(name);
        auto* s = g->AddComponent<T>();
        if (c) s->SetSprite(std::move(c), 0);
        return s;
    }
    static Mesh& MeshOf(Component* s) { return *s->gameObject()->GetComponent<MeshFilter>()->mesh; }
};

}  // namespace zb::test
