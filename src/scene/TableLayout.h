#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Where everything sits at the poker table. World units: the camera looks down on x (right) and
// z (up the screen); y is height above the felt. One unit is 108 reference pixels.
namespace ms::layout {

inline constexpr glm::vec3 kCameraPosition{0.f, 10.f, 0.f};
inline constexpr float kCameraOrthographicSize = 5.f;

inline constexpr glm::vec2 kFeltSize{17.8f, 10.f};
inline constexpr glm::vec3 kFeltPosition{0.f, 0.f, 0.f};

// Cards.
inline constexpr glm::vec2 kCardSize{1.3f, 1.82f};
inline constexpr float kCardThickness = 0.01f;
inline constexpr float kSlotSpacing = 1.55f;
inline constexpr glm::vec3 kRowCentre{-3.3f, 0.02f, -0.55f};

// The draw pile and the deal button.
inline constexpr glm::vec3 kDrawPilePosition{-5.6f, 0.f, 2.75f};
inline constexpr glm::vec3 kDealTargetPosition{-1.2f, 0.02f, 2.75f};
inline constexpr glm::vec2 kDealTargetSize{1.6f, 1.6f};

// Texts on the table.
inline constexpr glm::vec3 kDealsLeftTextPosition{-1.2f, 0.03f, 1.65f};
inline constexpr glm::vec3 kCardsLeftTextPosition{-5.6f, 0.03f, 1.5f};
inline constexpr glm::vec3 kDealLabelOffset{0.f, 0.02f, 0.f};
inline constexpr glm::vec2 kDealLabelSize{1.12f, 0.72f};

// The tracked tarot challenge lies left of the deck; the base challenge tokens beside the deck.
inline constexpr glm::vec3 kChallengeCardPosition{-7.6f, 0.02f, 2.75f};
inline constexpr glm::vec3 kChallengeTokenPosition{-3.55f, 0.02f, 3.35f};
inline constexpr float kChallengeTokenSize = 0.75f;

// The cube in the table's corner.
inline constexpr glm::vec3 kCubePosition{-8.2f, 0.1f, -4.25f};
inline constexpr float kCubeSize = 0.32f;

// Canvas pixels (1920x1080): the hint line under the row, the bank top left, the top scores and the
// game-over banner over the table.
inline constexpr glm::vec2 kHintPosition{604.f, 930.f};
inline constexpr glm::vec2 kHintSize{1080.f, 70.f};
inline constexpr float kHintFontSize = 34.f;
inline constexpr glm::vec2 kBankPosition{150.f, 60.f};
inline constexpr glm::vec2 kBankSize{240.f, 76.f};
inline constexpr float kBankFontSize = 40.f;
inline constexpr glm::vec2 kTopScoresOffset{0.f, 178.f}; // below the balance
inline constexpr glm::vec2 kTopScoresSize{240.f, 260.f};
inline constexpr float kTopScoresTitleSize = 24.f;
inline constexpr float kTopScoresFontSize = 30.f;
inline constexpr glm::vec2 kBannerPosition{604.f, 600.f}; // across the row, whose cards are done
inline constexpr glm::vec2 kBannerSize{820.f, 196.f};
inline constexpr float kBannerTitleSize = 54.f;
inline constexpr float kBannerTitleY = -52.f;
inline constexpr float kBannerReasonSize = 30.f; // why the game ended
inline constexpr float kBannerReasonY = 0.f;
inline constexpr float kBannerHintSize = 28.f;
inline constexpr float kBannerHintY = 38.f;
inline constexpr float kBannerDealSize = 22.f; // the deal's number, to share it
inline constexpr float kBannerDealY = 70.f;

// The dialogue box, low over the table under the row, with the barkeep's portrait at its left end
// standing a little proud of its top edge. Offsets are from the box's centre.
inline constexpr glm::vec2 kDialoguePosition{630.f, 902.f};
inline constexpr glm::vec2 kDialogueSize{1120.f, 236.f};
inline constexpr glm::vec2 kPortraitOffset{-440.f, -22.f};
inline constexpr glm::vec2 kPortraitSize{204.f, 224.f};
inline constexpr glm::vec2 kDialogueLineOffset{108.f, -6.f};
inline constexpr glm::vec2 kDialogueLineSize{850.f, 176.f};
inline constexpr float kDialogueFontSize = 36.f;
inline constexpr float kMonsterFontSize = 40.f;
inline constexpr glm::vec2 kDialogueHelpOffset{280.f, 86.f};
inline constexpr glm::vec2 kDialogueHelpSize{420.f, 34.f};
inline constexpr float kDialogueHelpFontSize = 24.f;
// The box takes the place over everything; the tap catcher behind it lies under the interface, so
// the score sheet's rows still take their presses (and their long presses their help) meanwhile.
inline constexpr int kDialogueBoxSortOrder = 100;
inline constexpr int kDialogueCatcherSortOrder = -1;

// The cursor: the marker over the interface (under the dialogue box, which hides it anyway), and the
// disc its search sweeps across the table, in world units: wide enough to find the deal button from
// the middle card, long enough to cross the table.
inline constexpr int kCursorSortOrder = 90;
inline constexpr float kCursorSearchRadius = 2.f;
inline constexpr float kCursorSearchDistance = 20.f;
inline constexpr float kCursorMargin = 14.f; // canvas pixels between the marker and what it marks

// The opening's sign, where the score sheet will slide in; the sheet waits off the right edge.
inline constexpr glm::vec2 kOpeningSignPosition{1570.f, 300.f};
inline constexpr glm::vec2 kOpeningSignSize{560.f, 190.f};
inline constexpr float kOpeningTitleSize = 54.f;
// The title's kana run long: a Japanese title one line wide.
inline constexpr float kOpeningTitleJapaneseSize = 42.f;
inline constexpr float kOpeningSubtitleSize = 28.f;
inline constexpr glm::vec2 kSheetHiddenOffset{700.f, 0.f};
inline constexpr float kSheetSlideSeconds = 0.7f;

// A window taller than it is wide gets the tall layout on a canvas turned upright: the table's
// objects above (the camera frames the deck, the deal button, the row and the runes across the
// canvas's width), the score sheet below at its wide-layout size, the texts between them.
inline constexpr glm::vec2 kWideCanvas{1920.f, 1080.f};
inline constexpr glm::vec2 kTallCanvas{1080.f, 1920.f};
inline constexpr float kTallBelowAspect = 0.8f; // width over height: below it the layout turns tall
inline constexpr float kWideAboveAspect = 0.9f; // above it the layout is wide again
inline constexpr glm::vec3 kTallCameraPosition{-3.05f, 10.f, -5.79f};
inline constexpr float kTallCameraOrthographicSize = 10.f; // 96 canvas pixels a unit
// The places without a table of cards (the bar, the tarot reader, the settings table) are laid out
// across a wide screen: upright, the camera stands back over each until its whole width shows, so
// every sign and counter slot stays in reach.
inline constexpr float kTallPlaceWidth = 18.2f; // a place's 17.8 units and a margin
inline constexpr float kTallPlaceOrthographicSize = kTallPlaceWidth * kTallCanvas.y / kTallCanvas.x * 0.5f;
inline constexpr glm::vec2 kTallSheetPosition{540.f, 1350.f};
inline constexpr glm::vec2 kTallHintPosition{540.f, 800.f};
inline constexpr glm::vec2 kTallHintSize{1040.f, 70.f};
inline constexpr glm::vec2 kTallDialoguePosition{540.f, 716.f};
inline constexpr glm::vec2 kTallBannerPosition{540.f, 457.f};
inline constexpr glm::vec2 kTallBankPosition{122.f, 60.f}; // clear of the deck

} // namespace ms::layout
