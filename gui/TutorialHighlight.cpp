#include "gui/TutorialHighlight.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "gui/GUIBuilder.h"
#include "sprites/SlicedSpriteEdge.h"

namespace zb {

namespace {
constexpr Color kDim{0.0f, 0.0f, 0.05f, 1.0f};
constexpr const char* kArt = "TutorialHighlight";
// The edge sprite's frame: the highlight's edge on either side of a middle that is never drawn (the sprite draws its
// borders only). The middle has a width of its own: a software renderer maps a cell whose texture coordinates have
// no width badly.
constexpr const char* kEdgeArt = "TutorialHighlightEdge";
constexpr float kBorder = 0.4f;
constexpr int32_t kEdgePixels = static_cast<int32_t>(TutorialHighlight::kEdge / kBorder + 0.5f);

// The dimming's frame: opaque to its outermost pixels. A frame drawn with soft edges leaves a half-dimmed row
// wherever two strips meet.
void registerArt() {
    if (ProceduralArt::HasRecipes(kArt)) return;
    FrameRecipe solid;
    solid.shape = FrameShape::Rect;
    solid.width = solid.height = 16;
    solid.fill = Color::black();
    solid.outlineWidth = 0.0f;
    solid.shine = false;
    FrameLayer whole;
    whole.shape = FrameShape::Rect;
    whole.halfSize = {2.0f, 2.0f};  // past the frame's edges, which clip it
    whole.fill = Color::black();
    solid.layers.push_back(whole);
    ProceduralArt::RegisterFrames(kArt, {{"solid", solid}});
}

// The edge sprite draws its borders from the outer edge of the highlight's size inwards; the blockers stand half a
// border in, on the hole's line. Outside that line the frame is a shadow that darkens towards the hole; inside it
// the frame is clear, so the hole shows as it is.
std::shared_ptr<SpriteCollection> edgeArt() {
    if (auto c = SpriteCollection::Registered(kEdgeArt)) return c;
    const int32_t n = kEdgePixels;
    const float line = static_cast<float>(n) * kBorder * 0.5f;
    auto tex = std::make_shared<Texture>(kEdgeArt, n, n);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const float d = static_cast<float>(std::min({x, y, n - 1 - x, n - 1 - y})) + 0.5f;
            const float a = d < line ? d / line : 0.0f;
            tex->SetPixel(x, y, Color32::From({0, 0, 0, a}));
        }
    auto c = std::make_shared<SpriteCollection>(kEdgeArt);
    c->AddDefinition("edge", tex, {0, 0, 1, 1}, {static_cast<float>(n), static_cast<float>(n)},
                     SpriteAnchor::MiddleCenter);
    c->textures.push_back(tex);
    SpriteCollection::Register(c);
    return c;
}

// The circle's ring: dim outside a disc that fills the frame, clear inside, with a soft rim of kRimPixels that
// darkens towards the edge as the rectangle's frame does.
constexpr const char* kCircleArt = "TutorialHighlightCircle";
constexpr int32_t kCirclePixels = 256;
constexpr float kRimPixels = 14.0f;

std::shared_ptr<SpriteCollection> circleArt() {
    if (auto c = SpriteCollection::Registered(kCircleArt)) return c;
    const int32_t n = kCirclePixels;
    const float r = static_cast<float>(n) * 0.5f;
    auto tex = std::make_shared<Texture>(kCircleArt, n, n);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((d - (r - kRimPixels)) / kRimPixels, 0.0f, 1.0f);
            tex->SetPixel(x, y, Color32::From({0, 0, 0, a * a}));
        }
    auto c = std::make_shared<SpriteCollection>(kCircleArt);
    const float texel = TutorialHighlight::kCircle / static_cast<float>(n);
    c->AddDefinition("ring", tex, {0, 0, 1, 1}, {static_cast<float>(n), static_cast<float>(n)},
                     SpriteAnchor::MiddleCenter, {texel, texel});
    c->textures.push_back(tex);
    SpriteCollection::Register(c);
    return c;
}
}  // namespace

