#include "gui/TutorialBoardHand.h"

#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/PictureRecipes.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"

namespace zb {

void TutorialBoardHand::RegisterArt() {
    if (ProceduralArt::HasRecipes(kCollection)) return;
    // Drawn at 1.28 pixels a unit: 100 units square, sharp on a board shown larger than its design size.
    FrameRecipe hand = PictureRecipes::PointingHand(128, {1.0f, 0.85f, 0.7f, 1.0f}, {0.3f, 0.5f, 0.9f, 1.0f});
    hand.pixelsPerUnit = 1.28f;
    ProceduralArt::RegisterFrame(kCollection, kHandFrame, std::move(hand));
}

void TutorialBoardHand::Build(GameObject& root) {
    RegisterArt();
    // The sprite sits on a child, whose depth keeps it in sight whatever depth the hand's points carry. Its
    // fingertip is the sprite's origin: the hand points at the point and hangs below it.
    GameObject* child = GameObject::Create("HandSprite", &root);
    auto* s = child->AddComponent<Sprite>();
    s->SetSprite(kCollection, kHandFrame);
    s->setAlpha(0);
    root.GetComponent<TutorialBoardHand>()->handSprite = Handle<BaseSprite>(s);
}

void TutorialBoardHand::placeSprite(float pointZ) {
    BaseSprite* s = handSprite.get();
    GameObject* parent = gameObject()->parent();
    if (!s || !parent) return;
    // The containers carry the board's scale in z too: points at a fixed local depth would land behind the
    // camera's near plane on a large board. The sprite lies kDepth world units in front of the container.
    const float scale = parent->lossyScale().z;
    const float want = scale > 0.0f ? kDepth / scale : kDepth;
    s->gameObject()->setLocalPosition({0, 0, want - pointZ});
}

float TutorialBoardHand::PassTime() const {
    return points.size() < 2 ? 0.0f : static_cast<float>(points.size() - 1) * 0.8f;
}

void TutorialBoardHand::setAlpha(float a) {
    if (BaseSprite* s = handSprite.get()) s->setAlpha(a);
}

bool TutorialBoardHand::beginShow() {
    isShown = true;
    GameObject* g = gameObject();
    qTween::Stop(g);
    qQueue::Stop(g);
    if (points.empty()) {
        setAlpha(0);  // nowhere to point
        return true;
    }
    placeSprite(points.front().z);
    if (points.size() == 1) {
        g->setLocalPosition(points.front());
        setAlpha(1);
        return true;
    }
    return false;
}

void TutorialBoardHand::Show(bool repeat) {
    if (isShown || beginShow()) return;
    GameObject* g = gameObject();
    const float pass = PassTime();
    qQueue* q = qQueue::AddQueue(g, repeat);
    Handle<TutorialBoardHand> self(this);
    q->AddFunction([self] {
        if (TutorialBoardHand* h = self.get()) {
            h->gameObject()->setLocalPosition(h->points.front());
            h->setAlpha(0);
        }
    });
    q->AddTween(g, qTweenParams::BuildF(0, 1, 0.5f, EaseType::easeOutSine, "qtuSpritesAlpha"), 0.3f);
    auto nodes = std::make_shared<const std::vector<Vector3>>(points);
    q->AddTween(g, qTweenParams::Build(nodes, PointsPerSegment(), pass, EaseType::linear, "qtuLocalPosition"),
                pass - 0.1f);
    q->AddTween(g, qTweenParams::BuildF(1, 0, 0.5f, EaseType::easeOutSine, "qtuSpritesAlpha"), 0.5f);
    if (!repeat)
        q->AddFunction([self] {
            if (TutorialBoardHand* h = self.get()) Destroy(h->gameObject());
        });
}

void TutorialBoardHand::fadeOut(bool shouldDestroy) {
    isShown = false;
    GameObject* g = gameObject();
    qTween::Stop(g);
    qQueue::Stop(g);
    const float from = handSprite ? handSprite->alpha() : 0.0f;
    qTween::AddTween(g, qTweenParams::BuildF(from, 0, 0.2f, EaseType::easeOutSine, "qtuSpritesAlpha",
                                             shouldDestroy ? "qtcDestroy" : ""));
}

void TutorialBoardHand::Remove(bool shouldDestroy) {
    if (isShown) fadeOut(shouldDestroy);
}

}  // namespace zb
