#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheetSCROB.h"
#include "rules/HandScoresMemo.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ms {

class AnimatedNumberText;
class Button;
class Image;

// The score sheet: its rows and their layout (the table's or the casino's), the value written for
// each hand type, the total with its bonus and the score carried over from full sheets, and the grid
// the cursor moves through.
class ScoreSheet : public Manager<ScoreSheet> {
public:
    enum class ScoreSheetType : int32_t { Basic = 0, Casino = 1 };

    // The rules of the sheet.
    static constexpr double kTotalDelay = 0.3; // a written score joins the total this long after
    static constexpr int32_t kBonus = 50;
    static constexpr int32_t kBasicBonusThreshold = 121;
    static constexpr int32_t kCasinoBonusThreshold = 151;
    static constexpr int32_t kPrestigeBonus = 500; // for a full sheet
    static constexpr const char* kPrestigeLine = "PRESTIGE_SCORECARD";
    static constexpr int32_t kDetourRow = 3; // sideways moves fall back to this row first

    Event<> ScoreSheetChanged;
    struct HandWrittenEventArgs {
        HandScorer::HandTypes HandType = HandScorer::HandTypes::Varnel;
        int32_t Score = 0;
    };
    // A row was written, with the score it took.
    Event<HandWrittenEventArgs> HandWritten;

    // Scene data.
    ScoreSheetSCROB m_basicScoreSheet;
    ScoreSheetSCROB m_casinoScoreSheet;
    std::vector<HandScorer*> m_handScorers;
    GameObject* m_backingImage = nullptr;
    AnimatedNumberText* m_totalScoreAnimatedNumberText = nullptr;
    std::string m_basicBacker;
    std::string m_casinoBacker;
    Image* m_backer = nullptr;
    GameObject* m_bonusText = nullptr;
    GameObject* m_columns = nullptr;
    Button* m_endGameButton = nullptr;
    Button* m_elderFlushButton = nullptr;

    std::map<HandScorer::HandTypes, int32_t> m_scoredHands;
    ScoreSheetType m_scoreSheetType = ScoreSheetType::Basic;
    int32_t m_totalScore = 0;
    int32_t m_baseScore = 0;
    int32_t m_previousScore = 0;

    void GoToTable();
    void GoToCasino();
    void Reset();
    void ScoreHand(HandScorer::HandTypes handType, int32_t score);
    int32_t CheckIfHandScored(HandScorer::HandTypes handType);
    std::map<HandScorer::HandTypes, int32_t>& GetScoredHands() { return m_scoredHands; }
    int32_t TotalScore() const { return m_totalScore; }
    int32_t BaseScore() const { return m_baseScore; }
    ScoreSheetType GetScoreSheetType() const { return m_scoreSheetType; }
    void RestoreGameState(std::map<HandScorer::HandTypes, int32_t> scoredHands, bool atCasino,
                          int32_t baseScore);
    // Starts the timed recomputation of the total: the bare sum at once, then after `delay` seconds
    // the bonus, the full-sheet check, the base score and the count of the total's number.
    RoutineHandle SetTotalAfterDelay(double delay);
    // The total the sheet settles on once every pending recomputation has run: the written values,
    // the bonus, a full sheet's prestige and the base score. (Within kTotalDelay of a write
    // m_totalScore is still the bare sum.)
    int32_t SettledTotal() const;
    bool IsGameOver() const;
    Button* GetBestHand() const;
    // What `cards` score as every hand type; the rows ask it about the same row in turn, so the row
    // is evaluated once until its cards change.
    const HandRules::Scores& RowScores(HandRules::Cards cards) { return m_rowScores.Get(cards); }
    void ElderFlushValid(bool valid);
    const std::vector<HandScorer*>& GetHandScorers() const { return m_handScorers; }
    // Whether the four bonus rows of the current layout are written and reach the threshold.
    bool BonusEarned() const;
    // The bonus mark's text while it is shown, else empty.
    std::string ShownBonusText() const;

    // The grid: columns are the children of m_columns, rows the children of a column.
    std::pair<int32_t, int32_t> GetButtonPosition(const Button* button) const;
    int32_t GetRowsInColumn(int32_t column) const;
    Button* GetButtonFromPosition(int32_t column, int32_t row) const;
    Button* GetButtonUp(const Button* button) const;
    Button* GetButtonDown(const Button* button) const;
    Button* GetButtonLeft(const Button* button) const;
    Button* GetButtonRight(const Button* button) const;
    // The button under the rows, where the cursor goes down to from the bottom of a column: the
    // end-game button, or the Elder Flush button in its place, while it can be pressed; else none.
    Button* GetButtonBelowRows() const;

protected:
    void OnAwake() override;

private:
    HandScoresMemo m_rowScores;

    Routine SetTotalAsync(double delay);
    void LoadLayout(const ScoreSheetSCROB& layout, ScoreSheetType type, const std::string& backer);
    int32_t SumOfValues() const;
    bool SheetIsFull() const;
    void ShowBonusText(bool show);
    int32_t ColumnCount() const;
    bool Usable(int32_t column, int32_t row) const;
};

} // namespace ms
