#pragma once
#include "scene/TableLayout.h"

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// What the table gives its cards, the deck and the row: sizes, offsets, speeds and clip names.
namespace ms::cardvalues {

// The card object.
inline constexpr float kRuneFinishSpeed = 1.f; // texture widths per second
// Where the split-off half sits on its card: a little lower and down the table, so both indices show.
inline constexpr glm::vec3 kSplitOffset{0.f, -0.004f, -0.42f};
inline constexpr float kBackOffset = -0.002f; // the back sits just under the face
inline constexpr float kColliderThickness = 0.02f;
// A gold card's face: its picture shrinks into a panel, so that the bonus texts stand in bands of
// their own above and below it, between the gold trim and the panel, where no index, pip or frame
// line reaches. Shares of the card's height.
inline constexpr float kGoldTrimShare = 0.04f;    // the trim along the card's edge
inline constexpr float kGoldBandShare = 0.165f;   // from the card's edge to the picture's panel
inline constexpr float kGoldBandGapShare = 0.01f; // kept free between a band and the panel
// The deal text in the upper band, the score text in the lower one (z runs up the table).
inline constexpr float kBonusTextCentre =
    (0.5f - (kGoldTrimShare + kGoldBandShare - kGoldBandGapShare) * 0.5f) * layout::kCardSize.y;
inline constexpr glm::vec3 kDealTextOffset{0.f, 0.003f, kBonusTextCentre};
inline constexpr glm::vec3 kScoreTextOffset{0.f, 0.003f, -kBonusTextCentre};
inline constexpr float kBonusTextSize = 17.f; // shrunk to fit its band when a bonus grows long
inline constexpr float kBonusTextWidth = layout::kCardSize.x * 0.84f;
inline constexpr float kBonusTextHeight =
    (kGoldBandShare - kGoldTrimShare - kGoldBandGapShare) * layout::kCardSize.y;
inline constexpr glm::vec4 kBonusTextColor{0.16f, 0.1f, 0.03f, 1.f}; // dark ink on the gold face
// A tarot card's name, on the ribbon across the foot of its face (shares of the card's size, as the
// face is painted).
inline constexpr float kTarotRibbonCentreShare = 0.865f; // down from the card's top edge
inline constexpr float kTarotRibbonHeightShare = 0.07f;
inline constexpr float kTarotRibbonWidthShare = 0.78f;
inline constexpr glm::vec3 kTarotNameOffset{0.f, 0.003f,
                                            (0.5f - kTarotRibbonCentreShare) * layout::kCardSize.y};
inline constexpr float kTarotNameSize = 15.f;
inline constexpr float kTarotNameWidth = layout::kCardSize.x * kTarotRibbonWidthShare * 0.86f;
inline constexpr float kTarotNameHeight = layout::kCardSize.y * kTarotRibbonHeightShare;
inline constexpr glm::vec4 kTarotNameColor{0.99f, 0.93f, 0.74f, 1.f}; // cream on the navy ribbon
inline constexpr std::array<const char*, 3> kPlaceSounds{"card_place_1", "card_place_2", "card_place_3"};
inline constexpr std::array<const char*, 3> kSelectSounds{"card_select_1", "card_select_2", "card_select_3"};

// The deck: the draw pile object sits this far above the deck's base before the first build.
inline constexpr float kDrawPileStartHeight = 0.05f;

// The top-card revealer sits beside the draw pile.
inline constexpr glm::vec3 kTopCardRevealOffset{1.55f, 0.f, 0.f};

// The fan of the whole deck, spread across the table when a scene starts it.
inline constexpr glm::vec3 kFanoutPosition{0.f, 0.03f, 2.6f};

} // namespace ms::cardvalues
