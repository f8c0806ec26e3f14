/*
 * Shows the cracker cost as a number beside a cracker icon. The template builds the icon and an
 * empty text, and Init fills in the amount on each instance.
 */
#include "meta/PetCollectCrackers.h"

#include "core/Sprintf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"
#include "gui/LevelEndArt.h"

namespace zb {

void PetCollectCrackers::Init(int32_t crackers) {
    if (TextMesh* t = amountText.get()) t->setText(Sprintf::s("%d", crackers));
}

void PetCollectCrackers::RegisterTemplate() {
    // Runs before the early return, so the art behind the icon is requested even when the template
    // already exists.
    LevelEndArt::Register();
    if (Template::Find(kTemplate)) return;
    Template::Register(kTemplate, [](GameObject& root) {
        auto* label = root.AddComponent<PetCollectCrackers>();
        GameObject* icon = GameObject::Create("CrackersIcon", &root);
        icon->setLocalPosition({-60, 0, 0});
        icon->AddComponent<Sprite>()->SetSprite(LevelEndArt::kCollection, "cracker");
        label->amountText =
            Handle<TextMesh>(GUIBuilder::Text("AmountText", "", &root, {30, 0, -1}, 64.0f, {1.0f, 0.95f, 0.85f, 1.0f}));
    });
}

}  // namespace zb
