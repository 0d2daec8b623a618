#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"

#include <cstdint>
#include <vector>

namespace ms {

// Keeps the player's statistics in extras.json as play goes: each row written (how often, the best
// value), every finished game (games played, best and average total, the history of the last games
// with their deal numbers, the daily deal's bests), the chips that came in and went out of the bank,
// the challenges completed and the runes used.
class Statistics : public Manager<Statistics> {
public:
    // Raised when a finished game has joined the record.
    Event<> GameRecorded;

    void Start() override;
    void Update(float dt) override;

private:
    void OnHandWritten(int32_t type, int32_t score);
    void OnGameOver();
    void Track();

    std::vector<Subscription> m_subs;
    bool m_tracking = false; // the save is read: changes from here on are play
    size_t m_challenges = 0;
};

} // namespace ms
