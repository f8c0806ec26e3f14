// The floating label of the crackers a pet action cost (template "PetCollectCrackers"); the hub places and fades it.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class TextMesh;

class PetCollectCrackers : public Component {
  public:
    static constexpr const char* kTemplate = "PetCollectCrackers";

    Handle<TextMesh> amountText;

    void Init(int32_t crackers);

    ZB_MESSAGES(PetCollectCrackers, Component, ZB_MESSAGE(PetCollectCrackers, Init))

    static void RegisterTemplate();
};

}  // namespace zb
