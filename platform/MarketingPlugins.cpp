/*
 * Holds one attribution and one social plug-in, each made as the null plug-in on first use unless
 * one was installed before.
 */
#include "platform/MarketingPlugins.h"

namespace zb {
namespace {

std::unique_ptr<AttributionPlugin>& attribution() {
    static std::unique_ptr<AttributionPlugin> plugin;
    return plugin;
}

std::unique_ptr<SocialPlugin>& social() {
    static std::unique_ptr<SocialPlugin> plugin;
    return plugin;
}

}  // namespace

AttributionPlugin& AttributionPlugin::Instance() {
    if (!attribution()) attribution() = std::make_unique<AttributionPlugin>();
    return *attribution();
}

void AttributionPlugin::Install(std::unique_ptr<AttributionPlugin> plugin) {
    // The previous plug-in is destroyed here, so a reference kept from Instance() becomes invalid.
    // Passing null gives a fresh null plug-in with its flags cleared.
    attribution() = plugin ? std::move(plugin) : std::make_unique<AttributionPlugin>();
}

SocialPlugin& SocialPlugin::Instance() {
    if (!social()) social() = std::make_unique<SocialPlugin>();
    return *social();
}

void SocialPlugin::Install(std::unique_ptr<SocialPlugin> plugin) {
    social() = plugin ? std::move(plugin) : std::make_unique<SocialPlugin>();
}

}  // namespace zb
