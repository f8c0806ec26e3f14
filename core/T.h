// Text lookup: every text the player sees is written in English and passed through T::_, which gives the current
// language's translation or the English text itself. Also the number formats that depend on the language.
//
// The lookup sits below the tables and the game flow, so it takes the player's language and that language's texts
// from a source that the game installs at start-up (GameUtils::InstallTextSource); without one every text stays
// in English.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zb {

class T {
  public:
    // The language ids of the translation table; English is the registry's LANGUAGE_ENGLISH.
    static constexpr int32_t LANGUAGE_ENGLISH = 1;

    using TextPairs = std::vector<std::pair<std::string, std::string>>;
    struct Source {
        // The id of the player's language.
        std::function<int32_t()> language;
        // The (English, translated) pairs of a language in table order; none when the table has no record for it.
        std::function<std::optional<TextPairs>(int32_t)> translations;
    };
    // Takes effect when the shared instance is next made (at first use, or after Reset).
    static void SetSource(Source source);
    // Drops the shared instance and puts the language back to English, as before first use (tests, reloads).
    static void Reset();

    static std::string _(std::string_view txt) { return Instance().get(txt); }
    static T& Instance();

    // Picks the language and loads its translations; runs once, when the shared instance is made.
    void init();
    // The translation of `txt` (the exact text: case and spaces count), or `txt` itself.
    std::string get(std::string_view txt) const;

    // Changes the number formats only; the loaded translations stay.
    static int32_t CurrentLanguage() { return currentLanguage; }
    static void SetCurrentLanguage(int32_t language) { currentLanguage = language; }

    // `val` in decimal with `separator` between groups of three digits (a minus sign is not grouped).
    static std::string formatNumber(int32_t val, std::string_view separator);
    static std::string formatNumberEN(int32_t val) { return formatNumber(val, " "); }
    // "," between groups in English, a space in every other language.
    static std::string FormatNumber(int32_t val);
    // 10k, 999k, 1M, 2B; below 10000 written in full.
    static std::string FormatNumberShort(int32_t val);
    // 1st, 2nd, 3rd, 11th, 111th in English; "12." in every other language.
    static std::string FormatOrdinal(int32_t val);

  private:
    static inline std::unique_ptr<T> instance;
    static inline int32_t currentLanguage = LANGUAGE_ENGLISH;
    // None when the language has no translation record.
    std::optional<std::unordered_map<std::string, std::string>> currentTranslation;
};

}  // namespace zb
