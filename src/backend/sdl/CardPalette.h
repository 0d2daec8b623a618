#pragma once
#include "backend/sdl/Canvas.h"

// The inks the cards are printed in, shared by the playing cards and the tarot reader's deck.
namespace ms::palette {

inline const Rgba kRedInk = Rgba::Hex(0xBE1E2D);
inline const Rgba kGoldDeep = Rgba::Hex(0xA87A22);
inline const Rgba kGold = Rgba::Hex(0xD4A843);
inline const Rgba kGoldLight = Rgba::Hex(0xFFE9A6);
inline const Rgba kBurgundy = Rgba::Hex(0x6C1824);
inline const Rgba kNavy = Rgba::Hex(0x17204A);

} // namespace ms::palette
