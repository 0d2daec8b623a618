#include "game/venues/Spinner.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/progress/Player.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace ms {

void Spinner::Spin() {
    SpinFrom(scene().Time());
}

void Spinner::SpinFrom(double at) {
    m_spinSpeed = m_initialSpinSpeed;
    m_IsStopped = false;
    m_isSpinning = true;
    m_isSlowing = false;
    m_spunAt = at;
    m_steps = 0;
    m_slowFromStep = -1;
}

void Spinner::Stop() {
    StopAt(scene().Time());
}

void Spinner::StopAt(double at) {
    // The first whole step at or after `at`; the small allowance keeps a time that is a whole number
    // of steps from the start on that step whatever the rounding of the sum that gave it.
    m_slowFromStep = std::max<int64_t>(0, static_cast<int64_t>(std::ceil((at - m_spunAt) / kStep - 1e-6)));
}

void Spinner::Update(float) {
    const double now = scene().Time();
    while (m_isSpinning && m_spunAt + static_cast<double>(m_steps + 1) * kStep <= now + 1e-9) {
        if (m_slowFromStep >= 0 && m_steps >= m_slowFromStep)
            m_isSlowing = true;
        ++m_steps;
        Step(static_cast<float>(kStep));
    }
}

void Spinner::Step(float dt) {
    if (m_isSlowing)
        m_spinSpeed += (0.f - m_spinSpeed) * std::clamp(dt * m_slowingSpeed, 0.f, 1.f);
    GameObject& obj = gameObject();
    obj.localRotation =
        obj.localRotation * glm::angleAxis(glm::radians(-m_spinSpeed * dt), glm::vec3(0.f, 1.f, 0.f));
    if (m_spinSpeed >= m_stoppedSpeed)
        return;
    auto* player = scene().Find<Player>();
    if (player && player->SFXOn && m_audioSource)
        m_audioSource->Play();
    m_isSpinning = false;
    m_isSlowing = false;
    RestAt(WheelAngle());
    m_IsStopped = true;
}

float Spinner::WheelAngle() const {
    // At rest the local rotation is Rx(a) after Rz(90); a turn about the local vertical axis only
    // changes a. The local forward is Rx(a) applied to the forward axis: (0, -sin a, cos a).
    const glm::vec3 forward = gameObject().localRotation * glm::vec3(0.f, 0.f, 1.f);
    float a = glm::degrees(std::atan2(-forward.y, forward.z));
    if (a < 0.f)
        a += 360.f;
    return a >= 360.f ? 0.f : a;
}

float Spinner::NearestFace(float degrees) {
    const float face = std::floor((degrees + kFaceDegrees * 0.5f) / kFaceDegrees) * kFaceDegrees;
    const float wrapped = std::fmod(face, 360.f);
    return wrapped < 0.f ? wrapped + 360.f : wrapped;
}

void Spinner::RestAt(float degrees) {
    gameObject().SetLocalEuler({NearestFace(degrees), 0.f, kRestZ});
}

} // namespace ms
