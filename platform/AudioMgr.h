// Stand-in for the sound manager: plays sounds by name. It logs the name; the sound issue replaces it.
#pragma once

#include <string_view>

#include "platform/PlatformStandIn.h"

namespace zb {

class AudioMgr : public PlatformStandIn {
  public:
    static AudioMgr& Instance();
    void PlaySound(std::string_view name);

  private:
    AudioMgr() : PlatformStandIn("AudioMgr") {}
};

}  // namespace zb
