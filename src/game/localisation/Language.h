#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

// A device language. Only a value's English name ever reaches a file: it names the string file
// ("Strings/French") and is what the save file keeps as the preferred language.
enum class Language {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The languages the game is translated into, in the order the language setting and the L key
// step through them.
inline constexpr std::array<Language, 8> kSupportedLanguages{
    Language::English, Language::French,     Language::Italian,  Language::German,
    Language::Spanish, Language::Portuguese, Language::Japanese, Language::ChineseSimplified,
};

// "English", "ChineseSimplified", ...
std::string LanguageName(Language language);
// The language with exactly this name (case matters, as in the save file), or nothing.
std::optional<Language> LanguageFromName(std::string_view name);
bool IsSupportedLanguage(Language language);

} // namespace ms
