#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// The deal-number pad and the statistics board, laid over the settings table, in canvas pixels from
// each panel's centre.
namespace ms::extras {

inline constexpr glm::vec4 kBackdrop{0.02f, 0.015f, 0.01f, 0.6f};
inline constexpr int kOverlaySortOrder = 20; // as the credits: over everything else

// The pad.
inline constexpr glm::vec2 kPadSize{640.f, 780.f};
inline constexpr float kPadTitleY = -335.f;
inline constexpr float kPadTitleSize = 40.f;
inline constexpr float kPadPromptY = -285.f;
inline constexpr float kPadPromptSize = 22.f;
inline constexpr float kPadDisplayY = -208.f;
inline constexpr glm::vec2 kPadDisplaySize{520.f, 84.f};
inline constexpr float kPadDisplayTextSize = 50.f;
inline constexpr float kPadCurrentY = -143.f;
inline constexpr float kPadCurrentSize = 22.f;
inline constexpr glm::vec2 kPadKeySize{150.f, 84.f};
inline constexpr float kPadKeyGapX = 170.f;
inline constexpr float kPadKeyGapY = 98.f;
inline constexpr float kPadFirstKeyY = -62.f;
inline constexpr float kPadKeyTextSize = 38.f;
inline constexpr float kPadDealY = 330.f;
inline constexpr glm::vec2 kPadDealSize{490.f, 72.f};
inline constexpr float kPadDealTextSize = 28.f;

// The board.
inline constexpr glm::vec2 kBoardSize{1600.f, 950.f};
inline constexpr float kBoardTitleY = -425.f;
inline constexpr float kBoardTitleSize = 44.f;
inline constexpr float kBoardLeftX = -400.f; // the left half's centre
inline constexpr float kBoardRightX = 400.f;
inline constexpr float kBoardHalfWidth = 700.f;
inline constexpr float kSummaryFirstY = -365.f;
inline constexpr float kSummaryStep = 38.f;
inline constexpr float kSummarySize = 26.f;
inline constexpr int kSummaryLines = 7;
inline constexpr float kDailyY = -88.f;
inline constexpr float kChartCaptionY = -38.f;
inline constexpr float kChartTop = -8.f;
inline constexpr float kChartHeight = 200.f;
inline constexpr float kChartWidth = 700.f;
inline constexpr int kChartBars = 50;
inline constexpr float kChartBarWidth = 10.f;
inline constexpr float kRecentFirstY = 238.f;
inline constexpr float kRecentStep = 34.f;
inline constexpr float kRecentSize = 22.f;
inline constexpr int kRecentLines = 5;
inline constexpr float kHandsTitleY = -365.f;
inline constexpr float kHandsFirstY = -318.f;
inline constexpr float kHandsStep = 40.f;
inline constexpr float kHandsSize = 22.f;
inline constexpr int kHandsPerColumn = 11;
inline constexpr float kHandsColumnWidth = 330.f;
inline constexpr float kHandsNameShare = 0.6f; // of a line: the name; the figures take the rest
inline constexpr float kHandsColumnGap = 50.f;
inline constexpr float kBoardCloseY = 440.f;
inline constexpr float kBoardCloseSize = 20.f;
// On a phone held upright the board's halves stand one above the other: each moves to the middle and
// this far up or down.
inline constexpr glm::vec2 kTallBoardSize{1000.f, 1800.f};
inline constexpr float kTallLeftShiftY = -430.f;
inline constexpr float kTallRightShiftY = 470.f;
inline constexpr float kTallEdgeShiftY = 410.f; // the title up, the closing line down

} // namespace ms::extras
