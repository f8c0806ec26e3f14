// The toolkit demo: a scene "demo" that shows every kind of drawable (sprites, a sliced and a clipped sprite,
// texts, a mesh, particles) and the widgets (button, toggle, progress bar, clipped scroll area, text input) on one
// portrait screen.
#pragma once

namespace zb {

void RegisterToolkitDemoScene();

}  // namespace zb
