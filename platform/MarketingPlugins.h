// The two marketing plug-ins the start-up reaches: the attribution service (its key and app id set, then
// initialised) and the social network's app-activation event. The bases are the null plug-ins of a platform
// without them: they keep what they were given and send nothing. The key is a secret of the deployment: nothing here
// logs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zb {

class AttributionPlugin {
  public:
    virtual ~AttributionPlugin() = default;
    static AttributionPlugin& Instance();
    // Null: the null plug-in.
    static void Install(std::unique_ptr<AttributionPlugin> plugin);

    virtual void SetKey(const std::string& key) { hasKey = !key.empty(); }
    virtual void SetAppId(const std::string& appId) { hasAppId = !appId.empty(); }
    virtual void Init() { initialised = true; }

    bool hasKey = false;
    bool hasAppId = false;
    bool initialised = false;
};

class SocialPlugin {
  public:
    static constexpr const char* kActivateAppEvent = "fb_mobile_activate_app";
    virtual ~SocialPlugin() = default;
    static SocialPlugin& Instance();
    static void Install(std::unique_ptr<SocialPlugin> plugin);

    virtual void Init() { initialised = true; }
    virtual void LogAppEvent(const std::string& name) { events.push_back(name); }

    bool initialised = false;
    std::vector<std::string> events;
};

}  // namespace zb
