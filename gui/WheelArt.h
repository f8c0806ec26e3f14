// The frames of the lucky wheel and its button, drawn at start-up like all the interface's art.
#pragma once

namespace zb {

class WheelArt {
  public:
    static constexpr const char* kCollection = "wheel";
    // Frames "face" (eight segments), "rim", "hub", "pin", "pointer", "button", "icon" and "mark" (idempotent).
    static void Register();
};

}  // namespace zb
