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
constexpr float kSameLayer = 0.8f; // of their two half thicknesses: a disc lying on another is not beside it
// Overlaps smaller than this are left alone, so discs at rest side by side stay at rest.
constexpr float kSlop = 0.004f;
// A disc at rest is knocked awake only by one arriving at least this fast.
constexpr float kWakeSpeed = 0.3f;

} // namespace

void PhysicsWorld::Add(RigidBody* body) {
    if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end())
        m_bodies.push_back(body);
    m_supportChanged = true;
}

void PhysicsWorld::Remove(RigidBody* body) {
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), body), m_bodies.end());
    m_supportChanged = true;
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

void PhysicsWorld::Gather() {
    m_live.clear();
    size_t moving = 0;
    for (RigidBody* body : m_bodies)
        if (Moving(body)) {
            m_live.push_back({body, body->gameObject().WorldPosition()});
            ++moving;
        }
    // A disc taken away (collected, gone) may have held another up.
    if (moving != m_lastMoving)
        m_supportChanged = true;
    m_lastMoving = moving;
}

float PhysicsWorld::SupportUnder(size_t index) const {
    const Live& me = m_live[index];
    float support = me.body->floorHeight;
    for (size_t i = 0; i < m_live.size(); ++i) {
        const Live& other = m_live[i];
        if (i == index || other.position.y >= me.position.y)
            continue;
        const glm::vec2 d{me.position.x - other.position.x, me.position.z - other.position.z};
        if (glm::dot(d, d) < other.body->radius * other.body->radius * kStackReach * kStackReach)
            support = std::max(support, other.position.y + other.body->halfThickness);
    }
    return support;
}

void PhysicsWorld::Step(float h) {
    Gather();
    const bool recheck = m_supportChanged;
    m_supportChanged = false;
    for (size_t i = 0; i < m_live.size(); ++i) {
        RigidBody* body = m_live[i].body;
        if (body->IsSleeping()) {
            if (!recheck)
                continue;
            const float bottom = m_live[i].position.y - body->halfThickness;
            if (bottom <= SupportUnder(i) + kLiftTolerance)
                continue;
            body->WakeUp();
        }
        body->Integrate(h, SupportUnder(i));
        m_live[i].position = body->gameObject().WorldPosition();
    }
    Separate();
}

void PhysicsWorld::Separate() {
    for (size_t i = 0; i < m_live.size(); ++i) {
        for (size_t j = i + 1; j < m_live.size(); ++j) {
            RigidBody* a = m_live[i].body;
            RigidBody* b = m_live[j].body;
            if (a->IsSleeping() && b->IsSleeping())
                continue;
            glm::vec3& pa = m_live[i].position;
            glm::vec3& pb = m_live[j].position;
            if (std::fabs(pa.y - pb.y) > (a->halfThickness + b->halfThickness) * kSameLayer)
                continue;
            const glm::vec2 d{pb.x - pa.x, pb.z - pa.z};
            const float reach = a->radius + b->radius;
            const float dist2 = glm::dot(d, d);
            if (dist2 >= reach * reach)
                continue;
            const float dist = std::sqrt(dist2);
            const float overlap = reach - dist;
            if (overlap < kSlop)
                continue;
            const glm::vec2 n2 = dist > 1e-5f ? d / dist : glm::vec2(1.f, 0.f);
            const glm::vec3 n{n2.x, 0.f, n2.y};
            const float closing = glm::dot(b->velocity - a->velocity, n);
            // A disc at rest holds its place against a gentle nudge; a hard knock sets it going.
            if (a->IsSleeping() && -closing > kWakeSpeed)
                a->WakeUp();
            if (b->IsSleeping() && -closing > kWakeSpeed)
                b->WakeUp();
            const bool aMoves = !a->IsSleeping(), bMoves = !b->IsSleeping();
            const float shareA = aMoves && bMoves ? 0.5f : (aMoves ? 1.f : 0.f);
            pa -= n * (overlap * shareA);
            pb += n * (overlap * (1.f - shareA));
            a->gameObject().SetWorldPosition(pa);
            b->gameObject().SetWorldPosition(pb);
            if (closing >= 0.f)
                continue;
            const float ma = aMoves ? std::max(a->mass, 1e-4f) : 1e9f;
            const float mb = bMoves ? std::max(b->mass, 1e-4f) : 1e9f;
            const float impulse = -(1.f + kDiscRestitution) * closing / (1.f / ma + 1.f / mb);
            if (aMoves)
                a->velocity -= n * (impulse / ma);
            if (bMoves)
                b->velocity += n * (impulse / mb);
        }
    }
}

} // namespace ms
