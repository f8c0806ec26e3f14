#include "gui/TutorialBubble.h"

#include <algorithm>

#include "core/Callback.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"

namespace zb {

namespace {
constexpr Vector2 kBubbleSize{860, 260};
constexpr Color kBubbleTint{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kTextColor{0.25f, 0.18f, 0.1f, 1.0f};
// In front of a highlight's dimming and blockers, so the continue button takes its taps wherever the hole is.
constexpr float kFront = -600.0f;
// Room between the bubble's edge and its text, and what the continue button takes below the text.
constexpr float kMargin = 50.0f;
constexpr float kButtonRoom = 120.0f;
constexpr float kTextSize = 40.0f;

// A bubble's text: broken into lines that stay inside the bubble.
TextMesh* bubbleText(GameObject* cont, float y) {
    TextMesh* t = GUIBuilder::Text("Text", "", cont, {0, y, -1}, kTextSize, kTextColor);
    t->wrapWidth = kBubbleSize.x - 2 * kMargin;
    return t;
}

// Grows the bubble's panel when its text needs more lines than the panel holds; the text stays centred in the
// part above the button.
void fitPanel(GameObject* cont, TextMesh* text, float below) {
    GameObject* bg = cont ? cont->Find("Bg") : nullptr;
    auto* panel = bg ? bg->GetComponent<SlicedSprite>() : nullptr;
    if (!panel || !text) return;
    const float h = std::max(kBubbleSize.y, text->height() + 2 * kMargin) + below;
    panel->setDimensions({kBubbleSize.x, h});
    Vector3 at = text->gameObject()->localPosition();
    at.y = below * 0.5f;
    text->gameObject()->setLocalPosition(at);
    if (below <= 0.0f) return;
    // The button (and its arrow) sit in the room below the text.
    for (const char* name : {"ContinueButton", "Arrow/ArrowSprite"})
        if (GameObject* g = cont->Find(name)) {
            Vector3 p = g->localPosition();
            p.y = -h * 0.5f + below * 0.5f + 10.0f;
            g->setLocalPosition(p);
        }
}
constexpr const char* kArtCollection = "TutorialBubbleArt";
constexpr const char* kArrowFrame = "arrow_left";

// The arrow beside the continue button points at it: an arrow shape turned to point left, outlined.
void registerArt() {
    if (ProceduralArt::HasRecipes(kArtCollection)) return;
    FrameRecipe arrow = FrameRecipe::Square(FrameShape::Rect, 64, {0, 0, 0, 0});
    arrow.outlineWidth = 0.0f;
    arrow.shine = false;
    FrameLayer shape;
    shape.shape = FrameShape::Arrow;
    shape.halfSize = {0.9f, 0.9f};
    shape.rotation = 90.0f;
    shape.fill = {0.95f, 0.55f, 0.1f, 1.0f};
    shape.outline = {0.45f, 0.22f, 0.05f, 1.0f};
    shape.outlineWidth = 3.0f;
    arrow.layers.push_back(shape);
    ProceduralArt::RegisterFrame(kArtCollection, kArrowFrame, std::move(arrow));
}
}  // namespace

void TutorialBubble::Build(GameObject& root) {
    auto* bubble = root.AddComponent<TutorialBubble>();
    GameObject* normal = GameObject::Create("NormalTextCont", &root);
    normal->setLocalPosition({0, 0, kFront});
    GUIBuilder::Panel("Bg", normal, {0, 0, 0}, kBubbleSize, kBubbleTint);
    bubble->bubbleTextNormal = Handle<TextMesh>(bubbleText(normal, 0));
    bubble->normalTextCont = Handle<GameObject>(normal);

    GameObject* button = GameObject::Create("ButtonTextCont", &root);
    bubble->buttonTextCont = Handle<GameObject>(button);
    button->setLocalPosition({0, 0, kFront});
    GUIBuilder::Panel("Bg", button, {0, 0, 0}, {kBubbleSize.x, kBubbleSize.y + kButtonRoom}, kBubbleTint);
    bubble->bubbleTextButton = Handle<TextMesh>(bubbleText(button, kButtonRoom * 0.5f));
    GUIBuilder::Button("ContinueButton", T::_("Continue"), button, {0, -110, -2}, {320, 100}, &root, "OnButton");
    GameObject* arrow = GameObject::Create("Arrow", button);
    // The arrow object bounces about its place; its sprite sits beside the button.
    arrow->setLocalPosition({0, 0, -2});
    GameObject* arrowSprite = GameObject::Create("ArrowSprite", arrow);
    arrowSprite->setLocalPosition({220, -110, 0});
    registerArt();
    arrowSprite->AddComponent<Sprite>()->SetSprite(kArtCollection, kArrowFrame);
    bubble->arrowObj = Handle<GameObject>(arrow);

    // Behind the bubble: takes every touch the continue button does not.
    GameObject* blocker = GameObject::Create("ColliderBg", &root);
    blocker->setLocalPosition({0, 0, kFront + 5});
    GUIManager* m = GUIManager::Instance();
    const float w = m ? m->VirtualWidth() : 1080.0f, h = m ? m->VirtualHeight() : 1920.0f;
    blocker->AddComponent<BoxCollider>()->size = {w * 4, h * 4, 1};
    bubble->colliderBg = Handle<GameObject>(blocker);
}

void TutorialBubble::Init(const TutorialBubbleData& bubble, std::function<void()> cb) {
    callback = std::move(cb);
    const bool button = bubble.continueButton;
    if (GameObject* g = normalTextCont.get()) Utils::ObjectActive(g, !button);
    if (GameObject* g = buttonTextCont.get()) Utils::ObjectActive(g, button);
    if (GameObject* g = colliderBg.get()) Utils::ObjectActive(g, button);
    if (TextMesh* t = bubbleTextNormal.get()) t->setText(bubble.text);
    if (TextMesh* t = bubbleTextButton.get()) t->setText(bubble.text);
    fitPanel(normalTextCont.get(), bubbleTextNormal.get(), 0);
    fitPanel(buttonTextCont.get(), bubbleTextButton.get(), kButtonRoom);
    GameObject* arrow = arrowObj.get();
    if (!button || !arrow) return;
    qQueue* q = qQueue::AddQueue(arrow, true);
    q->AddTween(arrow, qTweenParams::Build3({0, 0, 0}, {0, -10, 0}, 0.25f, EaseType::easeOutSine, "qtuLocalPosition"),
                0.25f);
    q->AddTween(arrow, qTweenParams::Build3({0, -10, 0}, {0, 0, 0}, 0.25f, EaseType::easeInSine, "qtuLocalPosition"),
                1.0f);
}

void TutorialBubble::Appear() {
    animateAlpha(0, 1, 0.3f, EaseType::easeInSine);
}

void TutorialBubble::animateAlpha(float from, float to, float time, EaseType ease) {
    GameObject* g = gameObject();
    qTween::AddTween(g, qTweenParams::BuildF(from, to, time, ease, "qtuTextsAlpha"));
    qTween::AddTween(g, qTweenParams::BuildF(from, to, time, ease, "qtuSpritesAlpha"));
    // Hidden until the tweens' first step sets their value.
    for (BaseSprite* s : g->GetComponentsInChildren<BaseSprite>(true)) s->setAlpha(0);
    for (TextMesh* t : g->GetComponentsInChildren<TextMesh>(true)) {
        Color c = t->color();
        c.a = 0;
        t->setColor(c);
    }
}

void TutorialBubble::Remove() {
    animateAlpha(1, 0, 0.3f, EaseType::easeOutSine);
    Handle<GameObject> self(gameObject());
    ThreadsafeTimer::Add(gameObject())->Later(0.3f, Callback(this, [self] {
                                                  if (GameObject* g = self.get()) Destroy(g);
                                              }));
}

void TutorialBubble::OnButton() {
    if (!callback) return;
    std::function<void()> cb = std::move(callback);
    callback = nullptr;
    cb();
}

}  // namespace zb
