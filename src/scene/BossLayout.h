#pragma once
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Where the boss fight's things sit and what the scene gives them. World units, as in TableLayout.h:
// the boss rises over the right of the table, where the score sheet lies in an ordinary game; its
// demand, and later its card, stand at its feet beside the runes' right column.
namespace ms::bosslayout {

// The boss's place: the demand and the card are held here, the figure looms beyond them.
inline constexpr glm::vec3 kBossPosition{5.55f, 0.05f, -2.05f};
// Low on the cloth: its demand and its card are held up in front of it.
// Upright (a phone held so), below the table, where the score sheet lies in an ordinary game.
inline constexpr glm::vec3 kTallBossPosition{-3.05f, 0.05f, -11.2f};
inline constexpr glm::vec3 kFigureOffset{0.f, -0.04f, 3.05f};
inline constexpr glm::vec2 kFigureSize{6.2f, 5.0f};

// The boss hand: a stone tablet with the demanded hand's name and a word on what to do with it.
inline constexpr glm::vec2 kPlateSize{3.8f, 1.75f};
inline constexpr glm::vec3 kPlateNameOffset{0.f, 0.02f, 0.24f};
inline constexpr glm::vec2 kPlateNameSize{3.3f, 0.7f};
inline constexpr float kPlateNameFontSize = 46.f;
inline constexpr glm::vec3 kPlateCaptionOffset{0.f, 0.02f, -0.45f};
inline constexpr glm::vec2 kPlateCaptionSize{3.3f, 0.56f};
inline constexpr float kPlateCaptionFontSize = 24.f;
inline constexpr float kColliderHeight = 0.1f;

// The boss card, held up in front of the figure in phase two.
inline constexpr glm::vec3 kCardOffset{0.f, 0.12f, 0.75f};
inline constexpr glm::vec2 kCardSize{2.9f, 3.7f};
inline constexpr glm::vec3 kTargetOffset{0.f, 0.05f, 0.1f};
inline constexpr glm::vec2 kTargetSize{1.62f, 1.5f};
inline constexpr float kTargetFontSize = 32.f;
// What the card wants of the player, on the cloth under it.
inline constexpr glm::vec3 kCardCaptionOffset{0.f, 0.05f, -2.35f};
inline constexpr glm::vec2 kCardCaptionSize{4.3f, 0.7f};
inline constexpr float kCardCaptionFontSize = 24.f;

// The health bar across the top of the canvas (pixels), with the boss's name over it.
inline constexpr glm::vec2 kHealthPosition{960.f, 78.f};
inline constexpr glm::vec2 kHealthSize{1040.f, 112.f};
// Upright, across the rail between the table and the boss below it.
inline constexpr glm::vec2 kTallHealthPosition{540.f, 868.f};
inline constexpr glm::vec2 kHealthBarOffset{0.f, 26.f};
inline constexpr glm::vec2 kHealthBarSize{960.f, 30.f};
inline constexpr glm::vec2 kHealthTitleOffset{0.f, -24.f};
inline constexpr glm::vec2 kHealthTitleSize{960.f, 44.f};
inline constexpr float kHealthTitleFontSize = 36.f;
// Four layer blows of the card bring a full bar to nothing, so phase two needs every layer.
inline constexpr int kMaxHealth = 752;
inline constexpr float kSpawnInSpeed = 720.f; // the bar fills in about a second and a third
inline constexpr float kSnapDelay = 0.5f;
inline constexpr glm::vec4 kRedBar{0.78f, 0.1f, 0.12f, 1.f};
inline constexpr glm::vec4 kYellowBar{0.98f, 0.8f, 0.28f, 1.f};

// The boss key's six stones, in an arc over the key (offsets from the key), and their size.
inline constexpr std::array<glm::vec3, 6> kStoneOffsets{{
    {-0.95f, 0.01f, 0.28f},
    {-0.62f, 0.01f, 0.52f},
    {-0.22f, 0.01f, 0.64f},
    {0.22f, 0.01f, 0.64f},
    {0.62f, 0.01f, 0.52f},
    {0.95f, 0.01f, 0.28f},
}};
inline constexpr float kStoneSize = 0.3f;
inline constexpr float kStoneJitterDelay = 0.15f;
inline constexpr float kStoneDamper = 0.0085f;
inline constexpr float kHumVolumePerAce = 0.1f;

// The iron door to the cellar, on the barkeep's side of the counter (from the counter's origin).
inline constexpr glm::vec3 kCellarDoorPosition{-7.75f, 0.06f, 2.75f};
inline constexpr glm::vec2 kCellarDoorSize{1.35f, 1.35f};

} // namespace ms::bosslayout
