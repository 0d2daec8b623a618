/*
 * Changes the player's chip balance and lets the display follow it. The balance itself is
 * Player's; m_oldValue is only the figure last given to the display, from which the next count
 * starts. AddChips moves the balance at once and leaves the counting to a routine, while Refresh
 * sets the text without counting.
 */
#include "game/economy/Bank.h"

#include "engine/Animator.h"
#include "engine/Saturating.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/progress/Player.h"
#include "game/scoring/AnimatedNumberText.h"

namespace ms {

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
    if (m_text)
        m_text->SetDirect(m_oldValue);
}

void Bank::AddChips(int32_t chipsToAdd, bool autoHide, bool fastAppear, bool autoShow) {
    auto* player = scene().Find<Player>();
    if (!player)
        return;
    const int32_t before = player->Bank;
    player->Bank = SaturatingAdd(player->Bank, chipsToAdd);
    // Reports what really moved after the clamp: adding 100 to 2147483600 stops at 2147483647 and
    // raises 47. A change of nothing raises no event.
    if (player->Bank != before)
        ChipsMoved.Raise(this, ChipsMovedEventArgs{static_cast<int32_t>(int64_t{player->Bank} - before)});
    StartRoutine(AddChipsAsync(autoHide, fastAppear, autoShow));
}

Routine Bank::AddChipsAsync(bool autoHide, bool fastAppear, bool autoShow) {
    if (autoShow)
        Show();
    co_await WaitSeconds{fastAppear ? kFastAppear : kSlowAppear};
    // Several changes may overlap: each counts from what the display last stored to the balance now.
    if (auto* player = scene().Find<Player>()) {
        // With 100 on display, quick changes of +10 and +5 make the first routine count from 100
        // to 115 and the second from 115 to 115.
        if (m_text)
            m_text->SetTarget(player->Bank, 0.f, AnimatedNumberText::kDefaultFormatter, m_oldValue);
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
    // A call while the display is shown does nothing, so it does not lengthen the time either.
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

} // namespace ms