void TutorialHighlight::Build(GameObject& root, bool circle) {
    GUIBuilder::RegisterArt();
    registerArt();
    if (circle) {
        // The round hole: the ring dims the corners of the square the blockers leave open.
        auto* ring = GameObject::Create("Ring", &root)->AddComponent<Sprite>();
        ring->SetSprite(circleArt(), 0);
        ring->setColor(kDim);
    } else {
        auto* edge = root.AddComponent<SlicedSpriteEdge>();
        edge->setAnchor(SpriteAnchor::MiddleCenter);
        edge->SetBorder(kBorder, kBorder, kBorder, kBorder);
        // The dimming strips reach past the view; the sprite's own ring adds nothing to them.
        edge->setDimensionsEdge({0, 0});
        edge->setBorderOnly(true);
        edge->setColor(kDim);
        // The frame's borders are the edge the highlight's size carries around the hole.
        edge->SetSprite(edgeArt(), 0);
    }
    auto* h = root.AddComponent<TutorialHighlight>();
    const char* names[4] = {"BlockerLeft", "BlockerRight", "BlockerTop", "BlockerBottom"};
    // Each blocker's box and dimming start at its own origin and reach outwards.
    const Vector3 outward[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* b = GameObject::Create(names[i], &root);
        // The circle's blockers stand on the square round its hole; the rectangle's are placed by Scale.
        if (circle) b->setLocalPosition(outward[i] * (kCircle * 0.5f));
        const Vector3 centre = outward[i] * (kReach * 0.5f);
        auto* box = b->AddComponent<BoxCollider>();
        box->center = {centre.x, centre.y, 0};
        box->size = {i < 2 ? kReach : kReach * 2, i < 2 ? kReach * 2 : kReach, 1};
        SlicedSprite* dim = GUIBuilder::Panel("Dim", b, {centre.x, centre.y, 0}, {box->size.x, box->size.y}, kDim);
        // Flat and opaque to its edges, so the strips meet without a seam.
        dim->SetSprite(kArt, "solid");
        dim->SetBorder(0.0f, 0.0f, 0.0f, 0.0f);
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
    scaleBlockers();
}

void TutorialHighlight::scaleBlockers() {
    GameObject* parent = gameObject()->parent();
    const float s = parent ? parent->lossyScale().z : 1.0f;
    const Vector3 own = gameObject()->localScale();
    const float sx = s * own.x, sy = s * own.y;
    for (const Handle<GameObject>& b : colliders)
        if (GameObject* o = b.get()) o->setLocalScale({sx > 0.0f ? 1 / sx : 1.0f, sy > 0.0f ? 1 / sy : 1.0f, 1});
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
        // The hole grows with the object; the blockers' reach and the dimming stay past the view.
        scaleBlockers();
        fitDimmingToView();
        return;
    }
    edge->setDimensions({sx, sy});
    // The hole: the size less the source's width times the left border (height times the top one), never below
    // nothing.
    const SpriteDefinition* d = edge->CurrentSprite();
    const bool measured = d && d->positions.size() >= 3;
    const float srcW = measured ? d->positions[1].x - d->positions[0].x : 0.0f;
    const float srcH = measured ? d->positions[2].y - d->positions[0].y : 0.0f;
    const float w = std::max(0.0f, sx - srcW * edge->borderLeft) * 0.5f;
    const float h = std::max(0.0f, sy - srcH * edge->borderTop) * 0.5f;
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

void TutorialHighlight::LateUpdate() {
    // The board or the camera may have moved since the last frame.
    fitDimmingToView();
}

// The strips are cut to what the camera shows (and a little more): a software rasteriser draws triangles that
// reach far past the window with gaps and bands. Their edges are put on the picture's pixel lines: a strip's
// corners are rounded to whole pixels when drawn, and two strips' shared edge computed each its own way, if it fell
// half-way between two pixels, could round to different rows and leave a row dimmed twice or not at all.
void TutorialHighlight::fitDimmingToView() {
    Camera* cam = Camera::main();
    if (!cam || !cam->orthographic) return;
    for (const Handle<GameObject>& b : colliders)
        if (!b) return;
    constexpr float kMargin = 40.0f;
    const Vector3 c = cam->gameObject()->position();
    const float halfH = cam->orthographicSize + kMargin, halfW = cam->orthographicSize * cam->aspect() + kMargin;
    auto onPixels = [cam](Vector3 world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        s.x = std::round(s.x);
        s.y = std::round(s.y);
        return cam->ScreenToWorldPoint(s);
    };
    const float z = colliders[0]->position().z;
    // The view's and the hole's corners: lower-left and upper-right.
    const Vector3 v0 = onPixels({c.x - halfW, c.y - halfH, z}), v1 = onPixels({c.x + halfW, c.y + halfH, z});
    const Vector3 h0 = onPixels({colliders[0]->position().x, colliders[3]->position().y, z});
    const Vector3 h1 = onPixels({colliders[1]->position().x, colliders[2]->position().y, z});
    // Left, right, top and bottom: the side strips between the top and bottom ones, so no corner is dimmed twice.
    const float rects[4][4] = {
        {v0.x, h0.y, h0.x, h1.y}, {h1.x, h0.y, v1.x, h1.y}, {v0.x, h1.y, v1.x, v1.y}, {v0.x, v0.y, v1.x, h0.y}};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* d = colliders[i]->Find("Dim");
        auto* s = d ? d->GetComponent<SlicedSprite>() : nullptr;
        if (!s) continue;
        const float x0 = rects[i][0], y0 = rects[i][1], x1 = rects[i][2], y1 = rects[i][3];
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
