#pragma once
#include "backend/sdl/Canvas.h"

#include <string>

namespace ms {

// Paints the barkeep's counter and what stands on it, seen from above: the back shelf with its
// bottles, the polished bar with its brass rail, the items for sale (each lying on the bar as it
// would), their price tags, a poured drink, the tip jar and the strongbox.
class ShopArt {
public:
    // The whole place: back shelf at the top, the bar across the middle, the floor at the bottom.
    static Canvas BarCounter(int width, int height);
    // An item for sale by its kind's name ("Drink", "HeartLens", ...); an unknown kind is a parcel.
    static Canvas ShopItem(int size, const std::string& kind);
    static Canvas PriceTag(int width, int height);
    static Canvas Drink(int size);
    static Canvas TipJar(int size);
    static Canvas StrongBox(int width, int height);
};

} // namespace ms
