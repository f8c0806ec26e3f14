// The command record of the screens: addressed to one scene object by name, with an action word and arguments.
// A receiver acts only when `name` equals its own object's name; a query answers through `callback`.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Callback.h"
#include "core/IEvent.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace zb {

// Bundles one command or query for a screen object into plain public fields that the receiver
// reads directly. The constructors are shorthands for common argument sets: each fills some of the
// fields, and the rest keep the defaults given at their declarations. An event can also be built
// empty and filled field by field. `GetName` returns the same text for every instance, so it
// identifies the kind of event, while the `name` field identifies the addressee.
class WindowEvent : public IEvent {
  public:
    std::string name;
    std::string action;
    std::string category;
    std::string referrer;
    // Starts true, unlike the same field in ValueUpdateEvent, so a caller that wants no animation
    // has to say so.
    bool animate = true;
    int32_t param = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    float fparam = 0.0f;
    // No constructor takes this, nor `color`, `obj` or `ilist`; set them on the finished event.
    float time = 0.0f;
    Color color = Color::white();
    Vector3 vec3;
    // Reading it back needs a std::any_cast to exactly the stored type; an int32_t is not found as
    // a float.
    std::any obj;
    Callback callback;
    // Being optional, it keeps "no list given" apart from "an empty list given".
    std::optional<std::vector<int32_t>> ilist;
    Handle<GameObject> gameObj;

    WindowEvent() = default;
    WindowEvent(std::string name, std::string action, float fparam)
        : name(std::move(name)), action(std::move(action)), fparam(fparam) {}
    // Here `animate` precedes the numbers, while the GameObject constructor takes it last. Bool
    // and int32_t convert into each other silently, so swapped arguments still compile.
    WindowEvent(std::string name, std::string action, bool animate, int32_t param, int32_t param2, Callback callback)
        : name(std::move(name)),
          action(std::move(action)),
          animate(animate),
          param(param),
          param2(param2),
          callback(std::move(callback)) {}
    WindowEvent(std::string name, std::string action, int32_t param, int32_t param2, int32_t param3, int32_t param4)
        : name(std::move(name)),
          action(std::move(action)),
          param(param),
          param2(param2),
          param3(param3),
          param4(param4) {}
    // `callback` is the third argument but is initialised last, because members are initialised in
    // the order of their declaration.
    WindowEvent(std::string name, std::string action, Callback callback, int32_t param, int32_t param2, int32_t param3,
                int32_t param4)
        : name(std::move(name)),
          action(std::move(action)),
          param(param),
          param2(param2),
          param3(param3),
          param4(param4),
          callback(std::move(callback)) {}
    WindowEvent(std::string name, std::string action, int32_t param, GameObject* gameObj, bool animate)
        : name(std::move(name)), action(std::move(action)), animate(animate), param(param), gameObj(gameObj) {}
    WindowEvent(std::string name, std::string action, Vector3 vec3)
        : name(std::move(name)), action(std::move(action)), vec3(vec3) {}
    WindowEvent(std::string name, std::string action, std::string category, Callback callback)
        : name(std::move(name)),
          action(std::move(action)),
          category(std::move(category)),
          callback(std::move(callback)) {}
    // Both middle texts are plain strings, so the compiler cannot notice `category` and `referrer`
    // being swapped.
    WindowEvent(std::string name, std::string action, std::string category, std::string referrer, Callback callback)
        : name(std::move(name)),
          action(std::move(action)),
          category(std::move(category)),
          referrer(std::move(referrer)),
          callback(std::move(callback)) {}
    WindowEvent(std::string name, std::string action, std::string category, int32_t param, Callback callback)
        : name(std::move(name)),
          action(std::move(action)),
          category(std::move(category)),
          param(param),
          callback(std::move(callback)) {}
    WindowEvent(std::string name, std::string action, Callback callback)
        : name(std::move(name)), action(std::move(action)), callback(std::move(callback)) {}

    std::string GetName() const override { return "WindowEvent"; }
};

}  // namespace zb
