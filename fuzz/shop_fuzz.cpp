// Feeds arbitrary bytes to the shop's stock parser. It may not crash or throw; a stock it accepts keeps
// to the stocking rules, and written out again it reads back the same.
#include "FuzzCheck.h"
#include "game/economy/ShopStock.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

using ms::fuzz::Require;

std::string Write(const ms::ShopStock& stock) {
    nlohmann::json j;
    j["slots"] = nlohmann::json::array();
    for (const auto& slot : stock.slots) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : slot)
            list.push_back({{"item", ms::ShopItem::ShopItemName(item.kind)},
                            {"cost", item.cost},
                            {"descriptionKey", item.descriptionKey}});
        j["slots"].push_back(list);
    }
    return j.dump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto stock = ms::ShopStock::Parse(text, &error);
    Require(stock.has_value() == error.empty());
    if (!stock)
        return 0;
    using I = ms::ShopItem::ShopItems;
    Require(!stock->slots[0].empty() && stock->slots[0][0].kind == I::Drink);
    Require(!stock->slots[2].empty() && stock->slots[2][0].kind == I::GoldChallengeTable);
    Require(stock->slots[1].size() <= 6 && stock->slots[3].size() <= 5);
    for (const auto& slot : stock->slots)
        for (const auto& item : slot)
            Require(item.cost >= 0 && item.cost <= ms::ShopStock::kMaxCost && !item.descriptionKey.empty());
    const auto again = ms::ShopStock::Parse(Write(*stock), &error);
    Require(again.has_value() && Write(*again) == Write(*stock));
    return 0;
}
