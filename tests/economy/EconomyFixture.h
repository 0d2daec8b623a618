#pragma once
#include "engine/Storage.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/Bank.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/progress/AchievementManager.h"
#include "play/TapTargets.h"
#include "support/TableFixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ms::test {

// The table with its economy: presses on the counter's slots, coins and loans go through the real
// input path (a press where the player would press), as the script targets do.
class EconomyTable : public TableFixture {
protected:
    void SetUp() override { Settle(); }

    ShopManager& Shop() { return S().Get<ShopManager>(); }
    Bank& TheBank() { return S().Get<Bank>(); }
    BankEmitter& Emitter() { return S().Get<BankEmitter>(); }
    DialogueManager& Dialogue() { return S().Get<DialogueManager>(); }

    // The shop's side of the move to the counter, as the move to the shop calls it.
    void AtShop() {
        Game().GoToLocation(GameManager::Location::Shop);
        Advance(1.1);   // the glide and the move's lock
        ReadDialogue(); // the barkeep's word on a first visit
    }
    void AtTable() {
        Game().GoToLocation(GameManager::Location::Table);
        Advance(1.1);
        ReadDialogue();
    }

    glm::vec2 PointOf(const std::vector<std::string>& target) {
        std::string why, name;
        for (const std::string& w : target)
            name += (name.empty() ? "" : " ") + w;
        auto t = TapTargets(S()).Find(name, why);
        EXPECT_TRUE(t.has_value()) << why;
        return t ? t->point : glm::vec2(0.f);
    }
    // A press on a slot held for `seconds`, then released.
    void PressShop(int slot, double seconds) {
        HearOut();
        const glm::vec2 p = PointOf({"shop", std::to_string(slot)});
        runner->Press(p);
        runner->Advance(seconds);
        runner->Release(p);
    }
    void TapShop(int slot) {
        HearOut();
        TapShopNow(slot);
    }
    // A tap on the slot whatever the barkeep is saying.
    void TapShopNow(int slot) { runner->Click(PointOf({"shop", std::to_string(slot)})); }
    void Tap(const std::vector<std::string>& target) {
        HearOut();
        runner->Click(PointOf(target));
    }

    std::optional<ShopItem::ShopItems> Offered(int slot) {
        ShopItem* item = Shop().ItemInSlot(slot);
        if (!item || item->m_bought)
            return std::nullopt;
        return item->m_shopItem;
    }
    int32_t Price(int slot) {
        ShopItem* item = Shop().ItemInSlot(slot);
        EXPECT_NE(item, nullptr) << "slot " << slot << " is empty";
        return item ? item->GetCost() : 0;
    }
    // Taps through every line the barkeep was given, as a player reads them (bounded).
    void ReadAllLines(double maxSeconds = 60.0) {
        ReadDialogue(maxSeconds);
        runner->Step();
    }
    // Before a press: the rest of what the barkeep was saying is read, and belongs to what came before.
    void HearOut() {
        ReadDialogue();
        Dialogue().TakeShown();
    }
    // The lines shown since the last look, once the box has had time to open on the first of them.
    std::vector<std::string> Shown() {
        for (int i = 0; i < 120 && Dialogue().IsBusy() && Dialogue().CurrentLine().empty(); ++i)
            runner->Step();
        return Dialogue().TakeShown();
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    std::vector<std::string> Achievements() { return S().Get<AchievementManager>().TakeUnlocked(); }
    nlohmann::json SavedFile() {
        const auto text = Storage::ReadFile(platform->GetStorage().PathOf(Player::GetSaveFileName()));
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // Saves the player as the game would, then starts the scene again from the file.
    void SaveAndReload() {
        ThePlayer().CanSave = true;
        ThePlayer().SavePlayerData();
        runner->Reload();
        Settle();
        // A saved row is dealt back card by card; the table is whole once it is down.
        Advance(2.0);
    }
};

} // namespace ms::test
