#pragma once
#include "engine/Scene.h"

namespace ms {

class ShopManager;
struct ShopStock;

// An item for sale as the counter shows it, from the shop's data.
Template MakeShopItemTemplate(ShopStock const& stock, int slot, size_t index);

// The barkeep's counter, a place of its own at economy::kShopCounterPosition (from `parent`): the
// counter with its back shelf, the four slots with their price tags and press areas, the items of
// assets/data/shop.json, the drink's place on the bar, where bought items fly, and the barkeep's own
// tip jar and strongbox. The shop's manager lives on the counter. Call it inside Scene::Build.
ShopManager& BuildShopCounter(Scene& scene, GameObject* parent = nullptr);

} // namespace ms
