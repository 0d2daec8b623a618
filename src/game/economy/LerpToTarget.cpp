/*
 * Flies an object towards a point fixed at the start, then destroys it. StartLerp, called directly
 * or through Tap, picks the target and stores its position; Update closes the gap frame by frame
 * until Arrive removes the object. m_isLerping gates all of this: Update does nothing before the
 * start, and a second start is ignored.
 */
#include "game/economy/LerpToTarget.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"
#include "game/audio/SFX.h"
#include "game/progress/DisplaySettings.h"
#include "game/venues/TarotManager.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace ms {

void LerpToTarget::Initialize(GameObject* target) {
    m_targetTransform = target;
    if (target)
        m_targetPosition = target->WorldPosition();
}

void LerpToTarget::StartLerp() {
    if (m_isLerping)
        return;
    m_isLerping = true;
    if (m_isChip)
        if (auto* sfx = scene().Find<SFX>())
            sfx->PlayChip();
    // With no target given, the main camera's first child serves, or the camera itself if it has
    // no children.
    if (!m_targetTransform)
        if (Camera* cam = scene().MainCamera()) {
            GameObject& camObj = cam->gameObject();
            m_targetTransform = camObj.ChildCount() > 0 ? camObj.Child(0) : &camObj;
        }
    if (m_targetTransform)
        m_targetPosition = m_targetTransform->WorldPosition();
    // The flight moves the object now, not the table's physics.
    if (auto* body = gameObject().GetComponent<RigidBody>())
        body->isKinematic = true;
}

bool LerpToTarget::Tap() {
    if (!CanFocus())
        return false;
    StartLerp();
    return true;
}

glm::vec3 LerpToTarget::Position() const {
    return gameObject().WorldPosition();
}

void LerpToTarget::Update(float dt) {
    if (!m_isLerping)
        return;
    // Counts flight time only, since a resting object has already returned above.
    m_timer += dt;
    // Reduced motion has no flights: what would fly is where it goes at once.
    if ((m_timer > m_maxTime && m_isChip) || !DisplaySettings::MotionAllowed(scene())) {
        Arrive();
        return;
    }
    GameObject& obj = gameObject();
    const glm::vec3 p = obj.WorldPosition();
    // Clamped so that a long frame cannot overshoot: speed 4 with dt 0.5 gives 2, cut to 1, which
    // lands exactly on the target.
    const float t = std::clamp(dt * m_Speed, 0.f, 1.f);
    const glm::vec3 next = p + (m_targetPosition - p) * t;
    obj.SetWorldPosition(next);
    if (glm::length(m_targetPosition - next) < m_fudgeFactor)
        Arrive();
}

void LerpToTarget::Arrive() {
    m_isLerping = false;
    GameObject& obj = gameObject();
    // Destroying only this child would leave the rest of the coin behind.
    if (m_isChip && obj.Parent()) {
        scene().Destroy(obj.Parent());
        return;
    }
    if (!m_isChip && m_isRune)
        if (auto* tarot = scene().Find<TarotManager>())
            tarot->CollectRune();
    scene().Destroy(&obj);
}

} // namespace ms
