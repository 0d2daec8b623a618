#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "rules/HoldSearch.h"

#include <array>
#include <optional>
#include <vector>

namespace ms {

// The barkeep's hint. On request (a long press on the deal button, or the H key) it runs the
// expected-score search over the cards still to come (rules/HoldSearch.h) for the row on the table:
// the cards worth holding glow, the row worth aiming for (or writing now) is marked on the sheet, and
// the hint line says what to do. The marks stay until the cards on the row change or a row is written.
class HintAdvisor : public Manager<HintAdvisor> {
public:
    // The line under the row for each kind of advice.
    static constexpr const char* kHoldKey = "HINT_HOLD_AIM";
    static constexpr const char* kDealAllKey = "HINT_DEAL_ALL";
    static constexpr const char* kWriteKey = "HINT_WRITE_ROW";
    static constexpr const char* kNoRowKey = "HINT_NO_ROW";

    // Scene values: each hand type's par (what its row is worth kept open for a better hand), and how
    // much the search may draw.
    std::array<int32_t, kHandTypeCount> m_rowPar{};
    HoldSearch::Budget m_budget;

    // Whether a hint can be given now: a whole row on a play table (the poker table's or the casino's,
    // each with its own sheet), no deal running, no prize being claimed, the game going on; not in the
    // sleeper's fight, the guided first hand or while the barkeep's box is open.
    bool CanAdvise() const;
    // The search for the row on the table; nothing when no hint can be given now. Shows nothing.
    std::optional<HoldSearch::Advice> Advise();
    // The same, shown: the glowing cards, the marked row, the line. False when no hint can be given.
    bool ShowHint();
    // The advice on show, if any.
    const std::optional<HoldSearch::Advice>& Shown() const { return m_shown; }
    void ClearHint();
    // The search's view of the table now.
    HoldSearch::Table TableNow() const;

    void Start() override;
    void Update(float dt) override;

private:
    void Mark(const std::optional<HoldSearch::Advice>& advice);
    std::vector<const void*> RowCards() const;

    std::optional<HoldSearch::Advice> m_shown;
    std::vector<const void*> m_shownFor; // the card records the hint was given for
    uint64_t m_asked = 0;                // hints asked this game, for the search's seed
    std::vector<Subscription> m_subs;
};

} // namespace ms
