#pragma once
#include "engine/Scene.h"

namespace ms {

// The barkeep's shop: four slots restocked between games.
class ShopManager : public Manager<ShopManager> {
public:
    int32_t m_restocks = 0;
    void PopulateShopItems() { ++m_restocks; }
    void UnselectAll() {}
};

} // namespace ms
