#pragma once
#include "engine/Scene.h"

#include <glm/vec3.hpp>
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
    // A moving body and its position this step (worked out once: positions come through parents).
    struct Live {
        RigidBody* body;
        glm::vec3 position;
    };
    void Step(float h);
    void Gather();
    float SupportUnder(size_t index) const;
    void Separate();

    std::vector<RigidBody*> m_bodies;
    std::vector<Live> m_live;
    size_t m_lastMoving = 0;
    bool m_supportChanged = false;
    float m_accumulator = 0.f;
};

} // namespace ms
