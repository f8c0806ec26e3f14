/*
 * Forwards each call unchanged to the one engine, which Engine::Get() creates on first use; null
 * and already dead targets are ignored there.
 */
#include "engine/scene/Destroy.h"

#include "engine/scene/Engine.h"

namespace zb {

void Destroy(GameObject* obj, float delay) {
    Engine::Get().Destroy(obj, delay);
}

void Destroy(Component* c, float delay) {
    Engine::Get().Destroy(c, delay);
}

void DestroyImmediate(GameObject* obj) {
    Engine::Get().DestroyImmediate(obj);
}

void DestroyImmediate(Component* c) {
    Engine::Get().DestroyImmediate(c);
}

void DontDestroyOnLoad(GameObject* obj) {
    Engine::Get().DontDestroyOnLoad(obj);
}

}  // namespace zb
