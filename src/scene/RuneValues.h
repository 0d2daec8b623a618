#pragma once
#include <array>
#include <glm/vec3.hpp>

// Where the six runes lie, in the rune kinds' order (redraw, raise, lower, join, split, suit), and how
// big they are. World units, as in TableLayout.h. At the poker table they stand in two columns
// between the card row and the score sheet: the three that change one card on the left, top to
// bottom redraw, raise, lower; join, suit and split on the right.
namespace ms::runevalues {

inline constexpr glm::vec3 kGroupPosition{0.f, 0.03f, 0.f};
inline constexpr float kRuneSize = 0.74f;
inline constexpr float kColliderThickness = 0.05f;

inline constexpr float kLeftColumn = 1.2f;
inline constexpr float kRightColumn = 2.06f;
inline constexpr std::array<float, 3> kRows{0.58f, -0.48f, -1.54f};
inline constexpr std::array<glm::vec3, 6> kTablePositions{{
    {kLeftColumn, 0.f, kRows[0]},  // redraw
    {kLeftColumn, 0.f, kRows[1]},  // raise
    {kLeftColumn, 0.f, kRows[2]},  // lower
    {kRightColumn, 0.f, kRows[0]}, // join
    {kRightColumn, 0.f, kRows[2]}, // split
    {kRightColumn, 0.f, kRows[1]}, // suit
}};

// For the boss encounter the single-card runes move to the left of the row, so each column sits
// beside the end of the row its runes lead to.
inline constexpr float kBossLeftColumn = -7.9f;
inline constexpr std::array<glm::vec3, 6> kBossPositions{{
    {kBossLeftColumn, 0.f, kRows[0]},
    {kBossLeftColumn, 0.f, kRows[1]},
    {kBossLeftColumn, 0.f, kRows[2]},
    {kLeftColumn, 0.f, kRows[0]},
    {kLeftColumn, 0.f, kRows[2]},
    {kLeftColumn, 0.f, kRows[1]},
}};
// How fast a rune crosses the table between the two arrangements, in units a second.
inline constexpr float kArrangeSpeed = 9.f;

// The rune's name under its stone.
inline constexpr glm::vec3 kLabelOffset{0.f, 0.01f, -0.49f};
inline constexpr float kLabelWidth = 0.9f;
inline constexpr float kLabelHeight = 0.24f;
inline constexpr float kLabelFontSize = 22.f;

} // namespace ms::runevalues
