/*
 * Swaps the textures of existing materials for those in a named bundle. Change fetches the bundle
 * from a process-wide map or loads it into that map, then walks the entries and calls
 * updateMaterial for each material. RegisterTemplate prepares a template whose instance builds its
 * entry list from collections, one entry for each atlas. Failures are thrown, so entries handled
 * before one keep their new textures.
 */
#include "sprites/MTMMaterialChanger.h"

#include <map>
#include <stdexcept>

#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/base/Time.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"

namespace zb {
namespace {

// The map is created on first use and shared by all changers. Its transparent comparison lets
// OpenedBundle search with a string_view without building a string.
std::map<std::string, std::shared_ptr<TextureBundle>, std::less<>>& opened() {
    static std::map<std::string, std::shared_ptr<TextureBundle>, std::less<>> o;
    return o;
}

void applyShader(Material& mat, const std::string& shader) {
    if (!shader.empty()) mat.setShader(shader);
}

}  // namespace

void MTMMaterialChanger::Change() {
    startLoadTime = Time::realtimeSinceStartup();
    Utils::DebugLog("Loading asssetbundle " + bundleName);
    // A bundle opened by an earlier changer is reused, even if that changer has been destroyed
    // since, because the map holds its own reference.
    if (auto kept = OpenedBundle(bundleName)) {
        assetBundle = kept;
    } else {
        std::vector<uint8_t> bytes = Resources::LoadBytes(bundleName);
        if (bytes.empty()) throw TextureBundleError(Sprintf::s("No bundle resource %s", bundleName));
        assetBundle = TextureBundle::LoadFromMemory(std::move(bytes), bundleName);
        // Stored only after loading has returned; an exception from the load leaves no entry, and
        // the next Change tries again.
        opened()[bundleName] = assetBundle;
    }
    for (const MTMMaterialChangerMaterialInfo& info : materials) {
        // Each entry is checked when its turn comes, not ahead of the loop, so the entries before
        // a bad one are already changed when this throws.
        if (!info.originalMaterial)
            throw std::runtime_error(
                Sprintf::s("Changer %s: the entry for %s has no material", bundleName, info.colorTextureName));
        applyShader(*info.originalMaterial, info.shader);
        updateMaterial(*info.originalMaterial, info);
        if (info.additionalMaterial) {
            applyShader(*info.additionalMaterial, info.additionalShader);
            // The second material takes the same colour and alpha textures as the first; only its
            // shader is chosen separately.
            updateMaterial(*info.additionalMaterial, info);
        }
    }
    Utils::DebugLog("Assetbundle done: %f", Time::realtimeSinceStartup() - startLoadTime);
}

void MTMMaterialChanger::updateMaterial(Material& mat, const MTMMaterialChangerMaterialInfo& info) {
    // Change sets the bundle before it calls this, so a direct call needs assetBundle set
    // beforehand.
    if (!assetBundle) throw TextureBundleError(Sprintf::s("Changer %s has no open bundle", bundleName));
    Utils::DebugLog("Loading color %s", info.colorTextureName);
    // The shape test that follows multiplies crosswise in 64 bits, avoiding rounding and overflow.
    // Replacing 2048 x 1024 by 1024 x 512 compares 1048576 with 1048576 and passes; 1024 x 1024
    // compares 2097152 with 1048576 and throws. A material without a main texture accepts any
    // shape.
    std::shared_ptr<Texture> color = assetBundle->LoadTexture(info.colorTextureName);
    // The frames keep their texture coordinates, so a texture of another shape than the atlas it replaces would
    // cut every frame wrongly (a bundle from another layout): refused.
    if (std::shared_ptr<Texture> old = mat.mainTexture();
        old &&
        static_cast<int64_t>(old->width()) * color->height() != static_cast<int64_t>(old->height()) * color->width())
        throw TextureBundleError(Sprintf::s("Texture %s is %d x %d, the shape of %s (%d x %d) differs",
                                            info.colorTextureName, color->width(), color->height(), old->name(),
                                            old->width(), old->height()));
    Utils::DebugLog("Changing main texture to %s: %d x %d", info.colorTextureName, color->width(), color->height());
    mat.SetTexture("_MainTex", color);
    // This call receives only the material, so the new main texture has to be set in it first.
    SpriteCollection::AdoptMaterialTexture(mat);
    // Without an alpha name, whatever the material holds as "_AlphaTex" stays.
    if (info.alphaTextureName.empty()) return;
    Utils::DebugLog("Loading alpha %s", info.alphaTextureName);
    std::shared_ptr<Texture> alpha = assetBundle->LoadTexture(info.alphaTextureName);
    Utils::DebugLog("Changing alpha texture to %s: %d x %d", info.alphaTextureName, alpha->width(), alpha->height());
    mat.SetTexture("_AlphaTex", alpha);
}

void MTMMaterialChanger::RegisterTemplate(std::string templateName, std::string bundleName,
                                          std::vector<std::string> collections) {
    // The lambda keeps copies of the names, because it runs at instantiation, long after the
    // arguments are gone.
    Template::Register(std::move(templateName), [bundleName, collections](GameObject& root) {
        auto* changer = root.AddComponent<MTMMaterialChanger>();
        changer->bundleName = bundleName;
        for (const std::string& name : collections) {
            std::shared_ptr<SpriteCollection> c =
                ProceduralArt::HasRecipes(name) ? SpriteCollection::Find(name) : SpriteCollection::Registered(name);
            if (!c) {
                MTMMaterialChangerMaterialInfo missing;
                // The collection's name goes in as the texture name so that the exception thrown
                // by Change says which one was missing.
                missing.colorTextureName = name;
                changer->materials.push_back(std::move(missing));
                continue;
            }
            // Material and texture are paired by index up to the shorter list: three materials and
            // two textures make two entries.
            for (size_t a = 0; a < c->materials.size() && a < c->textures.size(); ++a) {
                MTMMaterialChangerMaterialInfo info;
                info.originalMaterial = c->materials[a];
                // Recording the current shader means Change sets the one the material had at
                // instantiation. Alpha name and second material stay empty, so these entries
                // replace only the main texture.
                info.shader = c->materials[a]->shader();
                info.colorTextureName = c->textures[a]->name();
                changer->materials.push_back(std::move(info));
            }
        }
    });
}

std::shared_ptr<TextureBundle> MTMMaterialChanger::OpenedBundle(std::string_view name) {
    auto it = opened().find(name);
    return it == opened().end() ? nullptr : it->second;
}

void MTMMaterialChanger::ForgetOpenedBundles() {
    // Drops the map's references only; a changer that still holds its bundle keeps it alive.
    opened().clear();
}

}  // namespace zb
