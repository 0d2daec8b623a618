/*
 * Converts Language values to names and back through one table, and tells whether the game is
 * translated into a language. Both conversions scan the same rows, so a name from LanguageName
 * reads back as the value it came from.
 */
#include "game/localisation/Language.h"

#include <algorithm>

namespace ms {

namespace {

struct NamedLanguage {
    Language language;
    std::string_view name;
};

// Each enumerator needs its own row with a unique name; one left out would be written as "Unknown"
// and read back as Language::Unknown. Changing a spelling would stop names already saved from
// matching.
constexpr NamedLanguage kNames[] = {
    {Language::Afrikaans, "Afrikaans"},
    {Language::Arabic, "Arabic"},
    {Language::Basque, "Basque"},
    {Language::Belarusian, "Belarusian"},
    {Language::Bulgarian, "Bulgarian"},
    {Language::Catalan, "Catalan"},
    {Language::Chinese, "Chinese"},
    {Language::Czech, "Czech"},
    {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"},
    {Language::English, "English"},
    {Language::Estonian, "Estonian"},
    {Language::Faroese, "Faroese"},
    {Language::Finnish, "Finnish"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Greek, "Greek"},
    {Language::Hebrew, "Hebrew"},
    {Language::Hindi, "Hindi"},
    {Language::Hungarian, "Hungarian"},
    {Language::Icelandic, "Icelandic"},
    {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italian"},
    {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},
    {Language::Latvian, "Latvian"},
    {Language::Lithuanian, "Lithuanian"},
    {Language::Norwegian, "Norwegian"},
    {Language::Polish, "Polish"},
    {Language::Portuguese, "Portuguese"},
    {Language::Romanian, "Romanian"},
    {Language::Russian, "Russian"},
    {Language::SerboCroatian, "SerboCroatian"},
    {Language::Slovak, "Slovak"},
    {Language::Slovenian, "Slovenian"},
    {Language::Spanish, "Spanish"},
    {Language::Swedish, "Swedish"},
    {Language::Thai, "Thai"},
    {Language::Turkish, "Turkish"},
    {Language::Ukrainian, "Ukrainian"},
    {Language::Vietnamese, "Vietnamese"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::Unknown, "Unknown"},
};

} // namespace

std::string LanguageName(Language language) {
    for (const auto& n : kNames)
        if (n.language == language)
            return std::string(n.name);
    return "Unknown";
}

// "Unknown" has a row and so yields Language::Unknown; an empty result means that no row matched,
// as for "english".
std::optional<Language> LanguageFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (n.name == name)
            return n.language;
    return std::nullopt;
}

// Having a name is not enough: Chinese gives false, while ChineseSimplified gives true.
bool IsSupportedLanguage(Language language) {
    return std::find(kSupportedLanguages.begin(), kSupportedLanguages.end(), language) !=
           kSupportedLanguages.end();
}

} // namespace ms
