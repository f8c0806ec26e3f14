#include "meta/MapPet.h"

#include <algorithm>

#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"

namespace zb {

void MapPet::Init() {
    if (GameObject* g = gameObject()) id = Utils::ParseInt(g->name());
}

void MapPet::SetUnlocked() {
    isUnlocked = true;
    if (TextMesh* t = progressText.get()) t->setText("");
}

void MapPet::SetLockedProgress(int32_t collectedBandAids, int32_t neededBandAids) {
    isUnlocked = false;
    collected = collectedBandAids;
    needed = neededBandAids;
    showProgress(collected);
}

// The counter shows one band aid less while a collected one flies in, and the full count once it arrives.
void MapPet::DecrementProgress() {
    showProgress(std::max(0, collected - 1));
}

void MapPet::ReturnProgress() {
    showProgress(collected);
}

void MapPet::showProgress(int32_t shown) {
    if (TextMesh* t = progressText.get()) t->setText(isUnlocked ? "" : Sprintf::s("%d/%d", shown, needed));
}

}  // namespace zb
