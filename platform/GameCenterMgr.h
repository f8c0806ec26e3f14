// The third platform's game-services manager: an empty shell on this platform, kept so that its callers have a name.
#pragma once

namespace zb {

class GameCenterMgr {
  public:
    static GameCenterMgr& Instance() {
        static GameCenterMgr instance;
        return instance;
    }
    void InitOneSignal() {}
};

}  // namespace zb
