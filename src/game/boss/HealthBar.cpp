/*
 * Tracks hit points and shows them as bar widths. Start records the red bar's laid-out width as
 * full and empties both bars; Update then grows the red bar to that width and brings the yellow
 * one level. DealDamage moves one bar at once and leaves the other to a delayed routine.
 */
#include "game/boss/HealthBar.h"

#include "engine/UI.h"

#include <algorithm>

namespace ms {

// A bar never shown reads full.
void HealthBar::Awake() {
    m_currentHealthInHitPoints = std::max(0, m_maxHealthInHitPoints);
}

void HealthBar::OnEnable() {
    m_spawningIn = true;
    m_currentHealthInHitPoints = std::max(0, m_maxHealthInHitPoints);
}

void HealthBar::Start() {
    // A second measurement would take the emptied or shortened bar as the full width.
    if (m_measured)
        return;
    m_measured = true;
    m_maxSize = m_redBar ? m_redBar->size.x : 0.f;
    if (m_redBar)
        m_redBar->size.x = 0.f;
    if (m_yellowBar)
        m_yellowBar->size.x = 0.f;
}

void HealthBar::Update(float dt) {
    if (!m_spawningIn || !m_redBar)
        return;
    m_redBar->size.x += m_spawnInSpeed * dt;
    if (m_redBar->size.x >= m_maxSize) {
        m_redBar->size.x = m_maxSize;
        if (m_yellowBar)
            m_yellowBar->size.x = m_maxSize;
        m_spawningIn = false;
    }
}

float HealthBar::WidthFor(int32_t hitPoints) const {
    if (m_maxHealthInHitPoints <= 0)
        return 0.f;
    // With a full width of 300 and a maximum of 100, 40 hit points give 300 / 100 * 40 = 120.
    return m_maxSize / static_cast<float>(m_maxHealthInHitPoints) * static_cast<float>(hitPoints);
}

void HealthBar::DealDamage(int32_t damage) {
    // Widened to 64 bits so that a huge blow or heal cannot overflow before the clamp.
    const int64_t after = static_cast<int64_t>(m_currentHealthInHitPoints) - damage;
    m_currentHealthInHitPoints =
        static_cast<int32_t>(std::clamp<int64_t>(after, 0, std::max(0, m_maxHealthInHitPoints)));
    const float width = WidthFor(m_currentHealthInHitPoints);
    // A snap still waiting from an earlier change would cut the new trail short.
    m_damageTask.Stop();
    if (damage > 0) {
        // The blow shows at once; what it took drains away behind it.
        if (m_redBar)
            m_redBar->size.x = width;
        m_damageTask = StartRoutine(SnapAfterDelay(m_yellowBar, m_redBar));
    } else {
        if (m_yellowBar)
            m_yellowBar->size = {width, m_redBar ? m_redBar->size.y : m_yellowBar->size.y};
        m_damageTask = StartRoutine(SnapAfterDelay(m_redBar, m_yellowBar));
    }
}

void HealthBar::ChargeHealthUp() {
    m_spawningIn = true;
    m_currentHealthInHitPoints = std::max(0, m_maxHealthInHitPoints);
}

Routine HealthBar::SnapAfterDelay(UIRect* follower, UIRect* leader) {
    co_await WaitSeconds{m_snapDelay};
    if (follower && leader)
        follower->size = leader->size;
}

} // namespace ms
