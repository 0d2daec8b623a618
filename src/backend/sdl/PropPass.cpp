/*
 * Turns one prop's mesh and transform into textured quads for the current frame, listed back to
 * front. Build sends coins to their own routine, which stacks shadow, lower face, edge and upper
 * face; other props share one path that finds the corners, culls, then picks a cache key and a
 * painter by mesh kind. Nothing is painted here: each quad carries a closure to run when its key
 * is not cached, so whatever changes the pixels has to be in the key, while fades and tints go in
 * the quad's colour. No state is kept between calls.
 */
#include "backend/sdl/PropPass.h"

#include "backend/sdl/BossArt.h"
#include "backend/sdl/PropArt.h"
#include "backend/sdl/ShopArt.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr float kCoinEdgeShade = 0.6f;
constexpr float kCoinHalfThickness = 0.1f; // of the radius
constexpr float kHeightScale = 0.05f;      // things in the air look a little larger
constexpr float kShadowReach = 0.45f;      // how far a shadow falls per unit of height, down and right
constexpr float kShadowFade = 0.35f;       // and how much it fades
constexpr float kGlowPad = 0.12f;          // of the item's size

// Rounds a length up to whole pixels, never below 1, so a canvas is never empty. The 0.01 absorbs
// float noise: 64.005 gives 64, while 64.02 gives 65. Without it the same prop could flicker
// between two sizes and fill the cache with near duplicates.
int Px(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}

std::string Texture(const MeshRenderer& mr) {
    return mr.material ? mr.material->GetTexture(art::kMainTexProp) : std::string();
}

// Strips the prefix if the string starts with it; otherwise the string comes back whole.
std::string After(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0 ? s.substr(prefix.size()) : s;
}

// The 32-bit FNV-1a hash. It depends on the bytes alone, so a name gives the same seed in every
// frame and every run; the multiplication is meant to wrap.
uint32_t Seed(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char ch : s)
        h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return h;
}

// The four corners of a rectangle in the world, `halfX` and `halfZ` its axes from `centre`.
std::array<glm::vec2, 4> Corners(const PropPass::View& view, glm::vec3 centre, glm::vec3 halfX,
                                 glm::vec3 halfZ, glm::vec2 about, float scale) {
    // Enlarging happens in output pixels, away from `about`, so a raised prop grows around its own
    // centre instead of drifting across the screen.
    auto at = [&](glm::vec3 p) { return about + (view.toOutput(p) - about) * scale; };
    return {at(centre - halfX + halfZ), at(centre + halfX + halfZ), at(centre + halfX - halfZ),
            at(centre - halfX - halfZ)};
}

// Tests the bounding box of the corners, not the quad itself, so a turned quad just outside a
// viewport corner may still be kept. Touching the border counts as visible.
bool Visible(const PropPass::View& view, const std::array<glm::vec2, 4>& c) {
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec4 v = view.viewport;
    return hi.x >= v.x && hi.y >= v.y && lo.x <= v.x + v.z && lo.y <= v.y + v.w;
}

// A canvas with a soft round glow, for the picked item.
Canvas RoundGlow(int size) {
    Canvas c(std::max(size, 8), std::max(size, 8));
    const float s = static_cast<float>(c.Width());
    c.StrokeCircle({s * 0.5f, s * 0.5f}, s * 0.4f, s * 0.06f, Rgba::Hex(0xFFD35C, 0.95f));
    // The blur comes between the two strokes: it softens the wide ring into a halo, and the thin
    // ring drawn afterwards stays crisp.
    c.Blur(std::max(2, static_cast<int>(s * 0.05f)));
    c.StrokeCircle({s * 0.5f, s * 0.5f}, s * 0.4f, std::max(1.5f, s * 0.012f), Rgba::Hex(0xFFE9A0, 1.f));
    return c;
}

