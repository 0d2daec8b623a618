/*
 * Moves a thin disc in fixed steps until it lies flat and sleeps. Integrate applies the gathered
 * force and torque, drag and motion, then CollideFloor and CollideWalls correct position and
 * velocity, and Rest ends the motion once the disc has been still long enough. A body that joined
 * a PhysicsWorld in Awake leaves the stepping to it; otherwise Update steps it with floorHeight as
 * the support. Position and rotation live in the GameObject, so each stage reads back what the one
 * before it stored.
 */
#include "engine/RigidBody.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
// Below this closing speed a contact does not bounce: a resting disc would otherwise chatter.
constexpr float kBounceSpeed = 0.6f;
// At rest: this slow, this nearly flat, for this long.
constexpr float kRestSpeed = 0.08f;
constexpr float kRestSpin = 0.6f;
// Cosine of the axis's tilt from vertical, so about ten degrees.
constexpr float kRestFlatness = 0.985f;
constexpr float kRestSeconds = 0.25f;
constexpr float kWallRestitution = 0.25f;
// A disc tilted less than about five degrees lies on its face.
constexpr float kFlatContact = 0.996f;

} // namespace

void RigidBody::AddForce(const glm::vec3& force) {
    m_force += force;
    m_sleeping = false;
    m_stillFor = 0.f;
}

void RigidBody::AddTorque(const glm::vec3& torque) {
    m_torque += torque;
    m_sleeping = false;
    m_stillFor = 0.f;
}

glm::vec3 RigidBody::Normal() const {
    return glm::normalize(gameObject().WorldRotation() * kUp);
}

// A thin disc: about its axis m r^2 / 2, about a diameter m (3 r^2 + t^2) / 12.
glm::vec3 RigidBody::ApplyInverseInertia(const glm::quat& q, const glm::vec3& v) const {
    const float m = std::max(mass, 1e-4f);
    const float r2 = radius * radius;
    const float t = halfThickness * 2.f;
    const float axial = m * r2 * 0.5f;
    const float diametral = m * (3.f * r2 + t * t) / 12.f;
    // The inertia is diagonal only in the disc's own frame, so the vector is turned into it,
    // scaled and turned back. With the default sizes axial is 0.02 and diametral about 0.0101:
    // tipping takes half the effort of spinning.
    const glm::vec3 local = glm::inverse(q) * v;
    const glm::vec3 scaled{local.x / diametral, local.y / axial, local.z / diametral};
    return q * scaled;
}

void RigidBody::Awake() {
    if (auto* world = scene().Find<PhysicsWorld>()) {
        world->Add(this);
        m_inWorld = true;
    }
}

void RigidBody::OnDestroy() {
    if (m_inWorld)
        if (auto* world = scene().Find<PhysicsWorld>())
            world->Remove(this);
}

void RigidBody::WakeUp() {
    m_sleeping = false;
    m_stillFor = 0.f;
}

void RigidBody::Update(float dt) {
    if (m_inWorld)
        return;
    if (isKinematic) {
        // Time spent kinematic is dropped, so it is not caught up when physics takes over again.
        m_accumulator = 0.f;
        return;
    }
    if (m_sleeping)
        return;
    m_accumulator += dt;
    int steps = 0;
    while (m_accumulator >= kStep && steps < kMaxStepsPerFrame) {
        m_accumulator -= kStep;
        Integrate(kStep, floorHeight);
        ++steps;
        if (m_sleeping) {
            m_accumulator = 0.f;
            break;
        }
    }
    // A frame that used its full quota drops the time left over, so a stall builds no backlog: 24
    // steps cover 0.2 seconds.
    if (steps == kMaxStepsPerFrame)
        m_accumulator = 0.f;
}

void RigidBody::Integrate(float h, float support) {
    GameObject& obj = gameObject();
    const float m = std::max(mass, 1e-4f);
    glm::vec3 p = obj.WorldPosition();
    glm::quat q = obj.WorldRotation();

    // Velocity changes before position does, so the move below already uses this step's
    // acceleration.
    velocity += (gravity + m_force / m) * h;
    angularVelocity += ApplyInverseInertia(q, m_torque) * h;
    m_force = glm::vec3(0.f);
    m_torque = glm::vec3(0.f);

    const float drag = std::clamp(1.f - linearDrag * h, 0.f, 1.f);
    velocity *= drag;
    // m_grounded still holds the last step's answer here, since CollideFloor runs later. The clamp
    // keeps strong drag from reversing the motion.
    const float spinDrag = std::clamp(1.f - (m_grounded ? contactSpinDrag : angularDrag) * h, 0.f, 1.f);
    angularVelocity *= spinDrag;

    p += velocity * h;
    const glm::quat spin(0.f, angularVelocity.x, angularVelocity.y, angularVelocity.z);
    // Adds half the spin times the rotation, over the step; the sum is no longer of unit length,
    // hence the normalize.
    q = glm::normalize(q + spin * q * (0.5f * h));
    obj.SetWorldPosition(p);
    obj.SetWorldRotation(q);

    CollideFloor(support);
    CollideWalls();

    const glm::vec3 n = Normal();
    const bool still = m_grounded && glm::length(velocity) < kRestSpeed &&
                       glm::length(angularVelocity) < kRestSpin && std::fabs(n.y) > kRestFlatness;
    // One step that is not still starts the count again, so a disc at the top of a bounce does not
    // fall asleep; a quarter second is about 30 steps.
    m_stillFor = still ? m_stillFor + h : 0.f;
    if (m_stillFor >= kRestSeconds)
        Rest(support);
}

