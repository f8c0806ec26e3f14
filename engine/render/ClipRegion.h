// Clips what an object and everything below it draw to a rectangle: a scroll area's content stays inside the area.
// The rectangle lies in the x-y plane of `frame` (this object when unset), in its local units. Nested regions
// intersect.
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/ClipShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class ClipRegion : public Component {
  public:
    ClipRegion();
    ~ClipRegion() override;

    Rect rect{-50, -50, 100, 100};
    Handle<GameObject> frame;

    // The region's outline as of now.
    ClipShape shape() const;
    // Appends the outlines of every active region on `owner` and its ancestors (a no-op while no region exists).
    static void AddClipsFor(const GameObject& owner, std::vector<ClipShape>& out);
};

}  // namespace zb
