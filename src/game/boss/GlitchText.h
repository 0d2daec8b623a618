#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <string>

namespace ms {

class LocalizableTextMesh;
class TextMesh;

// A text whose marked part flashes in runes for a moment each time it is shown, then reads plainly.
// `m_string` marks the part with {0} before and {1} after it. A text given in the string files
// (`m_localizedText`, whose identifier's text carries the marks) is filled the same way, in the
// current language.
class GlitchText : public Component {
public:
    static constexpr const char* kRuneOpen = "<size=140%><font=\"AncientRunes SDF\">";
    static constexpr const char* kRuneClose = "</font></size> ";

    // Scene data.
    std::string m_string;
    TextMesh* m_realText = nullptr;
    LocalizableTextMesh* m_localizedText = nullptr;
    float m_delay = 0.15f;

    void OnEnable() override;

private:
    void Show(const std::string& open, const std::string& close);
    Routine SettleAfterDelay();
    RoutineHandle m_settle;
};

} // namespace ms
