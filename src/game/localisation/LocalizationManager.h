#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/localisation/Language.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ms {

struct LanguageChangedEventArgs {
    Language OldLanguage = Language::English;
    Language NewLanguage = Language::English;
};

// Keeps the current language, its string table and its fonts, and tells every text when the
// language changes. String files are "Strings/<LanguageName>": lines of identifier, comma, text.
class LocalizationManager : public Manager<LocalizationManager> {
public:
    using StringTable = std::unordered_map<std::string, std::string>;

    // Raised after a language has been loaded (or, when even English fails, after the table has
    // been emptied so every text shows its identifier). The sender is the manager.
    Event<LanguageChangedEventArgs> LanguageChanged;

    // Font asset names per font family: one for texts on the table, one (...UI) for the flat
    // interface. Scene data; the renderer resolves the names.
    std::string m_English = kDefaultFont, m_EnglishUI = kDefaultFont;
    std::string m_French = kDefaultFont, m_FrenchUI = kDefaultFont;
    std::string m_Italian = kDefaultFont, m_ItalianUI = kDefaultFont;
    std::string m_Portuguese = kDefaultFont, m_PortugueseUI = kDefaultFont;
    std::string m_German = kDefaultFont, m_GermanUI = kDefaultFont;
    std::string m_Spanish = kDefaultFont, m_SpanishUI = kDefaultFont;
    std::string m_Japanese = kDefaultFont, m_JapaneseUI = kDefaultFont;
    std::string m_Chinese = kDefaultFont, m_ChineseUI = kDefaultFont;
    static constexpr const char* kDefaultFont = "Default";

    // The string file's rules: lines end with CR LF (a lone LF is part of the text); the first comma
    // splits identifier from text; a line with an empty identifier or an empty text is skipped; a
    // line without a comma (an empty line too, so no line break may end the file) or an identifier
    // seen before fails the whole file. A leading UTF-8 byte-order mark is not part of the first
    // identifier. On failure `table` keeps the pairs read before the bad line and `error` says which
    // line is wrong and why. Pure: needs no scene.
    static bool ParseStringFile(std::string_view text, StringTable* table, std::string* error = nullptr);

    // The text for the identifier in the current language; the identifier itself when no file has
    // been loaded or the file lacks it.
    std::string GetString(const std::string& stringID) const;
    // The interface font (isUI) or the table font of the current language.
    const std::string& GetFont(bool isUI) const;

    // Loads the language's string file, raises LanguageChanged and saves the player's data. A missing
    // or malformed file falls back to English; if English itself fails, the table is left empty
    // (texts show identifiers) and the log says why.
    void ChangeLanguage(Language newLanguage);
    // The next language of the cycle; after the last, or from a language outside it, English.
    void ChangeToNextLanguage();
    void ChangeToEnglish() { ChangeLanguage(Language::English); }
    void ChangeToFrench() { ChangeLanguage(Language::French); }
    void ChangeToItalian() { ChangeLanguage(Language::Italian); }
    void ChangeToGerman() { ChangeLanguage(Language::German); }
    void ChangeToSpanish() { ChangeLanguage(Language::Spanish); }
    void ChangeToPortuguese() { ChangeLanguage(Language::Portuguese); }
    void ChangeToJapanese() { ChangeLanguage(Language::Japanese); }
    void ChangeToChineseSimplified() { ChangeLanguage(Language::ChineseSimplified); }

    Language GetCurrentLanguage() const { return m_currentLanguage; }
    const std::array<Language, kSupportedLanguages.size()>& GetSupportedLanguages() const {
        return kSupportedLanguages;
    }
    LanguageChangedEventArgs GetLanguageChangedEventArgs() const {
        return {m_oldLanguage, m_currentLanguage};
    }
    // The device's language; Unknown when the platform reports none or one we have no name for.
    Language DeviceLanguage() const;
    // True once a string file has been loaded (the table exists).
    bool HasStringTable() const { return m_stringLookup.has_value(); }

    // Loads the current language's file into a new table; false (and why, in the log) on failure.
    bool LoadLanguage();

    void Update(float dt) override;

private:
    Language m_currentLanguage = Language::English;
    Language m_oldLanguage = Language::English;
    std::optional<StringTable> m_stringLookup;
    std::string m_loadError; // why the last LoadLanguage failed
};

} // namespace ms
