// The form of a new player's registration at the game server, as a device sends it before it has an account: for the
// tests that need a registered player (or another device's) on the loopback server before the game runs.
#pragma once

#include <string>
#include <vector>

#include "net/HttpRequestResult.h"

namespace zb::test {

inline std::vector<HttpRequestParam> RegistrationForm(const std::string& device, const std::string& record) {
    return {{"platform", "2"},       {"game", "3"},          {"device_hash", device},
            {"client_version", "1"}, {"action", "register"}, {"data", record},
            {"history", "[]"},       {"levels", "{}"},       {"language", "1"}};
}

}  // namespace zb::test
