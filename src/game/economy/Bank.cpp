#include "game/economy/Bank.h"

#include "engine/Animator.h"
#include "engine/Saturating.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/progress/Player.h"

#include <algorithm>
#include <limits>

namespace ms {

namespace {
constexpr double kFastAppear = 0.15;
constexpr double kSlowAppear = 0.75;
constexpr double kAutoHideAfter = 1.5;
constexpr double kShowDuration = 2.0;
constexpr int32_t kCasinoChipWorth = 4;

} // namespace

void Bank::Start() {
    if (auto* player = scene().Find<Player>())
        m_progressSub =
            player->PlayerProgressUpdated.Subscribe([this](void*, const EmptyEventArgs&) { Refresh(); });
    Refresh();
}

void Bank::OnEnable() {
    Refresh();
}

void Bank::Refresh() {
    auto* player = scene().Find<Player>();
    if (!player)
        return;
    m_oldValue = player->Bank;
    ShowBalance(m_oldValue);
}

void Bank::ShowBalance(int32_t value) {
    if (m_text)
        m_text->text = std::to_string(value);
}

void Bank::AddChips(int32_t chipsToAdd, bool autoHide, bool fastAppear, bool autoShow) {
    auto* player = scene().Find<Player>();
    if (!player)
        return;
    player->Bank = SaturatingAdd(player->Bank, chipsToAdd);
    StartRoutine(AddChipsAsync(autoHide, fastAppear, autoShow));
}

Routine Bank::AddChipsAsync(bool autoHide, bool fastAppear, bool autoShow) {
    if (autoShow)
        Show();
    co_await WaitSeconds{fastAppear ? kFastAppear : kSlowAppear};
    if (auto* player = scene().Find<Player>()) {
        ShowBalance(player->Bank);
        m_oldValue = player->Bank;
    }
    if (autoHide) {
        co_await WaitSeconds{kAutoHideAfter};
        Hide();
    }
}

void Bank::Show() {
    if (m_animator)
        m_animator->SetBool(art::kShowParam, true);
}

void Bank::Hide() {
    if (m_animator)
        m_animator->SetBool(art::kShowParam, false);
}

bool Bank::IsShown() const {
    return m_animator && m_animator->GetBool(art::kShowParam);
}

void Bank::ShowForDuration() {
    if (!IsShown())
        StartRoutine(ShowForDurationAsync());
}

Routine Bank::ShowForDurationAsync() {
    Show();
    co_await WaitSeconds{kShowDuration};
    Hide();
}

void Bank::ShowAfterDelay(float delay) {
    StartRoutine(ShowAfterDelayAsync(delay));
}

Routine Bank::ShowAfterDelayAsync(float delay) {
    co_await WaitSeconds{delay};
    Show();
}

void Bank::HideAfterDelay(float delay) {
    StartRoutine(HideAfterDelayAsync(delay));
}

Routine Bank::HideAfterDelayAsync(float delay) {
    co_await WaitSeconds{delay};
    Hide();
}

void BankEmitter::EmitCoins(int32_t coins, bool casinoChip) {
    if (auto* bank = scene().Find<Bank>()) {
        const int64_t worth = static_cast<int64_t>(coins) * (casinoChip ? kCasinoChipWorth : 1);
        bank->AddChips(SaturateToInt32(std::max<int64_t>(worth, 0)), false, false, false);
    }
}

void BankEmitter::CollectCoins() {}

} // namespace ms
