#include "engine/PhysicsWorld.h"

#include "engine/GameObject.h"
#include "engine/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ms {

namespace {

bool Moving(const RigidBody* b) {
    return b->IsActiveAndEnabled() && !b->isKinematic;
}

// A body that has risen off what it lay on by more than this falls again.
constexpr float kLiftTolerance = 0.01f;
// Discs this close in height are side by side and can knock each other.
constexpr float kSameLayer = 1.5f;

} // namespace

void PhysicsWorld::Add(RigidBody* body) {
    if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end())
        m_bodies.push_back(body);
}

void PhysicsWorld::Remove(RigidBody* body) {
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), body), m_bodies.end());
}

void PhysicsWorld::Update(float dt) {
    m_accumulator += dt;
    int steps = 0;
    while (m_accumulator >= RigidBody::kStep && steps < RigidBody::kMaxStepsPerFrame) {
        m_accumulator -= RigidBody::kStep;
        Step(RigidBody::kStep);
        ++steps;
    }
    if (steps == RigidBody::kMaxStepsPerFrame)
        m_accumulator = 0.f;
}

float PhysicsWorld::SupportUnder(const RigidBody& body) const {
    float support = body.floorHeight;
    const glm::vec3 p = body.gameObject().WorldPosition();
    for (const RigidBody* other : m_bodies) {
        if (other == &body || !Moving(other))
            continue;
        const glm::vec3 o = other->gameObject().WorldPosition();
        if (o.y >= p.y)
            continue;
        const glm::vec2 d{p.x - o.x, p.z - o.z};
        if (glm::length(d) < other->radius * kStackReach)
            support = std::max(support, o.y + other->halfThickness);
    }
    return support;
}

void PhysicsWorld::Step(float h) {
    for (RigidBody* body : m_bodies) {
        if (!Moving(body))
            continue;
        const float support = SupportUnder(*body);
        if (body->IsSleeping()) {
            // What it lay on may have gone.
            const float bottom = body->gameObject().WorldPosition().y - body->halfThickness;
            if (bottom > support + kLiftTolerance)
                body->WakeUp();
            else
                continue;
        }
        body->Integrate(h, support);
    }
    Separate();
}

void PhysicsWorld::Separate() {
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        RigidBody* a = m_bodies[i];
        if (!Moving(a))
            continue;
        for (size_t j = i + 1; j < m_bodies.size(); ++j) {
            RigidBody* b = m_bodies[j];
            if (!Moving(b) || (a->IsSleeping() && b->IsSleeping()))
                continue;
            GameObject& oa = a->gameObject();
            GameObject& ob = b->gameObject();
            glm::vec3 pa = oa.WorldPosition(), pb = ob.WorldPosition();
            if (std::fabs(pa.y - pb.y) > (a->halfThickness + b->halfThickness) * kSameLayer)
                continue;
            glm::vec2 d{pb.x - pa.x, pb.z - pa.z};
            const float reach = a->radius + b->radius;
            float dist = glm::length(d);
            if (dist >= reach)
                continue;
            const glm::vec2 n = dist > 1e-5f ? d / dist : glm::vec2(1.f, 0.f);
            dist = std::max(dist, 1e-5f);
            // Push both apart by half the overlap, then take out the closing speed with a bounce.
            const float push = (reach - dist) * 0.5f;
            pa -= glm::vec3(n.x, 0.f, n.y) * push;
            pb += glm::vec3(n.x, 0.f, n.y) * push;
            oa.SetWorldPosition(pa);
            ob.SetWorldPosition(pb);
            const glm::vec3 normal{n.x, 0.f, n.y};
            const float closing = glm::dot(b->velocity - a->velocity, normal);
            if (closing < 0.f) {
                const float ma = std::max(a->mass, 1e-4f), mb = std::max(b->mass, 1e-4f);
                const float impulse = -(1.f + kDiscRestitution) * closing / (1.f / ma + 1.f / mb);
                a->velocity -= normal * (impulse / ma);
                b->velocity += normal * (impulse / mb);
            }
            a->WakeUp();
            b->WakeUp();
        }
    }
}

} // namespace ms
