#pragma once
#include "backend/sdl/SaloonPass.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ms {

class MeshRenderer;

// Turns the slot machine's meshes into pictures: the cabinet with its bulbs (chasing while the wheels
// turn, flashing on a payout), each wheel's strip scrolled to the wheel's turn under its glass, the
// lever swinging down when pulled, and the table of payouts.
class SlotPass {
public:
    struct View {
        glm::vec2 centre{0.f}, size{0.f}; // the mesh's footprint in output pixels
        float angle = 0.f;                // the machine's turn on screen
        glm::vec4 viewport{0.f};          // the visible output rectangle: x, y, width, height
        double now = 0.0;
        uint64_t hovered = 0; // the object under the mouse that a press would act on
    };
    static constexpr double kLeverDownSeconds = 0.25;
    static constexpr double kLeverHoldSeconds = 0.1;
    static constexpr double kLeverUpSeconds = 0.45;
    static constexpr double kChaseSeconds = 0.12;
    static constexpr double kFlashSeconds = 0.16;
    static constexpr double kWinSeconds = 2.2;
    // Above this a wheel is drawn with its faces smeared, in degrees a second.
    static constexpr float kBlurSpeed = 200.f;

    static bool Draws(const std::string& mesh);
    // The mesh's quads this frame, back to front; `animating` is set while anything on the machine
    // moves by the clock.
    static std::vector<SaloonPass::Quad> Quads(const MeshRenderer& mr, const View& view, bool& animating);
    // How far the lever is pulled `seconds` after the pull began: 0 up to 1 down and back.
    static float LeverPull(double seconds);
};

} // namespace ms
