#include "game/input/PlimsyCube.h"

#include "engine/AudioSource.h"
#include "game/economy/BankEmitter.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"

namespace ms {

bool PlimsyCube::Tap() {
    ++counter;
    auto* player = scene().Find<Player>();
    if (player && player->SFXOn && m_audioSource)
        m_audioSource->Play();
    if (counter == kTapsForPrize) {
        counter = 0;
        if (auto* emitter = scene().Find<BankEmitter>())
            emitter->EmitCoins(kPrizeCoins, false);
        AchievementManager::Unlock(scene(), AchievementManager::Achievement::PLIMSY);
        // The prize is chips in the bank: reopening the game must not take them back.
        if (player)
            player->SavePlayerData();
    }
    return true;
}

ITappable* PlimsyCube::Left() const {
    return FindTappable(m_leftTappable);
}

} // namespace ms
