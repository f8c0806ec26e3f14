// The developer scene "windows": one window of each kind, the side panels, the dimming with stacked windows, both
// blurred backdrops, the input-blocking overlay, the loading text, the in-game message dialog, the lives-shop flow
// of level selection and the small controls, each opened from a button. Start the game with "--scene windows".
#pragma once

namespace zb {

class GameObject;

// Registers the scene (and a stand-in "levelbg5" backdrop scene when the game has none yet).
void RegisterWindowsDemoScene();
// Builds the scene's objects into the scene being loaded; the benchmark and the tests build it directly.
GameObject* BuildWindowsDemo();

}  // namespace zb
