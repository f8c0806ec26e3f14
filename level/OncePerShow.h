// The level windows' guard against acting twice on one show: the first button that acts takes it, and the window's
// next "Show" gives it back. Presses that land before the window's hide does (two in one frame, or a second one in
// the frames before the queued hide arrives) then do nothing: nothing is paid, spent or sent twice.
#pragma once

namespace zb {

class OncePerShow {
  public:
    // True for the first caller after a show, false for every one after it until `Reset`.
    bool Take() {
        if (taken_) return false;
        taken_ = true;
        return true;
    }
    // Whether a button has already acted on this show (for buttons that may still refuse after the check).
    bool Taken() const { return taken_; }
    // A new show.
    void Reset() { taken_ = false; }

  private:
    bool taken_ = false;
};

}  // namespace zb
