// Puts a texture set into the materials of sprite collections: a changer opens its bundle resource (a texture
// archive written at build time, sprites/TextureBundle.h), gives each listed material its shader and then its colour
// texture ("_MainTex") and, when named, its alpha texture ("_AlphaTex"), in the list's order. Frames drawn with a
// changed material draw the loaded texture from then on. Opened bundles stay open for the run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "sprites/TextureBundle.h"

namespace zb {

struct MTMMaterialChangerMaterialInfo {
    std::shared_ptr<Material> originalMaterial;
    std::shared_ptr<Material> additionalMaterial;  // may be absent
    std::string shader;                            // empty: the material keeps its shader
    std::string additionalShader;
    std::string colorTextureName;
    std::string alphaTextureName;  // empty when the material has none
};

class MTMMaterialChanger : public Component {
  public:
    std::vector<MTMMaterialChangerMaterialInfo> materials;
    std::string bundleName;
    std::shared_ptr<TextureBundle> assetBundle;
    float startLoadTime = 0.0f;

    // Opens the bundle and fills every material; throws (TextureBundleError, std::runtime_error) on a missing
    // bundle, material or texture, leaving the materials after the failing one as they were.
    void Change();
    void updateMaterial(Material& mat, const MTMMaterialChangerMaterialInfo& info);

    // A template `templateName` carrying a changer for `bundleName` over the atlases of the named collections
    // (each atlas material filled from the texture of the atlas's name). The collections are looked up when the
    // template is instantiated; one that does not exist then leaves an entry without a material, which fails the set.
    static void RegisterTemplate(std::string templateName, std::string bundleName,
                                 std::vector<std::string> collections);
    // The bundles opened so far, by resource name (kept for the run).
    static std::shared_ptr<TextureBundle> OpenedBundle(std::string_view name);
    static void ForgetOpenedBundles();  // tests
};

}  // namespace zb
