#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>

namespace ms {

class UIRect;

// The boss's health: a red bar for the hit points it has, and a yellow bar that trails it after a
// blow and runs ahead of it after a heal, catching up a moment later. Only the bars' widths change.
class HealthBar : public Component {
public:
    // Scene data.
    UIRect* m_redBar = nullptr;
    UIRect* m_yellowBar = nullptr;
    float m_spawnInSpeed = 1.f; // canvas pixels a second while the red bar fills
    int32_t m_maxHealthInHitPoints = 100;
    float m_snapDelay = 0.5f;

    bool m_spawningIn = true;
    float m_maxSize = 0.f; // the bars' full width
    RoutineHandle m_damageTask;
    int32_t m_currentHealthInHitPoints = 100;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update(float dt) override;

    // A positive `damage` strikes, a negative one heals; the hit points stay within 0 .. maximum.
    void DealDamage(int32_t damage);
    // Full again, the red bar filling from where it stands.
    void ChargeHealthUp();
    int32_t GetHealth() const { return m_currentHealthInHitPoints; }

private:
    float WidthFor(int32_t hitPoints) const;
    Routine SnapAfterDelay(UIRect* follower, UIRect* leader);
    bool m_measured = false;
};

} // namespace ms
