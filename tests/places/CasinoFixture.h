#pragma once
#include "support/SaloonFixture.h"

#include "engine/Storage.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/LerpToTarget.h"
#include "game/progress/AchievementManager.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/Spinner.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ms::test {

// The saloon with the casino open, its barkeep's introductions already heard: the player walks there
// through the bar, as a player does.
class CasinoFixture : public SaloonFixture {
protected:
    void SetUp() override {
        Settle();
        Unlock();
        ThePlayer().m_hasSeenShopIntro = true;
        ThePlayer().m_hasSeenCasinoIntro = true;
        ThePlayer().m_hasFinishedFirstGame = true; // no first game's word from the barkeep at its end
        ToCasino();
    }
    void ToCasino() {
        GoTo(Location::Shop);
        GoTo(Location::Casino);
    }
    void ToTable() {
        GoTo(Location::Shop);
        GoTo(Location::Table);
    }

    SlotMachine& Slot() { return S().Get<SlotMachine>(); }
    Spinner& Wheel(int i) { return *Slot().m_wheels[static_cast<size_t>(i)]; }
    BankEmitter& Emitter() { return S().Get<BankEmitter>(); }
    size_t LogCount(const std::string& line) {
        const auto& lines = platform->GetLog().Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    size_t Saves() { return LogCount("Saving"); }
    std::vector<std::string> Achievements() { return S().Get<AchievementManager>().TakeUnlocked(); }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    nlohmann::json SavedFile() {
        const auto text = Storage::ReadFile(platform->GetStorage().PathOf(Player::GetSaveFileName()));
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // Runs frames until the machine's spin is over (bounded, so a hang fails instead of looping).
    void WaitForSpin(double maxSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && Slot().m_isSpinning; ++i)
            runner->Step();
    }
    // The game over, and the second after it in which the deal button waits.
    void EndTheGame() {
        Game().EndGame();
        Advance(1.2);
        ASSERT_TRUE(Game().IsGameOver());
    }
    // Where the coins lying on the table are, to tell which felt they were thrown onto.
    std::vector<glm::vec3> CoinPositions() {
        std::vector<glm::vec3> out;
        for (LerpToTarget* coin : Emitter().CoinsOnTable())
            out.push_back(coin->gameObject().WorldPosition());
        return out;
    }
};

} // namespace ms::test
