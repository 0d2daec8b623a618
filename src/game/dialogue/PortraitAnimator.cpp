#include "game/dialogue/PortraitAnimator.h"

#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace ms {

namespace {
// Keeps the portrait's stream apart from the game's own for the same seed.
constexpr uint64_t kStreamSalt = 0x9e3779b97f4a7c15ull;
} // namespace

void PortraitAnimator::Awake() {
    m_random.Seed(scene().GetPlatform().Seed() ^ kStreamSalt);
}

void PortraitAnimator::OnEnable() {
    m_timer = 0.f;
    m_nextMove = m_random.Range(1.f, 2.f);
    m_isBlinking = false;
    Show(m_idle);
}

void PortraitAnimator::OnDisable() {
    m_isBlinking = false;
    Show(m_monsterSprite);
}

void PortraitAnimator::Update(float dt) {
    m_timer += dt;
    // Nothing else may move while he talks: the next blink or glance asks for its frame.
    if (m_timer <= m_nextMove) {
        scene().Routines().WakeBy(scene().Time() + (m_nextMove - m_timer) + scene().DeltaTime() * 0.5);
        return;
    }
    if (m_isBlinking) {
        m_isBlinking = false;
        Rest();
    } else if (m_random.Range(0.f, 1.f) > 0.5f) {
        m_isBlinking = true;
        Show(m_blink);
        m_nextMove = m_random.Range(0.1f, 0.2f);
    } else {
        Rest();
    }
    m_timer = 0.f;
}

void PortraitAnimator::Rest() {
    Show(m_random.Range(0.f, 1.f) > 0.5f ? m_lookAway : m_idle);
    m_nextMove = m_random.Range(1.5f, 4.f);
}

void PortraitAnimator::Show(const std::string& face) {
    if (m_portrait)
        m_portrait->sprite = face;
}

} // namespace ms
