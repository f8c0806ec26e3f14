/*
 * Fills an object from its template at most once, whether InstantiateContent is called directly or
 * through Start.
 */
#include "core/DelayedTemplateInstantiator.h"

#include "core/Utils.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace zb {

void DelayedTemplateInstantiator::InstantiateContent() {
    if (wasInstantiated) return;
    // Set before the template is checked, so a missing template or a failed creation is not tried
    // again.
    wasInstantiated = true;
    if (template_ == nullptr) {
        Utils::DebugLog("DelayedTemplateInstantiator: no template on " + gameObject()->name());
        return;
    }
    GameObject* content = template_->Instantiate(gameObject());
    if (content == nullptr) return;
    // The content takes its parent's position, scale and rotation, whatever the template's own
    // root had.
    content->setLocalPosition(Vector3::zero());
    content->setLocalScale(Vector3::one());
    content->setLocalRotation(Quaternion::identity());
    // The component's own object keeps its layer; everything below it moves.
    for (GameObject* child : Utils::GetAllChildren(gameObject())) child->setLayer(kContentLayer);
}

}  // namespace zb
