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

} // namespace ms::layout
