/*
 * Keeps a TextMesh in step with the current language. UpdateLanguage chooses font and size and
 * then calls UpdateText, which looks up the string and fills in its arguments; the setters need
 * only the latter. Start records the default size before it subscribes to language changes and
 * applies the language.
 */
#include "game/localisation/LocalizableTextMesh.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "game/localisation/CompositeFormat.h"

#include <fmt/format.h>

namespace ms {

void LocalizableTextMesh::Awake() {
    ResolveText();
}

TextMesh* LocalizableTextMesh::ResolveText() {
    // Outside a template build the TextMesh may be added after this component.
    if (!m_text)
        m_text = gameObject().GetComponent<TextMesh>();
    return m_text;
}

void LocalizableTextMesh::OnEnable() {
    // This can run before Start has recorded the default size; a size still at 0 makes
    // UpdateLanguage leave the text's own size alone.
    if (scene().Find<LocalizationManager>())
        UpdateLanguage();
}

void LocalizableTextMesh::Start() {
    // If a text of size 40 was already set to a Japanese size of 30, the saved 40 becomes the
    // default, not the 30.
    if (ResolveText())
        m_defaultFontSize = m_sizeBeforeFirstChange.value_or(m_text->fontSize);
    if (auto* loc = scene().Find<LocalizationManager>())
        m_languageChanged = loc->LanguageChanged.Subscribe(
            [this](void* sender, const LanguageChangedEventArgs& args) { OnLanguageChanged(sender, args); });
    UpdateLanguage();
}

void LocalizableTextMesh::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the component.
    m_languageChanged.Reset();
}

void LocalizableTextMesh::OnLanguageChanged(void* /*sender*/, const LanguageChangedEventArgs& eventArgs) {
    UpdateLanguage(eventArgs);
}

void LocalizableTextMesh::SetText(std::string stringID, FormatterArgs formatterArgs) {
    m_stringID = std::move(stringID);
    m_formatterArgs = std::move(formatterArgs);
    UpdateText();
}

void LocalizableTextMesh::SetFormatterArgs(FormatterArgs formatterArgs) {
    m_formatterArgs = std::move(formatterArgs);
    UpdateText();
}

void LocalizableTextMesh::UpdateLanguage(const LanguageChangedEventArgs& /*eventArgs*/) {
    const LocalizationManager* loc = scene().Find<LocalizationManager>();
    if (!loc || !ResolveText())
        return;
    std::string font = loc->GetFont(m_isUIText);
    float size = m_defaultFontSize;
    switch (loc->GetCurrentLanguage()) {
    case Language::Japanese:
        size = m_JapaneseFontSize;
        break;
    case Language::Chinese:
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
        break;
    default:
        if (!m_overrideFont.empty())
            font = m_overrideFont;
        break;
    }
    // Zero means no size was given, and the text keeps the one it has.
    if (size > 0) {
        if (!m_sizeBeforeFirstChange)
            m_sizeBeforeFirstChange = m_text->fontSize;
        m_text->fontSize = size;
    }
    m_text->font = std::move(font);
    UpdateText();
}

void LocalizableTextMesh::UpdateText() {
    if (!ResolveText())
        return;
    if (m_stringID.empty()) {
        m_text->text.clear();
        return;
    }
    const LocalizationManager* loc = scene().Find<LocalizationManager>();
    // With no manager in the scene, the identifier itself is shown.
    std::string translation = loc ? loc->GetString(m_stringID) : m_stringID;
    // Without arguments the translation is not parsed at all, so "{0}" or "{{" appears as written.
    if (m_formatterArgs) {
        std::string formatted, why;
        if (FormatComposite(translation, *m_formatterArgs, &formatted, &why))
            translation = std::move(formatted);
        else
            scene().LogLine(
                fmt::format("Text {}: the translation is not a valid format string ({}); shown as written",
                            m_stringID, why));
    }
    m_text->text = std::move(translation);
}

} // namespace ms
