/*
 * Turns the saved statistics into the texts and bars of a board. Show and Hide switch the panel,
 * and Show also refills it. Refresh reads the extras record afresh each time and writes the
 * sections in turn: summary, hand types, chart, recent games and today's daily scores. The scene's
 * lists of lines and bars decide how much is shown, so lines without data are cleared and surplus
 * bars hidden.
 */
#include "game/progress/StatisticsBoard.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/ExtrasFile.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheet.h"
#include "rules/DealNumber.h"

#include <algorithm>

namespace ms {

namespace {

using Args = std::vector<std::string>;

void Set(LocalizableTextMesh* text, const char* key, Args args = {}) {
    if (text)
        text->SetText(key, args.empty() ? LocalizableTextMesh::FormatterArgs{} : std::move(args));
}

void Clear(LocalizableTextMesh* text) {
    if (text)
        text->SetText("");
}

// The hand types the sheets show, the table's first, each once.
std::vector<HandTypes> ShownHandTypes(Scene& scene) {
    // The order found here decides which board line a type gets. A type on both sheets keeps its
    // place from the basic one.
    std::vector<HandTypes> types;
    if (auto* sheet = scene.Find<ScoreSheet>())
        for (const ScoreSheetSCROB* layout : {&sheet->m_basicScoreSheet, &sheet->m_casinoScoreSheet})
            for (HandTypes t : layout->HandTypes)
                if (std::find(types.begin(), types.end(), t) == types.end())
                    types.push_back(t);
    return types;
}

} // namespace

void StatisticsBoard::Show() {
    m_shown = true;
    if (m_panel)
        m_panel->SetActive(true);
    Refresh();
}

void StatisticsBoard::Hide() {
    m_shown = false;
    if (m_panel)
        m_panel->SetActive(false);
}

void StatisticsBoard::Refresh() {
    auto* extras = scene().Find<ExtrasFile>();
    if (!extras)
        return;
    const ExtrasData& d = extras->Data();
    const ExtrasData::Statistics& s = d.Stats;
    const struct {
        const char* key;
        int64_t value;
    } summary[] = {
        {"STATS_GAMES", s.GamesPlayed},      {"STATS_BEST", s.BestTotal},
        {"STATS_AVERAGE", s.AverageTotal()}, {"STATS_CHIPS_EARNED", s.ChipsEarned},
        {"STATS_CHIPS_SPENT", s.ChipsSpent}, {"STATS_CHALLENGES", s.ChallengesCompleted},
        {"STATS_RUNES", s.RunesUsed},
    };
    // The table above pairs with the scene's lines by position, so reordering either one puts
    // figures under the wrong heading. Lines past the table's end are left untouched.
    for (size_t i = 0; i < m_summary.size(); ++i)
        if (i < std::size(summary))
            Set(m_summary[i], summary[i].key, {std::to_string(summary[i].value)});

    // Each hand type by its row's caption, and what it was written with.
    const std::vector<HandTypes> types = ShownHandTypes(scene());
    for (size_t i = 0; i < m_hands.size(); ++i) {
        // The figures list may be shorter than the names list; a missing line becomes null, which
        // Set and Clear skip.
        LocalizableTextMesh* figures = i < m_handFigures.size() ? m_handFigures[i] : nullptr;
        if (i >= types.size()) {
            Clear(m_hands[i]);
            Clear(figures);
            continue;
        }
        Set(m_hands[i], HandScorer::GetHandName(types[i]));
        const ExtrasData::HandRecord& h = s.Hands[static_cast<size_t>(types[i])];
        if (h.Written > 0)
            Set(figures, "STATS_HAND_FIGURES", {std::to_string(h.Written), std::to_string(h.Best)});
        else
            Set(figures, "STATS_HAND_NEVER");
    }

    // The chart: one bar a game, the best total shown reaching the chart's top.
    const size_t games = d.History.size();
    // Starting at 1 keeps the bar height's division away from zero when the totals are all 0.
    int32_t top = 1;
    for (const auto& g : d.History)
        top = std::max(top, g.Total);
    // History runs oldest to newest, so skipping the front keeps the latest games: 30 games on 20
    // bars start at index 10. With fewer games than bars, the bars fill from the first and the
    // rest are hidden.
    const size_t first = games > m_bars.size() ? games - m_bars.size() : 0;
    for (size_t i = 0; i < m_bars.size(); ++i) {
        UIRect* bar = m_bars[i];
        if (!bar)
            continue;
        const size_t game = first + i;
        const bool shown = game < games;
        bar->gameObject().SetActive(shown);
        if (!shown)
            continue;
        // With a chart height of 200, a total of 150 against a top of 300 gives a bar of 100. The
        // floor of 2 keeps a tiny total visible.
        const float h = std::max(2.f, m_chartHeight * static_cast<float>(d.History[game].Total) / top);
        bar->size.y = h;
        // The position is the bar's centre, so half the height is taken off to keep its foot on
        // m_chartBottom.
        bar->position.y = m_chartBottom - h * 0.5f;
        if (auto* img = bar->gameObject().GetComponent<Image>())
            img->color =
                d.History[game].Daily ? glm::vec4(0.55f, 0.8f, 1.f, 1.f) : glm::vec4(0.98f, 0.8f, 0.36f, 1.f);
    }
    if (games == 0)
        Set(m_chartCaption, "STATS_CHART_EMPTY");
    else
        Set(m_chartCaption, "STATS_CHART_TITLE",
            {std::to_string(std::min(games, m_bars.size())), std::to_string(top)});

    for (size_t i = 0; i < m_recent.size(); ++i) {
        if (i >= games) {
            Clear(m_recent[i]);
            continue;
        }
        const ExtrasData::GameRecord& g = d.History[games - 1 - i];
        // Daily is tested first, so a daily game that also has a deal number still gets the daily
        // line.
        if (g.Daily)
            Set(m_recent[i], "STATS_RECENT_DAILY", {g.Date, std::to_string(g.Total)});
        else if (DealNumber::IsDeal(g.Deal))
            Set(m_recent[i], "STATS_RECENT_LINE",
                {g.Date, std::to_string(g.Total), DealNumber::Grouped(g.Deal)});
        else
            Set(m_recent[i], "STATS_RECENT_UNNUMBERED", {g.Date, std::to_string(g.Total)});
    }

    const std::vector<int32_t> today = d.DailyScores(scene().GetPlatform().Today());
    if (today.empty()) {
        Set(m_daily, "STATS_DAILY_NONE");
    } else {
        std::string list;
        for (int32_t v : today)
            list += (list.empty() ? "" : ", ") + std::to_string(v);
        Set(m_daily, "STATS_DAILY_BEST", {list});
    }
}

} // namespace ms
