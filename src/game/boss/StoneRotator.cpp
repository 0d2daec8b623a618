/*
 * Shakes a woken stone about its resting place. Awake stores that place, Snap allows the shaking,
 * and Update moves the stone at intervals until the player has beaten the boss. Reset undoes this.
 */
#include "game/boss/StoneRotator.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/Player.h"

namespace ms {

void StoneRotator::Awake() {
    m_originalPosition = gameObject().localPosition;
}

bool StoneRotator::Snap() {
    const bool wasAsleep = !m_isSnapped;
    m_isSnapped = true;
    if (m_animator && !m_animator->GetBool(art::kAwakeParam))
        m_animator->SetBool(art::kAwakeParam, true);
    return wasAsleep;
}

void StoneRotator::Reset() {
    m_isSnapped = false;
    // The reach goes back to zero too, so a stone woken again stays still until SetDamper is
    // called.
    m_damper = 0.f;
    m_jitterTimer = 0.f;
    gameObject().localPosition = m_originalPosition;
    if (m_animator && m_animator->GetBool(art::kAwakeParam))
        m_animator->SetBool(art::kAwakeParam, false);
}

void StoneRotator::Update(float dt) {
    auto* player = scene().Find<Player>();
    if ((player && player->HasBeatBoss) || !m_isSnapped)
        return;
    m_jitterTimer += dt;
    if (m_jitterTimer <= m_jitterDelay)
        return;
    m_jitterTimer = 0.f;
    // Reduced motion keeps the awake stone still where it was set.
    const glm::vec3 tremble = m_tremble.InsideUnitSphere() * m_damper;
    // Offsets start from the stored place, not the current one, so the stone cannot wander off.
    gameObject().localPosition =
        m_originalPosition + (DisplaySettings::MotionAllowed(scene()) ? tremble : glm::vec3(0.f));
}

} // namespace ms
