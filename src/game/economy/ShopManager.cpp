/*
 * Stocks the counter from the player's progress and carries out purchases. Each Stock method
 * leaves a filled slot alone and otherwise picks an entry from its own list, which Stock
 * instantiates and records by pointer and id. TryBuy makes the checks and hands over to BuyItem,
 * which charges the price and starts ShopItem::Buy on the item itself. Items destroy themselves
 * after their flight, so slots are read through ItemInSlot, which tells whether the recorded item
 * still exists.
 */
#include "game/economy/ShopManager.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "game/audio/SFX.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/Bank.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopSlot.h"
#include "game/input/FocusProxy.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"

namespace ms {

namespace {

void PlayTap(Scene& scene) {
    if (auto* sfx = scene.Find<SFX>())
        sfx->PlayTap();
}

} // namespace

// Tells each slot its position on the counter; slots left unset in the scene are skipped.
void ShopManager::Start() {
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (ShopSlot* slot = m_shopSlots[static_cast<size_t>(i)])
            slot->m_shopIndex = i;
}

ShopItem* ShopManager::ItemInSlot(int32_t index) const {
    if (index < 0 || index >= kSlotCount)
        return nullptr;
    ShopItem* item = m_activeShopItems[static_cast<size_t>(index)];
    if (!item)
        return nullptr;
    // Only a live object may be asked for its id; its address alone could be a newer object's.
    GameObject* obj = m_itemObjects[static_cast<size_t>(index)];
    // An object already being destroyed counts as gone, so its slot can be restocked. The slot's
    // pointers aren't cleared when an item goes, which is why they must not be used without this
    // test.
    if (!scene().Alive(obj) || obj->Id() != m_itemIds[static_cast<size_t>(index)] || obj->IsDestroying())
        return nullptr;
    return item;
}

// Unlike ItemInSlot, leaves out an item that is bought but hasn't flown away yet.
bool ShopManager::SlotHasItem(int32_t index) const {
    const ShopItem* item = ItemInSlot(index);
    return item && !item->m_bought;
}

bool ShopManager::DrinkAlive() const {
    return m_drink && scene().Alive(m_drink) && m_drink->Id() == m_drinkId && !m_drink->IsDestroying();
}

// The slot isn't range-checked here: callers must pass 0 to 3.
void ShopManager::SetPrice(int32_t slot, const std::string& text) {
    TextMesh* t = m_costText[static_cast<size_t>(slot)];
    if (!t)
        return;
    t->text = text;
    // An empty price takes its label off the counter.
    t->gameObject().SetActive(!text.empty());
}

// Overwrites the slot's record without removing an earlier item, so callers first make sure that
// ItemInSlot finds none.
void ShopManager::Stock(int32_t slot, const Template& t, bool showPrice) {
    GameObject* parent = m_slotTransforms[static_cast<size_t>(slot)];
    GameObject& obj = scene().Instantiate(t, parent);
    auto* item = obj.GetComponent<ShopItem>();
    m_activeShopItems[static_cast<size_t>(slot)] = item;
    m_itemObjects[static_cast<size_t>(slot)] = &obj;
    m_itemIds[static_cast<size_t>(slot)] = obj.Id();
    if (!item)
        return;
    item->SetShopIndex(slot);
    // The cursor finds the item on the counter and focuses the press area over its slot.
    obj.AddComponent<FocusProxy>().m_tappable = m_shopSlots[static_cast<size_t>(slot)];
    // A cost of 50 shows as 50 followed by the glyph string; without showPrice the empty text
    // hides the label.
    SetPrice(slot, showPrice ? std::to_string(item->GetCost()) + m_costGlyphString : std::string());
}

void ShopManager::PopulateShopItems() {
    StockDrink();
    StockLenses();
    StockChallenge();
    StockInvitations();
}

void ShopManager::StockDrink() {
    // A restock clears the bar.
    if (m_hasDrink || m_drink) {
        // The drink may have gone already, so it is destroyed only if the id still matches; the
        // pointer and flag are reset either way.
        if (DrinkAlive())
            scene().Destroy(m_drink);
        m_drink = nullptr;
        m_hasDrink = false;
        SetPrice(0, "");
    }
    // The drink's item stays on the counter when bought, so a restock normally finds it still
    // there and adds no second one.
    if (ItemInSlot(0) || m_slotOneItems.empty())
        return;
    Stock(0, m_slotOneItems.front(), false);
}

void ShopManager::StockLenses() {
    auto* player = scene().Find<Player>();
    if (ItemInSlot(1) || !player)
        return;
    // The number owned is the index of the next offer: with the pencil and one lens it is 2, the
    // third entry. Once it reaches the list's size the slot stays empty.
    const size_t owned = static_cast<size_t>(player->HasCardCounter()) + player->HasSuitLensHeart() +
                         player->HasSuitLensDiamond() + player->HasSuitLensSpade() +
                         player->HasSuitLensClub() + player->HasTopCardLens();
    if (owned >= m_slotTwoItems.size())
        return;
    Stock(1, m_slotTwoItems[owned], true);
}

void ShopManager::StockChallenge() {
    auto* player = scene().Find<Player>();
    if (ItemInSlot(2) || !player || m_slotThreeItems.empty())
        return;
    // A new challenge is offered only while none is tracked and the base ones aren't all
    // completed.
    if (player->TrackedChallenge != CardData::Challenges::None || player->HasCompletedBaseChallenges())
        return;
    Stock(2, m_slotThreeItems.front(), true);
}

void ShopManager::StockInvitations() {
    auto* player = scene().Find<Player>();
    if (ItemInSlot(3) || !player)
        return;
    // Counts the steps already taken to get the index of the next offer. Tarot unlocked and the
    // redraw rune owned give 2; the casino with all runes makes it 3, and the boss key 4.
    size_t k = (player->HasUnlockedTarot ? 1 : 0) + (player->HasRedrawRune() ? 1 : 0);
    if (player->HasUnlockedCasino) {
        const auto runes = player->UnlockedRunes();
        const bool allRunes = std::all_of(runes.begin(), runes.end(), [](bool r) { return r; });
        // Nothing more is offered until the runes are complete.
        if (!allRunes)
            return;
        ++k;
    }
    // The favour closes the list, whatever the count.
    if (player->HasBarkeepsFavor())
        return;
    k += player->HasBossKey() ? 1 : 0;
    if (k >= m_slotFourItems.size())
        return;
    Stock(3, m_slotFourItems[k], true);
}

void ShopManager::PopulateShopItemsAfterDelay(float delay) {
    StartRoutine(PopulateAfterDelayAsync(delay));
}

Routine ShopManager::PopulateAfterDelayAsync(float delay) {
    co_await WaitSeconds{delay};
    PopulateShopItems();
}

void ShopManager::ShowDescription(int32_t index) {
    ShopItem* item = ItemInSlot(index);
    // With a drink on the bar, slot 0 stays silent even though its item still stands there.
    if (!item || item->m_bought || (index == 0 && HasDrink()))
        return;
    PlayTap(scene());
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText({item->GetDescription()});
}

void ShopManager::TryBuy(int32_t index) {
    ShopItem* item = ItemInSlot(index);
    // A bought item waits for its line to be read before it flies: it cannot be bought again meanwhile.
    if (!item || item->m_bought)
        return;
    Scene& s = scene();
    auto* player = s.Find<Player>();
    if (!player)
        return;
    if (index == 0 && HasDrink())
        return;
    // Having exactly the price is enough: a bank of 50 buys an item costing 50, a bank of 49
    // doesn't.
    if (player->Bank < item->GetCost()) {
        if (auto* dialogue = s.Find<DialogueManager>())
            dialogue->DisplayText({"SHOP_ITEM_INSUFFICIENT_FUNDS"});
        PlayTap(s);
        return;
    }
    if (index != 0) {
        // The price goes at once, while the item itself stays until its line has been read.
        SetPrice(index, "");
        BuyItem(index);
        PlayTap(s);
        if (auto* banks = s.Find<DialogueBankManager>())
            banks->UnlockBank(DialogueBankManager::BankName::EarlyShop);
        return;
    }
    BuyItem(0);
    item->Unselect();
    // Together with the id stored below, this makes HasDrink true, which blocks selecting,
    // describing and buying slot 0 until the drink is gone or StockDrink clears it.
    m_hasDrink = true;
    m_drink = &s.Instantiate(m_drinkTemplate, m_drinkSpawnPoint, "Drink");
    m_drinkId = m_drink->Id();
    SetPrice(0, "");
    // The flag lets the achievement be unlocked on the first purchase only, and the save at the
    // end keeps it.
    if (!player->FirstDrinkBought) {
        AchievementManager::Unlock(s, AchievementManager::Achievement::FIRST_DRINK);
        player->FirstDrinkBought = true;
    }
    if (player->SFXOn && m_audioSource)
        m_audioSource->PlayOneShot(m_glassSlide);
    if (player->VibrationOn)
        HapticPulse(s, kPulseIntensity, kPulseSharpness);
    // The drink's item saves nothing itself; its price and the first drink must not be lost.
    player->SavePlayerData();
}

// Checks neither the funds nor m_bought; TryBuy does that first. The price is charged here, before
// the item's routine starts.
void ShopManager::BuyItem(int32_t index) {
    ShopItem* item = ItemInSlot(index);
    if (!item)
        return;
    if (auto* bank = scene().Find<Bank>())
        bank->AddChips(-item->GetCost(), false, true, true);
    // The drink is guarded by the drink on the bar; the others leave the counter.
    item->m_bought = index != 0;
    // The purchase runs on the item: it ends with the item, which leaves only after it.
    item->StartRoutine(item->Buy());
}

// Bought items still in their slots are included; Unselect copes with their missing animator.
void ShopManager::UnselectAll() {
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (ShopItem* item = ItemInSlot(i))
            item->Unselect();
}

void ShopManager::EnterShop() {
    if (auto* emitter = scene().Find<BankEmitter>())
        emitter->CollectCoins();
    if (auto* player = scene().Find<Player>())
        player->GiveShopIntro();
}

void ShopManager::LeaveShop() {
    UnselectAll();
}

} // namespace ms
