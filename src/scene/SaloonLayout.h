#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Where the places of the saloon stand around the poker table, and what each holds. World units as
// in TableLayout.h; every place is one screen (17.8 by 10 units) and positions inside a place are
// from its centre, where the camera stands over it.
namespace ms::saloon {

// The places. The bar is up the room from the poker table, the tarot reader and the casino to either
// side of the bar, the settings table down the room.
inline constexpr glm::vec3 kBarCentre{0.f, 0.f, 11.f};
inline constexpr glm::vec3 kTarotCentre{-19.f, 0.f, 11.f};
inline constexpr glm::vec3 kCasinoCentre{19.f, 0.f, 11.f};
inline constexpr glm::vec3 kSettingsCentre{0.f, 0.f, -11.f};
// Upright, the score sheet lies below the poker table, over the settings table's place: there the
// settings table stands down the room on the tarot reader's side, clear of the sheet.
inline constexpr glm::vec3 kTallSettingsCentre{-19.f, 0.f, -11.f};
inline constexpr float kGlideSeconds = 0.9f;

// The floorboards under all of it, and under what an upright phone sees beyond the places.
inline constexpr glm::vec3 kFloorPosition{0.f, -0.05f, 0.f};
inline constexpr glm::vec2 kFloorSize{64.f, 58.f};

// Location signs: card-shaped, lying on the tables.
inline constexpr glm::vec2 kSignSize{1.25f, 1.65f};
inline constexpr float kSignCaptionSize = 23.f;
inline constexpr glm::vec3 kSignCaptionOffset{0.f, 0.004f, -0.46f};
inline constexpr glm::vec3 kSignLockOffset{0.f, 0.004f, -1.05f}; // the locked note, under the sign
inline constexpr float kSignLockSize = 17.f;

// At the poker table (and, carried with the game, at the casino's): the way to the bar, between the
// deal button and the score sheet.
inline constexpr glm::vec3 kTableShopSign{1.15f, 0.03f, 2.75f};

// The bar: the back shelves along the top, the counter, stools on the floor in front.
inline constexpr glm::vec3 kBackBarOffset{0.f, 0.f, 3.75f};
inline constexpr glm::vec2 kBackBarSize{17.8f, 2.5f};
inline constexpr glm::vec3 kCounterOffset{0.f, 0.01f, 1.2f};
inline constexpr glm::vec2 kCounterSize{17.8f, 2.6f};
inline constexpr glm::vec2 kStoolSize{1.3f, 1.3f};
inline constexpr float kStoolDepth = -3.f;               // on the floor in front of the counter's face
inline constexpr float kStoolXs[] = {-5.4f, -2.7f, 0.f}; // clear of the signs to the table and the settings
inline constexpr glm::vec3 kBarTableSign{3.2f, 0.03f, -3.3f};
inline constexpr glm::vec3 kBarSettingsSign{5.2f, 0.03f, -3.3f};
inline constexpr glm::vec3 kBarTarotSign{-7.6f, 0.03f, 1.3f};
inline constexpr glm::vec3 kBarCasinoSign{7.6f, 0.03f, 1.3f};

// The tarot reader's round table.
inline constexpr glm::vec3 kTarotTableOffset{-0.6f, 0.f, 0.35f};
inline constexpr glm::vec2 kTarotTableSize{8.4f, 8.4f};
inline constexpr glm::vec3 kTarotLeaveSign{6.6f, 0.03f, -2.7f};
// Her one card lies in the middle of the cloth, larger than a playing card, its price on a tag below.
inline constexpr glm::vec3 kTarotCardOffset{-0.6f, 0.03f, 0.55f};
inline constexpr float kTarotCardScale = 1.4f;
inline constexpr glm::vec3 kTarotPriceOffset{-0.6f, 0.03f, -1.6f};
inline constexpr float kTarotPriceFontSize = 30.f;
// A reward lies on the card's place, over the card a completed challenge leaves behind.
inline constexpr glm::vec3 kTarotRewardOffset{-0.6f, 0.09f, 0.55f};
inline constexpr float kTarotRewardSize = 1.15f;
// Collected, it flies up towards the player's seat, at the near edge of the view.
inline constexpr glm::vec3 kTarotRewardSinkOffset{0.f, -2.5f, -3.4f};
inline constexpr float kTarotRewardSpeed = 2.6f;
inline constexpr float kTarotRewardFudge = 0.3f;
// The completed challenge's card lies there a moment before it burns.
inline constexpr double kTarotBurnDelay = 1.1;

// The casino table has the poker table's shape in red cloth.
inline constexpr glm::vec3 kCasinoLetteringOffset{-3.3f, 0.02f, -2.05f};
inline constexpr float kCasinoLetteringSize = 30.f;

// Its slot machine stands on the cloth between the deck and the deal button (where the poker table
// keeps its challenge tokens), its lever on the right. Its parts are placed from the machine's centre.
inline constexpr glm::vec3 kSlotMachineOffset{-3.47f, 0.02f, 2.88f}; // its top inside the tall framing
inline constexpr glm::vec2 kSlotMachineSize{2.56f, 2.6f};            // what a press finds: cabinet and lever
inline constexpr glm::vec3 kSlotCabinetOffset{-0.2f, 0.f, 0.f};
inline constexpr glm::vec2 kSlotCabinetSize{2.16f, 2.6f};
inline constexpr glm::vec3 kSlotLeverOffset{1.07f, 0.02f, 0.12f};
inline constexpr glm::vec2 kSlotLeverSize{0.42f, 1.45f};
// The three wheels behind their windows, left to right, and how they spin.
inline constexpr float kSlotWheelXs[] = {-0.8f, -0.2f, 0.4f};
inline constexpr float kSlotWheelDepth = 0.39f;
inline constexpr float kSlotWheelHeight = 0.03f;
inline constexpr glm::vec2 kSlotWheelSize{0.56f, 0.79f};
inline constexpr float kSlotWheelSpinSpeed = 720.f; // degrees a second: twenty faces
inline constexpr float kSlotWheelSlowing = 2.5f;    // a second
inline constexpr float kSlotWheelStopped = 40.f;    // degrees a second
// The marquee's name, the price under the windows, and the table of payouts under it: three rows,
// each three symbols on the plate's left and the chips they pay on its right.
inline constexpr glm::vec3 kSlotTitleOffset{-0.2f, 0.03f, 1.0f};
inline constexpr float kSlotTitleSize = 24.f;
inline constexpr glm::vec3 kSlotPriceOffset{-0.2f, 0.03f, -0.19f};
inline constexpr float kSlotPriceSize = 19.f;
inline constexpr glm::vec3 kSlotPayTableOffset{-0.2f, 0.025f, -0.71f};
inline constexpr glm::vec2 kSlotPayTableSize{1.62f, 0.68f};
inline constexpr float kSlotPayoutX = 0.52f; // the chips' column, from the plate's centre
inline constexpr float kSlotPayoutSize = 19.f;

// The settings table: a leather-topped desk, the column of entries on its left, the ledger of
// achievements on its right.
inline constexpr glm::vec2 kDeskSize{17.8f, 10.f};
// Two columns of entries: the sound, progress and program on the left, the deals, statistics and
// display beside them.
inline constexpr glm::vec3 kSettingsPanelOffset{-5.95f, 0.02f, 0.f};
inline constexpr glm::vec3 kSettingsSecondPanelOffset{-2.05f, 0.02f, 0.f};
inline constexpr float kSettingsStartOffset = 3.55f;
inline constexpr float kSettingsDeltaOffset = -0.68f;
inline constexpr glm::vec2 kPlaqueSize{3.7f, 0.54f};
inline constexpr glm::vec2 kSettingsHeaderSize{3.7f, 0.62f};
inline constexpr float kPlaqueTextSize = 24.f;
inline constexpr float kSettingsHeaderTextSize = 32.f;
inline constexpr glm::vec3 kLedgerOffset{4.2f, 0.02f, 1.2f};
inline constexpr glm::vec2 kLedgerSize{6.9f, 6.2f};
inline constexpr glm::vec3 kLedgerTitleOffset{0.f, 0.01f, 2.55f};
inline constexpr float kLedgerTitleSize = 30.f;
// The titles won so far, two columns of lines down the paper (the line box's centre; text starts at
// its left edge).
inline constexpr int kLedgerColumns = 2;
inline constexpr int kLedgerRows = 16;
inline constexpr float kLedgerColumnWidth = 3.25f;
inline constexpr float kLedgerLineSpacing = 0.3f;
inline constexpr glm::vec3 kLedgerFirstLine{-1.625f, 0.01f, 2.f};
inline constexpr float kLedgerLineSize = 21.f;
inline constexpr glm::vec3 kLedgerEmptyOffset{0.f, 0.01f, 0.6f};
inline constexpr glm::vec3 kSettingsLeaveSign{6.8f, 0.03f, -3.25f};
inline constexpr glm::vec3 kVersionOffset{7.6f, 0.02f, -4.05f};
inline constexpr float kVersionTextSize = 16.f;

// Canvas pixels: the credits over everything, the achievement notice at the top of the screen.
inline constexpr glm::vec2 kCreditsPanelSize{900.f, 640.f};
inline constexpr float kCreditsTitleSize = 46.f;
inline constexpr float kCreditsTextSize = 25.f;
inline constexpr glm::vec4 kCreditsBackdrop{0.02f, 0.015f, 0.01f, 0.6f};
inline constexpr glm::vec2 kToastPosition{760.f, 62.f};
inline constexpr glm::vec2 kToastSize{560.f, 92.f};
inline constexpr float kToastHeadingSize = 20.f;
inline constexpr float kToastTitleSize = 30.f;
inline constexpr double kToastSeconds = 3.5;
// The notice of a save that failed: one line low on the felt, under the hint's letters and clear of the
// row and of the achievement notice.
inline constexpr glm::vec2 kSaveNoticePosition{760.f, 988.f};
// Two lines: the longer causes need them in most languages.
inline constexpr glm::vec2 kSaveNoticeSize{860.f, 84.f};
inline constexpr float kSaveNoticeTextSize = 25.f;
inline constexpr double kSaveNoticeSeconds = 6.0;

// The maker's web page, opened from the settings.
inline constexpr const char* kMakerPage = "https://ostrel.example/moonstone-saloon";

} // namespace ms::saloon
