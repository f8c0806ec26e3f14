// A marker component without fields or behaviour; the scene data places it.
#pragma once

#include "engine/Component.h"

namespace zb {

class DelayedTemplateHierarchy : public Component {};

}  // namespace zb
