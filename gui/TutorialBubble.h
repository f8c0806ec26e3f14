// The tutorial's speech bubble (template "TutorialBubble"): a passive text, or a text with a continue button whose
// arrow bounces and a full-screen blocker behind it. The callback runs once, on the first press.
#pragma once

#include <functional>

#include "core/qEasing.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"
#include "engine/scene/Object.h"
#include "gui/TutorialBubbleData.h"

namespace zb {

class GameObject;
class TextMesh;

class TutorialBubble : public Component {
  public:
    Handle<GameObject> normalTextCont, buttonTextCont;
    Handle<TextMesh> bubbleTextNormal, bubbleTextButton;
    Handle<GameObject> arrowObj;
    Handle<GameObject> colliderBg;
    std::function<void()> callback;

    void Init(const TutorialBubbleData& bubble, std::function<void()> callback);
    void Appear();
    void animateAlpha(float from, float to, float time, EaseType ease);
    // Fades out and destroys the bubble 0.3 s later.
    void Remove();
    void OnButton();

    // The template's layout: the two text panels, the continue button, its arrow and the blocker.
    static void Build(GameObject& root);

    ZB_MESSAGES(TutorialBubble, Component, ZB_MESSAGE(TutorialBubble, OnButton))
};

}  // namespace zb
