#include "platform/AudioMgr.h"

#include <string>

namespace zb {

AudioMgr& AudioMgr::Instance() {
    static AudioMgr instance;
    return instance;
}

void AudioMgr::PlaySound(std::string_view name) {
    Record("PlaySound(" + std::string(name) + ")");
}

}  // namespace zb
