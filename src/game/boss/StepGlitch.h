#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ms {

class TextMesh;

// The corruption of one text, a step at a time: each step turns a larger share of its characters into
// red runes, at places drawn afresh every time, until none of the clean text is left.
class StepGlitch : public Component {
public:
    static constexpr const char* kDefaultLetters = "abcdefghijklmnopqrstuvwxyz";
    // One corrupted character; {0} is the letter the rune font draws.
    static constexpr const char* kRuneFormat =
        "<color=\"red\"><size=150%><font=\"AncientRunes SDF\">{0}</font></size></color>";

    // Scene data.
    TextMesh* m_text = nullptr;
    std::string m_letters = kDefaultLetters;

    float m_glitchPercent = 0.f;
    int32_t m_stepsToGlitch = 4;
    std::string m_initialText;
    float m_glitchPercentPerStep = 0.25f;

    void Start() override;
    void OnDestroy() override;

    // Takes the text as it shows now as the clean text, to be corrupted in `steps` steps.
    void Initialize(int32_t steps);
    void Step();
    // Clean again, without touching the text shown.
    void Reset() { m_glitchPercent = 0.f; }
    bool FullyGlitched() const { return m_glitchPercent >= 1.f; }
    // How many characters a redraw corrupts now.
    int32_t GlitchedCount() const;

    // The characters of `text`, each a whole UTF-8 sequence.
    static std::vector<std::string> Characters(const std::string& text);

private:
    void Redraw();
    Subscription m_cardsDealtSub;
};

} // namespace ms
