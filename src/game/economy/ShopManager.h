#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <array>
#include <string>
#include <vector>

namespace ms {

class AudioSource;
class ShopItem;
class ShopSlot;
class TextMesh;

// The barkeep's shop: four slots on the counter, each offering at most one item at a time, chosen
// from its own list by the player's progress; the descriptions; the purchases; and the drink on the
// bar. A slot bought from stays empty until the next restock (game over, loading, the tarot events).
class ShopManager : public Manager<ShopManager> {
public:
    static constexpr int32_t kSlotCount = 4;
    static constexpr float kPulseIntensity = 0.25f;
    static constexpr float kPulseSharpness = 0.25f;

    // Scene values.
    std::vector<Template> m_slotOneItems;   // slot 0: the drink first
    std::vector<Template> m_slotTwoItems;   // slot 1: the pencil and the lenses
    std::vector<Template> m_slotThreeItems; // slot 2: the gold-card challenge first
    std::vector<Template> m_slotFourItems;  // slot 3: invitations, key and favour
    std::array<GameObject*, kSlotCount> m_slotTransforms{};
    std::array<TextMesh*, kSlotCount> m_costText{};
    Template m_drinkTemplate;
    GameObject* m_drinkSpawnPoint = nullptr;
    AudioSource* m_audioSource = nullptr;
    std::string m_glassSlide = "glass_slide";
    std::array<ShopSlot*, kSlotCount> m_shopSlots{};
    GameObject* LerpTarget = nullptr;

    std::array<ShopItem*, kSlotCount> m_activeShopItems{};
    int32_t m_selectedIndex = -1;
    bool m_hasDrink = false;
    std::string m_costGlyphString = "<sprite name=\"default\">";
    GameObject* m_drink = nullptr;

    void Start() override;

    void PopulateShopItems();
    void PopulateShopItemsAfterDelay(float delay);
    void ShowDescription(int32_t index);
    bool SlotHasItem(int32_t index) const;
    void TryBuy(int32_t index);
    void BuyItem(int32_t index);
    void UnselectAll();

    // The shop's side of a move to the counter: the coins on the table go to the bank, and a first
    // visit gets the barkeep's introduction. Leaving the counter lets go of the highlighted item.
    void EnterShop();
    void LeaveShop();

    // The item standing in a slot (bought ones included, until they have flown), or none.
    ShopItem* ItemInSlot(int32_t index) const;
    bool HasDrink() const { return m_hasDrink && DrinkAlive(); }

private:
    void StockDrink();
    void StockLenses();
    void StockChallenge();
    void StockInvitations();
    void Stock(int32_t slot, const Template& t, bool showPrice);
    void SetPrice(int32_t slot, const std::string& text);
    bool DrinkAlive() const;
    Routine PopulateAfterDelayAsync(float delay);

    // Items are destroyed when their flight ends: each slot keeps its item's id to tell.
    std::array<GameObject*, kSlotCount> m_itemObjects{};
    std::array<uint64_t, kSlotCount> m_itemIds{};
    uint64_t m_drinkId = 0;
};

} // namespace ms
