#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ms {

struct PreferredLocale {
    std::string language; // ISO 639 code: "en", "de", "zh"
    std::string country;  // ISO 3166 code or empty: "US", "TW"
};

// The English name of a locale's language as the game knows languages ("German",
// "ChineseTraditional"), or "" for a language it has no name for.
std::string LanguageNameForLocale(std::string_view language, std::string_view country);

// The system language from the user's preferred locales, most preferred first: the first one the
// game has strings for, else the first one with a known name, else "".
std::string SystemLanguageFromLocales(const std::vector<PreferredLocale>& locales);

// True for the languages the game ships strings for.
bool IsPlayableLanguage(std::string_view name);

} // namespace ms
