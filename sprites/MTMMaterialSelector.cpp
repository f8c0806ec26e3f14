/*
 * Picks one of two resolution templates and then the common one, and runs the changer inside each.
 * Select sends both steps through guardedStep, which turns an exception from ChangeSet into a log
 * line. ChangeSet itself lets failures out, so a direct caller has to handle them.
 * RegisterTemplates has to run before Select, or the lookup by name fails.
 */
#include "sprites/MTMMaterialSelector.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "sprites/MTMMaterialChanger.h"

namespace zb {
namespace {

// One step of the selection: its failure is logged with its words, the message and the stack, and the caller goes on.
void guardedStep(const char* templateName, const char* failureWords) {
    try {
        MTMMaterialSelector::ChangeSet(templateName);
    } catch (const std::exception& e) {
        std::string line(failureWords);
        line.append(": ").append(e.what()).append("\n").append(CurrentStackTrace(1));
        LogError(line);
    }
}

}  // namespace

bool MTMMaterialSelector::IsHalf(int32_t width, int32_t height, bool cellphone) {
    // The limit itself counts as full: 1600 x 900 is full, 1280 x 720 is half. Sizes left at 0
    // give half.
    return std::min(width, height) < MAX_SIZE_HALF || cellphone;
}

void MTMMaterialSelector::Select() {
    const bool isHalf = IsHalf(screenWidth, screenHeight, isCellphone);
    Utils::DebugLog("isHalf: %s", isHalf ? "true" : "false");
    if (inEditor) return;
    const char* resolution = isHalf ? kHalfTemplate : kFullTemplate;
    Utils::DebugLog("Instantiating %s", resolution);
    // Each step has its own guard, so a missing resolution bundle does not keep the common
    // textures from loading.
    guardedStep(resolution, "Error changing full/half");
    Utils::DebugLog("Instantiating common");
    guardedStep(kCommonTemplate, "Error changing common");
}

void MTMMaterialSelector::ChangeSet(const char* templateName) {
    const std::string name(templateName);
    const Template* t = Template::Find(name);
    if (!t) throw std::runtime_error(Sprintf::s("No template named %s", name));
    GameObject* instance = t->Instantiate();
    if (!instance) throw std::runtime_error(Sprintf::s("Template %s made no object", name));
    // Destroyed at once however the change ends; an instance without a changer goes without effect.
    struct DestroyAtOnce {
        GameObject* g;
        ~DestroyAtOnce() { DestroyImmediate(g); }
    } guard{instance};
    if (auto* changer = instance->GetComponent<MTMMaterialChanger>()) changer->Change();
}

void MTMMaterialSelector::RegisterTemplates(const std::vector<std::string>& resolutionCollections,
                                            const std::vector<std::string>& commonCollections) {
    // Half and full cover the same collections and differ only in the bundle, so either choice
    // fills the same materials.
    MTMMaterialChanger::RegisterTemplate(kHalfTemplate, kHalfBundle, resolutionCollections);
    MTMMaterialChanger::RegisterTemplate(kFullTemplate, kFullBundle, resolutionCollections);
    MTMMaterialChanger::RegisterTemplate(kCommonTemplate, kCommonBundle, commonCollections);
}

}  // namespace zb
