/*
 * Sets up the throwing and collecting of coins: a tilted mount with the emitter on it, a holder
 * for the thrown coins and a sink near the camera. No coin is made while this runs. The emitter
 * gets one template for each kind of coin, and a template is a function that fills an empty root
 * with a coin's body when it is called.
 */
#include "scene/CoinBuilder.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/PhysicsWorld.h"
#include "engine/RigidBody.h"
#include "game/ArtNames.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/LerpToTarget.h"
#include "scene/EconomyLayout.h"
#include "scene/PropParts.h"

namespace ms {

namespace {
constexpr const char* kCameraName = "Main Camera";
} // namespace

Template MakeCoinTemplate(bool casinoChip) {
    // The flag is captured by value because the template is stored and runs after this call has
    // returned.
    return [casinoChip](GameObject& root) {
        const float radius = casinoChip ? economy::kCasinoChipRadius : economy::kWoodenCoinRadius;
        auto& body = root.GetScene().CreateObject("Body", &root);
        auto& rb = body.AddComponent<RigidBody>();
        rb.mass = economy::kCoinMass;
        rb.radius = radius;
        rb.halfThickness = economy::kCoinHalfThickness;
        rb.gravity = {0.f, -economy::kCoinGravity, 0.f};
        rb.restitution = economy::kCoinRestitution;
        rb.friction = economy::kCoinFriction;
        auto& lerp = body.AddComponent<LerpToTarget>();
        lerp.m_isChip = true;
        lerp.m_Speed = economy::kCoinLerpSpeed;
        lerp.m_fudgeFactor = economy::kCoinFudge;
        // The round coin gets a square box for its taps, as wide as its diameter: a wooden coin of
        // radius 0.24 has one of 0.48 by 0.05 by 0.48.
        propparts::Collider(body, {radius * 2.f, radius * 2.f}, economy::kCoinHalfThickness * 2.f);
        propparts::Mesh(body, casinoChip ? art::kCasinoChip : art::kWoodenCoin, {radius * 2.f, radius * 2.f});
    };
}

BankEmitter& BuildBankEmitter(Scene& scene, GameObject* table) {
    BankEmitter* emitter = nullptr;
    scene.Build([&] {
        auto& mount = scene.CreateObject("Coin Emitter Mount", table);
        mount.localPosition = economy::kEmitterPosition;
        mount.SetLocalEuler(economy::kEmitterMountEuler);
        auto& obj = scene.CreateObject("Coin Emitter", &mount);
        emitter = &obj.AddComponent<BankEmitter>();
        emitter->m_woodenCoinTemplate = MakeCoinTemplate(false);
        emitter->m_casinoChipTemplate = MakeCoinTemplate(true);
        emitter->m_table = table;
        emitter->m_feltMin = economy::kCoinBoundsMin;
        emitter->m_feltMax = economy::kCoinBoundsMax;
        // The coins' physics: they knock each other about and pile up. Thrown coins stay where they
        // land when the table's things are carried elsewhere.
        auto& coins = scene.CreateObject("Coins");
        coins.AddComponent<PhysicsWorld>();
        emitter->m_parent = &coins;
        emitter->m_force = economy::kThrowForce;
        emitter->m_torque = economy::kThrowTorque;
        GameObject* camera = scene.FindObject(kCameraName);
        auto& sink = scene.CreateObject("Bank Sink", camera);
        // Without a camera the sink has no parent to be ordered under, and its offset no longer
        // follows the view.
        if (camera)
            sink.SetSiblingIndex(0);
        sink.localPosition = economy::kBankSinkOffset;
        emitter->m_bankSinkTransform = &sink;
    });
    return *emitter;
}

} // namespace ms
