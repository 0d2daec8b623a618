#pragma once
#include "engine/Scene.h"

#include <vector>

namespace ms {

class RigidBody;

// Steps every rigid body of the scene together, at the bodies' fixed step: each falls onto the floor
// or onto a disc lying under it, then discs that overlap are pushed apart and bounce off each other,
// so a spill of coins spreads and piles up as coins do.
class PhysicsWorld : public Manager<PhysicsWorld> {
public:
    // A disc rests on another whose centre is within this share of the lower one's radius.
    static constexpr float kStackReach = 0.8f;
    static constexpr float kDiscRestitution = 0.3f;

    void Add(RigidBody* body);
    void Remove(RigidBody* body);
    size_t BodyCount() const { return m_bodies.size(); }

    void Update(float dt) override;

private:
    void Step(float h);
    float SupportUnder(const RigidBody& body) const;
    void Separate();

    std::vector<RigidBody*> m_bodies;
    float m_accumulator = 0.f;
};

} // namespace ms
