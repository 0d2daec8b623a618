/*
 * Shows an integer through a TextMesh, either at once or by counting frame by frame. SetDirect
 * writes immediately and ends a running count; SetTarget only records start, target and duration,
 * and Update then moves m_current and writes it until the target is reached. Both paths write
 * through Format, while ParseShownNumber goes the other way and recovers a starting value from the
 * text on show.
 */
#include "game/scoring/AnimatedNumberText.h"

#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "game/localisation/CompositeFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ms {

namespace {
// The limits are held in 64 bits so that values just beyond the 32-bit range can be compared and
// clamped without overflow.
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr double kStepEpsilon = 1e-6;
} // namespace

void AnimatedNumberText::Awake() {
    GetTextObject();
}

TextMesh* AnimatedNumberText::GetTextObject() {
    // A failed lookup is not remembered, so a TextMesh added later is still found on the next
    // call.
    if (!m_text)
        m_text = gameObject().GetComponent<TextMesh>();
    return m_text;
}

std::string AnimatedNumberText::Format(const std::string& formatter, int32_t value) {
    std::string out;
    if (FormatComposite(formatter, {std::to_string(value)}, &out))
        return out;
    return std::to_string(value);
}

// Reads the first run of digits outside tags: "<b>-12</b> of 40" gives -12.
int32_t AnimatedNumberText::ParseShownNumber(const std::string& text) {
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A tag that is not closed hides the rest of the text, which then yields 0 unless a number
        // came before it.
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        // A minus counts only directly before a digit, so "a - 5" gives 5.
        const bool negative = c == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        if (!negative && !(c >= '0' && c <= '9'))
            continue;
        size_t j = negative ? i + 1 : i;
        int64_t v = 0;
        // Capping at every digit keeps a long run from overflowing 64 bits. The cap is one above
        // kMax so that -2147483648 can still be read; a positive value is brought back to
        // 2147483647 below.
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
            v = std::min<int64_t>(v * 10 + (text[j] - '0'), kMax + 1);
        v = negative ? -v : v;
        return static_cast<int32_t>(std::clamp(v, kMin, kMax));
    }
    return 0;
}

void AnimatedNumberText::Write(int32_t value) {
    if (TextMesh* t = GetTextObject())
        t->text = Format(m_formatter, value);
}

void AnimatedNumberText::SetDirect(int32_t target, const std::string& formatter) {
    m_animate = false;
    m_current = m_target = target;
    m_formatter = formatter;
    Write(target);
}

void AnimatedNumberText::SetTarget(int32_t target, float timeToTarget, const std::string& formatter,
                                   int32_t startingPoint) {
    // With the default starting point of 0, a target of 0 lands here and is shown at once, without
    // counting down.
    if (target == startingPoint) {
        SetDirect(target, formatter);
        return;
    }
    // A start of 0 stands for "from what is shown". If the text already shows the target, the
    // first Update lands on it and ends the count.
    int32_t start = startingPoint;
    if (start == 0) {
        TextMesh* t = GetTextObject();
        start = t ? ParseShownNumber(t->text) : 0;
    }
    m_current = m_starting = start;
    m_target = target;
    m_lerpHigher = start < target;
    if (timeToTarget > 0.f)
        m_timeToTarget = timeToTarget;
    m_formatter = formatter;
    m_animate = true;
}

void AnimatedNumberText::Update(float dt) {
    if (!m_animate)
        return;
    // The distance between two 32-bit values can need 33 bits, hence the wider type.
    const int64_t span = int64_t{m_target} - m_starting;
    int64_t next = m_target;
    // A duration of 0 or less (scene data) would divide by zero: the count lands at once.
    if (m_timeToTarget > 0.f) {
        // Frame times are float: 1/60 s times 60 units must step by 1, not by a rounding error's 2.
        const double raw =
            std::ceil(static_cast<double>(dt) * static_cast<double>(span) / m_timeToTarget - kStepEpsilon);
        // Clamped while still a double, because converting one outside the 64-bit range is
        // undefined.
        int64_t step = static_cast<int64_t>(std::clamp(raw, -4.0e9, 4.0e9));
        // At least one unit per frame, or a slow count would stall: from 10 down to 0 in 1 s, a
        // 1/60 s frame gives about -0.17, which rounds up to 0 and is forced to -1.
        step = m_lerpHigher ? std::max<int64_t>(step, 1) : std::min<int64_t>(step, -1);
        next = int64_t{m_current} + step;
    }
    // A step that reaches or passes the target lands exactly on it and stops the count.
    if ((m_lerpHigher && next >= m_target) || (!m_lerpHigher && next <= m_target)) {
        next = m_target;
        m_animate = false;
    }
    m_current = static_cast<int32_t>(std::clamp(next, kMin, kMax));
    Write(m_current);
}

} // namespace ms
