#pragma once
#include "game/economy/ShopItem.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Log;

// What each of the counter's four slots can offer, in order, with prices and description keys, as
// assets/data/shop.json gives it:
//   { "slots": [ [ {"item": "Drink", "cost": 5, "descriptionKey": "SHOP_ITEM_DRINK"} ], [...], ... ] }
// The stocking rules read the lists by position, so the file must keep to them: slot 0 starts with
// the drink; slot 1 holds the pencil and the heart, diamond, spade, club and top-card lenses, each at
// most once, in any order (every purchase must move the slot on); slot 2 starts with the table's
// gold-card challenge; slot 3 holds, in this order, the tarot invitation, the broken rune, the casino
// invitation, the boss key and the barkeep's favour (a prefix of them is allowed).
struct ShopStock {
    static constexpr const char* kPath = "data/shop.json";
    static constexpr int32_t kSlotCount = 4;
    static constexpr int32_t kMaxCost = 1000000;
    static constexpr size_t kMaxKeyLength = 64;
    // A shop that still works when the file is unusable: the order the rules need, flat prices.
    static constexpr int32_t kFallbackDrinkCost = 5;
    static constexpr int32_t kFallbackCost = 50;

    struct Item {
        ShopItem::ShopItems kind = ShopItem::ShopItems::Drink;
        int32_t cost = 0;
        std::string descriptionKey;
    };
    std::array<std::vector<Item>, kSlotCount> slots;

    // Nothing, with the reason in `error`, when the text is not such an object or breaks a rule above.
    static std::optional<ShopStock> Parse(std::string_view text, std::string* error = nullptr);
    static ShopStock Fallback();
    // The file through the scene's resources, or the fallback with a log line saying why.
    static ShopStock Load(const std::optional<std::string>& text, Log& log);
    // The description key of an item kind as the fallback names it: "SHOP_ITEM_" and the kind in
    // capitals ("SHOP_ITEM_HEARTLENS").
    static std::string DefaultDescriptionKey(ShopItem::ShopItems kind);
};

} // namespace ms
