// Pictures fetched from the web: PNG bytes (8 bits a channel: grey, grey with alpha, RGB, RGBA or a palette; not
// interlaced) decoded into a texture. Anything else, or damaged bytes, gives null and a reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace zb {

class WebPicture {
  public:
    // Null when the bytes are no picture it can read; `why` then says what is wrong.
    static std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                                           std::string* why = nullptr);
    // Larger pictures are refused before any memory is taken for them.
    static constexpr int32_t MAX_SIDE = 4096;
};

}  // namespace zb