void Coin(const MeshRenderer& mr, const PropPass::View& view, std::vector<PropPass::Quad>& out) {
    const GameObject& obj = mr.gameObject();
    const glm::vec3 c = obj.WorldPosition();
    const glm::quat q = obj.WorldRotation();
    const glm::vec3 n = glm::normalize(q * glm::vec3(0.f, 1.f, 0.f));
    const glm::vec3 up = n.y >= 0.f ? n : -n; // the face that looks up is the one seen
    const float radius = mr.size.x * 0.5f;
    const float half = radius * kCoinHalfThickness;
    const glm::vec3 u = q * glm::vec3(radius, 0.f, 0.f);
    const glm::vec3 v = q * glm::vec3(0.f, 0.f, radius);
    const glm::vec2 about = view.toOutput(c);
    const float scale = 1.f + std::max(0.f, c.y) * kHeightScale;
    // The texture size ignores height and tilt. A tumbling coin therefore keeps one cached face,
    // and only its corners move.
    const int d = Px(mr.size.x * view.pixelsPerUnit);
    const bool chip = mr.mesh == art::kCasinoChip;
    const std::string face = (chip ? "casinochip:" : "woodencoin:") + std::to_string(d);
    auto paint = [chip, d] { return chip ? PropArt::CasinoChip(d) : PropArt::WoodenCoin(d); };

    // The shadow on the cloth falls further and fainter the higher the coin is.
    const float height = std::max(0.f, c.y - half);
    const glm::vec3 floor{c.x + height * kShadowReach, 0.f, c.z - height * kShadowReach};
    // At height 1 the shadow lies 0.45 units off along both axes, is 1.5 radii wide instead of
    // 1.25, and has opacity 0.4 instead of 0.75. The opacity stops falling at 0.15.
    const float spread = radius * (1.25f + height * 0.25f);
    const int sd = Px(spread * 2.f * view.pixelsPerUnit);
    const auto shadow =
        Corners(view, floor, {spread, 0.f, 0.f}, {0.f, 0.f, spread}, view.toOutput(floor), 1.f);
    if (!Visible(view, shadow))
        return;
    out.push_back({"coinshadow:" + std::to_string(sd),
                   [sd] { return PropArt::CoinShadow(sd); },
                   shadow,
                   {1.f, 1.f, 1.f, std::clamp(0.75f - height * kShadowFade, 0.15f, 0.75f)}});
    // Tilted, the coin shows its far face's rim and the edge between the faces, in shade; then the
    // face that looks up.
    const glm::vec3 top = c + up * half, bottom = c - up * half;
    // The horizontal diameter of the tilted disc, where its outline is widest seen from above. Its
    // length is the sine of the tilt, close to zero for a flat coin, so the edge is skipped below
    // about one degree; normalizing it there would divide by almost nothing.
    const glm::vec3 axis = glm::cross(up, glm::vec3(0.f, 1.f, 0.f));
    const glm::vec4 shade{kCoinEdgeShade, kCoinEdgeShade, kCoinEdgeShade, 1.f};
    out.push_back({face, paint, Corners(view, bottom, u, v, about, scale), shade});
    if (glm::length(axis) > 0.02f) {
        const glm::vec3 across = glm::normalize(axis) * radius;
        auto at = [&](glm::vec3 p) { return about + (view.toOutput(p) - about) * scale; };
        const std::string edge = chip ? "coinedge:chip" : "coinedge:wood";
        out.push_back({edge,
                       [chip] { return PropArt::CoinEdge(chip); },
                       {at(top + across), at(top - across), at(bottom - across), at(bottom + across)},
                       shade});
    }
    out.push_back({face, paint, Corners(view, top, u, v, about, scale), mr.color});
}

} // namespace

// Build has a branch for each kind listed here. A new prop needs both: without a branch, Build
// returns no quads for it.
bool PropPass::Handles(const std::string& m) {
    for (const char* kind :
         {art::kWoodenCoin, art::kCasinoChip, art::kLens, art::kLoupe, art::kPencil, art::kTallyStrip,
          art::kTallyMark, art::kFavorBadge, art::kMoonKey, art::kBarCounter, art::kShopItem, art::kPriceTag,
          art::kDrink, art::kTipJar, art::kStrongBox, art::kCellarDoor, art::kMoonstone})
        if (m == kind)
            return true;
    return false;
}

