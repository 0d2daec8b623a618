/*
 * Runs a slot machine pull from the tap to the payout. Spin collects the table's coins, takes the
 * chip and starts SpinAsync, which starts the wheels one after another, stops them in the same
 * order and waits for them to rest. No result is drawn in advance: PayOut reads each wheel's
 * symbol from its angle, so the random waits decide the outcome through where the wheels stop.
 * m_isSpinning is set before the charge and cleared after the payout, which keeps a second pull
 * from disturbing wheels still to be read.
 */
#include "game/venues/SlotMachine.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Saturating.h"
#include "game/economy/Bank.h"
#include "game/economy/BankEmitter.h"
#include "game/input/TappableOf.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"
#include "game/venues/Spinner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/geometric.hpp>

namespace ms {

namespace {

// Equal but for the rounding of single-precision sums: a wheel's rotation goes through quaternions, so
// a wheel resting on a face reads within a few millionths of a degree of it (more in a housing turned
// in the room). A thousandth of a degree still tells every face from its neighbours, 36 apart.
constexpr double kFaceTolerance = 1e-3;

// The widest of the three tolerances applies. For angles up to 180 the scaled one is at most
// 0.00018, so kFaceTolerance decides: 36.0004 matches 36, but 36.002 does not.
bool Approximately(double a, double b) {
    const double scaled = 1e-6 * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max({scaled, 8.0 * FLT_TRUE_MIN, kFaceTolerance});
}

// The angle from `from` to `to` about `axis`: unsigned 0..180, negative when the turn goes against
// the axis (a turn exactly across it counts as positive).
double SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    const double lengths = std::sqrt(static_cast<double>(glm::dot(from, from)) * glm::dot(to, to));
    // A vector of no length has no direction, and dividing by it would give NaN.
    if (lengths < 1e-15)
        return 0.0;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const double cosine = std::clamp(static_cast<double>(glm::dot(from, to)) / lengths, -1.0, 1.0);
    const double angle = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    return glm::dot(axis, glm::cross(from, to)) < 0.f ? -angle : angle;
}

} // namespace

const char* SlotMachine::SymbolName(SlotSymbol symbol) {
    switch (symbol) {
    case SlotSymbol::Unknown:
        return "Unknown";
    case SlotSymbol::Orange:
        return "Orange";
    case SlotSymbol::Bell:
        return "Bell";
    case SlotSymbol::Seven:
        return "Seven";
    }
    return "Unknown";
}

// Half a turn is one face, but SignedAngle can report it with either sign, so both are listed. The
// test is for a match, not for the nearest face: 50 degrees gives Unknown.
SlotMachine::SlotSymbol SlotMachine::SymbolAtAngle(float degrees) {
    const double a = degrees;
    for (double face : {0.0, 180.0, -180.0})
        if (Approximately(a, face))
            return SlotSymbol::Seven;
    for (double face : {-144.0, -72.0, 36.0, 108.0})
        if (Approximately(a, face))
            return SlotSymbol::Orange;
    for (double face : {144.0, 72.0, -36.0, -108.0})
        if (Approximately(a, face))
            return SlotSymbol::Bell;
    return SlotSymbol::Unknown;
}

SlotMachine::SlotSymbol SlotMachine::FaceSymbol(int face) {
    // The housing's forward and the wheel's part by the face's turn, folded into 0..180.
    const int turn = ((face % Spinner::kFaces) + Spinner::kFaces) % Spinner::kFaces * 36;
    return SymbolAtAngle(static_cast<float>(std::min(turn, 360 - turn)));
}

int32_t SlotMachine::PayoutFor(SlotSymbol symbol) {
    switch (symbol) {
    case SlotSymbol::Seven:
        return kSevensPayout;
    case SlotSymbol::Bell:
        return kBellsPayout;
    case SlotSymbol::Orange:
        return kOrangesPayout;
    case SlotSymbol::Unknown:
        break;
    }
    return 0;
}

// Measures the wheel against its parent, so the housing's own rotation is not taken for the
// wheel's; without a parent the world's forward serves. Nothing is rounded to a face here, so the
// reading counts on Spinner having snapped the wheel to one when it stopped.
SlotMachine::SlotSymbol SlotMachine::GetClosesetSymbol(const Spinner& spinner) const {
    const GameObject& wheel = spinner.gameObject();
    const GameObject* housing = wheel.Parent();
    const glm::vec3 housingForward =
        (housing ? housing->WorldRotation() : glm::quat(1.f, 0.f, 0.f, 0.f)) * glm::vec3(0.f, 0.f, 1.f);
    const glm::vec3 wheelForward = wheel.WorldRotation() * glm::vec3(0.f, 0.f, 1.f);
    return SymbolAtAngle(
        static_cast<float>(SignedAngle(housingForward, wheelForward, glm::vec3(0.f, 1.f, 0.f))));
}

// An empty wheel slot counts as stopped; otherwise SpinAsync would wait for it forever.
bool SlotMachine::IsSomeWheelSpinning() const {
    return std::any_of(m_wheels.begin(), m_wheels.end(),
                       [](const Spinner* w) { return w && !w->m_IsStopped; });
}

bool SlotMachine::TapWouldAct() const {
    if (m_isSpinning)
        return false;
    auto* player = scene().Find<Player>();
    auto* emitter = scene().Find<BankEmitter>();
    // Follows Spin's own order: coins on the table are worth a tap even when the bank is empty.
    return (player && player->Bank > 0) || (emitter && !emitter->CoinsOnTable().empty());
}

