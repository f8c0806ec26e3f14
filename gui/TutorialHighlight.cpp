#include "gui/TutorialHighlight.h"

#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SlicedSprite.h"
#include "gui/GUIBuilder.h"
#include "gui/SlicedSpriteEdge.h"

namespace zb {

namespace {
constexpr Color kDim{0.0f, 0.0f, 0.05f, 1.0f};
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
        box->center = {centre.x, centre.y, 0};
        box->size = {i < 2 ? kReach : kReach * 2, i < 2 ? kReach * 2 : kReach, 1};
        SlicedSprite* dim = GUIBuilder::Panel("Dim", b, {centre.x, centre.y, 0}, {box->size.x, box->size.y}, kDim);
        // The flat frame, sliced: only its middle stretches, so its soft outer pixels stay a pixel wide instead of
        // fading the strip over a whole band (as a panel's outline and rounded corners would).
        dim->SetSprite(GUIBuilder::kCollection, "dim");
        dim->SetBorder(0.25f, 0.25f, 0.25f, 0.25f);
        h->colliders[i] = Handle<GameObject>(b);
    }
}

void TutorialHighlight::PlaceInFront() {
    GameObject* g = gameObject();
    GameObject* parent = g->parent();
    // The board's containers carry its scale in z as well: the depth is divided by it, so the dimming stays
    // kDepth in front of the container whatever the board's size, never behind the camera's near plane.
    const float s = parent ? parent->lossyScale().z : 1.0f;
    Vector3 at = g->localPosition();
    at.z = s > 0.0f ? kDepth / s : kDepth;
    g->setLocalPosition(at);
    for (const Handle<GameObject>& b : colliders)
        if (GameObject* o = b.get()) o->setLocalScale(s > 0.0f ? Vector3{1 / s, 1 / s, 1} : Vector3::one());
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
                if (auto* s = d->GetComponent<SlicedSprite>()) {
                    // In the blocker's own units, which PlaceInFront may have scaled.
                    const float by = b->localScale().y;
                    s->setDimensions({kReach, by > 0.0f ? 2 * h / by : 2 * h});
                }
    }
    fitDimmingToView();
}

// The strips are cut to what the camera shows (and a little more): a software rasteriser draws triangles that
// reach far past the window with gaps and bands.
void TutorialHighlight::fitDimmingToView() {
    Camera* cam = Camera::main();
    if (!cam || !cam->orthographic) return;
    constexpr float kMargin = 40.0f;
    const Vector3 c = cam->gameObject()->position();
    const float halfH = cam->orthographicSize + kMargin, halfW = cam->orthographicSize * cam->aspect() + kMargin;
    const float left = c.x - halfW, right = c.x + halfW, bottom = c.y - halfH, top = c.y + halfH;
    for (size_t i = 0; i < 4; ++i) {
        GameObject* b = colliders[i].get();
        GameObject* d = b ? b->Find("Dim") : nullptr;
        auto* s = d ? d->GetComponent<SlicedSprite>() : nullptr;
        if (!s) continue;
        const Vector3 at = b->position();
        // The strip's rectangle in world units.
        float x0 = left, x1 = right, y0 = bottom, y1 = top;
        if (i == 0) x1 = at.x;
        if (i == 1) x0 = at.x;
        if (i == 2) y0 = at.y;
        if (i == 3) y1 = at.y;
        if (i < 2) {  // between the top and bottom strips
            const GameObject* t = colliders[2].get();
            const GameObject* u = colliders[3].get();
            if (t && u) {
                y1 = t->position().y;
                y0 = u->position().y;
            }
        }
        // The side strips reach a little into the hole's edge; where they meet the top and bottom ones, the two
        // share one line, which lands on the same pixel row for both (overlapping, they would dim a row twice).
        constexpr float kSeam = 4.0f;
        if (i == 0) x1 += kSeam;
        if (i == 1) x0 -= kSeam;
        if (x1 <= x0 || y1 <= y0) {
            s->setEnabled(false);  // the hole reaches past the view on that side
            continue;
        }
        s->setEnabled(true);
        const Vector3 scale = d->lossyScale();
        if (scale.x <= 0.0f || scale.y <= 0.0f) continue;
        const Vector3 mid = d->parent()->InverseTransformPoint({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, d->position().z});
        d->setLocalPosition(mid);
        s->setDimensions({(x1 - x0) / scale.x, (y1 - y0) / scale.y});
    }
}

}  // namespace zb
