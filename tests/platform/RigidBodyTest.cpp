/*
 * Drops, throws and stacks coin-like discs in bare scenes and checks where they end up. A disc is
 * an object with a RigidBody, built inside the scene and then moved only by stepping it; discs
 * that should touch each other hang under one parent that carries the PhysicsWorld. Results are
 * compared with small tolerances, except where a body must not move at all.
 */
#include "engine/RigidBody.h"
#include "SceneTestSupport.h"
#include "engine/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace ms {
namespace {

// Both pointers belong to the scene that built the disc, so they are good only while that scene
// lives.
struct Disc {
    GameObject* obj = nullptr;
    RigidBody* body = nullptr;
};

Disc MakeDisc(Scene& scene, glm::vec3 at, GameObject* parent = nullptr) {
    Disc d;
    // The size and bounds are set within the same build as the body, before the scene takes its
    // first step with it.
    scene.Build([&] {
        d.obj = &scene.CreateObject("disc", parent);
        d.obj->localPosition = at;
        d.body = &d.obj->AddComponent<RigidBody>();
        d.body->radius = 0.25f;
        d.body->halfThickness = 0.025f;
        d.body->boundsMin = {-5.f, -5.f};
        d.body->boundsMax = {5.f, 5.f};
    });
    return d;
}

// A throw: up and along x, spinning.
void Throw(RigidBody& b) {
    b.AddForce({700.f, 800.f, 120.f});
    b.AddTorque({0.2f, 0.05f, 0.15f});
}

TEST(RigidBody, AThrownDiscComesToRestFlatOnTheFloorWhateverTheFrameTimes) {
    test::BareScene even, uneven;
    Disc a = MakeDisc(*even.scene, {0.f, 0.5f, 0.f});
    Disc b = MakeDisc(*uneven.scene, {0.f, 0.5f, 0.f});
    Throw(*a.body);
    Throw(*b.body);
    even.Step(600);
    // Ten seconds in frames of every length up to the scene's cap.
    const float frames[] = {1.f / 60.f, 1.f / 144.f, 1.f / 24.f, 0.1f, 1.f / 30.f};
    double t = 0.0;
    for (int i = 0; t < 10.0 - 1e-6; ++i) {
        // The last frame is cut short so that the uneven scene also ends at ten seconds and both
        // discs have had the same time to move.
        const float dt = std::min(frames[i % 5], static_cast<float>(10.0 - t));
        uneven.scene->Frame(dt);
        t += dt;
    }
    for (const Disc* d : {&a, &b}) {
        EXPECT_TRUE(d->body->IsSleeping());
        // Either face may end up on top, so the sign of the normal is ignored.
        EXPECT_NEAR(std::fabs(d->body->Normal().y), 1.f, 1e-4f);
        EXPECT_NEAR(d->obj->WorldPosition().y, d->body->halfThickness, 1e-4f);
        // The rim must stay inside the bounds, not just the centre: with a radius of 0.25 the
        // centre may go no further than 4.75.
        EXPECT_LE(d->obj->WorldPosition().x + d->body->radius, 5.f + 1e-4f);
    }
    // The same steps were taken: the two discs lie in the same place.
    EXPECT_LT(glm::length(a.obj->WorldPosition() - b.obj->WorldPosition()), 1e-3f);
}

TEST(RigidBody, AForceActsForOneStepOnly) {
    test::BareScene s;
    Disc d = MakeDisc(*s.scene, {0.f, 2.f, 0.f});
    // Without gravity and drag nothing else changes the speed, so after 60 frames it must still be
    // what the force gave in a single step.
    d.body->gravity = glm::vec3(0.f);
    d.body->linearDrag = 0.f;
    d.body->AddForce({120.f, 0.f, 0.f});
    s.Step(60);
    EXPECT_NEAR(d.body->velocity.x, 120.f * RigidBody::kStep / d.body->mass, 1e-4f);
    EXPECT_NEAR(d.obj->WorldPosition().x, 1.f - RigidBody::kStep, 0.02f);
}

TEST(RigidBody, AKinematicDiscIsLeftWhereItIsPut) {
    test::BareScene s;
    Disc d = MakeDisc(*s.scene, {1.f, 3.f, 1.f});
    // The disc hangs at height 3, where gravity would pull a free one down at once. The position
    // is compared exactly because nothing may write to it.
    d.body->isKinematic = true;
    s.Step(30);
    EXPECT_EQ(d.obj->WorldPosition(), glm::vec3(1.f, 3.f, 1.f));
}

TEST(PhysicsWorld, DiscsPushApartAndPileUp) {
    test::BareScene s;
    GameObject* coins = nullptr;
    s.scene->Build([&] {
        coins = &s.scene->CreateObject("coins");
        coins->AddComponent<PhysicsWorld>();
    });
    // Two discs dropped side by side, overlapping; a third dropped onto the first.
    Disc a = MakeDisc(*s.scene, {0.f, 0.1f, 0.f}, coins);
    Disc b = MakeDisc(*s.scene, {0.3f, 0.1f, 0.f}, coins);
    s.Step(120);
    const glm::vec3 pa = a.obj->WorldPosition(), pb = b.obj->WorldPosition();
    // The centres start 0.3 apart while the radii add up to 0.5, so the discs overlap by 0.2 and
    // must be pushed apart. Height is left out of the distance.
    EXPECT_GE(glm::length(glm::vec2(pa.x - pb.x, pa.z - pb.z)), a.body->radius + b.body->radius - 0.01f);
    Disc c = MakeDisc(*s.scene, {pa.x, 0.6f, pa.z}, coins);
    s.Step(240);
    EXPECT_TRUE(c.body->IsSleeping());
    // Half of each disc lies between the two centres, so the upper one rests 0.05 above the lower.
    EXPECT_NEAR(c.obj->WorldPosition().y, pa.y + a.body->halfThickness + c.body->halfThickness, 0.01f);
    // Taking the lower disc away lets the upper one down to the floor.
    a.body->isKinematic = true;
    // Made kinematic first, the lower disc stays where it is put. The upper one was asleep, so it
    // has to wake when its support goes, or it would hang in the air.
    a.obj->SetWorldPosition({3.f, 2.f, 3.f});
    s.Step(120);
    EXPECT_NEAR(c.obj->WorldPosition().y, c.body->halfThickness, 0.01f);
}

} // namespace
} // namespace ms