// `animating` is only ever raised here, never cleared, so one flag can be passed along for many
// props. A culled prop returns before it could raise it.
std::vector<PropPass::Quad> PropPass::Build(const MeshRenderer& mr, const View& view, bool& animating) {
    std::vector<Quad> out;
    if (mr.mesh == art::kWoodenCoin || mr.mesh == art::kCasinoChip) {
        Coin(mr, view, out);
        return out;
    }
    const GameObject& obj = mr.gameObject();
    const glm::vec3 c = obj.WorldPosition();
    const glm::quat q = obj.WorldRotation();
    const glm::vec3 s = obj.WorldScale();
    // The absolute scale keeps the half axes and pixel sizes positive, so a negative scale does
    // not mirror the prop or shrink its texture to one pixel.
    const glm::vec3 halfX = q * glm::vec3(mr.size.x * 0.5f * std::fabs(s.x), 0.f, 0.f);
    const glm::vec3 halfZ = q * glm::vec3(0.f, 0.f, mr.size.y * 0.5f * std::fabs(s.z));
    const glm::vec2 about = view.toOutput(c);
    // Props up to 0.1 above the cloth keep their true size; one at height 1.1 is drawn 5% larger.
    const float scale = 1.f + std::max(0.f, c.y - 0.1f) * kHeightScale;
    const auto corners = Corners(view, c, halfX, halfZ, about, scale);
    if (!Visible(view, corners))
        return out;
    const int w = Px(mr.size.x * std::fabs(s.x) * view.pixelsPerUnit);
    const int h = Px(mr.size.y * std::fabs(s.z) * view.pixelsPerUnit);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string tex = Texture(mr);
    std::function<Canvas()> paint;
    std::string key = mr.mesh + ":" + size;

    if (mr.mesh == art::kLens) {
        const PropArt::Suit suit = PropArt::SuitFromName(After(tex, "lens/"));
        key += ":" + tex;
        paint = [w, h, suit] { return PropArt::Lens(w, h, suit); };
    } else if (mr.mesh == art::kLoupe) {
        paint = [w] { return PropArt::Loupe(w); };
    } else if (mr.mesh == art::kPencil) {
        paint = [w, h] { return PropArt::Pencil(w, h); };
    } else if (mr.mesh == art::kTallyStrip) {
        paint = [w, h] { return PropArt::TallyStrip(w, h); };
    } else if (mr.mesh == art::kTallyMark) {
        const bool cross = tex == art::kTallyCross;
        // Seven variants are enough to make strokes differ, and they bound how many textures one
        // stroke size can put in the cache.
        const uint32_t seed = Seed(obj.name) % 7u;
        key += (cross ? ":x" : ":|") + std::to_string(seed);
        paint = [w, h, cross, seed] { return PropArt::TallyMark(w, h, cross, seed); };
    } else if (mr.mesh == art::kFavorBadge) {
        paint = [w] { return PropArt::FavorBadge(w); };
    } else if (mr.mesh == art::kMoonKey) {
        paint = [w, h] { return PropArt::MoonKey(w, h); };
    } else if (mr.mesh == art::kBarCounter) {
        paint = [w, h] { return ShopArt::BarCounter(w, h); };
    } else if (mr.mesh == art::kShopItem) {
        const std::string kind = After(tex, "shop/");
        key += ":" + kind;
        paint = [w, kind] { return ShopArt::ShopItem(w, kind); };
        // The picked item glows under itself.
        if (const Animator* a = obj.GetComponent<Animator>()) {
            const bool on = a->GetBool(art::kSelectedParam);
            // Fraction of the fade since the flag last changed. At 0.06 of 0.15 seconds it is 0.4,
            // so a newly picked item glows at 0.4 and a newly dropped one at 0.6.
            const float t = static_cast<float>((view.now - a->BoolChangedAt("Selected")) / kGlowSeconds);
            if (t < 1.f)
                animating = true;
            const float glow = on ? std::min(1.f, t) : 1.f - std::min(1.f, t);
            if (glow > 0.01f) {
                // The padding applies on both sides, so a 100 pixel item gets a 124 pixel glow,
                // and the corners below grow by the same factor.
                const int g = Px(static_cast<float>(w) * (1.f + kGlowPad * 2.f));
                out.push_back({"shopglow:" + std::to_string(g),
                               [g] { return RoundGlow(g); },
                               Corners(view, c, halfX * (1.f + kGlowPad * 2.f),
                                       halfZ * (1.f + kGlowPad * 2.f), about, scale),
                               {1.f, 1.f, 1.f, glow}});
            }
        }
    } else if (mr.mesh == art::kPriceTag) {
        paint = [w, h] { return ShopArt::PriceTag(w, h); };
    } else if (mr.mesh == art::kDrink) {
        paint = [w] { return ShopArt::Drink(w); };
    } else if (mr.mesh == art::kTipJar) {
        paint = [w] { return ShopArt::TipJar(w); };
    } else if (mr.mesh == art::kStrongBox) {
        paint = [w, h] { return ShopArt::StrongBox(w, h); };
    } else if (mr.mesh == art::kCellarDoor) {
        paint = [w, h] { return BossArt::CellarDoor(w, h); };
    } else if (mr.mesh == art::kMoonstone) {
        // Woken by an Ace, the stone lights from within; put back to sleep, it dims again.
        const Animator* a = obj.GetComponent<Animator>();
        const bool awake = a && a->GetBool(art::kAwakeParam);
        // Without an animator the fade counts as finished and the stone as asleep, so only the
        // first quad is drawn.
        const float t =
            a ? static_cast<float>((view.now - a->BoolChangedAt(art::kAwakeParam)) / kGlowSeconds) : 1.f;
        if (t < 1.f)
            animating = true;
        const float lit = awake ? std::min(1.f, t) : 1.f - std::min(1.f, t);
        // The sleeping stone is drawn at full strength throughout and the lit one fades in over
        // it. Fading both would let the background show through halfway.
        out.push_back({"moonstone:" + std::to_string(w) + ":asleep",
                       [w] { return BossArt::Moonstone(w, false); }, corners, mr.color});
        if (lit > 0.01f)
            out.push_back({"moonstone:" + std::to_string(w) + ":awake",
                           [w] { return BossArt::Moonstone(w, true); },
                           corners,
                           {1.f, 1.f, 1.f, lit}});
        return out;
    }
    // An unknown kind leaves the painter empty and adds no quad.
    if (paint)
        out.push_back({key, paint, corners, mr.color});
    return out;
}

} // namespace ms
