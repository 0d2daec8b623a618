/*
 * Fills the text's two marks with rune tags when enabled, then with empty strings after the delay,
 * so the same words settle into plain type.
 */
#include "game/boss/GlitchText.h"

#include "engine/TextMesh.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocalizableTextMesh.h"

namespace ms {

void GlitchText::Show(const std::string& open, const std::string& close) {
    if (m_localizedText) {
        m_localizedText->SetFormatterArgs(std::vector<std::string>{open, close});
        return;
    }
    if (!m_realText)
        return;
    // A string without its two marks shows as written.
    if (!FormatComposite(m_string, {open, close}, &m_realText->text))
        m_realText->text = m_string;
}

void GlitchText::OnEnable() {
    Show(kRuneOpen, kRuneClose);
    // Stops a settle left from an earlier enable, which would otherwise end the new flash too
    // soon.
    m_settle.Stop();
    m_settle = StartRoutine(SettleAfterDelay());
}

Routine GlitchText::SettleAfterDelay() {
    co_await WaitSeconds{m_delay};
    Show("", "");
}

} // namespace ms
