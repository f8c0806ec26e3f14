#include "core/T.h"

#include <exception>

#include "core/Sprintf.h"
#include "engine/base/Log.h"

namespace zb {

namespace {

T::Source& InstalledSource() {
    static T::Source source;
    return source;
}

}  // namespace

void T::SetSource(Source source) {
    InstalledSource() = std::move(source);
}

void T::Reset() {
    instance.reset();
    currentLanguage = LANGUAGE_ENGLISH;
}

T& T::Instance() {
    if (!instance) {
        // Stored before init runs, so a text looked up while the language is picked finds the instance.
        instance = std::make_unique<T>();
        instance->init();
    }
    return *instance;
}

void T::init() {
    const Source& source = InstalledSource();
    currentLanguage = LANGUAGE_ENGLISH;
    currentTranslation.reset();
    // A failing source leaves every text in English rather than failing the screen that asked for a text.
    try {
        if (source.language) currentLanguage = source.language();
        if (!source.translations) return;
        std::optional<TextPairs> pairs = source.translations(currentLanguage);
        if (!pairs) return;
        auto& map = currentTranslation.emplace();
        map.reserve(pairs->size());
        for (auto& [original, translated] : *pairs) map.insert_or_assign(std::move(original), std::move(translated));
    } catch (const std::exception& e) {
        LogWarning(std::string("Texts stay in English: the translations could not be read: ") + e.what());
        currentTranslation.reset();
    }
}

std::string T::get(std::string_view txt) const {
    if (currentTranslation) {
        auto it = currentTranslation->find(std::string(txt));
        if (it != currentTranslation->end()) return it->second;
    }
    return std::string(txt);
}

std::string T::formatNumber(int32_t val, std::string_view separator) {
    std::string text = Sprintf::s("%d", val);
    const long digitsStart = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Inserting from the right end keeps the positions on the left valid.
    for (long i = static_cast<long>(text.size()) - 3; i > digitsStart; i -= 3) {
        text.insert(static_cast<size_t>(i), separator);
    }
    return text;
}

std::string T::FormatNumber(int32_t val) {
    return formatNumber(val, currentLanguage == LANGUAGE_ENGLISH ? "," : " ");
}

std::string T::FormatNumberShort(int32_t val) {
    if (val > 999999999) return Sprintf::s("%dB", val / 1000000000);
    if (val > 999999) return Sprintf::s("%dM", val / 1000000);
    if (val > 9999) return Sprintf::s("%dk", val / 1000);
    return Sprintf::s("%d", val);
}

std::string T::FormatOrdinal(int32_t val) {
    if (currentLanguage != LANGUAGE_ENGLISH) return Sprintf::s("%s.", FormatNumber(val));
    // The remainders keep the sign of val, so negative numbers take "th". 11, 12 and 13 take "th" in every
    // hundred (111th, 212th), as English writes them.
    const int32_t lastTwo = val % 100;
    const int32_t last = val % 10;
    const bool teen = lastTwo >= 11 && lastTwo <= 13;
    const char* suffix = "th";
    if (!teen && last == 1) {
        suffix = "st";
    } else if (!teen && last == 2) {
        suffix = "nd";
    } else if (!teen && last == 3) {
        suffix = "rd";
    }
    return FormatNumber(val) + suffix;
}

}  // namespace zb
