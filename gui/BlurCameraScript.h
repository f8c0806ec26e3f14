// The blurred backdrop behind the board's dialogs, first form: a full-screen quad showing the level-background scene
// "levelbg5", drawn once into a texture of the screen's size each time the backdrop is switched on (the scene is
// loaded for that, drawn and unloaded again). It answers "Show" (fade in) and "Hide" (fade out).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/SafeEventListener.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace zb {

class BlurCameraScript : public SafeEventListener {
  public:
    static constexpr float ANIM_TIME_IN_OUT = 0.7f;
    static constexpr const char* kSceneName = "levelbg5";

    // The scene drawn into the backdrop.
    std::string sceneName = kSceneName;
    Color color = Color::white();
    // Made on the first set-up when the scene gives none.
    std::shared_ptr<Material> materialTransparent, materialOpaque;
    int32_t levelId = 1;
    float _alpha = 1.0f;
    bool isEnabled = false;
    Handle<MeshRenderer> meshRenderer;
    std::shared_ptr<RenderTexture> renderTexture;
    Material* mat = nullptr;
    bool isShown = false;
    int32_t sectionId = 1;

    void Awake() override;
    void Start() override { ensureSetUp(); }
    void Update() override;
    void HandleEvent(const IEvent& evt) override;

    // The opaque material at full alpha, the transparent one below it.
    void setAlpha(float a);
    void setEnabled(bool on);
    // Times the backdrop was drawn from its scene (tests and diagnostics).
    int32_t rendersDone() const { return renders_; }

  private:
    void ensureSetUp();
    void buildQuad();
    // The per-frame steps of the drawing: load the scene, draw it once, unload it.
    void stepRender();

    bool setUp_ = false;
    std::shared_ptr<AsyncOperation> loading_;
    int32_t renders_ = 0;
};

}  // namespace zb
