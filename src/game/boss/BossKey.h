#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <vector>

namespace ms {

class AudioSource;
class StoneRotator;

// The boss key on the table. Each Ace in the row wakes one of its six stones, which tremble, and a hum
// rises with the Aces; six Aces (the sixth is a split-off card) offer the boss fight in the end-game
// button's place.
class BossKey : public Manager<BossKey> {
public:
    static constexpr float kFadePerFrame = 0.004f;

    // Scene data.
    std::vector<StoneRotator*> m_stones; // at least six: the row holds at most six cards
    float m_damper = 0.0085f;
    AudioSource* m_audioSource = nullptr; // the hum
    float m_volumeModifier = 0.1f;

    float m_currentDamper = 0.f;

    void OnUpdateScores();
    // Fades the hum out and stills the stones.
    void StopEffects();

protected:
    void OnAwake() override;

private:
    Routine FadeOutAsync();
    Subscription m_updateScoresSub;
    RoutineHandle m_fade;
};

} // namespace ms
