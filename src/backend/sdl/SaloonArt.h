#pragma once
#include "backend/sdl/Canvas.h"

namespace ms {

// Paints the saloon around the poker table, in the table's own materials (walnut, brass, cloth,
// leather): the floorboards, the bar with its shelves and stools, the tarot reader's draped table,
// the casino's red cloth, the settings desk with its brass plates, and the location signs.
class SaloonArt {
public:
    enum class Picture { Bar, Table, Tarot, Casino, Settings, Back };
    struct SignLook {
        Picture picture = Picture::Back;
        bool locked = false;
        bool notice = false; // something waits there (a reward, new challenges)
    };

    // A seamless tile of floorboards, `size` pixels square.
    static Canvas FloorTile(int size);
    // A length of the shelves behind the bar, seen from above: bottle tops and glasses on dark wood.
    // Lengths side by side join without a seam.
    static Canvas BackBar(int width, int height, float pixelsPerUnit);
    // A length of the polished counter top with its brass rail along the near edge; lengths join.
    static Canvas Counter(int width, int height, float pixelsPerUnit);
    // A leather-topped bar stool with its shadow, filling the box.
    static Canvas Stool(int size);
    // The tarot reader's round table: velvet, gold fringe and embroidery, a crystal ball, candles.
    static Canvas TarotCloth(int size);
    // A seamless tile of the casino's red cloth.
    static Canvas CasinoFeltTile(int size);
    // A seamless tile of the settings desk's green leather.
    static Canvas LeatherTile(int size);
    // A settings entry's plate: brass, or oxblood enamel for the entry that erases progress.
    static Canvas Plaque(int width, int height, bool danger);
    // A location sign: a card of walnut framed in brass with an engraved picture; a locked sign is dark
    // and padlocked. Its caption is the scene's text, printed over the lower part.
    static Canvas Sign(int width, int height, const SignLook& look);
};

} // namespace ms
