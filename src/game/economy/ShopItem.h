#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

class Animator;

// One item on the barkeep's counter: what it is, its price and description, its highlight, and what
// buying it does.
class ShopItem : public Component {
public:
    // The numbers are the item kinds' own; data files name them.
    enum class ShopItems : int32_t {
        Drink = 0,
        GoldChallengeTable = 1,
        GoldChallengeCasino = 2,
        TarotInvite = 3,
        CasinoInvite = 4,
        RuneInvite = 5,
        CardCounterPencil = 6,
        HeartLens = 7,
        DiamondLens = 8,
        SpadeLens = 9,
        ClubLens = 10,
        GoldLens = 11,
        TopCardLens = 12,
        Eraser = 13,
        BarkeepsFavor = 14,
        BrokenRune = 15,
        RuneRecharge = 16,
        BossKey = 17,
    };
    static constexpr int32_t kShopItemCount = 18;

    // Template values.
    Animator* m_animator = nullptr; // bool "Selected"
    std::string m_descriptionString;
    int32_t m_cost = 0;
    ShopItems m_shopItem = ShopItems::Drink;

    bool m_isSelected = false;
    int32_t m_shopIndex = -1;
    // Bought: its purchase is under way or done, so it can be neither bought nor described again.
    bool m_bought = false;

    // The pointer dispatch's tap: toggles the highlight.
    void Tap();
    void Select();
    void Unselect();
    const std::string& GetDescription() const { return m_descriptionString; }
    int32_t GetCost() const { return m_cost; }
    void SetShopIndex(int32_t index) { m_shopIndex = index; }
    // The purchase: the barkeep's line (read to the end), the effect, then the item leaves the counter
    // and the player is saved. The drink stays on the counter and saves nothing here.
    Routine Buy();

    static const char* ShopItemName(ShopItems item);
    static std::optional<ShopItems> ShopItemFromName(std::string_view name);
    // The string key of the barkeep's line when the item is bought; empty for kinds without one.
    static const char* PurchaseLine(ShopItems item);

private:
    void ApplyEffect();
};

} // namespace ms
