/*
 * Draws a level-background scene into a texture and shows it on a quad behind windows. A "Show"
 * event switches the quad on, which starts loading the scene; Update waits for the load, has the
 * scene drawn once and unloads it. Meanwhile the fade runs on its own through setAlpha, without
 * waiting for the picture. isShown drops repeated commands, and loading_ is set only while a load
 * is under way.
 */
#include "gui/BlurCameraScript.h"

#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"
#include "gui/LevelBgCont.h"
#include "gui/WindowCommand.h"

namespace zb {

void BlurCameraScript::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

// Runs from Start or from the first event, whichever comes first. The quad must exist before
// setAlpha can give its renderer a material.
void BlurCameraScript::ensureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    buildQuad();
    setAlpha(1.0f);
    setEnabled(false);
}

// The texture takes the real screen's pixels, while the quad is measured in virtual units: a
// virtual width of 1200 puts its sides at -600 and 600.
void BlurCameraScript::buildQuad() {
    renderTexture =
        std::make_shared<RenderTexture>("BlurCamera", Platform::ScreenWidth(), Platform::ScreenHeight(), 16);
    GUIManager* m = GUIManager::Instance();
    const float hw = m->VirtualWidth() / 2, hh = m->VirtualHeight() / 2;
    auto mesh = std::make_shared<Mesh>("BlurQuad");
    mesh->vertices = {{-hw, -hh, -100}, {hw, -hh, -100}, {-hw, hh, -100}, {hw, hh, -100}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Corners run bottom left, bottom right, top left, top right. Both triangles share the
    // diagonal 0-3 and wind clockwise, so they face the same way.
    mesh->triangles = {0, 3, 1, 2, 3, 0};
    mesh->RecalculateBounds();
    GameObject* go = gameObject();
    go->GetOrAddComponent<MeshFilter>()->mesh = mesh;
    MeshRenderer* r = meshRenderer.get();
    if (r == nullptr) {
        r = go->GetOrAddComponent<MeshRenderer>();
        meshRenderer = Handle<MeshRenderer>(r);
    }
    if (!materialTransparent) materialTransparent = std::make_shared<Material>("BlurTransparent", "Sprite");
    if (!materialOpaque) materialOpaque = std::make_shared<Material>("BlurOpaque", "Unlit/Texture");
    // Both materials get the same texture and colour, so changing from one to the other during a
    // fade does not change the picture.
    for (Material* mt : {materialTransparent.get(), materialOpaque.get()}) {
        mt->SetTexture("_MainTex", renderTexture);
        mt->SetColor("_Color", color);
    }
}

void BlurCameraScript::setAlpha(float a) {
    _alpha = a;
    // Only exactly 1.0 picks the opaque material; 0.99 still draws through the transparent one.
    const std::shared_ptr<Material>& chosen = a == 1.0f ? materialOpaque : materialTransparent;
    if (!chosen) return;
    // A plain pointer that owns nothing: the shared pointer it was taken from must stay in place
    // while mat is used.
    mat = chosen.get();
    mat->SetFloat("_Alpha", a);
    if (MeshRenderer* r = meshRenderer.get()) r->sharedMaterial = chosen;
}

void BlurCameraScript::setEnabled(bool on) {
    isEnabled = on;
    if (MeshRenderer* r = meshRenderer.get()) r->setEnabled(on);
    // A load already under way serves this call too, so hiding and showing quickly does not load
    // the scene twice.
    if (!on || loading_) return;
    loading_ = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    if (!loading_->valid()) {
        LogWarning("BlurCamera: no scene \"" + sceneName + "\" to draw the backdrop from");
        // Cleared so that Update does not wait for a load that never started, and the next
        // switch-on can try again.
        loading_.reset();
    }
}

void BlurCameraScript::Update() {
    if (loading_) stepRender();
}

// Goes on even if the backdrop was hidden during the load, so the scene is still unloaded.
void BlurCameraScript::stepRender() {
    if (!loading_->isDone()) return;
    // Cleared before drawing, so this load is handled once and a later switch-on can begin a new
    // one.
    loading_.reset();
    if (GameObject* root = GameObject::FindGlobal("/LevelBgCont")) {
        if (auto* cont = root->GetComponent<LevelBgCont>()) {
            cont->RenderScene(renderTexture);
            ++renders_;
        }
    }
    // Reached also when the root or its component is not found; the added scene must not stay in
    // the game.
    SceneManager::UnloadSceneAsync(sceneName);
}

void BlurCameraScript::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    ensureSetUp();
    GameObject* go = gameObject();
    if (e->action == "Show" && !isShown) {
        levelId = e->param;
        setEnabled(true);
        isShown = true;
        // Stops a fade-out whose last step would switch the quad off again.
        qTween::Stop(go);
        if (!e->animate) {
            setAlpha(1.0f);
            return;
        }
        Utils::DebugLog("ANIMATING");
        setAlpha(0.0f);
        qTween::AddTween(go, qTweenParams::BuildF(0.0f, 1.0f, ANIM_TIME_IN_OUT, EaseType::easeOutSine,
                                                  [this](float a) { setAlpha(a); }));
    } else if (e->action == "Hide" && isShown) {
        isShown = false;
        qTween::Stop(go);
        if (!e->animate) {
            setEnabled(false);
            return;
        }
        // Starts from the present alpha and keeps the quad enabled until the fade has ended;
        // disabling it at once would cut the fade off.
        qTween::AddTween(go, qTweenParams::BuildF(
                                 _alpha, 0.0f, ANIM_TIME_IN_OUT, EaseType::linear, [this](float a) { setAlpha(a); },
                                 [this] { setEnabled(false); }));
    }
}

}  // namespace zb