void RigidBody::CollideFloor(float support) {
    GameObject& obj = gameObject();
    glm::vec3 p = obj.WorldPosition();
    const glm::quat q = obj.WorldRotation();
    const glm::vec3 n = glm::normalize(q * kUp);

    // The lowest point of the disc: down the rim's slope from the centre, and half the thickness
    // towards the face that looks down.
    const glm::vec3 down{0.f, -1.f, 0.f};
    // The part of straight down that lies in the disc's plane, pointing to the lowest spot of the
    // rim; it vanishes when the disc is flat.
    glm::vec3 slope = down - n * glm::dot(n, down);
    const float slopeLength = glm::length(slope);
    glm::vec3 contact = n * (n.y > 0.f ? -halfThickness : halfThickness);
    // Lying all but flat, the whole face bears on the floor: no rim to rock on.
    const bool flat = std::fabs(n.y) > kFlatContact;
    if (slopeLength > 1e-4f && !flat)
        contact += slope / slopeLength * radius;
    const float lowest = p.y + contact.y;
    // Set before the early return: a disc that just touches needs no push, but its spin drag and
    // the rest test depend on this.
    m_grounded = lowest <= support + 1e-4f;
    if (lowest >= support)
        return;
    p.y += support - lowest;
    obj.SetWorldPosition(p);

    const glm::vec3 pointVelocity = velocity + glm::cross(angularVelocity, contact);
    const float closing = pointVelocity.y;
    if (closing >= 0.f)
        return;
    const float m = std::max(mass, 1e-4f);
    const glm::vec3 rn = glm::cross(contact, kUp);
    // The upward speed the contact point gains per unit of impulse, through both motion and spin.
    // Dividing by it makes the point leave at e times its closing speed: with e at 0.35, a closing
    // of -2 becomes 0.7.
    const float normalMass = 1.f / m + glm::dot(glm::cross(ApplyInverseInertia(q, rn), contact), kUp);
    const float e = -closing > kBounceSpeed ? restitution : 0.f;
    const float j = -(1.f + e) * closing / normalMass;
    velocity += kUp * (j / m);
    angularVelocity += ApplyInverseInertia(q, glm::cross(contact, kUp * j));

    // Friction against the sliding of the contact point, never more than the normal impulse allows.
    const glm::vec3 slide = velocity + glm::cross(angularVelocity, contact);
    glm::vec3 tangent{slide.x, 0.f, slide.z};
    const float speed = glm::length(tangent);
    if (speed < 1e-5f)
        return;
    tangent /= speed;
    const glm::vec3 rt = glm::cross(contact, tangent);
    const float tangentMass = 1.f / m + glm::dot(glm::cross(ApplyInverseInertia(q, rt), contact), tangent);
    // The first value would stop the sliding outright; when friction * j is smaller, the disc only
    // slows.
    const float jt = std::min(speed / tangentMass, friction * j);
    velocity -= tangent * (jt / m);
    angularVelocity -= ApplyInverseInertia(q, glm::cross(contact, tangent * jt));
}

void RigidBody::CollideWalls() {
    if (!(boundsMin.x < boundsMax.x && boundsMin.y < boundsMax.y))
        return;
    GameObject& obj = gameObject();
    glm::vec3 p = obj.WorldPosition();
    bool moved = false;
    // The sign of the new speed comes from the wall, not from a flip, so a disc already heading
    // inwards is not sent back out.
    auto wall = [&](float& coord, float& v, float lo, float hi) {
        if (coord - radius < lo) {
            coord = lo + radius;
            v = std::fabs(v) * kWallRestitution;
            moved = true;
        } else if (coord + radius > hi) {
            coord = hi - radius;
            v = -std::fabs(v) * kWallRestitution;
            moved = true;
        }
    };
    wall(p.x, velocity.x, boundsMin.x, boundsMax.x);
    // The bounds are two-dimensional, so their y is the world's z.
    wall(p.z, velocity.z, boundsMin.y, boundsMax.y);
    if (moved)
        obj.SetWorldPosition(p);
}

void RigidBody::Rest(float support) {
    // Lie flat on the face that was down, keeping the heading.
    GameObject& obj = gameObject();
    const glm::quat q = obj.WorldRotation();
    const glm::vec3 n = glm::normalize(q * kUp);
    const glm::vec3 target = n.y >= 0.f ? kUp : -kUp;
    const glm::vec3 axis = glm::cross(n, target);
    const float sine = glm::length(axis);
    // An axis this short gives no usable direction to divide by, and the disc is as good as flat
    // already.
    if (sine > 1e-6f) {
        const float angle = std::atan2(sine, glm::dot(n, target));
        obj.SetWorldRotation(glm::normalize(glm::angleAxis(angle, axis / sine) * q));
    }
    glm::vec3 p = obj.WorldPosition();
    // Turning flat leaves the centre where it was, so the height is set again to put the lower
    // face exactly on the support.
    p.y = support + halfThickness;
    obj.SetWorldPosition(p);
    velocity = glm::vec3(0.f);
    angularVelocity = glm::vec3(0.f);
    m_sleeping = true;
    m_grounded = true;
}

} // namespace ms
