#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <glm/vec2.hpp>
#include <vector>

namespace ms {

class LerpToTarget;

// Pays chips and throws the coins that show them: wooden coins worth one chip, casino chips worth
// four, spilled one after another from the emitter across the table, where they tumble and settle
// until they are collected into the bank.
class BankEmitter : public Manager<BankEmitter> {
public:
    static constexpr int32_t kCasinoChipWorth = 4;
    static constexpr int32_t kMaxThrown = 100;
    static constexpr double kFirstThrowDelay = 0.75;
    static constexpr double kThrowInterval = 0.15;
    // Each throw turns the emitter to a new heading, whole degrees in [min, max].
    static constexpr int kHeadingMin = -25;
    static constexpr int kHeadingMax = 9;
    static constexpr float kPulseIntensity = 0.25f;
    static constexpr float kPulseSharpness = 0.25f;

    // Scene values. A coin template builds an object whose first child carries the rigid body and
    // the LerpToTarget; this object's position is the spawn point and its forward the throw's.
    Template m_woodenCoinTemplate;
    Template m_casinoChipTemplate;
    GameObject* m_bankSinkTransform = nullptr;
    GameObject* m_parent = nullptr;
    // The felt the coins are thrown onto, whose walls they bounce off: a rectangle of the x-z plane
    // around the table the emitter is carried to (its centre `m_table`; the world's origin without one).
    GameObject* m_table = nullptr;
    glm::vec2 m_feltMin{1.f};
    glm::vec2 m_feltMax{-1.f};
    float m_force = 1.f;
    float m_torque = 1.f;

    // Coins lying on the table, in the order they were thrown. A coin may be gone already (tapped
    // into the bank, or left with the scene), so each keeps its object to be checked first.
    struct Coin {
        LerpToTarget* lerp = nullptr;
        GameObject* object = nullptr;
        uint64_t id = 0;
    };
    std::vector<Coin> m_coins;
    RoutineHandle m_emitter;

    void EmitCoins(int32_t coins, bool casinoChip);
    void EmitCoin(bool casinoChip);
    void CollectCoins();

    // The coins still lying on the table (thrown, not collected, not on their way), in throw order.
    std::vector<LerpToTarget*> CoinsOnTable() const;

protected:
    void OnDestroyed() override;

private:
    Routine EmitAsync(int32_t coins, bool casinoChip);
    bool Alive(size_t index) const;
};

} // namespace ms
