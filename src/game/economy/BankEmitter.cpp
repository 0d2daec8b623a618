/*
 * Pays coins into the bank and throws coin objects onto the table to show it. The payment is made
 * in full before the first throw, so the objects carry no value and losing one costs nothing.
 * Thrown coins are remembered in m_coins until CollectCoins sends them to the bank's sink.
 */
#include "game/economy/BankEmitter.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/RigidBody.h"
#include "engine/Saturating.h"
#include "game/audio/SFX.h"
#include "game/economy/Bank.h"
#include "game/economy/LerpToTarget.h"
#include "game/progress/Player.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace ms {

void BankEmitter::EmitCoins(int32_t coins, bool casinoChip) {
    // A negative number counts as zero, but the call still stops a throw in progress.
    coins = std::max(coins, 0);
    if (auto* bank = scene().Find<Bank>()) {
        // Multiplied in 64 bits and then clamped, so a huge number of casino chips cannot wrap
        // round.
        const int64_t worth = static_cast<int64_t>(coins) * (casinoChip ? kCasinoChipWorth : 1);
        bank->AddChips(SaturateToInt32(worth), false, false, false);
    }
    // A throw still running loses its remaining coins: their chips are paid already.
    if (m_emitter.IsRunning())
        m_emitter.Stop();
    // The cap limits only the objects thrown; the payment above covers all the coins.
    m_emitter = StartRoutine(EmitAsync(std::min(coins, kMaxThrown), casinoChip));
}

Routine BankEmitter::EmitAsync(int32_t coins, bool casinoChip) {
    co_await WaitSeconds{kFirstThrowDelay};
    for (int32_t i = 0; i < coins; ++i) {
        EmitCoin(casinoChip);
        co_await WaitSeconds{kThrowInterval};
    }
}

void BankEmitter::EmitCoin(bool casinoChip) {
    Scene& s = scene();
    if (auto* player = s.Find<Player>()) {
        if (player->SFXOn)
            if (auto* sfx = s.Find<SFX>())
                sfx->PlayChip();
        if (player->VibrationOn)
            HapticPulse(s, kPulseIntensity, kPulseSharpness);
    }
    const Template& t = casinoChip ? m_casinoChipTemplate : m_woodenCoinTemplate;
    GameObject& coin = s.Instantiate(t, m_parent, casinoChip ? "Casino Chip" : "Wooden Coin");
    GameObject* body = coin.Child(0);
    auto* lerp = body ? body->GetComponent<LerpToTarget>() : nullptr;
    if (lerp) {
        // The id is kept beside the pointer so that Alive can tell this coin from a later object.
        m_coins.push_back({lerp, body, body->Id()});
        lerp->Initialize(m_bankSinkTransform);
    }
    GameObject& self = gameObject();
    coin.SetWorldPosition(self.WorldPosition());
    if (auto* rb = body ? body->GetComponent<RigidBody>() : nullptr) {
        const glm::vec3 table = m_table ? m_table->WorldPosition() : glm::vec3(0.f);
        // The felt's limits are relative to the table, so its x and z are added; the second
        // component of the bounds stands for z.
        rb->boundsMin = m_feltMin + glm::vec2(table.x, table.z);
        rb->boundsMax = m_feltMax + glm::vec2(table.x, table.z);
        const glm::vec3 forward = self.WorldRotation() * glm::vec3(0.f, 0.f, 1.f);
        rb->AddForce(-(forward * m_force));
        rb->AddTorque(s.Rng().OnUnitSphere() * m_torque);
    }
    // The next coin fans out a little further.
    const int heading = s.Rng().Range(kHeadingMin, kHeadingMax + 1);
    self.SetLocalEuler({0.f, static_cast<float>(heading), 0.f});
}

bool BankEmitter::Alive(size_t i) const {
    const Coin& c = m_coins[i];
    // The scene is asked first because the pointer may be stale and must not be read before that.
    // The id then rules out a newer object at the same address.
    return scene().Alive(c.object) && c.object->Id() == c.id && !c.object->IsDestroying();
}

void BankEmitter::CollectCoins() {
    if (m_emitter.IsRunning())
        m_emitter.Stop();
    for (size_t i = 0; i < m_coins.size(); ++i)
        if (Alive(i))
            m_coins[i].lerp->StartLerp();
    // Coins on their way are forgotten here, so a second call does not start them again.
    m_coins.clear();
}

std::vector<LerpToTarget*> BankEmitter::CoinsOnTable() const {
    std::vector<LerpToTarget*> out;
    for (size_t i = 0; i < m_coins.size(); ++i)
        if (Alive(i) && !m_coins[i].lerp->m_isLerping)
            out.push_back(m_coins[i].lerp);
    return out;
}

void BankEmitter::OnDestroyed() {
    m_coins.clear();
}

} // namespace ms
