/*
 * Turns a language's string file into a lookup table and switches the game from one language to
 * another. A change passes through ChangeLanguage, LoadLanguage and ParseStringFile, and a load
 * that fails starts the change over with English. LanguageChanged is raised only after the table
 * and the current language are settled, so listeners can call GetString and GetFont straight away;
 * the player's data is saved last. Update steps through the supported languages when the L key is
 * released.
 */
#include "game/localisation/LocalizationManager.h"

#include "engine/Input.h"
#include "game/progress/Player.h"

#include <fmt/format.h>

#include <algorithm>

namespace ms {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Identifiers quoted in diagnostics are cut here; a hostile file could hold a huge one.
constexpr size_t kQuotedIdentifierLimit = 60;

// The limit counts bytes: an identifier of 60 is quoted whole, one of 61 is cut to its first 60
// and three dots.
std::string Quote(std::string_view id) {
    if (id.size() <= kQuotedIdentifierLimit)
        return fmt::format("\"{}\"", id);
    return fmt::format("\"{}...\"", id.substr(0, kQuotedIdentifierLimit));
}

std::string StringFilePath(Language language) {
    return "Strings/" + LanguageName(language);
}

} // namespace

bool LocalizationManager::ParseStringFile(std::string_view text, StringTable* table, std::string* error) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    size_t lineNumber = 0;
    size_t pos = 0;
    while (true) {
        ++lineNumber;
        const size_t end = text.find(kLineEnd, pos);
        const bool last = end == std::string_view::npos;
        const std::string_view line = text.substr(pos, last ? std::string_view::npos : end - pos);
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            if (error) {
                if (!line.empty())
                    *error = fmt::format("line {} has no comma", lineNumber);
                else if (last && lineNumber > 1)
                    *error = fmt::format("line {} is empty (the file ends with a line break)", lineNumber);
                else
                    *error = fmt::format("line {} is empty", lineNumber);
            }
            return false;
        }
        const std::string_view id = line.substr(0, comma);
        // Later commas belong to the text: "HELLO,Hi, you" gives the identifier HELLO and the text
        // "Hi, you".
        const std::string_view value = line.substr(comma + 1);
        if (!id.empty() && !value.empty()) {
            // try_emplace leaves an existing entry alone, so on a repeat the table still holds the
            // first text. A skipped line leaves no trace: "A," followed by "A,x" is not a repeat.
            auto [it, added] = table->try_emplace(std::string(id), value);
            if (!added) {
                if (error)
                    *error = fmt::format("line {} repeats the identifier {}", lineNumber, Quote(id));
                return false;
            }
        }
        if (last)
            return true;
        pos = end + kLineEnd.size();
    }
}

// Returns a copy, so a text already fetched outlives the table, which the next language change
// replaces.
std::string LocalizationManager::GetString(const std::string& stringID) const {
    if (m_stringLookup) {
        auto it = m_stringLookup->find(stringID);
        if (it != m_stringLookup->end())
            return it->second;
    }
    return stringID;
}

const std::string& LocalizationManager::GetFont(bool isUI) const {
    switch (m_currentLanguage) {
    case Language::French:
        return isUI ? m_FrenchUI : m_French;
    case Language::Italian:
        return isUI ? m_ItalianUI : m_Italian;
    case Language::German:
        return isUI ? m_GermanUI : m_German;
    case Language::Spanish:
        return isUI ? m_SpanishUI : m_Spanish;
    case Language::Portuguese:
        return isUI ? m_PortugueseUI : m_Portuguese;
    case Language::Japanese:
        return isUI ? m_JapaneseUI : m_Japanese;
    case Language::Chinese:
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
        return isUI ? m_ChineseUI : m_Chinese;
    // Takes English, and also Unknown or a language without fonts of its own, so a font name is
    // returned in every case.
    default:
        return isUI ? m_EnglishUI : m_English;
    }
}

bool LocalizationManager::LoadLanguage() {
    const std::string path = StringFilePath(m_currentLanguage);
    // The new table must start empty: entries left from the previous language would make the same
    // identifiers count as repeats. It also exists before anything can fail, so after a missing
    // file there is an empty table rather than none.
    m_stringLookup.emplace();
    m_loadError.clear();
    std::optional<std::string> text = scene().GetPlatform().GetResources().LoadText(path);
    if (!text) {
        m_loadError = fmt::format("{}: no such string file", path);
        return false;
    }
    std::string why;
    // The reason goes into m_loadError with the path in front; writing it to the log is left to
    // ChangeLanguage.
    if (!ParseStringFile(*text, &*m_stringLookup, &why)) {
        m_loadError = fmt::format("{}: {}", path, why);
        return false;
    }
    return true;
}

void LocalizationManager::ChangeLanguage(Language newLanguage) {
    m_oldLanguage = m_currentLanguage;
    m_currentLanguage = newLanguage;
    // The fallback calls this method again, one level deep at most, since a failure of English
    // takes the other path. The return after it keeps the event and the save to one each per
    // change.
    if (!LoadLanguage()) {
        if (newLanguage != Language::English) {
            scene().LogLine(fmt::format("{}; using English", m_loadError));
            ChangeLanguage(Language::English);
            return;
        }
        // English is the last fallback. A half-read table would mix texts with identifiers, so
        // every text shows its identifier instead, which at least names what is missing.
        scene().LogLine(
            fmt::format("{}; no language left to fall back on, texts show their identifiers", m_loadError));
        // Dereferencing is fine even after a failed load, because LoadLanguage creates the table
        // before it reads the file.
        m_stringLookup->clear();
    }
    LanguageChanged.Raise(this, GetLanguageChangedEventArgs());
    // The save file keeps the current language as the player's preference.
    if (auto* player = scene().Find<Player>())
        player->SavePlayerData();
}

void LocalizationManager::ChangeToNextLanguage() {
    auto it = std::find(kSupportedLanguages.begin(), kSupportedLanguages.end(), m_currentLanguage);
    // The order of the two tests matters: the iterator is advanced only when the language was
    // found, as stepping past end() is undefined. A language outside the list and the last one in
    // it both go to the first entry.
    if (it == kSupportedLanguages.end() || ++it == kSupportedLanguages.end())
        it = kSupportedLanguages.begin();
    ChangeLanguage(*it);
}

Language LocalizationManager::DeviceLanguage() const {
    return LanguageFromName(scene().GetPlatform().SystemLanguage()).value_or(Language::Unknown);
}

void LocalizationManager::Update(float /*dt*/) {
    // On the key's release.
    if (scene().Input().KeyUp(Key::L))
        ChangeToNextLanguage();
}

} // namespace ms
