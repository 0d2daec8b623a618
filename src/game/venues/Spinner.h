#pragma once
#include "engine/Component.h"

#include <cstdint>

namespace ms {

class AudioSource;

// One wheel of the slot machine: ten faces 36 degrees apart round its own axis. At rest its local
// rotation is (a, 0, 90) in Euler degrees with a a whole number of faces; it spins at a given speed,
// slows by an exponential decay once told to stop, and settles on the nearest face with a click.
// It turns in fixed steps of game time counted from its start, whatever the frames, so where it
// stops depends only on when it was started and told to stop: the same at any frame rate and any
// animation speed.
class Spinner : public Component {
public:
    static constexpr int kFaces = 10;
    static constexpr float kFaceDegrees = 36.f;
    static constexpr float kRestZ = 90.f;

    // Scene values.
    float m_initialSpinSpeed = 720.f;     // degrees a second, given by Spin
    AudioSource* m_audioSource = nullptr; // the click as the wheel stops
    float m_slowingSpeed = 2.5f;          // a second: the rate the speed decays at while slowing
    float m_stoppedSpeed = 40.f;          // degrees a second: below it the wheel stops

    bool m_isSpinning = false;
    bool m_isSlowing = false;
    float m_spinSpeed = 0.f;
    bool m_IsStopped = true;

    // Starts turning now, or at the game time `at` (a moment the frame has just passed).
    void Spin();
    void SpinFrom(double at);
    // Starts slowing now, or from the game time `at`.
    void Stop();
    void StopAt(double at);
    void Update(float dt) override;
    static constexpr double kStep = 1.0 / 60.0;

    // The wheel's turn about its axis from its first face, in [0, 360): the first Euler angle of its
    // local rotation, read from the rotation itself, so it stays whole past a quarter turn.
    float WheelAngle() const;
    // Puts the wheel at rest on the face `degrees` names (snapped to the nearest face).
    void RestAt(float degrees);
    // The face a wheel at `degrees` settles on: the nearest multiple of 36 in [0, 360), half a face
    // going up.
    static float NearestFace(float degrees);

private:
    void Step(float dt);

    double m_spunAt = 0.0;       // game time of the start
    int64_t m_steps = 0;         // steps turned since
    int64_t m_slowFromStep = -1; // the step the slowing starts at (-1: not told yet)
};

} // namespace ms
