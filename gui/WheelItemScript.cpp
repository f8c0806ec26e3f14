/*
 * Writes a slot's text into its label, if the label exists.
 */
#include "gui/WheelItemScript.h"

#include "engine/toolkit/TextMesh.h"

namespace zb {

void WheelItemScript::Init(const std::string& text) {
    if (TextMesh* t = paramText.get()) t->setText(text);
}

}  // namespace zb
