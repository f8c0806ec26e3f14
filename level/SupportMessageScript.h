// One bubble of the support conversation and the spinner the support window shows while a message is on its way;
// the bubble templates "SupportMessageUser" (the player's, growing right from its top-left corner) and
// "SupportMessageSupport" (the staff's, growing left from its top-right corner).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class SlicedSprite;
class Sprite;
class TextMesh;

class SupportMessageScript : public Component {
  public:
    static constexpr const char* kUserTemplate = "SupportMessageUser";
    static constexpr const char* kSupportTemplate = "SupportMessageSupport";
    // Messages break into lines no wider than this.
    static constexpr float kWrapWidth = 640.0f;

    Handle<SlicedSprite> bg;
    Handle<TextMesh> nameText;
    Handle<TextMesh> messageText;
    Vector2 dimensions;
    float offset = 70.0f;

    // The texts, then the bubble's size: the wider text plus `offset`, the message's height plus twice `offset`.
    void Setup(const std::string& name, const std::string& message);

    // Registers both bubble templates and the support art (idempotent).
    static void RegisterTemplates();
};

// Turns its sprite by one eighth of a turn every ROTATION_TIME while enabled.
class SupportLoadingScript : public Component {
  public:
    static constexpr float ROTATION_TIME = 0.2f;
    Handle<Sprite> sprite;
    float time = 0.0f;
    int32_t rotation = 0;
    bool isEnabled = true;

    void Update() override;
    // A spinner object under `parent` (the support art's "loading" frame).
    static SupportLoadingScript* Build(const char* name, GameObject* parent, Vector3 pos, float size);
};

}  // namespace zb
