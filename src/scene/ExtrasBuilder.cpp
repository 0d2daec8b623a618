/*
 * Builds the deal-number pad and the statistics board as hidden overlays, and puts the components
 * that drive them on one separate "Extras" object. Each builder lays out its panel and hands the
 * texts, keys and bars to its component, which works on them later. The display settings are
 * shared by both builders and collect the panels that grow with the interface scale. Once both
 * overlays are complete, their places for an upright phone are worked out from the finished wide
 * layout.
 */
#include "scene/ExtrasBuilder.h"

#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/cards/DealNumbers.h"
#include "game/flow/DealNumberLine.h"
#include "game/flow/HintAdvisor.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/DealPad.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/Statistics.h"
#include "game/progress/StatisticsBoard.h"
#include "scene/ExtrasValues.h"
#include "scene/HintValues.h"
#include "scene/SceneKit.h"
#include "scene/TableLayout.h"
#include "scene/TableOrientation.h"

#include <string>

namespace ms {

namespace {

constexpr glm::vec4 kBrass{0.95f, 0.78f, 0.38f, 1.f};
constexpr glm::vec4 kCream{0.96f, 0.9f, 0.74f, 1.f};
constexpr glm::vec4 kDimCream{0.85f, 0.8f, 0.66f, 0.85f};
constexpr glm::vec4 kEngraving{0.22f, 0.13f, 0.05f, 1.f};
constexpr glm::vec4 kWell{0.08f, 0.06f, 0.04f, 0.85f}; // the pad's display, sunk into the panel

// Gives back the localiser and not the text, since that is what the pad and the board store; a
// caller that needs the text itself reaches it through m_text, as the titles do for their font.
// Lines made without a key are handed to the board to be filled.
LocalizableTextMesh& Line(Scene& scene, GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                          float fontSize, glm::vec4 color, const char* key = "",
                          TextMesh::Align align = TextMesh::Align::Center) {
    auto& obj = CanvasObject(scene, name, at, size, &parent);
    TextMesh& text = CanvasText(obj, fontSize, color);
    text.alignment = align;
    text.autoSize = true;
    text.wrap = false;
    LocalizableTextMesh& loc = Localize(text, true);
    loc.m_stringID = key;
    return loc;
}

// A full-canvas backdrop over everything, and the panel on it.
GameObject& Overlay(Scene& scene, const char* name, glm::vec2 panelSize, GameObject** panel) {
    // A rect with no parent is placed in canvas coordinates, so half the canvas each way centres
    // it. The panel is its child and is placed from the backdrop's centre, hence {0, 0}.
    auto& backdrop = CanvasObject(scene, name, {UIRect::kCanvasWidth * 0.5f, UIRect::kCanvasHeight * 0.5f},
                                  {UIRect::kCanvasWidth, UIRect::kCanvasHeight});
    auto& rect = *backdrop.GetComponent<UIRect>();
    rect.blocksPointer = true;
    rect.sortOrder = extras::kOverlaySortOrder;
    backdrop.AddComponent<Image>().color = extras::kBackdrop;
    *panel = &CanvasObject(scene, (std::string(name) + " Panel").c_str(), {0.f, 0.f}, panelSize, &backdrop);
    (*panel)->AddComponent<Image>().sprite = art::kPanel;
    // A press on the panel between its keys is the panel's, not the backdrop's.
    (*panel)->GetComponent<UIRect>()->blocksPointer = true;
    return backdrop;
}

// The component goes on the holder and not on the overlay, so that switching the overlay off does
// not switch off the pad's own logic. The backdrop is returned because the upright layout needs
// its rect.
GameObject& BuildPad(Scene& scene, GameObject& holder, DisplaySettings& display) {
    GameObject* panel = nullptr;
    GameObject& backdrop = Overlay(scene, "Deal Pad", extras::kPadSize, &panel);
    auto& pad = holder.AddComponent<DealPad>();
    // The pad is given the whole backdrop, not the inner panel, so the dimming and the blocking of
    // presses come and go together with the keys.
    pad.m_panel = &backdrop;
    // A press beside the pad puts it away.
    backdrop.AddComponent<Button>().onClick = [&pad] { pad.Close(); };
    // Just the inner panel is scaled; the backdrop already covers the canvas and has to keep its
    // size.
    display.m_scaledPanels.push_back(panel->GetComponent<UIRect>());
    const float width = extras::kPadSize.x - 60.f;
    auto& title = Line(scene, *panel, "Title", {0.f, extras::kPadTitleY}, {width, 56.f},
                       extras::kPadTitleSize, kBrass, "DEAL_PAD_TITLE");
    title.m_text->font = art::kFontTitle;
    title.m_overrideFont = art::kFontTitle;
    Line(scene, *panel, "Prompt", {0.f, extras::kPadPromptY}, {width, 40.f}, extras::kPadPromptSize,
         kDimCream, "DEAL_PAD_PROMPT");
    auto& well = CanvasObject(scene, "Display", {0.f, extras::kPadDisplayY}, extras::kPadDisplaySize, panel);
    well.AddComponent<Image>().color = kWell;
    pad.m_typedText = &Line(scene, well, "Typed", {0.f, 0.f}, extras::kPadDisplaySize - glm::vec2(30.f, 10.f),
                            extras::kPadDisplayTextSize, kCream, "DEAL_PAD_EMPTY");
    pad.m_currentText = &Line(scene, *panel, "Current", {0.f, extras::kPadCurrentY}, {width, 36.f},
                              extras::kPadCurrentSize, kDimCream, "DEAL_PAD_CURRENT_NONE");
    // 1 2 3 / 4 5 6 / 7 8 9 / Back 0 Close, and the deal key under them.
    const char* keys[4][3] = {
        {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {DealPad::kBack, "0", DealPad::kClose}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const std::string name = keys[r][c];
            // Columns stand at -170, 0 and 170, rows at -62, 36, 134 and 232 (y runs down). Keys
            // of 150 by 84 leave gaps of 20 across and 14 down, and the last row ends at 274,
            // above the deal key's top edge at 294.
            const glm::vec2 at{(static_cast<float>(c) - 1.f) * extras::kPadKeyGapX,
                               extras::kPadFirstKeyY + static_cast<float>(r) * extras::kPadKeyGapY};
            auto& key = CanvasObject(scene, ("Key " + name).c_str(), at, extras::kPadKeySize, panel);
            key.AddComponent<Image>().sprite = art::kButton;
            auto& button = key.AddComponent<Button>();
            // The name is copied into the handler because the string ends with this turn of the
            // loop. The same name is the button's key in m_keys, so a press and a lookup agree on
            // it.
            button.onClick = [&pad, name] { pad.PressKey(name); };
            pad.m_keys[name] = &button;
            // One character means a digit, anything longer a word to be translated. A word that is
            // not kBack gets the closing text, so a further word key would need a case of its own
            // below.
            const bool word = name.size() > 1;
            TextMesh& label =
                CanvasText(key, word ? extras::kPadDealTextSize : extras::kPadKeyTextSize, kEngraving);
            label.autoSize = true;
            if (!word)
                label.text = name; // a digit reads the same in every language
            else
                Localize(label, true).m_stringID =
                    name == DealPad::kBack ? "DEAL_PAD_BACK" : "DEAL_PAD_CLOSE";
        }
    auto& deal = CanvasObject(scene, "Key Deal", {0.f, extras::kPadDealY}, extras::kPadDealSize, panel);
    deal.AddComponent<Image>().sprite = art::kButton;
    auto& dealButton = deal.AddComponent<Button>();
    dealButton.onClick = [&pad] { pad.PressKey(DealPad::kDeal); };
    pad.m_keys[DealPad::kDeal] = &dealButton;
    TextMesh& dealText = CanvasText(deal, extras::kPadDealTextSize, kEngraving);
    dealText.autoSize = true;
    // Unlike the other keys' labels, this one is handed to the pad, so that its wording can be
    // changed later.
    pad.m_dealLabel = &Localize(dealText, true);
    pad.m_dealLabel->m_stringID = "DEAL_PAD_DEAL";
    backdrop.SetActive(false);
    return backdrop;
}

// Returns the backdrop and passes the inner panel out through boardPanel, since the upright layout
// has to move the panel's children one by one. The order in which lines and bars are added is
// their index in the board's lists, so changing a loop here changes which line a value lands on.
GameObject& BuildBoard(Scene& scene, GameObject& holder, DisplaySettings& display, GameObject** boardPanel) {
    GameObject* panel = nullptr;
    GameObject& backdrop = Overlay(scene, "Statistics Board", extras::kBoardSize, &panel);
    auto& board = holder.AddComponent<StatisticsBoard>();
    board.m_panel = &backdrop;
    display.m_scaledPanels.push_back(panel->GetComponent<UIRect>());
    const float half = extras::kBoardHalfWidth;
    auto& title = Line(scene, *panel, "Title", {0.f, extras::kBoardTitleY},
                       {extras::kBoardSize.x - 80.f, 60.f}, extras::kBoardTitleSize, kBrass, "STATS_TITLE");
    title.m_text->font = art::kFontTitle;
    title.m_overrideFont = art::kFontTitle;
    const float left = extras::kBoardLeftX;
    for (int i = 0; i < extras::kSummaryLines; ++i)
        board.m_summary.push_back(
            &Line(scene, *panel, "Summary",
                  {left, extras::kSummaryFirstY + extras::kSummaryStep * static_cast<float>(i)},
                  {half, extras::kSummaryStep}, extras::kSummarySize, kCream, "", TextMesh::Align::Left));
    board.m_daily = &Line(scene, *panel, "Daily", {left, extras::kDailyY}, {half, 40.f}, extras::kSummarySize,
                          kBrass, "", TextMesh::Align::Left);
    board.m_chartCaption = &Line(scene, *panel, "Chart Caption", {left, extras::kChartCaptionY}, {half, 36.f},
                                 extras::kRecentSize, kDimCream, "", TextMesh::Align::Left);
    // The chart's frame; the bars stand on its foot, oldest on the left.
    auto& chart = CanvasObject(scene, "Chart", {left, extras::kChartTop + extras::kChartHeight * 0.5f},
                               {extras::kChartWidth, extras::kChartHeight}, panel);
    chart.AddComponent<Image>().color = kWell;
    // Measured from the frame's centre: the foot is at 94, which leaves 6 pixels below it, and a
    // bar of the full 184 reaches up to -90, which leaves 10 above.
    board.m_chartHeight = extras::kChartHeight - 16.f;
    board.m_chartBottom = extras::kChartHeight * 0.5f - 6.f;
    // 700 pixels for 50 bars give each a slot of 14, so bars 10 wide stand 4 apart. The half added
    // to the index puts a bar in the middle of its slot, the first at -343 and the last at 343.
    const float step = extras::kChartWidth / static_cast<float>(extras::kChartBars);
    for (int i = 0; i < extras::kChartBars; ++i) {
        auto& bar = CanvasObject(scene, "Bar",
                                 {-extras::kChartWidth * 0.5f + step * (static_cast<float>(i) + 0.5f), 0.f},
                                 {extras::kChartBarWidth, 2.f}, &chart);
        bar.AddComponent<Image>().color = kBrass;
        bar.SetActive(false);
        board.m_bars.push_back(bar.GetComponent<UIRect>());
    }
    for (int i = 0; i < extras::kRecentLines; ++i)
        board.m_recent.push_back(
            &Line(scene, *panel, "Recent",
                  {left, extras::kRecentFirstY + extras::kRecentStep * static_cast<float>(i)},
                  {half, extras::kRecentStep}, extras::kRecentSize, kCream, "", TextMesh::Align::Left));
    Line(scene, *panel, "Hands Title", {extras::kBoardRightX, extras::kHandsTitleY}, {half, 44.f},
         extras::kSummarySize, kBrass, "STATS_HANDS_TITLE");
    // Two columns of hand types: the name on the left of its line, the figures on the right.
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < extras::kHandsPerColumn; ++r) {
            // The column centres fall at 210 and 590, half a column and half the gap to each side
            // of 400. Of a line's 330 pixels the name takes 198 and the figures 132, so in the
            // first column they are centred at 144 and 309 and meet without overlapping.
            const float x = extras::kBoardRightX + (static_cast<float>(c) - 0.5f) *
                                                       (extras::kHandsColumnWidth + extras::kHandsColumnGap);
            const float y = extras::kHandsFirstY + extras::kHandsStep * static_cast<float>(r);
            const float nameWidth = extras::kHandsColumnWidth * extras::kHandsNameShare;
            const float figuresWidth = extras::kHandsColumnWidth - nameWidth;
            // Name and figures are added in the same turn, so one index, c * 11 + r, finds both
            // halves of a line. The first column is filled from top to bottom before the second
            // begins.
            board.m_hands.push_back(&Line(
                scene, *panel, "Hand", {x - extras::kHandsColumnWidth * 0.5f + nameWidth * 0.5f, y},
                {nameWidth, extras::kHandsStep}, extras::kHandsSize, kCream, "", TextMesh::Align::Left));
            board.m_handFigures.push_back(&Line(
                scene, *panel, "Figures", {x + extras::kHandsColumnWidth * 0.5f - figuresWidth * 0.5f, y},
                {figuresWidth, extras::kHandsStep}, extras::kHandsSize, kBrass, "", TextMesh::Align::Right));
        }
    Line(scene, *panel, "Close", {0.f, extras::kBoardCloseY}, {extras::kBoardSize.x - 80.f, 30.f},
         extras::kBoardCloseSize, kDimCream, "STATS_CLOSE");
    backdrop.SetActive(false);
    *boardPanel = panel;
    return backdrop;
}

// The deal's line under the game-over banner's hint.
void BuildDealLine(Scene& scene) {
    // The banner is found by name, so it has to be built before this runs; without it the line is
    // left out.
    GameObject* banner = scene.FindObject("Game Over Banner");
    if (!banner)
        return;
    auto& line = CanvasObject(scene, "Deal Number", {0.f, layout::kBannerDealY},
                              {layout::kBannerSize.x - 60.f, 30.f}, banner);
    TextMesh& text = CanvasText(line, layout::kBannerDealSize, kCream);
    text.autoSize = true;
    line.AddComponent<DealNumberLine>().m_text = &Localize(text, true);
}

// Where the overlays go on a phone held upright: the backdrops cover the tall canvas, the pad stays
// whole in the middle, the board's halves stand one above the other.
void PlaceTall(Scene& scene, GameObject& padBackdrop, GameObject& boardBackdrop, GameObject& boardPanel) {
    // Also found by name. With no orientation component there is nothing to switch layouts, and
    // the wide places stay as built.
    GameObject* holder = scene.FindObject("Table Orientation");
    auto* orientation = holder ? holder->GetComponent<TableOrientation>() : nullptr;
    if (!orientation)
        return;
    // An entry stores the rect's present position and size as the wide layout beside the tall one,
    // so a rect must have its final wide place before it is entered.
    auto place = [&](UIRect* rect, glm::vec2 tallPosition, glm::vec2 tallSize) {
        if (rect)
            orientation->m_placed.push_back({rect, rect->position, rect->size, tallPosition, tallSize});
    };
    // The pad's panel needs no entry: it sits at its backdrop's centre and moves with it.
    for (GameObject* backdrop : {&padBackdrop, &boardBackdrop})
        place(backdrop->GetComponent<UIRect>(), layout::kTallCanvas * 0.5f, layout::kTallCanvas);
    place(boardPanel.GetComponent<UIRect>(), {0.f, 0.f}, extras::kTallBoardSize);
    // Direct children are enough, as the chart carries its bars along.
    for (GameObject* child : boardPanel.Children()) {
        UIRect* rect = child->GetComponent<UIRect>();
        if (!rect)
            continue;
        // The sign of x tells which half a child belongs to, and exactly 0 marks the title and the
        // closing line. The chart goes from x -400 to 0 and up by 430; a hand's name at (144,
        // -318) goes to (-256, 152); the title moves from -425 to -835 and the closing line from
        // 440 to 850, both inside the tall panel's 900 each way. A new child is sorted by the same
        // rule, so its x must not be 0 unless it belongs to an edge.
        const glm::vec2 at = rect->position;
        glm::vec2 tall = at;
        if (at.x < 0.f)
            tall = {at.x - extras::kBoardLeftX, at.y + extras::kTallLeftShiftY};
        else if (at.x > 0.f)
            tall = {at.x - extras::kBoardRightX, at.y + extras::kTallRightShiftY};
        else
            tall.y += at.y < 0.f ? -extras::kTallEdgeShiftY : extras::kTallEdgeShiftY;
        place(rect, tall, rect->size);
    }
}

} // namespace

void BuildExtras(Scene& scene) {
    auto& holder = scene.CreateObject("Extras");
    // The record first: the others read it as they start.
    holder.AddComponent<ExtrasFile>();
    holder.AddComponent<DealNumbers>();
    holder.AddComponent<Statistics>();
    auto& display = holder.AddComponent<DisplaySettings>();
    auto& hint = holder.AddComponent<HintAdvisor>();
    hint.m_rowPar = hintvalues::kRowPar;
    GameObject& pad = BuildPad(scene, holder, display);
    GameObject* boardPanel = nullptr;
    GameObject& board = BuildBoard(scene, holder, display, &boardPanel);
    // Has to follow both builders: it copies the rects as they stand and walks the board's
    // children, so a line added to the panel afterwards would have no place in the upright layout.
    PlaceTall(scene, pad, board, *boardPanel);
    BuildDealLine(scene);
    // The panels laid over the table grow with the interface scale too.
    for (const char* name : {"Credits Panel", "Toast Panel", "Save Notice Panel"})
        if (GameObject* obj = scene.FindObject(name))
            if (auto* rect = obj->GetComponent<UIRect>())
                display.m_scaledPanels.push_back(rect);
}

} // namespace ms
