// Creates the content of its object from a template once, when the object first becomes active, and moves that
// content to rendering layer 8.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace zb {

class Template;

class DelayedTemplateInstantiator : public Component {
  public:
    static constexpr int32_t kContentLayer = 8;

    // The template (set by the scene data); `template` itself is a reserved word.
    const Template* template_ = nullptr;
    bool wasInstantiated = false;

    // Creates the content once; callable before the component first runs.
    void InstantiateContent();

    void Start() override { InstantiateContent(); }
};

}  // namespace zb
