// Chooses the texture sets once, when it wakes: the half-resolution set for phones and for screens whose smaller
// side is below MAX_SIZE_HALF pixels, the full set otherwise, and then the set both share. The screen and the phone
// answer are handed in by whoever places it (the start-up scene), so the sprite geometry needs no window framework.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace zb {

class MTMMaterialSelector : public Component {
  public:
    static constexpr int32_t MAX_SIZE_HALF = 900;
    static constexpr const char* kHalfTemplate = "MTMChangerHalf";
    static constexpr const char* kFullTemplate = "MTMChangerFull";
    static constexpr const char* kCommonTemplate = "MTMChangerCommon";
    static constexpr const char* kHalfBundle = "MTMBundleHalf";
    static constexpr const char* kFullBundle = "MTMBundleFull";
    static constexpr const char* kCommonBundle = "MTMBundleCommon";

    // Set before the object wakes (a template's builder sets them).
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    bool isCellphone = false;
    // In the engine's editor the materials keep the textures they have; the desktop player is never the editor.
    bool inEditor = false;

    static bool IsHalf(int32_t width, int32_t height, bool cellphone);

    void Awake() override { Select(); }
    // The whole selection: the resolution set, then the common set, each failure logged and the next step run.
    void Select();
    // Instantiates the template, runs its changer when it has one and destroys it at once; throws what fails.
    static void ChangeSet(const char* templateName);

    // The three changer templates over the given collections' atlases (bundles named as above).
    static void RegisterTemplates(const std::vector<std::string>& resolutionCollections,
                                  const std::vector<std::string>& commonCollections);
};

}  // namespace zb
