#pragma once
#include "engine/Scene.h"

#include <vector>

namespace ms {

class Image;
class LocalizableTextMesh;
class UIRect;

// The statistics board the settings table shows: games played, the best and average totals, chips
// earned and spent, challenges and runes; each hand type's times written and best value; today's
// deal's best scores; a chart of the recent totals with the last games under it. Like the credits, a
// press anywhere puts it away.
class StatisticsBoard : public Manager<StatisticsBoard> {
public:
    // Scene data: the summary's lines in order (games, best, average, chips earned, chips spent,
    // challenges, runes), the hand types' lines, the chart's bars (oldest first) and the height of a
    // bar at the best total shown, the lines of the last games (newest first), today's deal.
    GameObject* m_panel = nullptr;
    std::vector<LocalizableTextMesh*> m_summary;
    std::vector<LocalizableTextMesh*> m_hands;       // each hand type's name, by its row's caption
    std::vector<LocalizableTextMesh*> m_handFigures; // beside it: times written and the best value
    std::vector<UIRect*> m_bars;
    float m_chartHeight = 200.f;
    float m_chartBottom = 0.f; // the bars' foot, in the chart's own coordinates
    LocalizableTextMesh* m_chartCaption = nullptr;
    std::vector<LocalizableTextMesh*> m_recent;
    LocalizableTextMesh* m_daily = nullptr;

    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }
    // Fills the board from the record (also while it shows, when a game is recorded).
    void Refresh();

private:
    bool m_shown = false;
};

} // namespace ms
