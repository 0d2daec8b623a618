#pragma once
#include "engine/Component.h"

namespace ms {

class MeshRenderer;

// The sheen that draws the eye to a card or the deck: "_SheenPan" on the target's material sweeps from
// 0 to 1, rests, and sweeps again until stopped. A stop during a sweep lets that sweep finish.
class CardSheen : public Component {
public:
    static constexpr float kSweepSeconds = 1.2f;
    static constexpr float kRestSeconds = 0.8f;

    MeshRenderer* m_renderer = nullptr;
    float m_sweepSeconds = kSweepSeconds;
    float m_restSeconds = kRestSeconds;

    void Update(float dt) override;

    // Starts a fresh sweep (and keeps sweeping).
    void StartSheen();
    // Ends at once when the sweep is at its end position, otherwise after the current sweep.
    void StopSheen();

    float Pan() const { return m_pan; }
    bool IsSweeping() const { return Enabled(); }
    bool IsStopping() const { return m_stopping; }

    // Adds a sheen on `obj` for `renderer` if it has none, and starts it.
    static CardSheen& StartOn(GameObject& obj, MeshRenderer* renderer);
    static void StopOn(GameObject& obj);

private:
    void Write();
    float m_time = 0.f;
    float m_pan = 0.f;
    bool m_stopping = false;
};

} // namespace ms
