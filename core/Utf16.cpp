/*
 * Converts between UTF-8 bytes and UTF-16 code units without keeping any state between calls.
 * Readers step through a text with DecodeNext, which moves the caller's position by at least one
 * byte, so their loops end on malformed input too. Writers go through AppendCodePoint, and
 * AppendUnit sits in front of it to merge surrogate halves, using the tail of the output string as
 * its only memory of a pending high half.
 */
#include "core/Utf16.h"

#include <cstdint>

namespace zb {

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

// `pos` must be below text.size(), since the first byte is read without a check.
char32_t Utf16::DecodeNext(std::string_view text, size_t& pos) {
    const size_t n = text.size();
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = at(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // C0 and C1 are left out because they could only encode values below 0x80, which have a
    // one-byte form.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (pos + 1 < n && IsContinuation(at(pos + 1))) {
            const char32_t cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | (at(pos + 1) & 0x3F);
            pos += 2;
            return cp;
        }
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form of a value under 0x800. ED
        // gets no such limit, which lets stored surrogates through.
        if (pos + 2 < n && IsContinuation(at(pos + 1)) && IsContinuation(at(pos + 2)) &&
            (b0 != 0xE0 || at(pos + 1) >= 0xA0)) {
            const char32_t cp = (static_cast<char32_t>(b0 & 0x0F) << 12) |
                                (static_cast<char32_t>(at(pos + 1) & 0x3F) << 6) | (at(pos + 2) & 0x3F);
            pos += 3;
            return cp;
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        // The limits on the second byte keep the result between U+10000 (F0 90 80 80) and U+10FFFF
        // (F4 8F BF BF).
        if (pos + 3 < n && IsContinuation(at(pos + 1)) && IsContinuation(at(pos + 2)) && IsContinuation(at(pos + 3)) &&
            (b0 != 0xF0 || at(pos + 1) >= 0x90) && (b0 != 0xF4 || at(pos + 1) < 0x90)) {
            const char32_t cp = (static_cast<char32_t>(b0 & 0x07) << 18) |
                                (static_cast<char32_t>(at(pos + 1) & 0x3F) << 12) |
                                (static_cast<char32_t>(at(pos + 2) & 0x3F) << 6) | (at(pos + 3) & 0x3F);
            pos += 4;
            return cp;
        }
    }
    // Only the lead byte is consumed, so a cut-off sequence E2 82 gives two U+FFFD, one for each
    // byte.
    ++pos;
    return 0xFFFD;
}

void Utf16::AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        AppendCodePoint(out, 0xFFFD);
    }
}

void Utf16::AppendUnit(std::string& out, char16_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && out.size() >= 3) {
        // A stored high surrogate is ED A0..AF xx.
        const size_t k = out.size() - 3;
        const auto b0 = static_cast<unsigned char>(out[k]);
        const auto b1 = static_cast<unsigned char>(out[k + 1]);
        if (b0 == 0xED && b1 >= 0xA0 && b1 <= 0xAF) {
            // Rebuilds the high half from its stored bytes: ED A0 BD gives 0xD83D. With the unit
            // 0xDE00 the pair becomes 0x10000 + 0xF400 + 0x200 = U+1F600, which replaces the three
            // bytes.
            const char32_t high = 0xD000 | (static_cast<char32_t>(b1 & 0x3F) << 6) | (out[k + 2] & 0x3F);
            out.resize(k);
            AppendCodePoint(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
    }
    AppendCodePoint(out, unit);
}

size_t Utf16::Length(std::string_view text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        // Shortcut for ASCII; DecodeNext would give the same count.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            ++units;
            continue;
        }
        units += DecodeNext(text, pos) >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string Utf16::Prefix(std::string_view text, size_t units) {
    std::string out;
    size_t pos = 0;
    while (units > 0 && pos < text.size()) {
        const size_t start = pos;
        const char32_t cp = DecodeNext(text, pos);
        if (cp >= 0x10000) {
            if (units == 1) {
                AppendCodePoint(out, 0xD800 + ((cp - 0x10000) >> 10));
                return out;
            }
            units -= 2;
        } else {
            --units;
        }
        // A U+FFFD that took one byte stands for a malformed byte and is written out as the real
        // character; a genuine one takes three bytes and is copied like other text.
        if (cp == 0xFFFD && pos - start == 1) {
            AppendCodePoint(out, cp);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

int Utf16::FirstUnit(std::string_view text) {
    if (text.empty()) return -1;
    size_t pos = 0;
    const char32_t cp = DecodeNext(text, pos);
    return cp >= 0x10000 ? static_cast<int>(0xD800 + ((cp - 0x10000) >> 10)) : static_cast<int>(cp);
}

std::u16string Utf16::ToUnits(std::string_view text) {
    std::u16string units;
    // The byte count is enough room: no sequence gives more units than it has bytes.
    units.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = DecodeNext(text, pos);
        if (cp >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return units;
}

std::string Utf16::FromUnits(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (char16_t u : units) AppendUnit(out, u);
    return out;
}

}  // namespace zb
