/*
 * Holds the one installed plug-in and replaces null with a plain NativePlugin, so plugin() can
 * dereference it without a check.
 */
#include "platform/AndroidUtils.h"

namespace zb {
namespace {

std::unique_ptr<NativePlugin>& installed() {
    static std::unique_ptr<NativePlugin> plugin = std::make_unique<NativePlugin>();
    return plugin;
}

}  // namespace

void AndroidUtils::Install(std::unique_ptr<NativePlugin> plugin) {
    installed() = plugin ? std::move(plugin) : std::make_unique<NativePlugin>();
}

NativePlugin& AndroidUtils::plugin() {
    return *installed();
}

}  // namespace zb
