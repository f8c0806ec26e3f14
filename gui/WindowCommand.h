// The address test every window-like component makes: a window command acts only on the object whose name it carries.
#pragma once

#include "core/IEvent.h"
#include "core/WindowEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zb {

// The command when `evt` is a window event addressed to `self`'s object, else null.
inline const WindowEvent* WindowCommandFor(const IEvent& evt, const Component& self) {
    const auto* e = dynamic_cast<const WindowEvent*>(&evt);
    if (e == nullptr || self.gameObject() == nullptr || e->name != self.gameObject()->name()) return nullptr;
    return e;
}

}  // namespace zb