bool SlotMachine::Tap() {
    Spin();
    return true;
}

void SlotMachine::Spin() {
    if (m_isSpinning)
        return;
    Scene& s = scene();
    // Comes before the balance check, so the coins are collected even if the player then cannot
    // pay for a pull.
    if (auto* emitter = s.Find<BankEmitter>())
        emitter->CollectCoins();
    auto* player = s.Find<Player>();
    if (!player || player->Bank <= 0)
        return;
    m_isSpinning = true;
    if (auto* bank = s.Find<Bank>())
        bank->AddChips(-kSpinCost, false, true, true);
    player->SlotMachineCoinsSpent = SaturatingAdd(player->SlotMachineCoinsSpent, 1);
    player->SavePlayerData();
    // The count rises by one a pull, so equality holds on the pull that takes it from 99 to 100
    // and not on those after it.
    if (player->SlotMachineCoinsSpent == kHundredSpins)
        AchievementManager::Unlock(s, AchievementManager::Achievement::SLOT_MACHINE_HUNDRED);
    if (m_animator)
        m_animator->SetTrigger(kSpinTrigger);
    if (player->SFXOn && m_audioSource)
        m_audioSource->PlayOneShot(m_clip);
    StartRoutine(SpinAsync());
}

Routine SlotMachine::SpinAsync() {
    // The wheels start and stop on the timeline the pull began, not on the frames that happen to pass
    // those moments, so where they stop is the same at any frame rate and any animation speed.
    double at = scene().Time() + kLeverSeconds;
    co_await WaitSeconds{kLeverSeconds};
    Random& rng = scene().Rng();
    auto* player = scene().Find<Player>();
    if (player && player->SFXOn && m_audioSource)
        m_audioSource->Play();
    auto wheel = [this](int32_t i) { return m_wheels[static_cast<size_t>(i)]; };
    for (int32_t i = 0; i < kWheels; ++i) {
        if (Spinner* w = wheel(i))
            w->SpinFrom(at);
        const bool last = i == kWheels - 1;
        // The last wheel's wait is the stretch with all wheels running. With waits of 0.2, 0.3 and
        // 1.2 the wheels start 0.75, 0.95 and 1.25 seconds after the pull, and the first is told
        // to stop at 2.45.
        const float wait =
            last ? rng.Range(kFullSpeedMin, kFullSpeedMax) : rng.Range(kNextWheelMin, kNextWheelMax);
        at += wait;
        // Measured from the current time, so a late frame shortens the next pause instead of
        // shifting the timeline. Resuming at 1.00 for a start due at 1.25 waits 0.25; a moment
        // already past waits 0.
        const double pause = std::max(0.0, at - scene().Time());
        co_await WaitSeconds{pause};
    }
    for (int32_t i = 0; i < kWheels; ++i) {
        // This only sets when the wheel begins to slow; it turns on until its speed falls below
        // the stopping speed.
        if (Spinner* w = wheel(i))
            w->StopAt(at);
        if (i < kWheels - 1) {
            const float wait = rng.Range(kNextStopMin, kNextStopMax);
            at += wait;
            const double pause = std::max(0.0, at - scene().Time());
            co_await WaitSeconds{pause};
        }
    }
    // Spinner marks a wheel stopped after snapping it to a face, so once this loop ends the angles
    // can be read as symbols.
    while (IsSomeWheelSpinning())
        co_await WaitEndOfFrame{};
    PayOut();
    m_isSpinning = false;
    co_await WaitSeconds{kSoundTail};
    if (m_audioSource)
        m_audioSource->Stop();
}

void SlotMachine::PayOut() {
    std::array<SlotSymbol, kWheels> symbols{};
    for (size_t i = 0; i < symbols.size(); ++i)
        symbols[i] = m_wheels[i] ? GetClosesetSymbol(*m_wheels[i]) : SlotSymbol::Unknown;
    // Three Unknowns also match. They pay 0, so no coins or lights follow, but the player is still
    // saved.
    if (!std::all_of(symbols.begin(), symbols.end(), [&](SlotSymbol s) { return s == symbols[0]; }))
        return;
    Scene& s = scene();
    if (const int32_t chips = PayoutFor(symbols[0]); chips > 0) {
        if (auto* emitter = s.Find<BankEmitter>())
            emitter->EmitCoins(chips, false);
        if (m_animator)
            m_animator->SetTrigger(kWinTrigger);
    }
    if (symbols[0] == SlotSymbol::Seven)
        AchievementManager::Unlock(s, AchievementManager::Achievement::TRIPLE_SEVENS);
    if (auto* player = s.Find<Player>())
        player->SavePlayerData();
}

void SlotMachine::UpdateWheels() {
    auto* player = scene().Find<Player>();
    if (!player || !player->HasBeatBoss || !m_altSlotWheel)
        return;
    // Assigns the same material each time, so repeated calls change nothing further.
    for (Spinner* wheel : m_wheels)
        if (wheel)
            if (auto* renderer = wheel->gameObject().GetComponent<MeshRenderer>())
                renderer->material = m_altSlotWheel;
}

// The neighbour is looked up from its field at each call, so a changed field takes effect on the
// next move.
ITappable* SlotMachine::Left() const {
    return TappableOf(scene(), m_leftTappable);
}

ITappable* SlotMachine::Right() const {
    return TappableOf(scene(), m_rightTappable);
}

ITappable* SlotMachine::Down() const {
    return TappableOf(scene(), m_downTappable);
}

} // namespace ms
