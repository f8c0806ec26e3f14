// UTF-16 code-unit views of the game's UTF-8 texts. Texts are UTF-8; a lone surrogate (which a JSON escape can
// produce) is kept in the generalised form that encodes it like any other code point (three bytes, ED A0..BF xx),
// and a high surrogate followed by a low one is always stored as the one four-byte code point they make.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zb {

class Utf16 {
  public:
    // The code point at `pos`, advancing `pos` past it. A byte that starts no valid sequence gives U+FFFD and
    // advances by one. Surrogates stored on their own come out as themselves.
    static char32_t DecodeNext(std::string_view text, size_t& pos);
    // Appends one code point (surrogates included) in UTF-8.
    static void AppendCodePoint(std::string& out, char32_t codePoint);
    // Appends one UTF-16 code unit; a low surrogate right after a stored high one joins it into one code point.
    static void AppendUnit(std::string& out, char16_t unit);
    // The number of UTF-16 code units of the text.
    static size_t Length(std::string_view text);
    // The first `units` code units; a pair cut in half leaves its high surrogate.
    static std::string Prefix(std::string_view text, size_t units);
    // The first code unit, or -1 for the empty text.
    static int FirstUnit(std::string_view text);
    static std::u16string ToUnits(std::string_view text);
    static std::string FromUnits(std::u16string_view units);
};

}  // namespace zb
