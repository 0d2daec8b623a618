/*
 * Corrupts a text by redrawing it from a stored clean copy. Initialize stores that copy and the
 * share added per step; after Start, each CardsDealt event calls Step, which raises the share and
 * redraws. Since Redraw never reads the shown text back, rune markup is not counted as characters.
 */
#include "game/boss/StepGlitch.h"

#include "engine/Random.h"
#include "engine/TextMesh.h"
#include "game/cards/Deck.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace ms {

std::vector<std::string> StepGlitch::Characters(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char c : text) {
        // A continuation byte belongs to the character before it.
        if ((c & 0xC0) == 0x80 && !out.empty())
            out.back().push_back(static_cast<char>(c));
        else
            out.emplace_back(1, static_cast<char>(c));
    }
    return out;
}

void StepGlitch::Start() {
    if (auto* deck = scene().Find<Deck>())
        m_cardsDealtSub = deck->CardsDealt.Subscribe([this](void*, const EmptyEventArgs&) { Step(); });
}

// Dropping the subscription matters because its handler captures this component.
void StepGlitch::OnDestroy() {
    m_cardsDealtSub.Reset();
    m_glitchPercent = 0.f;
}

void StepGlitch::Initialize(int32_t steps) {
    // At least one step, so the division below never meets zero.
    m_stepsToGlitch = std::max(1, steps);
    m_initialText = m_text ? m_text->text : std::string();
    m_glitchPercentPerStep = 1.f / static_cast<float>(m_stepsToGlitch);
}

int32_t StepGlitch::GlitchedCount() const {
    const auto n = static_cast<float>(Characters(m_initialText).size());
    // A whole number of steps lands exactly on 1 even where the float sum falls a hair short.
    const float share = m_glitchPercent >= 1.f - 1e-4f ? 1.f : m_glitchPercent;
    // Ten characters in four steps give 2, 5, 7 and 10. The small addition keeps a product such as
    // 2.99999 from dropping to 2.
    return static_cast<int32_t>(std::floor(share * n + 1e-4f));
}

void StepGlitch::Step() {
    m_glitchPercent = std::min(1.f, m_glitchPercent + m_glitchPercentPerStep);
    if (m_glitchPercent > 1.f - 1e-4f)
        m_glitchPercent = 1.f;
    Redraw();
}

void StepGlitch::Redraw() {
    if (!m_text)
        return;
    std::vector<std::string> pieces = Characters(m_initialText);
    const auto n = static_cast<int32_t>(pieces.size());
    const int32_t count = std::min(GlitchedCount(), n);
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    Random& random = scene().Rng();
    // Shuffles the positions from the end down, so the first count entries are distinct places and
    // no character is picked twice.
    for (int32_t i = n; i >= 2; --i)
        std::swap(order[static_cast<size_t>(random.Range(0, i))], order[static_cast<size_t>(i - 1)]);
    const auto letters = Characters(m_letters.empty() ? std::string(kDefaultLetters) : m_letters);
    for (int32_t k = 0; k < count; ++k) {
        const std::string& letter =
            letters[static_cast<size_t>(random.Range(0, static_cast<int>(letters.size())))];
        // Replaces a whole piece, so the other positions stay valid while the markup makes this
        // one longer.
        pieces[static_cast<size_t>(order[static_cast<size_t>(k)])] = fmt::format(kRuneFormat, letter);
    }
    std::string out;
    for (const std::string& p : pieces)
        out += p;
    m_text->text = out;
}

} // namespace ms
