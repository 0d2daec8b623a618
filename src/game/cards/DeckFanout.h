#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <vector>

namespace ms {

class Animator;

// A fan of the whole unshuffled deck laid out on the table.
class DeckFanout : public Manager<DeckFanout> {
public:
    static constexpr float kCardSpacing = 0.001f;
    static constexpr double kSettleDelay = 0.5;
    static constexpr double kFanoutDelay = 5.0;
    static constexpr float kJitter = 0.05f;
    static constexpr float kTurnDegrees = 6.f;

    // Scene values.
    Template m_cardTemplate;
    Animator* m_animator = nullptr;

    // Replaces the deck's pile with the unshuffled order and fans it out.
    void Initialize();

private:
    Routine SettleAsync(std::vector<GameObject*> cards);
    Routine FanoutAsync();
};

} // namespace ms
