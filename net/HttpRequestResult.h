// What the HTTP request manager hands its callers: the result of one request, the form fields it sends, the
// callback type, and whether a request may be sent again after an empty reply.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zb {

class Texture;

enum class HttpRequestResultType : int32_t { Ok = 0, Error = 1, Timeout = 2 };

struct HttpRequestResult {
    HttpRequestResultType resultType = HttpRequestResultType::Ok;
    std::string text;
    std::shared_ptr<const std::vector<uint8_t>> rawData;  // null unless a reply was read
    std::shared_ptr<Texture> texture;                     // the picture of a picture request
    float roundtripTime = -1.0f;                          // seconds; only when the first try answered
};

// One form field.
struct HttpRequestParam {
    std::string key;
    std::string val;
};

using HttpRequestCallback = std::function<void(const HttpRequestResult&)>;

// An empty reply body is taken as a lost answer and the request goes out again, up to its tries. Only requests
// that may safely arrive twice keep that (reads, and the game server's, which drops repeats).
enum class HttpRetry { OnEmptyBody, Never };

}  // namespace zb
