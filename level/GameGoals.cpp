/*
 * Fills a fixed row of goal counters and updates them by tile id and type. GameGoals::Init gives
 * the first slots one goal each, hides the others and refits the background and the row. It has to
 * run before SetValue and GetGoalPosition, since both search for the ids and types it stores in
 * the slots.
 */
#include "level/GameGoals.h"

#include <algorithm>

#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"
#include "level/LevelArt.h"

namespace zb {

// Can be run again on a used slot: the old picture is destroyed before the new one is created, and
// the tick is hidden. A value of 0 hides the amount too, so such a slot shows neither until
// SetLeft is called.
void GameGoalItem::Init(int32_t id, int32_t type, int32_t listGoalType, int32_t value) {
    tileId = id;
    tileType = type;
    goalType = listGoalType;
    if (GameObject* c = cont.get()) {
        Utils::DestroyChildren(c, true);
        if (GameObject* picture = Instantiate(LevelArt::TilePictureName(id, type), c)) {
            picture->setLocalPosition(Vector3::zero());
            LevelArt::TrimGoalPicture(*picture);
            // A tile of the board's lower layers (biscuits, marmelade, gummy bears) draws its parts deep behind the
            // pieces, which in a counter is behind the panel: its parts come forward together, in their order.
            float deepest = 0;
            for (GameObject* part : picture->children()) deepest = std::max(deepest, part->localPosition().z);
            // Parts at z 6 and 4 move to 0 and -2, keeping their distance of 2. If no part lies
            // above 0, nothing moves.
            if (deepest > 0)
                for (GameObject* part : picture->children()) {
                    const Vector3 p = part->localPosition();
                    part->setLocalPosition({p.x, p.y, p.z - deepest});
                }
        }
    }
    if (TextMesh* t = amount.get()) {
        t->setText(Sprintf::s("%d", value));
        t->gameObject()->SetActive(value > 0);
    }
    if (Sprite* s = tick.get()) s->gameObject()->SetActive(false);
}

// Shows exactly one of the two: 3 left gives the text "3", while 0 or a negative count gives the
// tick.
void GameGoalItem::SetLeft(int32_t left) {
    if (Sprite* s = tick.get()) s->gameObject()->SetActive(left <= 0);
    if (TextMesh* t = amount.get()) {
        t->gameObject()->SetActive(left > 0);
        if (left > 0) t->setText(Sprintf::s("%d", left));
    }
}

// Keeps the full width before Init shrinks the background. If the sprite is not set yet,
// `widthRead_` stays false and Init reads the width itself.
void GameGoals::Awake() {
    if (SlicedSprite* s = bgSprite.get()) {
        initialWidth = s->dimensions().x;
        widthRead_ = true;
    }
}

void GameGoals::Init(const UIGoals& questGoals) {
    const auto slots = static_cast<int32_t>(goals.size());
    const auto count = static_cast<int32_t>(questGoals.goals.size());
    if (count > slots) Utils::DebugLog("GameGoals: %d goals for %d slots, the rest not shown", count, slots);
    for (int32_t k = 0; k < slots; ++k) {
        GameGoalItem* item = goals[static_cast<size_t>(k)].get();
        if (item == nullptr) continue;
        item->gameObject()->SetActive(k < count);
        if (k < count) {
            const UIGoals::Item& g = questGoals.goals[static_cast<size_t>(k)];
            item->Init(g.id, g.type, questGoals.type, g.max);
        }
    }
    const int32_t unused = std::max(0, slots - count);
    if (SlicedSprite* s = bgSprite.get()) {
        if (!widthRead_) {
            initialWidth = s->dimensions().x;
            widthRead_ = true;
        }
        // `itemWidth` is in the parent's units and the dimensions are in the sprite's own, hence
        // the division; a scale of 0 counts as 1 to avoid dividing by zero. With width 400, item
        // width 100, scale 0.5 and two unused slots, the result is 400 - 1 * 100 / 0.5 = 200.
        // Starting from `initialWidth` keeps repeated calls from shrinking it further.
        const float scaleX = s->scale().x != 0.0f ? s->scale().x : 1.0f;
        s->setDimensions(
            {initialWidth - static_cast<float>(std::min(unused, 1)) * itemWidth / scaleX, s->dimensions().y});
    }
    if (GameObject* c = cont.get()) {
        const Vector3 p = c->localPosition();
        // Half a slot to the right for each unused one. With four slots and two goals, the visible
        // ones sit at -150 and -50; the shift of 100 centres them at -50 and 50.
        c->setLocalPosition({itemWidth * static_cast<float>(unused) * 0.5f, p.y, p.z});
    }
}

void GameGoals::SetValue(const UIGoals::Item& goal) {
    for (const auto& h : goals) {
        GameGoalItem* item = h.get();
        // The id must match in any case; the type may differ if the slot's own type is the
        // any-colour one. The loop goes on after a match, so several matching slots are all
        // updated.
        if (item == nullptr || item->tileId != goal.id) continue;
        if (item->tileType == goal.type || item->tileType == MATCHABLE_RANDOM_ID) item->SetLeft(goal.left);
    }
}

GameObject* GameGoals::GetGoalPosition(int32_t id, int32_t type) const {
    for (const auto& h : goals) {
        const GameGoalItem* item = h.get();
        if (item == nullptr || item->tileId != id) continue;
        if (item->tileType == type || item->tileType == MATCHABLE_RANDOM_ID) return item->cont.get();
    }
    return nullptr;
}

GameGoals* GameGoals::Build(GameObject* parent, int32_t slots) {
    LevelArt::Register();
    auto* g = parent->AddComponent<GameGoals>();
    const float width = g->itemWidth * static_cast<float>(slots);
    SlicedSprite* bg = GUIBuilder::Panel("GoalsBg", parent, {0, 0, 1}, {width + 40, 150}, {1, 1, 1, 0.85f});
    g->bgSprite = Handle<SlicedSprite>(bg);
    // Set here directly, because the background did not exist yet when the component was added.
    g->initialWidth = bg->dimensions().x;
    g->widthRead_ = true;
    GameObject* cont = GameObject::Create("Cont", parent);
    g->cont = Handle<GameObject>(cont);
    for (int32_t k = 0; k < slots; ++k) {
        GameObject* slot = GameObject::Create("Goal" + std::to_string(k + 1), cont);
        // Centres the slots around 0: three slots of width 100 lie at -100, 0 and 100.
        slot->setLocalPosition({(static_cast<float>(k) - static_cast<float>(slots - 1) / 2) * g->itemWidth, 10, 0});
        auto* item = slot->AddComponent<GameGoalItem>();
        GameObject* pictures = GameObject::Create("Cont", slot);
        pictures->setLocalScale({0.9f, 0.9f, 1});
        item->cont = Handle<GameObject>(pictures);
        item->amount =
            Handle<TextMesh>(GUIBuilder::Text("Amount", "", slot, {0, -55, -2}, 32.0f, {0.3f, 0.2f, 0.15f, 1.0f}));
        GameObject* tick = GameObject::Create("Tick", slot);
        tick->setLocalPosition({25, -45, -3});
        auto* s = tick->AddComponent<Sprite>();
        s->SetSprite(LevelArt::kCollection, "tick");
        item->tick = Handle<Sprite>(s);
        g->goals.emplace_back(item);
    }
    return g;
}

}  // namespace zb
