/*
 * Holds the written hands, derives the total and bonuses from them, and finds its way around the
 * grid of row buttons. ScoreHand and RestoreGameState fill m_scoredHands and start SetTotalAsync,
 * which after a delay recomputes the total from that map, so the map and m_baseScore are the
 * source and m_totalScore is a result. A full sheet is folded into m_baseScore and emptied for
 * another round. The rows in m_handScorers ask the sheet whether they are written, and the sheet
 * asks them in turn whether they can still score. The button lookups treat the children of
 * m_columns as columns and their children as rows.
 */
#include "game/scoring/ScoreSheet.h"

#include "engine/GameObject.h"
#include "engine/Saturating.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/dialogue/DialogueManager.h"
#include "game/progress/AchievementManager.h"
#include "game/scoring/AnimatedNumberText.h"

#include <algorithm>
#include <limits>

namespace ms {

namespace {

constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// Four hand types that must all be written, and the sum their scores must reach together.
struct BonusRule {
    HandScorer::HandTypes rows[4];
    int32_t threshold;
};

// Types other than Casino use the basic rule. Varnel and AceHigh count in both layouts.
BonusRule BonusFor(ScoreSheet::ScoreSheetType type) {
    using H = HandScorer::HandTypes;
    if (type == ScoreSheet::ScoreSheetType::Casino)
        return {{H::Varnel, H::AceHigh, H::AllEvens, H::AllOdds}, ScoreSheet::kCasinoBonusThreshold};
    return {{H::Varnel, H::Peasant, H::AceHigh, H::Royal}, ScoreSheet::kBasicBonusThreshold};
}

} // namespace

void ScoreSheet::OnAwake() {
    // The layout is loaded first because that leaves m_scoredHands and the totals alone; Reset
    // then clears them.
    GoToTable();
    Reset();
}

// Switches rows, bonus rule and background to another layout. Written scores stay in
// m_scoredHands, so a caller wanting an empty sheet must also call Reset.
void ScoreSheet::LoadLayout(const ScoreSheetSCROB& layout, ScoreSheetType type, const std::string& backer) {
    if (m_totalScoreAnimatedNumberText)
        m_totalScoreAnimatedNumberText->SetDirect(0);
    // Raised before the rows and m_scoreSheetType change, so a handler running during the raise
    // still reads the previous type.
    ScoreSheetChanged.Raise(this);
    ShowBonusText(false);
    // Stops at the shorter of the two lists, and skips the null places that destroyed rows leave
    // behind. SetUpHandScorer also resets each row it is given.
    for (size_t i = 0; i < m_handScorers.size() && i < layout.HandTypes.size(); ++i)
        if (m_handScorers[i])
            m_handScorers[i]->SetUpHandScorer(layout.HandTypes[i]);
    m_scoreSheetType = type;
    if (m_backer)
        m_backer->sprite = backer;
}

void ScoreSheet::GoToTable() {
    LoadLayout(m_basicScoreSheet, ScoreSheetType::Basic, m_basicBacker);
}

void ScoreSheet::GoToCasino() {
    LoadLayout(m_casinoScoreSheet, ScoreSheetType::Casino, m_casinoBacker);
}

// Clears the sheet's own numbers but not the rows, which reset themselves when a new game starts.
void ScoreSheet::Reset() {
    ElderFlushValid(false);
    m_scoredHands.clear();
    m_totalScore = m_baseScore = m_previousScore = 0;
    if (m_totalScoreAnimatedNumberText)
        m_totalScoreAnimatedNumberText->SetDirect(0);
    ShowBonusText(false);
}

void ScoreSheet::ScoreHand(HandScorer::HandTypes handType, int32_t score) {
    // Stored before the recompute starts and the event is raised, so both find the new score. A
    // second score for the same type replaces the first.
    m_scoredHands[handType] = score;
    SetTotalAfterDelay(kTotalDelay);
    HandWritten.Raise(this, HandWrittenEventArgs{handType, score});
}

int32_t ScoreSheet::CheckIfHandScored(HandScorer::HandTypes handType) {
    // Looking up an unknown type inserts it with 0, which is why the sums and checks below ignore
    // entries that are not positive.
    return m_scoredHands[handType];
}

void ScoreSheet::RestoreGameState(std::map<HandScorer::HandTypes, int32_t> scoredHands, bool atCasino,
                                  int32_t baseScore) {
    // The layout comes first because loading it resets the rows; they show the restored scores at
    // their next UpdateScore.
    if (atCasino)
        GoToCasino();
    else
        GoToTable();
    m_scoredHands = std::move(scoredHands);
    // A crafted save cannot carry a debt into the total.
    m_baseScore = std::max(0, baseScore);
    SetTotalAfterDelay(kTotalDelay);
}

// Only written (positive) values count: a 0 marks a type looked up but not written, and a negative
// value can come only from a crafted save.
int32_t ScoreSheet::SumOfValues() const {
    // Added up in 64 bits and capped at the end, so many large values cannot wrap around to a
    // negative total.
    int64_t sum = 0;
    for (const auto& [type, value] : m_scoredHands)
        if (value > 0)
            sum += value;
    return static_cast<int32_t>(std::min(sum, kMax));
}

// All four rows are required: three written rows earn nothing, however high they are. A sum
// exactly at the threshold is enough.
bool ScoreSheet::BonusEarned() const {
    const BonusRule rule = BonusFor(m_scoreSheetType);
    int64_t sum = 0;
    for (HandScorer::HandTypes type : rule.rows) {
        auto it = m_scoredHands.find(type);
        if (it == m_scoredHands.end() || it->second <= 0)
            return false;
        sum += it->second;
    }
    return sum >= rule.threshold;
}

// Every row's type written. (Counting the map's positive entries instead would let values kept from
// the other layout fill a sheet that is not full.)
bool ScoreSheet::SheetIsFull() const {
    // Without this flag a sheet that has no rows would count as full and collect the prestige
    // bonus on every recompute.
    bool anyRow = false;
    for (const HandScorer* row : m_handScorers) {
        if (!row)
            continue;
        anyRow = true;
        auto it = m_scoredHands.find(row->GetHandType());
        if (it == m_scoredHands.end() || it->second <= 0)
            return false;
    }
    return anyRow;
}

// Gives the figure SetTotalAsync would reach from the present map, without waiting and without
// changing any state. The two must apply the same bonuses, so a change to one belongs in the other
// as well.
int32_t ScoreSheet::SettledTotal() const {
    int32_t total = SumOfValues();
    if (BonusEarned())
        total = SaturatingAdd(total, kBonus);
    if (SheetIsFull())
        total = SaturatingAdd(total, kPrestigeBonus);
    return SaturatingAdd(total, m_baseScore);
}

RoutineHandle ScoreSheet::SetTotalAfterDelay(double delay) {
    return StartRoutine(SetTotalAsync(delay));
}

// Recomputes the total after the delay and settles a completed sheet. With rows adding up to 120,
// a base of 500, no bonus and rows still open, the total becomes 620.
Routine ScoreSheet::SetTotalAsync(double delay) {
    // During the wait the total holds the rows' sum alone, without bonus or base; SettledTotal has
    // the complete figure.
    m_totalScore = SumOfValues();
    co_await WaitSeconds{delay};
    // Several recomputations may overlap (two scores within the delay): each starts again from the
    // map, so none adds the bonus or the base on top of another's.
    m_totalScore = SumOfValues();
    const bool bonus = BonusEarned();
    if (bonus)
        m_totalScore = SaturatingAdd(m_totalScore, kBonus);
    ShowBonusText(bonus);
    if (SheetIsFull()) {
        // The finished sheet moves into the base. If its total is 300 with the bonus and the base
        // was 500, the base becomes 800 plus kPrestigeBonus. The first addition is done in 64 bits
        // because two 32-bit values could overflow.
        m_baseScore = SaturatingAdd(int64_t{m_totalScore} + m_baseScore, kPrestigeBonus);
        // Must be zeroed, since the base added below already contains this amount.
        m_totalScore = 0;
        if (auto* dialogue = scene().Find<DialogueManager>())
            dialogue->DisplayText({kPrestigeLine});
        AchievementManager::Unlock(scene(), AchievementManager::Achievement::PRESTIGE);
        // Emptying the map also keeps an overlapping recompute from paying the prestige bonus
        // twice: it finds no written rows and just shows the base.
        m_scoredHands.clear();
        for (HandScorer* row : m_handScorers)
            if (row)
                row->Reset();
        // The rows that earned the bonus are empty again, so its text goes too.
        ShowBonusText(false);
    }
    m_totalScore = SaturatingAdd(m_totalScore, m_baseScore);
    // Counts from the last settled total, for example from 40 to 65. A previous total of 0 makes
    // the count start from the number on show.
    if (m_totalScoreAnimatedNumberText)
        m_totalScoreAnimatedNumberText->SetTarget(m_totalScore, 0.f, AnimatedNumberText::kDefaultFormatter,
                                                  m_previousScore);
    // Updated after the call above; set earlier, start and target would be equal and the number
    // would jump.
    m_previousScore = m_totalScore;
}

// True when no row can take the cards now on the table, which includes a sheet without rows.
bool ScoreSheet::IsGameOver() const {
    for (const HandScorer* row : m_handScorers)
        if (row && row->CanScore())
            return false;
    return true;
}

// Picks the last row in list order that can score; the scores themselves are not compared. When no
// row qualifies, the end-game button is the answer.
Button* ScoreSheet::GetBestHand() const {
    for (auto it = m_handScorers.rbegin(); it != m_handScorers.rend(); ++it)
        if (*it && (*it)->CanScore())
            return (*it)->m_button;
    return m_endGameButton;
}

// The two buttons swap places: showing one hides the other.
void ScoreSheet::ElderFlushValid(bool valid) {
    if (m_elderFlushButton)
        m_elderFlushButton->gameObject().SetActive(valid);
    if (m_endGameButton)
        m_endGameButton->gameObject().SetActive(!valid);
}

// Empty while the text is hidden, including when a parent object is inactive.
std::string ScoreSheet::ShownBonusText() const {
    if (!m_bonusText || !m_bonusText->ActiveInHierarchy())
        return {};
    const auto* text = m_bonusText->GetComponent<TextMesh>();
    return text ? text->text : std::string();
}

void ScoreSheet::ShowBonusText(bool show) {
    if (m_bonusText)
        m_bonusText->SetActive(show);
}

// ---- The grid ----

int32_t ScoreSheet::ColumnCount() const {
    return m_columns ? static_cast<int32_t>(m_columns->ChildCount()) : 0;
}

// A button that is not in the grid gives 0, 0, the same as the first cell, so the moves below then
// start from there. A null button has to be turned away first, or it would match a child that has
// no Button.
std::pair<int32_t, int32_t> ScoreSheet::GetButtonPosition(const Button* button) const {
    if (!button || !m_columns)
        return {0, 0};
    for (size_t c = 0; c < m_columns->ChildCount(); ++c) {
        const GameObject* column = m_columns->Child(c);
        for (size_t r = 0; r < column->ChildCount(); ++r)
            if (column->Child(r)->GetComponent<Button>() == button)
                return {static_cast<int32_t>(c), static_cast<int32_t>(r)};
    }
    return {0, 0};
}

// Returning 0 for a bad column or a missing grid lets GetButtonFromPosition rely on its row check
// alone.
int32_t ScoreSheet::GetRowsInColumn(int32_t column) const {
    if (column < 0 || column >= ColumnCount())
        return 0;
    return static_cast<int32_t>(m_columns->Child(static_cast<size_t>(column))->ChildCount());
}

Button* ScoreSheet::GetButtonFromPosition(int32_t column, int32_t row) const {
    if (row < 0 || row >= GetRowsInColumn(column))
        return nullptr;
    return m_columns->Child(static_cast<size_t>(column))
        ->Child(static_cast<size_t>(row))
        ->GetComponent<Button>();
}

// Positions outside the grid are simply not usable, so the searches can probe a row that a shorter
// column lacks.
bool ScoreSheet::Usable(int32_t column, int32_t row) const {
    const Button* b = GetButtonFromPosition(column, row);
    return b && b->interactable && b->gameObject().ActiveInHierarchy();
}

// Skips unusable rows in the same column and does not wrap around; null means there is nothing
// above.
Button* ScoreSheet::GetButtonUp(const Button* button) const {
    const auto [c, r] = GetButtonPosition(button);
    for (int32_t row = r - 1; row >= 0; --row)
        if (Usable(c, row))
            return GetButtonFromPosition(c, row);
    return nullptr;
}

Button* ScoreSheet::GetButtonDown(const Button* button) const {
    const auto [c, r] = GetButtonPosition(button);
    for (int32_t row = r + 1; row < GetRowsInColumn(c); ++row)
        if (Usable(c, row))
            return GetButtonFromPosition(c, row);
    return nullptr;
}

// Searches column by column to the left. Each column is tried at the starting row, then at
// kDetourRow, then row by row from there down to index 0, before the next column begins again at
// the starting row.
Button* ScoreSheet::GetButtonLeft(const Button* button) const {
    const auto [c0, r] = GetButtonPosition(button);
    int32_t column = c0 - 1;
    int32_t row = r;
    // The detour happens once per column. Without the flag, counting down past the starting row
    // would jump back to kDetourRow and never finish.
    bool detourTaken = r == kDetourRow;
    while (column >= 0 && !Usable(column, row)) {
        if (row == r && !detourTaken) {
            row = kDetourRow;
            detourTaken = true;
        } else if (--row < 0) {
            --column;
            row = r;
            detourTaken = r == kDetourRow;
        }
    }
    return column >= 0 ? GetButtonFromPosition(column, row) : nullptr;
}

// The mirror of GetButtonLeft, except that the countdown ends at row 1. From row 0 a column is
// tried at 0, at kDetourRow, then downwards to 1.
Button* ScoreSheet::GetButtonRight(const Button* button) const {
    const auto [c0, r] = GetButtonPosition(button);
    const int32_t columns = ColumnCount();
    int32_t column = c0 + 1;
    int32_t row = r;
    bool detourTaken = r == kDetourRow;
    while (column < columns && !Usable(column, row)) {
        if (row == r && !detourTaken) {
            row = kDetourRow;
            detourTaken = true;
        } else if (row <= 1) {
            // Moving right never looks at row 0 except as the start row.
            ++column;
            // Each new column starts afresh at the original row, with its detour available again.
            row = r;
            detourTaken = r == kDetourRow;
        } else {
            --row;
        }
    }
    return column < columns ? GetButtonFromPosition(column, row) : nullptr;
}

// Returns the first of the two buttons that is both shown and interactable, or null when neither
// can be pressed.
Button* ScoreSheet::GetButtonBelowRows() const {
    for (Button* b : {m_elderFlushButton, m_endGameButton})
        if (b && b->interactable && b->gameObject().ActiveInHierarchy())
            return b;
    return nullptr;
}

} // namespace ms
