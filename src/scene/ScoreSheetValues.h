#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// What the table gives its score sheet: where it sits on the canvas (reference pixels, 1920x1080),
// the size of its parts and the colour of an unavailable row. Offsets are from the sheet's centre;
// the rows' layouts and their columns are data (assets/data/sheets.json).
namespace ms::sheetvalues {

inline constexpr glm::vec2 kSheetPosition{1570.f, 540.f};
inline constexpr glm::vec2 kSheetSize{660.f, 1000.f};

// The rows fill this box, column by column.
inline constexpr glm::vec2 kRowsOffset{0.f, -80.f};
inline constexpr glm::vec2 kRowsSize{620.f, 760.f};
inline constexpr float kRowGap = 8.f;
inline constexpr float kColumnGap = 10.f;
inline constexpr float kCaptionShare = 0.72f; // of a row's width; the number takes the rest
inline constexpr float kCaptionFontSize = 24.f;
inline constexpr float kNumberFontSize = 34.f;
inline constexpr float kStrikeThroughHeight = 12.f;
inline constexpr float kTextInset = 8.f;

inline constexpr glm::vec2 kTotalOffset{120.f, 360.f};
inline constexpr glm::vec2 kTotalSize{260.f, 80.f};
inline constexpr float kTotalFontSize = 56.f;
inline constexpr glm::vec2 kBonusOffset{-150.f, 360.f};
inline constexpr glm::vec2 kBonusSize{200.f, 60.f};
inline constexpr float kBonusFontSize = 40.f;

// The end-game button and the Elder Flush button share one place.
inline constexpr glm::vec2 kEndButtonOffset{0.f, 450.f};
inline constexpr glm::vec2 kEndButtonSize{320.f, 70.f};
inline constexpr float kEndButtonFontSize = 30.f;

inline constexpr glm::vec4 kPencilColor{0.f, 0.f, 0.f, 1.f};
inline constexpr glm::vec4 kDisabledScoreColor{0.35f, 0.3f, 0.25f, 0.45f};
inline constexpr glm::vec4 kBonusColor{0.55f, 0.1f, 0.05f, 1.f};

} // namespace ms::sheetvalues
