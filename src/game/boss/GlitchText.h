#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <string>

namespace ms {

class TextMesh;

// A text whose marked part flashes in runes for a moment each time it is shown, then reads plainly.
// `m_string` marks the part with {0} before and {1} after it; with `m_stringID` set, the string is the
// current language's text for that identifier.
class GlitchText : public Component {
public:
    static constexpr const char* kRuneOpen = "<size=140%><font=\"AncientRunes SDF\">";
    static constexpr const char* kRuneClose = "</font></size> ";

    // Scene data.
    std::string m_string;
    std::string m_stringID;
    TextMesh* m_realText = nullptr;
    float m_delay = 0.15f;

    void OnEnable() override;

private:
    std::string Formatted(const std::string& open, const std::string& close);
    Routine SettleAfterDelay();
    RoutineHandle m_settle;
};

} // namespace ms
