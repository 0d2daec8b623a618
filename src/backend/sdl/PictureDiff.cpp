/*
 * Compares two lists of drawn entries and returns the rectangles where the picture may differ.
 * Damage pairs up equal entries in matching order, collects the bounds of those left unpaired on
 * either side, and has Merge clip and join them into a short list. Equality means equal hashes and
 * paired bounds are not compared, so a hash must change whenever an entry's look or place does.
 * The functions work on their arguments alone.
 */
#include "backend/sdl/PictureDiff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace ms {

namespace {

// Widened to 64 bits before multiplying, so large rectangles don't overflow; negative sizes count
// as empty.
int64_t Area(const SDL_Rect& r) {
    return static_cast<int64_t>(std::max(r.w, 0)) * std::max(r.h, 0);
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Clip(SDL_Rect& r, const SDL_Rect& area) {
    const int x0 = std::max(r.x, area.x), y0 = std::max(r.y, area.y);
    const int x1 = std::min(r.x + r.w, area.x + area.w), y1 = std::min(r.y + r.h, area.y + area.h);
    // No shared pixels, touching edges included: `r` is left as it was and the caller drops it.
    if (x1 <= x0 || y1 <= y0)
        return false;
    r = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

} // namespace

// Strict comparisons, so rectangles that merely share an edge don't overlap.
bool PictureDiff::Overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

size_t PictureDiff::CommonPrefix(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n].hash == b[n].hash)
        ++n;
    return n;
}

std::vector<SDL_Rect> PictureDiff::Damage(const std::vector<Entry>& before, const std::vector<Entry>& after,
                                          const SDL_Rect& area) {
    const std::vector<std::pair<size_t, size_t>> pairs = Pair(before, after);
    std::vector<bool> oldPaired(before.size(), false), newPaired(after.size(), false);
    for (const auto& [o, n] : pairs) {
        oldPaired[o] = true;
        newPaired[n] = true;
    }
    std::vector<SDL_Rect> damage;
    for (size_t i = 0; i < after.size(); ++i)
        if (!newPaired[i])
            damage.push_back(after[i].bounds);
    // The old bounds matter too: where an entry vanished, what lay beneath must be drawn again. An
    // entry that changed adds both its old and its new place.
    for (size_t j = 0; j < before.size(); ++j)
        if (!oldPaired[j])
            damage.push_back(before[j].bounds);
    return Merge(std::move(damage), area);
}

std::vector<std::pair<size_t, size_t>> PictureDiff::Pair(const std::vector<Entry>& before,
                                                         const std::vector<Entry>& after) {
    // Commands that occur once on each side anchor the pairing: the longest run of them in the same
    // order on both sides (a command that moved in the order is left out, as new).
    struct Seen {
        size_t before = 0, after = 0;
        size_t beforeAt = 0;
    };
    std::unordered_map<uint64_t, Seen> seen;
    seen.reserve(before.size() + after.size());
    for (size_t j = 0; j < before.size(); ++j) {
        Seen& s = seen[before[j].hash];
        ++s.before;
        s.beforeAt = j;
    }
    for (const Entry& e : after)
        ++seen[e.hash].after;
    std::vector<std::pair<size_t, size_t>> unique; // (before, after), in the order of `after`
    for (size_t i = 0; i < after.size(); ++i)
        if (const Seen& s = seen[after[i].hash]; s.before == 1 && s.after == 1)
            unique.push_back({s.beforeAt, i});
    // The longest increasing run of `before` positions (patience sorting).
    std::vector<size_t> tails, tailAt, previous(unique.size());
    // tails[n] is the smallest `before` position that can end a run of n + 1 entries, and
    // tailAt[n] says which entry that is. Positions 2, 0, 1 turn tails into [2], [0], then [0, 1],
    // so 0 and 1 become anchors and 2 is left out.
    for (size_t k = 0; k < unique.size(); ++k) {
        const size_t at = static_cast<size_t>(std::lower_bound(tails.begin(), tails.end(), unique[k].first) -
                                              tails.begin());
        // Links to the entry before this one in its run; SIZE_MAX marks the start and stops the
        // walk back.
        previous[k] = at > 0 ? tailAt[at - 1] : SIZE_MAX;
        if (at == tails.size()) {
            tails.push_back(unique[k].first);
            tailAt.push_back(k);
        } else {
            tails[at] = unique[k].first;
            tailAt[at] = k;
        }
    }
    std::vector<std::pair<size_t, size_t>> anchors;
    for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = previous[k])
        anchors.push_back(unique[k]);
    // The links were followed from the end, and the gap loop needs ascending order.
    std::reverse(anchors.begin(), anchors.end());

    // Between two anchors, the rest are paired in order, each with the first equal command left.
    std::vector<std::pair<size_t, size_t>> pairs;
    size_t oldFrom = 0, newFrom = 0;
    // An end marker, so the stretch after the last real anchor is handled like the others; the
    // size check in the loop keeps it from being recorded as a pair.
    anchors.push_back({before.size(), after.size()});
    for (const auto& [oldTo, newTo] : anchors) {
        // Moves only forward, so pairs never cross. With A A B before and A B after, B is the
        // anchor, the new A takes the first old A, and the second old A stays unpaired.
        size_t next = oldFrom;
        for (size_t i = newFrom; i < newTo; ++i)
            for (size_t j = next; j < oldTo; ++j)
                if (before[j].hash == after[i].hash) {
                    pairs.push_back({j, i});
                    next = j + 1;
                    break;
                }
        if (oldTo < before.size())
            pairs.push_back({oldTo, newTo});
        oldFrom = oldTo + 1;
        newFrom = newTo + 1;
    }
    return pairs;
}

std::vector<SDL_Rect> PictureDiff::Merge(std::vector<SDL_Rect> input, const SDL_Rect& area) {
    std::vector<SDL_Rect> rects;
    for (SDL_Rect r : input)
        if (Clip(r, area))
            rects.push_back(r);
    // Join two rectangles when they overlap or their union wastes little, until none is worth joining;
    // then join the cheapest pairs until few enough are left.
    auto waste = [](const SDL_Rect& a, const SDL_Rect& b) { return Area(Union(a, b)) - Area(a) - Area(b); };
    // Starts over after each join, since the indices have shifted and the larger rectangle may now
    // reach others. Each join removes one rectangle, so the loop ends.
    for (bool joined = true; joined && rects.size() > 1;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j)
                if (Overlaps(rects[i], rects[j]) ||
                    waste(rects[i], rects[j]) <= Area(rects[i]) / 4 + Area(rects[j]) / 4) {
                    // Two 10x10 squares 4 pixels apart side by side have a 24x10 union, wasting 40
                    // against a limit of 25 + 25, so they join; 6 apart wastes 60 and they stay
                    // separate.
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
    }
    while (rects.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = waste(rects[0], rects[1]);
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (const int64_t w = waste(rects[i], rects[j]); w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
        rects[bi] = Union(rects[bi], rects[bj]);
        // bj is always greater than bi, so this erase doesn't move the union just stored.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    int64_t covered = 0;
    for (const SDL_Rect& r : rects)
        covered += Area(r);
    // Above 70% of the area one full rectangle is returned instead; exactly 70% still keeps the
    // list. With no damage the sum is 0 and the empty list is returned.
    if (covered * 10 > Area(area) * 7)
        return {area};
    return rects;
}

} // namespace ms
