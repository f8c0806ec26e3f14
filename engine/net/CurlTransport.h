// The libcurl transport of the engine's web requests (multi interface, polled; no thread of its own).
#pragma once

#include <memory>

#include "engine/net/WebRequest.h"

namespace zb {

std::shared_ptr<WebTransport> MakeCurlTransport();

}  // namespace zb
