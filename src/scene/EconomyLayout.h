#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Where the economy's things sit and how they move: the coins and their emitter, the bank's sink,
// the lenses and table items on the poker table, and the barkeep's counter with its slots. World
// units, as in TableLayout.h; the counter's parts are given from the counter's own origin.
namespace ms::economy {

// Coins: thrown from the left of the felt towards the open cloth below the row, where they settle.
inline constexpr glm::vec3 kEmitterPosition{-7.9f, 0.5f, -3.05f};
// The mount tilts the throw upwards (x) and turns it across the table (y); the emitter's own heading
// fans the coins out around it.
inline constexpr glm::vec3 kEmitterMountEuler{35.f, -82.f, 0.f};
inline constexpr float kThrowForce = 1080.f; // acts for one physics step: about 9 units a second
inline constexpr float kThrowTorque = 30.f;  // acts for one step too: a spin of up to 30 turns a second
inline constexpr float kCoinMass = 1.f;
inline constexpr float kWoodenCoinRadius = 0.24f;
inline constexpr float kCasinoChipRadius = 0.26f;
inline constexpr float kCoinHalfThickness = 0.025f;
inline constexpr float kCoinGravity = 30.f;
inline constexpr float kCoinRestitution = 0.3f;
inline constexpr float kCoinFriction = 0.45f;
// The felt inside the rail, from the centre of the table played at: coins bounce back from it.
inline constexpr glm::vec2 kCoinBoundsMin{-8.2f, -4.35f};
inline constexpr glm::vec2 kCoinBoundsMax{2.45f, 4.35f};
// Collected coins fly up to the bank, which is on the canvas: the sink is the camera's first child,
// under the balance, so it stays there wherever the camera goes.
inline constexpr glm::vec3 kBankSinkOffset{-7.5f, -7.f, 4.45f};
inline constexpr float kCoinLerpSpeed = 5.f;
inline constexpr float kCoinFudge = 0.05f;

// The four suit lenses, in the top right corner of the felt: diamonds, spades, clubs, hearts.
inline constexpr glm::vec3 kLensPositions[4] = {
    {0.45f, 0.04f, 3.55f}, {1.85f, 0.04f, 3.55f}, {0.45f, 0.04f, 2.3f}, {1.85f, 0.04f, 2.3f}};
inline constexpr glm::vec2 kLensSize{1.1f, 1.1f};
// The glass sits up and left in the lens's square, its handle reaching to the lower right corner.
inline constexpr glm::vec3 kLensGlassOffset{-0.13f, 0.02f, 0.13f};
inline constexpr float kLensCountSize = 34.f;
// The top-card lens rests on the corner of the revealed card beside the pile.
inline constexpr glm::vec3 kTopCardLensPosition{-3.3f, 0.06f, 2.05f};
inline constexpr glm::vec2 kTopCardLensSize{0.75f, 0.75f};
// The gold lens, the barkeep's favour and the boss key along the bottom right of the felt.
inline constexpr glm::vec3 kGoldLensPosition{1.9f, 0.04f, -2.25f};
inline constexpr glm::vec3 kFavorPosition{1.9f, 0.04f, -3.65f};
inline constexpr glm::vec2 kFavorSize{0.9f, 0.9f};
inline constexpr glm::vec3 kBossKeyPosition{0.35f, 0.04f, -4.0f};
inline constexpr glm::vec2 kBossKeySize{1.3f, 0.55f};
// The pencil's tally strip along the bottom rail, with the pencil beside it.
inline constexpr glm::vec3 kTallyStripPosition{-4.55f, 0.02f, -4.05f};
inline constexpr glm::vec2 kTallyStripSize{4.7f, 0.42f};
inline constexpr float kTallyMarkPitch = 0.075f; // between two strokes of a group
inline constexpr float kTallyGroupGap = 0.14f;   // after each group of five
inline constexpr glm::vec2 kTallyMarkSize{0.05f, 0.26f};
inline constexpr glm::vec3 kPencilPosition{-1.55f, 0.04f, -4.0f};
inline constexpr glm::vec2 kPencilSize{1.35f, 0.16f};
inline constexpr float kPencilTurnDegrees = 8.f;

// The barkeep's counter, a place of its own in the saloon, up beyond the poker table's far rail.
inline constexpr glm::vec3 kShopCounterPosition{0.f, 0.f, 12.f};
inline constexpr glm::vec2 kCounterSize{17.8f, 10.f};
// The slots stand along the counter, clear of the score sheet's side of the view.
inline constexpr glm::vec3 kSlotPositions[4] = {
    {-5.6f, 0.05f, -0.15f}, {-3.3f, 0.05f, -0.15f}, {-1.0f, 0.05f, -0.15f}, {1.3f, 0.05f, -0.15f}};
inline constexpr glm::vec2 kShopItemSize{2.f, 2.f};
inline constexpr glm::vec2 kSlotPressSize{210.f, 210.f}; // canvas pixels over an item
inline constexpr glm::vec3 kPriceTagOffset{0.f, 0.02f, -1.45f};
inline constexpr glm::vec2 kPriceTagSize{1.05f, 0.46f};
inline constexpr float kPriceFontSize = 28.f;
inline constexpr glm::vec3 kDrinkSpawnPosition{-4.35f, 0.07f, -1.35f};
inline constexpr glm::vec2 kDrinkSize{0.85f, 0.85f};
// Bought items leave towards the player, out of the bottom of the view.
inline constexpr glm::vec3 kBoughtItemTarget{-1.f, 2.f, -6.5f};
inline constexpr float kBoughtItemSpeed = 3.f;
inline constexpr float kBoughtItemFudge = 0.05f;
// The barkeep's own things, for a curious player: the tip jar at the end of the bar and the strongbox
// on the back shelf.
inline constexpr glm::vec3 kTipJarPosition{-7.85f, 0.06f, -1.45f};
inline constexpr glm::vec2 kTipJarSize{0.95f, 0.95f};
inline constexpr glm::vec3 kStrongBoxPosition{0.6f, 0.06f, 3.05f};
inline constexpr glm::vec2 kStrongBoxSize{1.1f, 0.75f};

} // namespace ms::economy
