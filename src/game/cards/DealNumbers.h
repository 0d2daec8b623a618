#pragma once
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "rules/DealNumber.h"

#include <optional>
#include <string>

namespace ms {

// The deal of the game in progress (rules/DealNumber.h). A new game takes the number the player
// asked for (typed at the settings table, or the daily deal), or else one drawn at random; every
// draw that decides the game's cards (each shuffle, each card the luck rune draws) then comes from
// that number's own sequence, so the same number and the same choices give the same cards. The
// number and how far its sequence has come are kept in extras.json, so a resumed game goes on with
// the same sequence.
class DealNumbers : public Manager<DealNumbers> {
public:
    // A new game deals `number` (a daily deal of `date` when `daily`) instead of a random one.
    void SetNextDeal(int64_t number, bool daily, const std::string& date);
    // Starts that deal now, at the poker table. A game in progress ends first, as the end-game
    // button ends it (its total counts and pays out), and the new deal follows once its end is shown.
    void StartDealNow(int64_t number, bool daily, const std::string& date);
    // The deal asked for the next game, if any.
    std::optional<int64_t> NextDeal() const { return m_next; }
    // A new game begins (GameManager::Reset): the deal asked for, or a random one, becomes current.
    void BeginGame();
    // The game on the table deals fixed cards (the guided first hand): it has no number.
    void MarkUnnumbered();

    // The current game's number (DealNumber::kNone for a game with none) and its daily date.
    int64_t Current() const { return m_number; }
    bool IsDaily() const { return m_daily; }
    const std::string& DailyDate() const { return m_date; }
    int32_t DrawsUsed() const { return m_draws; }
    // The current game has been added to the statistics (so a restored finished game is not again).
    bool Recorded() const { return m_recorded; }
    void MarkRecorded();

    // The source of the current game's next card-deciding draw. A game with no number draws from the
    // scene's generator.
    Random NextDraw();

    void Start() override;

    // How long the ended game's banner shows before the asked-for deal is dealt.
    static constexpr double kEndShownSeconds = 1.25;

private:
    Routine StartAfterEndAsync();
    void Adopt();
    void Store();

    int64_t m_number = DealNumber::kNone;
    bool m_daily = false;
    std::string m_date;
    int32_t m_draws = 0;
    bool m_recorded = false;
    std::optional<int64_t> m_next;
    bool m_nextDaily = false;
    std::string m_nextDate;
    bool m_adopted = false;
    Subscription m_loadedSub;
    RoutineHandle m_starting;
};

} // namespace ms
