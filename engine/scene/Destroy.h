// Destroying objects and keeping them across scene loads, as game code writes it: the shorthands over the engine's
// calls, for the many files that need only these and not the engine's definition.
#pragma once

#include <cstdint>

namespace zb {

class Component;
class GameObject;

// At the end of the frame (or after `delay` seconds of scaled time).
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* c, float delay = 0.0f);
// Detached and dead at once; memory freed at the end of the frame, so safe inside the victim's own method.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);
// Moves the object's root (and its whole tree) into the scene that survives every load.
void DontDestroyOnLoad(GameObject* obj);

// The scene id of objects marked to survive scene loads.
inline constexpr int32_t kDontDestroyOnLoadScene = -1;

}  // namespace zb
