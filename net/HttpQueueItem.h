// A request waiting in the HTTP request manager's queue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/HttpRequestResult.h"

namespace zb {

struct HttpQueueItem {
    int64_t id = 0;
    std::string url;
    HttpRequestCallback callback;
    float timeout = 0.0f;
    std::optional<std::vector<HttpRequestParam>> requestParams;  // none: a GET
    bool isTexture = false;
};

}  // namespace zb
