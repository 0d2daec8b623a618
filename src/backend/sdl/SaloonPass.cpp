/*
 * Turns one saloon mesh into a flat list of quads, each with a key naming its picture, a function
 * that paints it, a place, a size and a tint. Nothing is painted here: the paint functions are
 * only stored, and they capture by value so that they can run after the call has returned. Large
 * surfaces go through the tiling helpers, which emit just the tiles in view, while stools,
 * plaques, signs and the tarot table become single pictures. Quads are listed from the bottom up,
 * so shadows come before what casts them and gold lines come after the lamplight.
 */
#include "backend/sdl/SaloonPass.h"

#include "backend/sdl/SaloonArt.h"
#include "backend/sdl/TableArt.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include <cmath>
#include <glm/vec2.hpp>

namespace ms {

namespace {

// Tile sizes are in scene units, so the pattern keeps its scale against the furniture: at 100
// pixels per unit a floor tile is 420 pixels square.
constexpr float kFloorTileUnits = 4.2f;
constexpr float kFeltTileUnits = 2.4f;
// Applies to both sides, so 0.7 x 0.7 leaves about 49% of the pixels to paint.
constexpr float kClothResolution = 0.7f;
constexpr float kTrimInsetUnits = 0.95f; // the gold lines' distance from the cloth's edge

// Rounds up to whole pixels but forgives float noise: 64.005 stays 64, while 64.02 becomes 65. The
// result is at least 1, so no canvas or tile step is ever zero.
int Px(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}
std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// The view is left, top, width and height, while the rectangle is given by its centre. Touching
// edges count as overlapping.
bool Overlaps(glm::vec2 centre, glm::vec2 size, glm::vec4 view) {
    return centre.x + size.x * 0.5f >= view.x && centre.x - size.x * 0.5f <= view.x + view.z &&
           centre.y + size.y * 0.5f >= view.y && centre.y - size.y * 0.5f <= view.y + view.w;
}

SaloonArt::Picture PictureOf(const std::string& texture) {
    if (texture == art::kSignBar)
        return SaloonArt::Picture::Bar;
    if (texture == art::kSignTable)
        return SaloonArt::Picture::Table;
    if (texture == art::kSignTarot)
        return SaloonArt::Picture::Tarot;
    if (texture == art::kSignCasino)
        return SaloonArt::Picture::Casino;
    if (texture == art::kSignSettings)
        return SaloonArt::Picture::Settings;
    // Any texture not matched above gets the Back picture.
    return SaloonArt::Picture::Back;
}

// A cloth or floor laid in tiles of `tile` pixels across its footprint, the visible tiles only.
void Tiled(std::vector<SaloonPass::Quad>& out, const std::string& name,
           std::function<Canvas(int, int)> tileArt, glm::vec2 centre, glm::vec2 size, glm::ivec2 tile,
           glm::vec4 tint, glm::vec4 view) {
    // The cut tiles at the far edges share this key too, because they show part of the same
    // full-size painting.
    const std::string key = name + ":" + Size(tile.x, tile.y);
    const glm::vec2 topLeft = centre - size * 0.5f;
    const glm::vec2 t{static_cast<float>(tile.x), static_cast<float>(tile.y)};
    // Starts at the last tile boundary at or before the view's edge, so the pattern stays fixed to
    // the cloth as the view moves. With 100-pixel tiles, the cloth's left at -250 and the view's
    // at 0, floor(2.5) gives a start of 200, which is -50 on screen.
    const float x0 = std::max(0.f, std::floor((view.x - topLeft.x) / t.x) * t.x);
    const float y0 = std::max(0.f, std::floor((view.y - topLeft.y) / t.y) * t.y);
    for (float y = y0; y < size.y && topLeft.y + y <= view.y + view.w; y += t.y)
        for (float x = x0; x < size.x && topLeft.x + x <= view.x + view.z; x += t.x) {
            // The last column and row are trimmed to the cloth: 250 pixels in tiles of 100 end
            // with one 50 wide.
            const float tw = std::min(t.x, size.x - x), th = std::min(t.y, size.y - y);
            SaloonPass::Quad q;
            q.key = key;
            q.paint = [tileArt, tile] { return tileArt(tile.x, tile.y); };
            q.centre = topLeft + glm::vec2(x + tw * 0.5f, y + th * 0.5f);
            q.size = {tw, th};
            q.color = tint;
            // Takes only the matching corner of the painting, so a trimmed tile is cropped and not
            // squeezed.
            q.src = {0, 0, Px(tw), Px(th)};
            out.push_back(std::move(q));
        }
}

// Adapts painters that take a single side length; the height passed by Tiled can be ignored
// because the tile is square.
void SquareTiled(std::vector<SaloonPass::Quad>& out, const std::string& name, Canvas (*tileArt)(int),
                 glm::vec2 centre, glm::vec2 size, int tile, glm::vec4 tint, glm::vec4 view) {
    Tiled(
        out, name, [tileArt](int w, int) { return tileArt(w); }, centre, size, {tile, tile}, tint, view);
}

// A thin line of plain colour round a rectangle: gold tooling, pinstripes.
void Outline(std::vector<SaloonPass::Quad>& out, glm::vec2 centre, glm::vec2 half, float width,
             glm::vec4 color) {
    // The horizontal sides run through the corners and the vertical ones stop short of them, so
    // translucent gold is never laid twice. For a half size of 50 by 30 and a width of 2, they
    // measure 102 x 2 and 2 x 58.
    const glm::vec2 sides[4][2] = {{{0.f, -half.y}, {half.x * 2.f + width, width}},
                                   {{0.f, half.y}, {half.x * 2.f + width, width}},
                                   {{-half.x, 0.f}, {width, half.y * 2.f - width}},
                                   {{half.x, 0.f}, {width, half.y * 2.f - width}}};
    for (const auto& side : sides) {
        SaloonPass::Quad q;
        // One small white picture serves lines of every size and colour, since the quad stretches
        // and tints it.
        q.key = "solid";
        q.paint = [] {
            Canvas c(2, 2);
            c.Clear({1.f, 1.f, 1.f, 1.f});
            return c;
        };
        q.centre = centre + side[0];
        q.size = side[1];
        q.color = color;
        out.push_back(std::move(q));
    }
}

// The lamp's light and the shadow towards the edges, as on the poker table's cloth.
void LampOver(std::vector<SaloonPass::Quad>& out, glm::vec2 centre, glm::vec2 size, int w, int h) {
    // Soft gradients are painted at half size and stretched over the cloth: 800 x 400 uses a 400 x
    // 200 picture.
    const int lw = std::max(4, w / 2), lh = std::max(4, h / 2);
    SaloonPass::Quad shade;
    shade.key = "feltshade:" + Size(lw, lh);
    shade.paint = [lw, lh] { return TableArt::FeltShade(lw, lh); };
    shade.centre = centre;
    shade.size = size;
    out.push_back(shade);
    // Copies the shade's placement, so the shade must be pushed above by copy and not moved. The
    // light is then added on top of the darkened cloth.
    SaloonPass::Quad lamp = shade;
    lamp.key = "lamplight:" + Size(lw, lh);
    lamp.paint = [lw, lh] { return TableArt::LampLight(lw, lh); };
    lamp.blend = SDL_BLENDMODE_ADD;
    out.push_back(std::move(lamp));
}

} // namespace

// Must name the same meshes as the branches in Quads; a name listed only here would yield no
// quads.
bool SaloonPass::Draws(const std::string& mesh) {
    return mesh == art::kFloor || mesh == art::kBackBar || mesh == art::kCounter || mesh == art::kStool ||
           mesh == art::kTarotCloth || mesh == art::kCasinoFelt || mesh == art::kDesk ||
           mesh == art::kPlaque || mesh == art::kSign;
}

std::vector<SaloonPass::Quad> SaloonPass::Quads(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size,
                                                float angle, float ppu, glm::vec4 view) {
    std::vector<Quad> out;
    // The margin leaves room for the tarot table's shadow, which spills past its box: it reaches
    // 0.54 + 0.03 = 0.57 of the height below the centre, within the 0.6 tested here.
    if (!Overlaps(centre, size * 1.2f, view))
        return out;
    const int w = Px(size.x), h = Px(size.y);
    const glm::vec2 exact{static_cast<float>(w), static_cast<float>(h)};
    // Only pictures added through this helper take the renderer's angle; the tiled surfaces and
    // their trim do not.
    auto one = [&](std::string key, std::function<Canvas()> paint, glm::vec2 quadSize, SDL_BlendMode blend) {
        Quad q;
        q.key = std::move(key);
        q.paint = std::move(paint);
        q.centre = centre;
        q.size = quadSize;
        q.angle = angle;
        q.color = mr.color;
        q.blend = blend;
        out.push_back(std::move(q));
    };
    const std::string& kind = mr.mesh;
    const glm::vec4 gold{0.85f, 0.68f, 0.31f, 0.75f};
    if (kind == art::kFloor) {
        SquareTiled(out, "floor", &SaloonArt::FloorTile, centre, size,
                    std::max(32, Px(kFloorTileUnits * ppu)), mr.color, view);
    } else if (kind == art::kCasinoFelt || kind == art::kDesk) {
        const bool casino = kind == art::kCasinoFelt;
        SquareTiled(out, casino ? "casinofelt" : "leather",
                    casino ? &SaloonArt::CasinoFeltTile : &SaloonArt::LeatherTile, centre, size,
                    std::max(32, Px(kFeltTileUnits * ppu)), mr.color, view);
        LampOver(out, centre, size, w, h);
        // Gold pinstripes on the casino's cloth, gold tooling on the desk's leather.
        const glm::vec2 half = size * 0.5f - glm::vec2(kTrimInsetUnits * ppu);
        // At 100 pixels per unit this line is 2.5 pixels wide and 95 in from the edge; the fainter
        // one below is 1.5 wide and 107 in. The cloth must measure more than 2.14 units each way,
        // or the inner half size turns negative.
        Outline(out, centre, half, std::max(1.f, ppu * 0.025f), gold);
        Outline(out, centre, half - glm::vec2(ppu * 0.12f), std::max(1.f, ppu * 0.015f),
                gold * glm::vec4(1, 1, 1, 0.6f));
    } else if (kind == art::kBackBar || kind == art::kCounter) {
        // In lengths that join, four shelves' or three counters' worth across the bar.
        const bool shelves = kind == art::kBackBar;
        // Rounding up makes the last length the short one: 1001 pixels of shelves give tiles of
        // 251, 251, 251 and a trimmed 248.
        const glm::ivec2 tile{Px(size.x / (shelves ? 4.f : 3.f)), h};
        Tiled(
            out, shelves ? "backbar" : "counter",
            [ppu, shelves](int tw, int th) {
                return shelves ? SaloonArt::BackBar(tw, th, ppu) : SaloonArt::Counter(tw, th, ppu);
            },
            centre, size, tile, mr.color, view);
    } else if (kind == art::kStool) {
        // The art is square, so it is painted for the longer side.
        const int side = std::max(w, h);
        one(
            "stool:" + std::to_string(side), [side] { return SaloonArt::Stool(side); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kTarotCloth) {
        // Velvet is soft: painted at a little under the screen's resolution, it costs half as much.
        const int side = std::max(16, Px(static_cast<float>(std::max(w, h)) * kClothResolution));
        const int shadow = std::max(8, side / 4);
        one(
            "roundshadow:" + Size(shadow, shadow), [shadow] { return TableArt::RoundShadow(shadow, shadow); },
            exact * 1.08f, SDL_BLENDMODE_BLEND);
        // Shifts the shadow just pushed, so this must come before the cloth is added. On a
        // 400-pixel table it moves 6 pixels right and 12 down.
        out.back().centre += exact * glm::vec2(0.015f, 0.03f);
        one(
            "tarotcloth:" + std::to_string(side), [side] { return SaloonArt::TarotCloth(side); }, exact,
            SDL_BLENDMODE_BLEND);
    } else if (kind == art::kPlaque) {
        // Material flags are floats, read as set from 0.5 up; without a material the plaque is the
        // plain one.
        const bool danger = mr.material && mr.material->GetFloat(art::kDangerProp, 0.f) >= 0.5f;
        one(
            "plaque:" + Size(w, h) + (danger ? ":danger" : ""),
            [w, h, danger] { return SaloonArt::Plaque(w, h, danger); }, exact, SDL_BLENDMODE_BLEND);
    } else if (kind == art::kSign) {
        SaloonArt::SignLook look;
        look.picture = PictureOf(mr.material ? mr.material->GetTexture(art::kMainTexProp) : std::string());
        // Signs not marked lockable skip the Animator and stay unlocked and without a notice.
        if (mr.material && mr.material->GetFloat(art::kLockableProp, 0.f) >= 0.5f) {
            const Animator* a = mr.gameObject().GetComponent<Animator>();
            // A lockable sign with no Animator counts as locked.
            look.locked = !(a && a->GetBool(art::kUnlockedParam));
            look.notice = a && a->GetBool(art::kPendingTarotRewardParam);
        }
        // The key spells out every field of the look, so each state has its own picture: a locked
        // tarot sign of 200 x 260 is "sign:200x260:2:locked".
        one(
            "sign:" + Size(w, h) + ":" + std::to_string(static_cast<int>(look.picture)) +
                (look.locked ? ":locked" : "") + (look.notice ? ":notice" : ""),
            [w, h, look] { return SaloonArt::Sign(w, h, look); }, exact, SDL_BLENDMODE_BLEND);
    }
    return out;
}

} // namespace ms
