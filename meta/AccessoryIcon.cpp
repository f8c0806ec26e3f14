/*
 * Builds an accessory slot once and refills it as often as needed. Build makes an open and a
 * locked branch under one object and leaves both hidden; Enable then shows one of them and puts a
 * fresh window model into the open one. A tap comes back as the "Select" message, which flips
 * isSelected, tells the window and redraws the frame. The art is registered on the first Build and
 * shared by all slots.
 */
#include "meta/AccessoryIcon.h"

#include <string>

#include "config/Constants.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/PictureRecipes.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/UIButtonTween.h"
#include "meta/AccessoriesWindow.h"

namespace zb {

// May be called again on a filled slot. A locked slot returns early and leaves the owned mark and
// the frame as they were, which does not show because their branch is hidden.
void AccessoryIcon::Enable(int32_t petId, int32_t id, int32_t /*cost*/, int32_t unlockLevel, bool isOwned,
                           bool selected) {
    accId = id;
    isSelected = selected;
    // Available once the level is done, that is while it lies below the highest unlocked level.
    isAvailable = unlockLevel < GameManager::Instance()->GetHighestUnlockedLevelId(Constants::MAP_MAIN);
    // One branch is active at a time: with unlockLevel 10 the slot is still locked while the
    // highest unlocked level is 10, and opens at 11.
    if (GameObject* g = unlockedCont.get()) g->SetActive(isAvailable);
    if (GameObject* g = lockedCont.get()) g->SetActive(!isAvailable);
    // The previous model goes before the early return for locked slots, so neither outcome keeps
    // it and models never pile up in the container.
    if (GameObject* g = accCont.get()) Utils::DestroyChildren(g, true);
    if (!isAvailable) {
        if (TextMesh* t = unlockLevelText.get()) t->setText(Sprintf::s(T::_("Level %d"), unlockLevel));
        return;
    }
    if (GameObject* cont = accCont.get()) {
        const std::string name = GameUtils::GetPetAccessoryName(petId, accId, true);
        if (const Template* t = Template::Find(name)) {
            GameObject* model = t->Instantiate(cont);
            // The container carries the slot's offset and scale, so the model itself is reset to
            // add nothing of its own.
            model->setLocalPosition(Vector3::zero());
            model->setLocalScale(Vector3::one());
        } else {
            // The slot stays available without its model, so it can still be tapped.
            LogWarning("AccessoryIcon: no window model \"" + name + "\"; the slot shows an empty frame");
        }
    }
    if (Sprite* s = ownedSprite.get()) s->gameObject()->SetActive(isOwned);
    showFrame();
}

// Makes the slot empty rather than locked: both branches are hidden, and the cleared isAvailable
// makes Select ignore taps until the next Enable.
void AccessoryIcon::Disable() {
    isAvailable = false;
    isSelected = false;
    accId = 0;
    if (GameObject* g = unlockedCont.get()) g->SetActive(false);
    if (GameObject* g = lockedCont.get()) g->SetActive(false);
    if (GameObject* g = accCont.get()) Utils::DestroyChildren(g, true);
}

void AccessoryIcon::Select() {
    // A locked or empty slot offers nothing to wear or buy.
    if (!isAvailable) return;
    // Flipped before the call, so the window receives the state wanted: a tap on a worn accessory
    // sends false.
    isSelected = !isSelected;
    if (AccessoriesWindow* w = parent.get()) w->AccessoryToggled(accId, isSelected);
    // Drawn after the window has reacted, from whatever isSelected holds by then.
    showFrame();
}

void AccessoryIcon::showFrame() {
    if (Sprite* s = unlockedSprite.get()) s->SetSprite(isSelected ? kFrameSelected : kFrame);
}

// ============================================================================================================
// [SECTION] Art and layout
// ============================================================================================================

void AccessoryIcon::RegisterArt() {
    // Every Build comes through here, and the check covers the whole collection. Registering
    // another "accessories" recipe elsewhere first would therefore skip all the frames below.
    if (ProceduralArt::HasRecipes(AccessoriesWindow::kCollection)) return;
    FrameRecipe frame = FrameRecipe::Square(FrameShape::RoundedRect, 220, {0.98f, 0.95f, 0.88f, 1.0f});
    frame.outline = {0.62f, 0.55f, 0.45f, 1.0f};
    frame.outlineWidth = 5.0f;
    FrameRecipe selected = FrameRecipe::Square(FrameShape::RoundedRect, 220, {0.72f, 0.93f, 0.62f, 1.0f});
    selected.outline = {0.2f, 0.55f, 0.2f, 1.0f};
    selected.outlineWidth = 10.0f;
    FrameRecipe locked = FrameRecipe::Square(FrameShape::RoundedRect, 220, {0.7f, 0.7f, 0.74f, 1.0f});
    locked.outline = {0.45f, 0.45f, 0.5f, 1.0f};
    locked.outlineWidth = 5.0f;
    FrameRecipe padlock = FrameRecipe::Square(FrameShape::RoundedRect, 72, {0.42f, 0.42f, 0.48f, 1.0f});
    // Flattens the 72 square to 60, with the ring layer as the shackle.
    padlock.height = 60;
    FrameLayer shackle;
    shackle.shape = FrameShape::Ring;
    shackle.center = {0.0f, 0.9f};
    shackle.halfSize = {0.55f, 0.6f};
    shackle.fill = {0.42f, 0.42f, 0.48f, 1.0f};
    padlock.layers = {shackle};
    FrameRecipe rays = FrameRecipe::Square(FrameShape::Star, 512, {1.0f, 0.93f, 0.55f, 0.55f});
    rays.outlineWidth = 0.0f;
    rays.shine = false;
    ProceduralArt::RegisterFrames(AccessoriesWindow::kCollection,
                                  {{kFrame, frame},
                                   {kFrameSelected, selected},
                                   {"acc_locked", locked},
                                   {"acc_padlock", padlock},
                                   {"acc_owned", PictureRecipes::Tick(64, {0.2f, 0.7f, 0.3f, 1.0f})},
                                   {"acc_rays", rays}});
}

AccessoryIcon* AccessoryIcon::Build(const char* name, GameObject* parent, float size, AccessoriesWindow* window) {
    RegisterArt();
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<BoxCollider>()->size = {size, size, 10};
    auto* icon = g->AddComponent<AccessoryIcon>();
    auto* item = g->AddComponent<UIItem>();
    item->sendMessageTarget = Handle<GameObject>(g);
    // Must match the name listed in ZB_MESSAGES, as the tap finds the method by this string.
    item->SendMessageOnClickMethodName = "Select";
    g->AddComponent<UIButtonTween>();

    // The frames are drawn 220 wide, so a slot of 110 scales them by 0.5. The owned mark and the
    // padlock keep their own size; only their positions follow `size`.
    const float scale = size / 220.0f;
    GameObject* unlocked = GameObject::Create("Unlocked", g);
    GameObject* frameObj = GameObject::Create("Frame", unlocked);
    auto* frame = frameObj->AddComponent<Sprite>();
    frame->SetSprite(AccessoriesWindow::kCollection, kFrame);
    frame->setScale({scale, scale, 1});
    GameObject* acc = GameObject::Create("AccCont", unlocked);
    acc->setLocalPosition({0, 0, -1});
    acc->setLocalScale(Vector3::one() * scale);
    GameObject* owned = GameObject::Create("Owned", unlocked);
    owned->setLocalPosition({size * 0.32f, -size * 0.32f, -2});
    auto* ownedSprite = owned->AddComponent<Sprite>();
    ownedSprite->SetSprite(AccessoriesWindow::kCollection, "acc_owned");

    GameObject* locked = GameObject::Create("Locked", g);
    auto* lockedFrame = GameObject::Create("Frame", locked)->AddComponent<Sprite>();
    lockedFrame->SetSprite(AccessoriesWindow::kCollection, "acc_locked");
    lockedFrame->setScale({scale, scale, 1});
    GameObject* padlock = GameObject::Create("Padlock", locked);
    padlock->setLocalPosition({0, size * 0.14f, -1});
    padlock->AddComponent<Sprite>()->SetSprite(AccessoriesWindow::kCollection, "acc_padlock");
    TextMesh* level = GUIBuilder::Text("LevelText", "", locked, {0, -size * 0.24f, -1}, size * 0.19f, Color::white());

    icon->unlockedSprite = Handle<Sprite>(frame);
    icon->ownedSprite = Handle<Sprite>(ownedSprite);
    icon->unlockedCont = Handle<GameObject>(unlocked);
    icon->lockedCont = Handle<GameObject>(locked);
    icon->unlockLevelText = Handle<TextMesh>(level);
    icon->accCont = Handle<GameObject>(acc);
    icon->parent = Handle<AccessoriesWindow>(window);
    // Has to come after the handles are set, since Disable reaches both branches through them.
    icon->Disable();
    return icon;
}

}  // namespace zb
