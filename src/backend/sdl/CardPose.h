#pragma once
#include <glm/vec2.hpp>

namespace ms {

// Where a card is drawn this frame after all its cosmetic motion, in output pixels.
struct CardPose {
    glm::vec2 centre{0.f};
    glm::vec2 size{0.f};
    float angle = 0.f;
    float scale = 1.f;
    float squash = 1.f; // horizontal, while flipping
    float alpha = 1.f;
    float lift = 0.f;  // 0..1 selection
    float arc = 0.f;   // 0..1 off the table, while flying in or flipping
    float burn = -1.f; // 0..1 while burning
    bool faceUp = true;
    glm::vec2 base{0.f}; // centre before the cosmetic offsets
};

} // namespace ms
