// A marker component without fields or behaviour; the scene data places it.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class DelayedTemplateHierarchy : public Component {};

}  // namespace zb
