#include "gui/ChangeButtonText.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"

namespace zb {

void ChangeButtonText::Start() {
    if (!AnimationNames.empty()) AnimationSelected = AnimationNames.front();
}

void ChangeButtonText::ChangeText() {
    if (AnimationNames.empty()) return;
    const auto count = static_cast<int32_t>(AnimationNames.size());
    // An index set out of range starts the cycle over rather than reading past the list.
    if (ValuetoGet < 0 || ValuetoGet >= count) ValuetoGet = 0;
    if (auto* text = gameObject()->GetComponentInChildren<TextMesh>(true))
        text->setText(AnimationNames[static_cast<size_t>(ValuetoGet)]);
    ValuetoGet = ValuetoGet + 1 < count ? ValuetoGet + 1 : 0;
}

}  // namespace zb
