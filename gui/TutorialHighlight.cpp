#include "gui/TutorialHighlight.h"

#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SlicedSprite.h"
#include "gui/GUIBuilder.h"
#include "gui/SlicedSpriteEdge.h"

namespace zb {

namespace {
constexpr Color kDim{0.0f, 0.0f, 0.05f, 1.0f};
// Above what the highlight dims: the board's pieces and the interface's buttons.
constexpr float kDimDepth = -500.0f;
}  // namespace

void TutorialHighlight::Build(GameObject& root, bool circle) {
    GUIBuilder::RegisterArt();
    auto* edge = root.AddComponent<SlicedSpriteEdge>();
    edge->SetSprite(GUIBuilder::kCollection, circle ? "button" : "panel");
    edge->setAnchor(SpriteAnchor::MiddleCenter);
    edge->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    edge->setBorderOnly(true);
    edge->setColor(kDim);
    auto* h = root.AddComponent<TutorialHighlight>();
    const char* names[4] = {"BlockerLeft", "BlockerRight", "BlockerTop", "BlockerBottom"};
    // Each blocker's box and dimming start at its own origin and reach outwards.
    const Vector3 outward[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* b = GameObject::Create(names[i], &root);
        const Vector3 centre = outward[i] * (kReach * 0.5f);
        auto* box = b->AddComponent<BoxCollider>();
        box->center = {centre.x, centre.y, kDimDepth};
        box->size = {i < 2 ? kReach : kReach * 2, i < 2 ? kReach * 2 : kReach, 1};
        SlicedSprite* dim =
            GUIBuilder::Panel("Dim", b, {centre.x, centre.y, kDimDepth}, {box->size.x, box->size.y}, kDim);
        dim->SetBorder(0, 0, 0, 0);
        h->colliders[i] = Handle<GameObject>(b);
    }
}

void TutorialHighlight::Appear() {
    qTween::AddTween(gameObject(), qTweenParams::BuildF(0, MAX_ALPHA, 0.3f, EaseType::easeInSine, "qtuSpritesAlpha"));
}

void TutorialHighlight::Remove() {
    qTween::Stop(gameObject());
    qTween::AddTween(gameObject(),
                     qTweenParams::BuildF(MAX_ALPHA, 0, 0.3f, EaseType::easeOutSine, "qtuSpritesAlpha", "qtcDestroy"));
}

void TutorialHighlight::Scale(float sx, float sy) {
    auto* edge = GetComponent<SlicedSpriteEdge>();
    if (!edge) {
        gameObject()->setLocalScale({sx, sy, 1});
        return;
    }
    edge->setDimensions({sx, sy});
    const auto p = edge->CornerPositions();
    const float w = (sx - (p[1].x - p[0].x) * edge->borderLeft) * 0.5f;
    const float h = (sy - (p[2].y - p[0].y) * edge->borderTop) * 0.5f;
    const Vector3 at[4] = {{-w, 0, 0}, {w, 0, 0}, {0, h, 0}, {0, -h, 0}};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* b = colliders[i].get();
        if (!b) continue;
        b->setLocalPosition(at[i]);
        // The side strips dim only between the top and bottom ones, so no corner is dimmed twice.
        if (i < 2)
            if (GameObject* d = b->Find("Dim"))
                if (auto* s = d->GetComponent<SlicedSprite>()) s->setDimensions({kReach, 2 * h});
    }
}

}  // namespace zb
