// Standard Base64 (RFC 4648 alphabet, '=' padding) of bytes, as the notification plug-in takes texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zb {

class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // The bytes, or none for a text that is not padded standard Base64 (white space is not allowed).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace zb
