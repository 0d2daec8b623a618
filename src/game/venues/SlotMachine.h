#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"

#include <array>
#include <memory>
#include <string>

namespace ms {

class Animator;
class AudioSource;
class Material;
class Spinner;

// The casino's three-wheel slot machine: a pull costs a chip, and three of a kind pay in coins.
class SlotMachine : public Manager<SlotMachine>, public ITappable {
public:
    enum class SlotSymbol : int32_t { Unknown = 0, Orange = 1, Bell = 2, Seven = 3 };
    static constexpr int32_t kWheels = 3;
    static constexpr int32_t kSpinCost = 1;
    static constexpr int32_t kHundredSpins = 100;
    static constexpr int32_t kSevensPayout = 45;
    static constexpr int32_t kBellsPayout = 15;
    static constexpr int32_t kOrangesPayout = 10;
    // The spin's scripted waits, in seconds.
    static constexpr double kLeverSeconds = 0.75;
    static constexpr float kNextWheelMin = 0.05f, kNextWheelMax = 0.45f;
    static constexpr float kFullSpeedMin = 1.15f, kFullSpeedMax = 1.45f;
    static constexpr float kNextStopMin = 0.15f, kNextStopMax = 0.55f;
    static constexpr double kSoundTail = 0.15;
    // Animator parameters: the lever's pull, and the lights' flash on a payout.
    static constexpr const char* kSpinTrigger = "Spin";
    static constexpr const char* kWinTrigger = "Win";

    // Scene values.
    std::array<Spinner*, kWheels> m_wheels{}; // left to right
    Animator* m_animator = nullptr;
    AudioSource* m_audioSource = nullptr; // the lever once, then the running wheels
    std::string m_clip = "slot_lever";
    std::shared_ptr<Material> m_altSlotWheel; // the wheels' face once the boss has been beaten
    GameObject* m_leftTappable = nullptr;
    GameObject* m_downTappable = nullptr;
    GameObject* m_rightTappable = nullptr;

    bool m_isSpinning = false;

    void Spin();
    void UpdateWheels();
    bool IsSomeWheelSpinning() const;
    SlotSymbol GetClosesetSymbol(const Spinner& spinner) const;
    // Reads the three wheels and pays three of a kind, saving the player after any three of a kind.
    void PayOut();

    // The face symbol a wheel shows at this signed angle from the housing's forward, in degrees;
    // Unknown between faces.
    static SlotSymbol SymbolAtAngle(float degrees);
    // The symbol face `face` (0-9) of a wheel shows, as a wheel resting on it in an upright housing
    // reads: two Sevens, four Oranges and four Bells round the wheel. The wheel's picture follows it.
    static SlotSymbol FaceSymbol(int face);
    // The chips three of `symbol` pay; 0 for Unknown.
    static int32_t PayoutFor(SlotSymbol symbol);
    static const char* SymbolName(SlotSymbol symbol);

    // ITappable.
    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override { return true; }
    ITappable* Left() const override;
    ITappable* Right() const override;
    ITappable* Up() const override { return nullptr; }
    ITappable* Down() const override;
    // A tap now would spin, or at least send the coins on the table to the bank.
    bool TapWouldAct() const;

private:
    Routine SpinAsync();
};

} // namespace ms
