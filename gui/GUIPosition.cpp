/*
 * Turns an anchor name into a local position measured from the virtual screen's top-left corner.
 * GetPosition gives the resting point, GetFinalPosition starts from it and shifts it by the
 * panel's size, and Start applies the resting point once. The results are in the parent's space,
 * so the parent's origin has to lie at that corner.
 */
#include "gui/GUIPosition.h"

#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"

namespace zb {

Vector3 GUIPosition::GetPosition(const GameObject* transform, ScreenPosition position) {
    // Without an object the local position counts as zero, so z is 0 too.
    const Vector3 local = transform ? transform->localPosition() : Vector3();
    GUIManager* m = GUIManager::Instance();
    const float vw = m->VirtualWidth(), vh = m->VirtualHeight();
    const float dw = m->DesignWidth(), dh = m->DesignHeight();
    const float z = local.z;
    switch (position) {
        case ScreenPosition::TopLeft:
            return {0, 0, z};
        case ScreenPosition::TopHalf:
            return {vw / 2, 0, z};
        case ScreenPosition::TopRight:
            return {vw, 0, z};
        case ScreenPosition::BottomLeft:
            return {0, -vh, z};
        case ScreenPosition::BottomHalf:
            return {vw / 2, -vh, z};
        case ScreenPosition::BottomRight:
            return {vw, -vh, z};
        case ScreenPosition::Center:
        case ScreenPosition::MiddleCenter:
            return {vw / 2, -vh / 2, z};
        case ScreenPosition::MiddleLeft:
            return {0, -vh / 2, z};
        case ScreenPosition::MiddleRight:
            return {vw, -vh / 2, z};
        case ScreenPosition::MobileWindowCont:
            // Centres the design screen in the virtual one: 1440 x 1920 gives (180, 0), 1080 x
            // 2400 gives (0, -240).
            return {Mathf::Round((vw - dw) / 2), -Mathf::Round((vh - dh) / 2), z};
        case ScreenPosition::MobileWindowContTop:
            return {Mathf::Round((vw - dw) / 2), 0, z};
        case ScreenPosition::Board:
        case ScreenPosition::Zero:
            return {0, 0, z};
    }
    return local;
}

Vector3 GUIPosition::GetFinalPosition(const GameObject* transform, ScreenPosition position, float width, float height) {
    const Vector3 p = GetPosition(transform, position);
    switch (position) {
        case ScreenPosition::TopLeft:
            return {p.x - width, p.y, p.z};
        case ScreenPosition::TopHalf:
            return {p.x, p.y + height, p.z};
        case ScreenPosition::TopRight:
            return {p.x + width, p.y + height, p.z};
        case ScreenPosition::BottomLeft:
            return {p.x - width, p.y - height, p.z};
        case ScreenPosition::BottomHalf:
            return {p.x, p.y - height, p.z};
        case ScreenPosition::BottomRight:
            return {p.x + width, p.y - height, p.z};
        case ScreenPosition::MiddleLeft:
        case ScreenPosition::MiddleCenter:
        case ScreenPosition::MiddleRight:
            // The added half height cancels the anchor's -vh / 2, so y ends at `height`, above the
            // top edge: -960 + 960 + 300 = 300.
            return {p.x, p.y + GUIManager::Instance()->VirtualHeight() / 2 + height, p.z};
        default:
            return {p.x, -height, p.z};
    }
}

void GUIPosition::Start() {
    // The object's own z survives. A later change of the virtual size does not move it.
    gameObject()->setLocalPosition(GetPosition(gameObject(), position));
}

}  // namespace zb
