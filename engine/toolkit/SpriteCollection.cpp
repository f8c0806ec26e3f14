/*
 * Keeps one program-wide map of collections by name and builds the quad frames inside them. Find
 * is the way in that may draw: it hands over to ProceduralArt when recipes are new or the atlases
 * were unloaded, and otherwise returns what is registered. Frames, materials and the texture list
 * share the same textures, so unloading or swapping one has to touch all three.
 */
#include "engine/toolkit/SpriteCollection.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/toolkit/ProceduralArt.h"

namespace zb {
namespace {

// A local static exists from the first call on, so start-up code elsewhere can register safely;
// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<SpriteCollection>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<SpriteCollection>, std::less<>> r;
    return r;
}

std::map<std::string, bool, std::less<>>& reportedMissing() {
    static std::map<std::string, bool, std::less<>> r;
    return r;
}

}  // namespace

Vector2 AnchorFraction(int32_t anchor) {
    if (anchor < 0 || anchor > 8) return {0, 0};
    // The column is the remainder and the row the quotient: 5 gives (2, 1), so (1.0, 0.5), the
    // middle of the right edge.
    return {static_cast<float>(anchor % 3) * 0.5f, static_cast<float>(anchor / 3) * 0.5f};
}

Vector2 SpriteDefinition::LocalSize() const {
    if (positions.size() < 3) return {};
    return {positions[1].x - positions[0].x, positions[2].y - positions[0].y};
}

Vector2 SpriteDefinition::LocalMin() const {
    if (positions.empty()) return {};
    return {positions[0].x, positions[0].y};
}

// The pointer goes into a vector, so adding a definition may leave it dangling; keep the id
// instead.
const SpriteDefinition* SpriteCollection::Get(int32_t id) const {
    if (id < 0 || id >= Count()) return nullptr;
    return &spriteDefinitions[static_cast<size_t>(id)];
}

SpriteDefinition* SpriteCollection::Get(int32_t id) {
    if (id < 0 || id >= Count()) return nullptr;
    return &spriteDefinitions[static_cast<size_t>(id)];
}

// Scans in order, so the first of several frames with the same name wins.
int32_t SpriteCollection::GetSpriteIdByName(std::string_view frame, int32_t fallback) const {
    for (size_t i = 0; i < spriteDefinitions.size(); ++i)
        if (spriteDefinitions[i].name == frame) return static_cast<int32_t>(i);
    return fallback;
}

// The returned id is the frame's index. Set premultipliedAlpha before the first frame of a
// texture, because the blend mode is chosen only when its material is made.
int32_t SpriteCollection::AddDefinition(std::string name, std::shared_ptr<Texture> texture, Rect uvRect,
                                        Vector2 pixelSize, SpriteAnchor anchor, Vector2 texelSize) {
    SpriteDefinition d;
    d.name = std::move(name);
    d.texture = texture;
    d.uvRect = uvRect;
    d.pixelSize = pixelSize;
    d.texelSize = texelSize;
    const Vector2 size{pixelSize.x * texelSize.x, pixelSize.y * texelSize.y};
    const Vector2 f = AnchorFraction(static_cast<int32_t>(anchor));
    // A 64 by 32 frame with unit texels anchored MiddleRight starts at (-64, -16), which puts the
    // origin on its right edge.
    const float x0 = -f.x * size.x, y0 = -f.y * size.y;
    d.positions = {{x0, y0, 0}, {x0 + size.x, y0, 0}, {x0, y0 + size.y, 0}, {x0 + size.x, y0 + size.y, 0}};
    d.uvs = {{uvRect.xMin(), uvRect.yMin()},
             {uvRect.xMax(), uvRect.yMin()},
             {uvRect.xMin(), uvRect.yMax()},
             {uvRect.xMax(), uvRect.yMax()}};
    // Both triangles share the diagonal 0-3 and run clockwise with y up.
    d.indices = {0, 3, 1, 2, 3, 0};
    const Vector3 centre{x0 + size.x * 0.5f, y0 + size.y * 0.5f, 0};
    d.boundsData = {centre, Vector3{size.x, size.y, 0}};
    d.untrimmedBoundsData = d.boundsData;
    // Frames on the same texture share one material; a new one is made only when none matches.
    for (auto& m : materials)
        if (m && m->mainTexture() == texture) d.material = m;
    if (!d.material && texture) {
        auto m = std::make_shared<Material>(name_ + " material");
        m->setMainTexture(texture);
        if (premultipliedAlpha) m->setBlend(BlendMode::Premultiplied);
        materials.push_back(m);
        d.material = m;
    }
    spriteDefinitions.push_back(std::move(d));
    return Count() - 1;
}

// Definitions and materials stay, so ids and held materials remain valid. The empty texture list
// is what makes texturesLoaded false.
void SpriteCollection::UnloadTextures() {
    textures.clear();
    for (auto& d : spriteDefinitions) d.texture.reset();
    for (auto& m : materials)
        if (m) m->setMainTexture(nullptr);
}

void SpriteCollection::Register(std::shared_ptr<SpriteCollection> c) {
    if (c) registry()[c->name()] = std::move(c);
}

std::shared_ptr<SpriteCollection> SpriteCollection::Find(std::string_view name) {
    // Checked before the registry, or an already built collection would hide recipes registered
    // since.
    if (ProceduralArt::NeedsBuild(name)) return ProceduralArt::Build(name);
    auto it = registry().find(name);
    if (it != registry().end()) {
        // Unloaded atlases are drawn again, into the same collection, so that sprites holding it keep working.
        if (!it->second->texturesLoaded() && ProceduralArt::HasRecipes(name)) return ProceduralArt::Build(name);
        return it->second;
    }
    if (ProceduralArt::HasRecipes(name)) return ProceduralArt::Build(name);
    // Remembers the name so that repeated lookups log just once.
    if (!reportedMissing()[std::string(name)]) {
        reportedMissing()[std::string(name)] = true;
        LogWarning("SpriteCollection: no collection named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

std::shared_ptr<SpriteCollection> SpriteCollection::Registered(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<std::string> SpriteCollection::Names() {
    std::vector<std::string> out;
    // Map order, so the names come out sorted.
    for (auto& [n, c] : registry()) out.push_back(n);
    return out;
}

int32_t SpriteCollection::AdoptMaterialTexture(const Material& material) {
    const std::shared_ptr<Texture> texture = material.mainTexture();
    if (!texture) return 0;
    int32_t changed = 0;
    for (auto& [n, c] : registry()) {
        for (auto& d : c->spriteDefinitions) {
            // Frames already on the texture are skipped, so a second call returns 0.
            if (d.material.get() != &material || d.texture == texture) continue;
            // The list is updated first, while d.texture still holds the old pointer to search
            // for.
            for (auto& t : c->textures)
                if (t == d.texture) t = texture;
            d.texture = texture;
            ++changed;
        }
    }
    return changed;
}

void SpriteCollection::ClearRegistry() {
    registry().clear();
    reportedMissing().clear();
}

}  // namespace zb
