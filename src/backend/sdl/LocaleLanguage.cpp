/*
 * Turns locale codes into the game's language names and picks one from a preference list. Each
 * locale is first normalised and named, through the table or, for Chinese, by its region; the
 * picker then asks whether the game can be played in that name. An empty string means "no name" at
 * every step.
 */
#include "backend/sdl/LocaleLanguage.h"

#include "engine/TextCase.h"
#include "game/localisation/Language.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace ms {

namespace {

// ISO 639-1 codes (and the 639-2 ones some systems report) to the names the game uses.
constexpr std::pair<const char*, const char*> kLanguages[] = {
    {"en", "English"},    {"eng", "English"},      {"fr", "French"},        {"fre", "French"},
    {"fra", "French"},    {"it", "Italian"},       {"ita", "Italian"},      {"de", "German"},
    {"ger", "German"},    {"deu", "German"},       {"es", "Spanish"},       {"spa", "Spanish"},
    {"pt", "Portuguese"}, {"por", "Portuguese"},   {"ja", "Japanese"},      {"jpn", "Japanese"},
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},      {"et", "Estonian"},      {"fo", "Faroese"},       {"fi", "Finnish"},
    {"el", "Greek"},      {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hi", "Hindi"},
    {"hu", "Hungarian"},  {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},
    {"ko", "Korean"},     {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},  {"no", "Norwegian"},     {"pl", "Polish"},        {"ro", "Romanian"},
    {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

} // namespace

std::string LanguageNameForLocale(std::string_view language, std::string_view country) {
    // Some systems hand over "pt_BR" or "zh-Hant" as the language itself.
    std::string lang = AsciiLower(language);
    std::string region = AsciiUpper(country);
    // "pt_BR" without a country is "pt_br" by now and splits into "pt" and region "BR". Only the
    // piece after the first separator is used, so "zh-Hant-TW" gives region "HANT". A country
    // passed in separately is kept.
    if (auto cut = lang.find_first_of("-_."); cut != std::string::npos) {
        std::string rest = lang.substr(cut + 1);
        lang.resize(cut);
        if (region.empty())
            region = AsciiUpper(rest.substr(0, rest.find_first_of("-_.")));
    }
    if (lang == "zh" || lang == "chi" || lang == "zho") {
        // Traditional characters are written in Taiwan, Hong Kong and Macau (and named by the script).
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT")
            return "ChineseTraditional";
        // Any other region, or none at all, ends up here.
        return "ChineseSimplified";
    }
    // The comparison is exact, so table codes must be lower case to match the lowered input.
    for (const auto& [code, name] : kLanguages)
        if (lang == code)
            return name;
    return "";
}

bool IsPlayableLanguage(std::string_view name) {
    return std::any_of(kSupportedLanguages.begin(), kSupportedLanguages.end(),
                       [&](Language l) { return name == LanguageName(l); });
}

std::string SystemLanguageFromLocales(const std::vector<PreferredLocale>& locales) {
    // Only a fallback: a playable language further down the list still beats a known but
    // unplayable one at the top. It is set once, so later unplayable names don't replace it.
    std::string firstKnown;
    for (const auto& l : locales) {
        std::string name = LanguageNameForLocale(l.language, l.country);
        if (name.empty())
            continue;
        if (IsPlayableLanguage(name))
            return name;
        if (firstKnown.empty())
            firstKnown = name;
    }
    return firstKnown;
}

} // namespace ms
