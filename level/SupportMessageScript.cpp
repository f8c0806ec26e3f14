/*
 * Builds and sizes the bubbles of a chat and turns a loading ring. RegisterTemplates has to run
 * before a bubble is instantiated or the ring's frame is asked for. A template wires the panel and
 * the two texts into the script, and Setup then fills the texts and fits the panel around them.
 */
#include "level/SupportMessageScript.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"

namespace zb {

void SupportMessageScript::Setup(const std::string& name, const std::string& message) {
    TextMesh* n = nameText.get();
    TextMesh* m = messageText.get();
    if (n) n->setText(name);
    if (m) m->setText(message);
    // Measured after the texts are set, as the size follows from them. With an offset of 70, a
    // name 120 wide and a message of 400 by 90 give a bubble of 470 by 230.
    const float nameWidth = n ? n->width() : 0.0f;
    const Vector2 messageSize = m ? m->Measure() : Vector2{};
    dimensions = {std::max(nameWidth, messageSize.x) + offset, messageSize.y + 2.0f * offset};
    if (SlicedSprite* s = bg.get()) s->setDimensions(dimensions);
}

namespace {

constexpr const char* kArt = "support";

// The bubble: a tinted panel anchored at the corner the bubble grows from, the name on its first line, the message
// under it, both aligned on the side the bubble hangs from.
void buildBubble(GameObject& root, bool isUser) {
    // Mirrors the texts: with an offset of 70 the margin is 35, so they begin at x = 35 on the
    // player's side and at -35 on the other, inward from the anchored corner both times.
    const float sign = isUser ? 1.0f : -1.0f;
    auto* script = root.AddComponent<SupportMessageScript>();
    const float margin = script->offset / 2.0f;
    SlicedSprite* bg = GUIBuilder::Panel("Bg", &root, {0, 0, 0}, {200, 200},
                                         isUser ? Color{0.82f, 0.93f, 1.0f, 1.0f} : Color{1.0f, 0.93f, 0.78f, 1.0f});
    bg->setAnchor(isUser ? SpriteAnchor::UpperLeft : SpriteAnchor::UpperRight);
    const TextAnchor anchor = isUser ? TextAnchor::UpperLeft : TextAnchor::UpperRight;
    TextMesh* name = GUIBuilder::Text("Name", "", &root, {sign * margin, -margin * 0.55f, -1}, 30.0f,
                                      isUser ? Color{0.15f, 0.35f, 0.6f, 1.0f} : Color{0.6f, 0.35f, 0.1f, 1.0f});
    name->anchor = anchor;
    name->alignment = TextAlignment::Left;
    TextMesh* message = GUIBuilder::Text("Message", "", &root, {sign * margin, -script->offset, -1}, 36.0f,
                                         {0.2f, 0.15f, 0.1f, 1.0f}, SupportMessageScript::kWrapWidth);
    message->anchor = anchor;
    message->alignment = TextAlignment::Left;
    script->bg = Handle<SlicedSprite>(bg);
    script->nameText = Handle<TextMesh>(name);
    script->messageText = Handle<TextMesh>(message);
}

}  // namespace

void SupportMessageScript::RegisterTemplates() {
    // The art and the two templates are tested one by one, so a further call adds only what is not
    // there yet.
    if (!ProceduralArt::HasRecipes(kArt)) {
        FrameRecipe loading = FrameRecipe::Square(FrameShape::Ring, 64, {0.95f, 0.55f, 0.1f, 1.0f});
        loading.shine = false;
        // A dark dot on the ring shows the turn.
        loading.layers.push_back({FrameShape::Circle, {0.0f, 0.78f}, {0.24f, 0.24f}, 0.0f, {0.35f, 0.2f, 0.05f, 1}});
        ProceduralArt::RegisterFrames(kArt, {{"loading", loading}});
    }
    if (!Template::Find(kUserTemplate))
        Template::Register(kUserTemplate, [](GameObject& root) { buildBubble(root, true); });
    if (!Template::Find(kSupportTemplate))
        Template::Register(kSupportTemplate, [](GameObject& root) { buildBubble(root, false); });
}

void SupportLoadingScript::Update() {
    if (!isEnabled) return;
    time += Time::deltaTime();
    // A loop, so that a slow frame catches up: 0.5 s takes two steps and keeps 0.1 s for the next
    // frame.
    while (time >= ROTATION_TIME) {
        time -= ROTATION_TIME;
        ++rotation;
    }
    // Eight steps make a full turn: step 3 stands at -135 degrees, and step 9 at -45 like step 1.
    if (Sprite* s = sprite.get())
        s->gameObject()->setLocalEulerAngles({0, 0, static_cast<float>(rotation % 8) * -45.0f});
}

SupportLoadingScript* SupportLoadingScript::Build(const char* name, GameObject* parent, Vector3 pos, float size) {
    SupportMessageScript::RegisterTemplates();
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    GameObject* icon = GameObject::Create("Icon", g);
    auto* sprite = icon->AddComponent<Sprite>();
    sprite->SetSprite(kArt, "loading");
    // The frame is drawn 64 wide, so a size of 96 gives a scale of 1.5.
    icon->setLocalScale({size / 64.0f, size / 64.0f, 1});
    auto* script = g->AddComponent<SupportLoadingScript>();
    script->sprite = Handle<Sprite>(sprite);
    return script;
}

}  // namespace zb
