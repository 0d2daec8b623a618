/*
 * Writes the shop, the drink, the table items, the coins and the gold cards into the state dump.
 * Each key is written even when its source is absent, as nulls, false, zero or an empty list, so
 * readers can rely on the shape.
 */
#include "play/EconomyDump.h"

#include "engine/Scene.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/economy/TableVisualObject.h"
#include "game/progress/Player.h"
#include "rules/CardNotation.h"

#include <string>
#include <vector>

namespace ms {

void DumpEconomy(Scene& scene, nlohmann::ordered_json& j) {
    using nlohmann::ordered_json;
    auto* shop = scene.Find<ShopManager>();
    ordered_json slots = ordered_json::array();
    // Each slot adds one entry, null included, so the position in the array is the slot number: a
    // lone item in slot 2 gives null, null, item, null.
    for (int32_t i = 0; i < ShopManager::kSlotCount; ++i) {
        const ShopItem* item = shop ? shop->ItemInSlot(i) : nullptr;
        // A bought item on its way off the counter is no longer for sale.
        if (item && !item->m_bought)
            slots.push_back({{"item", ShopItem::ShopItemName(item->m_shopItem)}, {"cost", item->GetCost()}});
        else
            slots.push_back(nullptr);
    }
    j["shop"] = slots;
    j["drink"] = shop && shop->HasDrink();

    std::vector<std::string> items;
    const auto visuals = scene.FindAll<TableVisualObject>(true);
    // Going through the kinds first lists the names in enum order, whatever order the scene
    // returns them in, and the break keeps a kind with several owned visuals to one entry.
    for (int32_t o = 0; o < TableVisualObject::kObjectCount; ++o)
        for (const TableVisualObject* v : visuals)
            if (static_cast<int32_t>(v->m_object) == o && v->Owned()) {
                items.emplace_back(TableVisualObject::ObjectName(v->m_object));
                break;
            }
    j["items"] = items;

    auto* emitter = scene.Find<BankEmitter>();
    j["coins"] = emitter ? emitter->CoinsOnTable().size() : 0;

    std::vector<std::string> gold;
    // Empty card references are skipped, so the list can be shorter than m_goldCards.
    if (auto* player = scene.Find<Player>())
        for (const CardRef& card : player->m_goldCards)
            if (card)
                gold.push_back(CardNotation::Format(card));
    j["goldCards"] = gold;
}

} // namespace ms
