#include "game/boss/GlitchText.h"

#include "engine/TextMesh.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocalizationManager.h"

namespace ms {

std::string GlitchText::Formatted(const std::string& open, const std::string& close) {
    std::string format = m_string;
    if (!m_stringID.empty())
        if (auto* loc = scene().Find<LocalizationManager>())
            format = loc->GetString(m_stringID);
    std::string out;
    // A string without its two marks shows as written.
    if (!FormatComposite(format, {open, close}, &out))
        out = format;
    return out;
}

void GlitchText::OnEnable() {
    if (!m_realText)
        return;
    m_realText->text = Formatted(kRuneOpen, kRuneClose);
    m_settle.Stop();
    m_settle = StartRoutine(SettleAfterDelay());
}

Routine GlitchText::SettleAfterDelay() {
    co_await WaitSeconds{m_delay};
    if (m_realText)
        m_realText->text = Formatted("", "");
}

} // namespace ms
