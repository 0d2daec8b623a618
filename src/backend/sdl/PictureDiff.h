#pragma once
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ms {

// What changed between two pictures given as draw commands in painting order, each known by a hash
// and the output pixels it may touch: the areas to paint again so that the kept old picture becomes
// the new one.
//
// Equal commands are paired in painting order (commands found once on each side first, as anchors,
// then the others between them); whatever is left unpaired on either side is damage.
// A pixel outside the damage is covered by paired commands only, the same ones in the same order in
// both pictures, so it is already right.
class PictureDiff {
public:
    struct Entry {
        uint64_t hash = 0;
        SDL_Rect bounds{0, 0, 0, 0};
    };
    static constexpr size_t kMaxRects = 12;

    // Equal commands paired in painting order, as (index in `before`, index in `after`), both rising.
    static std::vector<std::pair<size_t, size_t>> Pair(const std::vector<Entry>& before,
                                                       const std::vector<Entry>& after);
    // The damage, clipped to `area`, merged into a few rectangles (see Merge).
    static std::vector<SDL_Rect> Damage(const std::vector<Entry>& before, const std::vector<Entry>& after,
                                        const SDL_Rect& area);
    // The rectangles clipped to `area`, overlapping or nearby ones joined where the join paints little
    // more than the parts, at most kMaxRects of them; a single `area` when they cover most of it.
    static std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects, const SDL_Rect& area);
    // How many leading commands the two pictures share.
    static size_t CommonPrefix(const std::vector<Entry>& a, const std::vector<Entry>& b);
    // Whether the rectangles overlap (touching edges do not).
    static bool Overlaps(const SDL_Rect& a, const SDL_Rect& b);
};

} // namespace ms
