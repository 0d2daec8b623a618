#pragma once
#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace ms {

class TextMesh;

// A number shown as text, set at once or counted towards a target over a time. The rows, the
// sheet's total, the bank and the lenses show their numbers through it.
class AnimatedNumberText : public Component {
public:
    static constexpr const char* kDefaultFormatter = "{0}";

    // Scene data. m_text defaults to the TextMesh on the same object.
    TextMesh* m_text = nullptr;
    float m_timeToTarget = 1.f;

    bool m_animate = false;
    bool m_lerpHigher = true;
    int32_t m_current = 0;
    int32_t m_target = 0;
    int32_t m_starting = 0;
    int32_t m_delta = 0; // kept for the record; the count does not use it
    std::string m_formatter = kDefaultFormatter;

    void Awake() override;
    void Update(float dt) override;

    // Writes `formatter` filled with target at once; a count under way stops there, so it cannot
    // overwrite the number afterwards.
    void SetDirect(int32_t target, const std::string& formatter = kDefaultFormatter);
    // Counts from startingPoint (0: from the number the text shows now) to target. A time of 0 or
    // less keeps the previous duration.
    void SetTarget(int32_t target, float timeToTarget = 0.f, const std::string& formatter = kDefaultFormatter,
                   int32_t startingPoint = 0);
    TextMesh* GetTextObject();

    // The first integer in a text (tags skipped, clamped to 32 bits); 0 when there is none.
    static int32_t ParseShownNumber(const std::string& text);
    // `formatter` filled with value; the bare number when the formatter is not a valid format.
    static std::string Format(const std::string& formatter, int32_t value);

private:
    void Write(int32_t value);
};

} // namespace ms
