#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/localisation/LocalizationManager.h"

#include <optional>
#include <string>
#include <vector>

namespace ms {

class TextMesh;

// Drives the TextMesh on its object: shows an identifier's text in the current language, filled
// with the formatter arguments if there are any, in the language's font and size, and redraws
// whenever the language changes.
class LocalizableTextMesh : public Component {
public:
    using FormatterArgs = std::optional<std::vector<std::string>>;

    // Scene data. m_text defaults to the TextMesh on the same object.
    TextMesh* m_text = nullptr;
    std::string m_stringID;       // empty: no text
    std::string m_overrideFont;   // replaces the language's font except in Japanese and Chinese; empty: none
    bool m_isUIText = false;      // interface font rather than the table font
    float m_JapaneseFontSize = 0; // 0: Japanese keeps the default size
    // Captured from the text when the scene starts it.
    float m_defaultFontSize = 0;
    FormatterArgs m_formatterArgs;

    void SetText(std::string stringID, FormatterArgs formatterArgs = std::nullopt);
    // The arguments that colour a text's emphasised word: {0} opens the colour, {1} closes it.
    static std::vector<std::string> EmphasisArgs() { return {"<color=\"yellow\">", "</color>"}; }
    void SetFormatterArgs(FormatterArgs formatterArgs);
    const std::string& GetStringID() const { return m_stringID; }
    // Applies the current language's font and size, then redraws; the argument is not used.
    void UpdateLanguage(const LanguageChangedEventArgs& eventArgs = {});
    void OnLanguageChanged(void* sender, const LanguageChangedEventArgs& eventArgs);
    void UpdateText();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    TextMesh* ResolveText();

    Subscription m_languageChanged;
    // The text's own size, kept if a Japanese size was applied before the scene started the text,
    // so that size is not mistaken for the default.
    std::optional<float> m_sizeBeforeFirstChange;
};

} // namespace ms
