#pragma once
#include "engine/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ms {

class PhysicsWorld;

// A thin disc (a coin or a chip) moved by the table's small physics: gravity, one floor, four walls,
// an impulse contact with friction at the lowest point of its rim, and drag. The disc lies in its
// object's local x-z plane. Steps are fixed, so a run covers the same steps whatever the frame times,
// and the headless game and the window agree. A disc that has come to rest sleeps, lying flat.
// With a PhysicsWorld in the scene the world steps it with the others (discs knock each other about
// and pile up); without one it steps itself.
class RigidBody : public Component {
public:
    static constexpr float kStep = 1.f / 120.f;
    // No frame asks for more steps than this (a stalled frame is capped anyway).
    static constexpr int kMaxStepsPerFrame = 24;

    float mass = 1.f;
    glm::vec3 gravity{0.f, -30.f, 0.f};
    float radius = 0.2f;
    float halfThickness = 0.02f;
    float restitution = 0.35f;   // of the floor; the walls return a little less
    float friction = 0.5f;       // sliding friction on the floor
    float linearDrag = 0.05f;    // per second, in the air
    float angularDrag = 0.4f;    // per second, in the air
    float contactSpinDrag = 6.f; // per second, while the rim touches the floor
    float floorHeight = 0.f;
    // The walls, as the floor's x-z rectangle; none while min is not below max.
    glm::vec2 boundsMin{1.f};
    glm::vec2 boundsMax{-1.f};
    // Moved by something else (a flight to the bank): no physics, no sleep.
    bool isKinematic = false;

    glm::vec3 velocity{0.f};
    glm::vec3 angularVelocity{0.f}; // radians per second, world axes

    // A force or torque given once: it acts for one step (and wakes the body).
    void AddForce(const glm::vec3& force);
    void AddTorque(const glm::vec3& torque);
    bool IsSleeping() const { return m_sleeping; }
    // Whether the rim touched the floor in the last step.
    bool Grounded() const { return m_grounded; }
    // The disc's axis in world space.
    glm::vec3 Normal() const;

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;
    // Wakes a sleeping disc (another one knocked it, or what it lay on went away).
    void WakeUp();

private:
    friend class PhysicsWorld;
    // One step; `support` is the height it rests on here (the floor, or a disc under it).
    void Integrate(float h, float support);
    void CollideFloor(float support);
    void CollideWalls();
    glm::vec3 ApplyInverseInertia(const glm::quat& q, const glm::vec3& v) const;
    void Rest(float support);

    bool m_inWorld = false;
    float m_accumulator = 0.f;
    glm::vec3 m_force{0.f};
    glm::vec3 m_torque{0.f};
    bool m_sleeping = false;
    bool m_grounded = false;
    float m_stillFor = 0.f;
};

} // namespace ms
