// The small icons of the pets that fade in and out: `MapPetSprite` (an icon over a background) and `MapPetSprite2`,
// the need bubble the overlay keeps over a cafe pet (template "MapPetSprite2", pooled), which hands a tap on it to
// that pet.
#pragma once

#include <string>

#include "core/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class CafePet;
class Sprite;

class MapPetSprite : public Component {
  public:
    Handle<Sprite> iconSprite;
    Handle<Sprite> bgSprite;
    float animTime = 0.5f;

    bool Enabled() const;
    void SetEnabled(bool on);
    void SetSprite(const std::string& name);
    void SetAlpha(float a);
    void AnimateAlphaOn();
    void AnimateAlphaOff();

    // The background starts hidden.
    void OnEnable() override;
    void Start() override;

  private:
    void hideBackground();
    void fade(float to, bool hideAtEnd);
    bool bgHidden_ = false;
};

// A pooled copy: coming back to the pool resets it (shown, opaque, no pet).
class MapPetSprite2 : public ObjectPoolReclaimCustom {
  public:
    static constexpr const char* kTemplate = "MapPetSprite2";

    Handle<Sprite> iconSprite;
    Handle<CafePet> callback;
    bool isShown = true;
    float animTime = 0.5f;

    void SetSprite(const std::string& name);
    void SetAlpha(float a);
    // Each fades only from the other state, so that a second call starts no second fade.
    void AnimateAlphaOn();
    void AnimateAlphaOff();
    // Destroys the bubble's object once a fade-out has had its time.
    void ScheduleDestroy();
    // A tap on the bubble (its button's click).
    void OnClick();
    void OnReclaim() override;

    // The bubble's template: the icon sprite in the pets' collection with a collider and a button (the pets' art is
    // registered first when its frames are missing).
    static void RegisterTemplate();

  private:
    void fade(float to);
};

}  // namespace zb
