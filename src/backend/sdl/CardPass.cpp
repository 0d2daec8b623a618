/*
 * Turns the table's card meshes into quads and vertex grids on the frame's draw list, with
 * textures painted on demand through CardArt. Each frame Gather must run first: it rebuilds the
 * cards that Carry, Raise and the draw calls work on, and moves cards missing since the last frame
 * into the discard animation. Drawing a card goes from Remember through Pose to DrawSurface, and
 * the commands it added are kept in m_memory for a later slide-off. ForgetUnseen belongs after the
 * drawing, since it erases whatever was not drawn in this frame. Motion is computed from the time
 * since an event, not accumulated, and a running motion sets m_frame.animating.
 */
#include "backend/sdl/CardPass.h"

#include "backend/sdl/ArtKit.h"
#include "backend/sdl/PassKit.h"
#include "backend/sdl/TableView.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_set>

namespace ms {

using namespace passkit;

namespace {

constexpr int kCardPad = 2; // transparent pixels round a card texture, for smooth rotated edges
// How far a selected card moves up the screen, in table units; Pose multiplies it by the pixels
// per unit.
constexpr float kLiftUnits = 0.16f;
// Burning is cut into steps so that its textures can be shared: a look at one size needs at most
// 19 of them, steps 0 to 18.
constexpr int kBurnSteps = 18;

Canvas Padded(const Canvas& c, int pad) {
    Canvas out(c.Width() + pad * 2, c.Height() + pad * 2);
    out.Draw(c, pad, pad);
    return out;
}

// A soft band of light for the sheen sweep: three card widths, bright in the middle third.
Canvas SheenBand(int w, int h) {
    Canvas c(w * 3, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // x is the distance from the band's middle in card widths, slanted by the height:
                // the bright line sits 0.275 to the right at the top edge and as far to the left
                // at the bottom. At a distance of 0.2 the falloff is exp(-1.2), about 0.30, which
                // gives an alpha of about 0.23.
                const float x = p.x / fw - 1.5f + (p.y / fh - 0.5f) * 0.55f;
                const float k = std::exp(-x * x * 30.f);
                return Rgba{1.f, 0.97f, 0.86f, k * 0.75f};
            });
    return c;
}

} // namespace

CardPass::CardPass(RenderFrame& frame, TextPainter& text, FontLibrary& fonts, OnceLog& log)
    : m_frame(frame), m_text(text), m_art(fonts, log) {}

// Counts the card faces in the subtree of `obj`, leaving out inactive children and children with
// an animator of their own, whose cards answer to that animator. Results are kept in m_ownFronts,
// which holds raw pointers and counts for one frame's hierarchy, so Gather has to clear it before
// the first call.
int CardPass::OwnFronts(const GameObject* obj) {
    if (auto it = m_ownFronts.find(obj); it != m_ownFronts.end())
        return it->second;
    int n = 0;
    if (auto* mr = obj->GetComponent<MeshRenderer>(); mr && mr->mesh == art::kCardFront)
        ++n;
    for (const GameObject* c : obj->Children())
        if (c->ActiveSelf() && !c->GetComponent<Animator>())
            n += OwnFronts(c);
    m_ownFronts[obj] = n;
    return n;
}

// Walks up from the face and decides at the first animator it meets: if that one is disabled or
// covers several faces the card has none, and the search goes no higher. A fan with an animator
// over three plain cards counts 3, so none of the three takes the fan's animator.
Animator* CardPass::CardAnimator(const GameObject& front) {
    // The card's own animator is the nearest one above its face that holds no other card's face;
    // a container's animator (the row's, the fan's) does not make its cards animated.
    for (const GameObject* o = &front; o; o = o->Parent())
        if (auto* a = o->GetComponent<Animator>())
            return (OwnFronts(o) == 1 && a->Enabled()) ? a : nullptr;
    return nullptr;
}

void CardPass::Gather(const std::vector<MeshRenderer*>& renderers) {
    m_cards.clear();
    m_stackCards.clear();
    m_cardOf.clear();
    m_ownFronts.clear();
    // All faces are entered before a back is looked at, because a back may come earlier in the
    // list than its face. The map stores indices rather than pointers, as m_cards can still move
    // while it grows.
    for (MeshRenderer* mr : renderers)
        if (mr->mesh == art::kCardFront) {
            Unit u;
            u.front = mr;
            u.object = &mr->gameObject();
            u.animator = CardAnimator(mr->gameObject());
            m_cardOf[u.object] = m_cards.size();
            m_cards.push_back(u);
        }
    // Looks for a back's card on the back's own object, then on its parent, then among its
    // siblings, and gives -1 if there is none.
    auto faceNear = [&](const GameObject& o) -> long {
        if (auto it = m_cardOf.find(&o); it != m_cardOf.end())
            return static_cast<long>(it->second);
        if (const GameObject* p = o.Parent()) {
            if (auto it = m_cardOf.find(p); it != m_cardOf.end())
                return static_cast<long>(it->second);
            for (const GameObject* sib : p->Children())
                if (auto it = m_cardOf.find(sib); it != m_cardOf.end())
                    return static_cast<long>(it->second);
        }
        return -1;
    };
    for (MeshRenderer* mr : renderers) {
        if (mr->mesh != art::kCardBack)
            continue;
        const long u = faceNear(mr->gameObject());
        // The first back found for a face is kept; a further one near the same face is treated as
        // a stack card.
        if (u >= 0 && !m_cards[static_cast<size_t>(u)].back) {
            m_cards[static_cast<size_t>(u)].back = mr;
        } else {
            Unit b;
            b.back = mr;
            b.object = &mr->gameObject();
            m_stackCards.push_back(b);
        }
    }
    // This has to happen before the cards are drawn, while seenFrame still holds the last frame's
    // number.
    CollectDiscarded();
}

// Searches the text's own object and up to five levels above it for a card face. Gather must have
// run, since it fills m_cardOf and drops the texts of the frame before. A false result leaves the
// text to the caller.
bool CardPass::Carry(TextMesh& text) {
    long owner = -1;
    int depth = 0;
    for (const GameObject* o = &text.gameObject(); o && depth < 6 && owner < 0; o = o->Parent(), ++depth)
        if (auto it = m_cardOf.find(o); it != m_cardOf.end())
            owner = static_cast<long>(it->second);
    if (owner < 0)
        return false;
    m_cards[static_cast<size_t>(owner)].texts.push_back(&text);
    return true;
}

// The extras add up: a card both selected and flying gets 0.15. The memory is looked up with find,
// because creating an entry here would make one before Remember has set its birth time and flight.
float CardPass::Raise(const Unit& u) const {
    float extra = 0.f;
    if (u.animator && u.animator->GetBool(art::kIsSelectedParam))
        extra += 0.05f;
    if (auto it = m_memory.find(u.object->Id());
        it != m_memory.end() && it->second.flies && m_frame.now - it->second.born < kFlightSeconds)
        extra += 0.1f;
    return extra;
}

// A card that comes back after a frame without being drawn is new to Remember and may fly in
// again. Running this before the draw calls would erase the memories of cards about to be drawn.
void CardPass::ForgetUnseen() {
    for (auto it = m_memory.begin(); it != m_memory.end();)
        it = it->second.seenFrame == m_frame.number ? std::next(it) : m_memory.erase(it);
}

// Compares what was drawn last frame with the faces just gathered. A face still present but not
// drawn does not count as gone. Moving the commands out empties the memory's copy, so the same
// picture is not queued twice; odd and even ids turn opposite ways.
void CardPass::CollectDiscarded() {
    std::unordered_set<uint64_t> here;
    for (const Unit& u : m_cards)
        here.insert(u.object->Id());
    for (auto& [id, mem] : m_memory)
        // Drawn a frame ago and gone now: discarded, destroyed or put away.
        if (mem.seenFrame + 1 == m_frame.number && !mem.drawn.empty() && !here.count(id))
            m_discarded.push_back({std::move(mem.drawn), m_frame.now, (id % 2) ? 1.f : -1.f});
}

void CardPass::DrawDiscarded(const TableView& view) {
    const float ppu = view.PixelsPerUnit();
    for (auto it = m_discarded.begin(); it != m_discarded.end();) {
        // Halfway through, at 0.16 s, t is 0.5 and e is 0.25, so the card has slid 0.275 units
        // down and turned 2.5 degrees. Squaring t makes it start slowly.
        const float t = static_cast<float>((m_frame.now - it->since) / kDiscardSeconds);
        if (t >= 1.f) {
            it = m_discarded.erase(it);
            continue;
        }
        m_frame.animating = true;
        // It slides down the table towards the player's side, turning a little, and fades; with
        // reduced motion it only fades where it lay.
        const float e = m_frame.reducedMotion ? 0.f : t * t;
        const glm::vec2 shift = glm::vec2(-0.25f * it->direction, 1.1f) * ppu * e;
        const float turn = 10.f * it->direction * e;
        const float fade = 1.f - EaseInOut(t);
        // All commands turn about one point so that the shadow, face and print stay together. That
        // point is the first quad's centre, which is the shadow's, as DrawCardAt adds the shadow
        // first.
        glm::vec2 pivot{0.f};
        for (const DrawList::Command& c : it->drawn)
            if (c.kind == DrawList::Command::Kind::Quad) {
                pivot = c.centre;
                break;
            }
        // Works on a copy of each command: the stored ones stay as last drawn, and every frame
        // transforms them afresh by the full amount. Geometry keeps its positions and colours in
        // the vertices, so these are changed as well as the command's centre and colour.
        for (DrawList::Command c : it->drawn) {
            c.centre = pivot + Rotate(c.centre - pivot, turn) + shift;
            c.angle += turn;
            c.color.a *= fade;
            for (DrawList::Vertex& v : c.vertices) {
                v.pos = pivot + Rotate(v.pos - pivot, turn) + shift;
                v.color.a *= fade;
            }
            m_frame.list.Add(std::move(c));
        }
        ++it;
    }
}

std::string CardPass::TextureKey(const CardLook& look, int w, int h) {
    return look.Key() + "@" + Size(w, h);
}

Canvas CardPass::PaintCard(const CardLook& look, int w, int h) {
    Canvas card = Padded(m_art.Paint(look, w, h), kCardPad);
    // The deck is checked after painting, since painting is what may put it to use.
    if (m_paintAhead && m_art.DeckUsed() && look.kind == CardLook::Kind::Standard && look.index >= 0 &&
        look.index < 52) {
        CardLook first = look;
        // With the index set to 0 the key stands for the look and size alone, so whichever face
        // comes first queues the set and later ones find it there. Face 17 queues 0 to 51 without
        // 17, which is 51 entries. Rest paints through here too, and this check keeps it from
        // queueing the set again.
        first.index = 0;
        if (m_aheadQueued.insert(TextureKey(first, w, h)).second)
            for (int i = 0; i < 52; ++i)
                if (i != look.index) {
                    CardLook other = look;
                    other.index = i;
                    m_ahead.push_back({other, w, h});
                }
    }
    return card;
}

// Paints at most one face per call and skips those the cache knows. After the last painted face
// the queue is empty but the deck is still held, so HasRestWork stays true and the next call lets
// it go. If everything left is already known, the deck goes in the same call.
void CardPass::Rest(TextureCache& cache) {
    while (!m_ahead.empty()) {
        const Ahead a = m_ahead.back();
        m_ahead.pop_back();
        const std::string key = TextureKey(a.look, a.w, a.h);
        if (cache.Known(key))
            continue;
        const auto start = std::chrono::steady_clock::now();
        const Canvas c = PaintCard(a.look, a.w, a.h);
        const std::vector<uint32_t> px = c.ToARGB();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The cache is told how long the face took, painting and pixel conversion together.
        cache.OfferToArt(key, px.data(), c.Width(), c.Height(), took.count());
        return;
    }
    if (m_paintAhead && m_art.DeckUsed())
        m_art.LetGoOfDeck();
}

void CardPass::DrawPicture(const CardLook& look, glm::vec2 centre, int w, int h, float angle,
                           glm::vec4 tint) {
    // The quad is larger than w by h by the transparent padding on both sides, to match the
    // texture PaintCard makes. The painter captures the look by value and so does not depend on
    // the caller's copy.
    m_frame.list.Quad(
        TextureKey(look, w, h), [this, look, w, h] { return PaintCard(look, w, h); }, centre,
        {static_cast<float>(w + 2 * kCardPad), static_cast<float>(h + 2 * kCardPad)}, angle, tint);
}

void CardPass::DrawSurface(const CardPose& pose, const CardLook& look, const MeshRenderer& mr,
                           const glm::vec4& tint) {
    DrawList& list = m_frame.list;
    const int w = Px(pose.size.x), h = Px(pose.size.y);
    const float k = pose.scale;
    // Squash narrows the card but not its padding: a card 100 by 150 at squash 0.02 gives a quad
    // of 6 by 154. Scale enters here and not in w and h, so a card growing in flight keeps using
    // the same texture.
    const glm::vec2 quad{(static_cast<float>(w) * pose.squash + 2 * kCardPad) * k,
                         (static_cast<float>(h) + 2 * kCardPad) * k};
    const glm::vec4 color{tint.r, tint.g, tint.b, tint.a * pose.alpha};
    if (pose.burn >= 0.f) {
        // A burn of 0.5 picks step 9, and the min keeps 1.0 at step 18. The seed comes from the
        // look and not from the step, so all steps of one card burn with the same seed.
        const int step = std::min(kBurnSteps, static_cast<int>(pose.burn * kBurnSteps));
        const uint32_t seed = Seed(look.Key());
        list.Quad(
            TextureKey(look, w, h) + ":burn" + std::to_string(step),
            [this, look, w, h, step, seed] {
                return Padded(
                    m_art.Burn(m_art.Paint(look, w, h), static_cast<float>(step) / kBurnSteps, seed),
                    kCardPad);
            },
            pose.centre, quad, pose.angle, color);
        // A burning card gets neither shimmer nor sheen.
        return;
    }
    list.Quad(
        TextureKey(look, w, h), [this, look, w, h] { return PaintCard(look, w, h); }, pose.centre, quad,
        pose.angle, color);

    const Material* mat = mr.material.get();
    // While a flipping card is nearly edge-on the overlays are left out.
    if (!mat || pose.squash < 0.3f)
        return;
    if (pose.faceUp && mat->GetFloat(art::kParallaxBlendProp, 0.f) >= 0.5f) {
        const glm::vec2 off = mat->GetTextureOffset(art::kCardBaseProp);
        // Keeps the fractional part of the offset, also for negative values: -0.25 becomes 0.75.
        // Halved, it starts a window of half the texture below 0.5, so the window stays inside the
        // texture; 1.3 gives 0.15 to 0.65.
        const float ox = off.x - std::floor(off.x), oy = off.y - std::floor(off.y);
        DrawWindow(
            pose, w, h, "shimmer:" + Size(w, h), [this, w, h] { return m_art.Shimmer(w, h); }, ox * 0.5f,
            oy * 0.5f, 0.5f, 0.5f, 1.f, SDL_BLENDMODE_BLEND);
        m_frame.animating = true;
    }
    // A material without the property yields -1 and shows no sheen. The window is one third of the
    // three-card-wide band texture and moves left as pan grows, so the light crosses the card from
    // left to right. At 0.5 it starts at 1/3 and the light is in the middle.
    const float pan = mat->GetFloat(art::kSheenPanProp, -1.f);
    if (pan > 0.f && pan < 1.f) {
        DrawWindow(
            pose, w, h, "sheen:" + Size(w, h), [w, h] { return SheenBand(w, h); }, (1.f - pan) * 2.f / 3.f,
            0.f, 1.f / 3.f, 1.f, 1.f, SDL_BLENDMODE_ADD);
    }
}

// A soft-edged window over the card, for the rune finish and the sheen, as a 4x4 vertex grid.
void CardPass::DrawWindow(const CardPose& pose, int w, int h, const std::string& key,
                          std::function<Canvas()> paint, float u0, float v0, float uSpan, float vSpan,
                          float strength, SDL_BlendMode blend) {
    using Vertex = DrawList::Vertex;
    const float k = pose.scale;
    const float hw = static_cast<float>(w) * 0.5f, hh = static_cast<float>(h) * 0.5f;
    // Both margins are measured from the width, so the soft edge is equally wide on all four
    // sides. For w = 100 the columns are at -45, -33, 33 and 45.
    const float inset = static_cast<float>(w) * 0.05f, feather = static_cast<float>(w) * 0.12f;
    const float xs[4] = {-hw + inset, -hw + inset + feather, hw - inset - feather, hw - inset};
    const float ys[4] = {-hh + inset, -hh + inset + feather, hh - inset - feather, hh - inset};
    Vertex grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 local{xs[i] * pose.squash * k, ys[j] * k};
            // Texture coordinates come from the unsquashed positions, so a turning card narrows
            // the picture instead of cropping it. Vertices on the outer ring have zero alpha, and
            // blending towards them makes the soft edge.
            const float fx = (xs[i] + hw) / static_cast<float>(w), fy = (ys[j] + hh) / static_cast<float>(h);
            const bool edge = i == 0 || i == 3 || j == 0 || j == 3;
            grid[j][i] = {pose.centre + Rotate(local, pose.angle),
                          {1.f, 1.f, 1.f, edge ? 0.f : strength * pose.alpha},
                          {u0 + fx * uSpan, v0 + fy * vSpan}};
        }
    std::vector<Vertex> triangles;
    // Nine cells of two triangles each, 54 vertices in all.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Vertex& a = grid[j][i];
            const Vertex& b = grid[j][i + 1];
            const Vertex& c = grid[j + 1][i];
            const Vertex& d = grid[j + 1][i + 1];
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
    m_frame.list.Geometry(key, std::move(paint), blend, std::move(triangles));
}

CardPass::Memory& CardPass::Remember(const TableView& view, const GameObject& obj,
                                     const GameObject* drawPile) {
    Memory& mem = m_memory[obj.Id()];
    // A zero seenFrame marks an entry the map has just made, so drawn frames must have numbers
    // above zero. Whether the card flies is settled here once; later frames change only seenFrame.
    if (mem.seenFrame == 0) {
        mem.born = m_frame.now;
        mem.flies = false;
        // On the first frame the cards appear in place. After Forget every card is new again, and
        // the `first` flag is what keeps the whole table from flying in.
        if (!m_frame.first && drawPile && !obj.IsDescendantOf(drawPile)) {
            // Dealt cards come off the pile; a split-off half (a card inside a card) does not.
            bool nested = false;
            for (const GameObject* o = obj.Parent(); o && !nested; o = o->Parent())
                if (auto* mr = o->GetComponent<MeshRenderer>(); mr && mr->mesh == art::kCardFront)
                    nested = true;
            const glm::vec3 from = drawPile->WorldPosition();
            const glm::vec2 fromPx = view.ToOutput(from);
            const glm::vec2 toPx = view.ToOutput(obj.WorldPosition());
            const bool pileOnScreen = view.Box().ContainsOutput(fromPx);
            const bool cardOnScreen = view.Box().ContainsOutput(toPx);
            // A card closer to the pile than 0.3 units, or with either end of the flight outside
            // the view, appears without flying.
            mem.flies = !nested && pileOnScreen && cardOnScreen &&
                        glm::length(toPx - fromPx) > 0.3f * view.PixelsPerUnit();
            // Kept as a world position and converted anew in Pose, so a flight under way follows a
            // change of view.
            mem.from = from;
            if (mem.flies && m_frame.reducedMotion) {
                mem.flies = false;
                mem.fadesIn = true;
            }
        }
    }
    mem.seenFrame = m_frame.number;
    return mem;
}

CardPose CardPass::Pose(const TableView& view, const Unit& u, const Memory& mem) {
    const GameObject& obj = *u.object;
    const float ppu = view.PixelsPerUnit();
    const double now = m_frame.now;
    CardPose pose;
    pose.base = view.ToOutput(obj.WorldPosition());
    pose.centre = pose.base;
    pose.size = view.Footprint(obj, u.front->size);
    pose.angle = TableView::AngleOf(obj);

    // The card starts turned by -14 degrees and straightens as it arrives. The arc is highest
    // halfway, where the card is 1.12 times its size and its shadow lies furthest out.
    if (mem.flies) {
        const float t = static_cast<float>((now - mem.born) / kFlightSeconds);
        if (t < 1.f) {
            m_frame.animating = true;
            const float e = EaseOut(t);
            pose.centre = glm::mix(view.ToOutput(mem.from), pose.base, e);
            pose.arc = std::sin(kPi * Clamp01(t));
            pose.scale *= 1.f + 0.12f * pose.arc;
            pose.angle += (1.f - e) * -14.f;
        }
    }
    if (mem.fadesIn) {
        const float t = static_cast<float>((now - mem.born) / kFlightSeconds);
        if (t < 1.f) {
            m_frame.animating = true;
            pose.alpha *= EaseInOut(Clamp01(t));
        }
    }
    Animator* a = u.animator;
    if (a) {
        const bool selected = a->GetBool(art::kIsSelectedParam);
        // Measured from the bool's last change, so the same formula serves lifting and lowering.
        const float p = static_cast<float>((now - a->BoolChangedAt(art::kIsSelectedParam)) / kSelectSeconds);
        if (p < 1.f)
            m_frame.animating = true;
        pose.lift = selected ? EaseOut(p) : 1.f - EaseOut(p);
        pose.centre.y -= kLiftUnits * ppu * pose.lift;
        pose.scale *= 1.f + 0.05f * pose.lift;

        // A card turned by a bool turns both ways; one turned by the trigger only ever face up.
        const bool byBool = a->Bools().count(art::kRevealParam) > 0;
        const Animator::TriggerEvent* reveal = byBool ? nullptr : a->LastTrigger(art::kRevealParam);
        // Earlier than any event, so that on a card without a reveal each fade or burn counts.
        double revealAt = -1e18;
        if (byBool || reveal) {
            const bool up = byBool ? a->GetBool(art::kRevealParam) : true;
            revealAt = byBool ? a->BoolChangedAt(art::kRevealParam) : reveal->time;
            pose.faceUp = up;
            const float f = static_cast<float>((now - revealAt) / kFlipSeconds);
            if (f < 1.f) {
                m_frame.animating = true;
                const float e = EaseInOut(f);
                // The cosine narrows the card to a sliver and widens it again, and the side is
                // swapped at the narrowest point. At e = 0.25 the old side shows at 0.71 of its
                // width; at 0.5 the floor of 0.02 applies and the new side takes over.
                pose.squash = std::max(0.02f, std::fabs(std::cos(kPi * e)));
                pose.faceUp = e >= 0.5f ? up : !up;
                pose.scale *= 1.f + 0.1f * std::sin(kPi * Clamp01(f));
                pose.arc = std::max(pose.arc, std::sin(kPi * Clamp01(f)));
            }
        } else {
            // An animator without a reveal bool or trigger shows its card face down.
            pose.faceUp = false;
        }
        // A fade older than the latest reveal is ignored: a card that faded at 9.0 and was
        // revealed at 10.0 is drawn whole. The burn below follows the same rule.
        if (const Animator::TriggerEvent* gone = a->LastTrigger(art::kDisappearParam);
            gone && gone->time >= revealAt) {
            const float d = static_cast<float>((now - gone->time) / kFadeSeconds);
            if (d < 1.f)
                m_frame.animating = true;
            pose.alpha *= 1.f - EaseInOut(d);
            pose.scale *= 1.f - 0.12f * Clamp01(d);
            pose.centre.y += 0.15f * ppu * Clamp01(d);
        }
        if (const Animator::TriggerEvent* burn = a->LastTrigger(art::kDestroyParam);
            burn && burn->time >= revealAt) {
            const float b = static_cast<float>((now - burn->time) / kBurnSeconds);
            if (b < 1.f)
                m_frame.animating = true;
            pose.burn = Clamp01(b);
            // Zero alpha makes DrawCardAt skip the card from here on, until a newer reveal cancels
            // the burn.
            if (b >= 1.f)
                pose.alpha = 0.f;
        }
    }
    return pose;
}

void CardPass::DrawCard(const TableView& view, const Unit& u, const GameObject* drawPile) {
    Memory& memory = Remember(view, *u.object, drawPile);
    memory.drawn.clear();
    // Whatever is added to the list after this position belongs to this card. An index is kept
    // because the list may reallocate while it grows.
    const size_t first = m_frame.list.Size();
    const CardPose pose = DrawCardAt(view, u, memory);
    // A card burning or fading away leaves nothing to slide off, nor does one away from the place
    // in view (a place's cards are put away as the player arrives).
    if (pose.burn < 0.f && pose.alpha > 0.5f && view.Box().ContainsOutput(pose.base))
        memory.drawn.assign(m_frame.list.Commands().begin() + static_cast<long>(first),
                            m_frame.list.Commands().end());
}

// The colour is baked into the texture but is not part of the key, so each `kind` must go with one
// colour. The strength may change from frame to frame, as it goes into the tint.
void CardPass::DrawGlow(const CardPose& pose, int w, int h, const char* kind, Rgba color, float strength) {
    const int gpad = std::max(6, w / 9);
    m_frame.list.Quad(
        std::string(kind) + Size(w, h),
        [w, h, gpad, color] {
            return artkit::Glow(w, h, static_cast<float>(w) * kCornerRadius, gpad, color);
        },
        pose.centre,
        glm::vec2(static_cast<float>(w) * pose.squash + 2.f * gpad, static_cast<float>(h + 2 * gpad)) *
            pose.scale,
        pose.angle, {1.f, 1.f, 1.f, strength * pose.alpha});
}

bool CardPass::Hovered(const GameObject& face) const {
    if (m_frame.hovered == 0)
        return false;
    // A card is taken by the press on its own face, or on what holds it (the tarot reader's card).
    const GameObject* o = &face;
    // With a depth of 3 this checks the face, its parent and its grandparent.
    for (int depth = 0; o && depth < kHoverHolderDepth; o = o->Parent(), ++depth)
        if (o->Id() == m_frame.hovered)
            return true;
    return false;
}

// Adds the layers from bottom to top: shadow, glows, surface, print. The order matters, because
// the glows are to show round the card and the texts on it.
CardPose CardPass::DrawCardAt(const TableView& view, const Unit& u, const Memory& memory) {
    const MeshRenderer& front = *u.front;
    const CardPose pose = Pose(view, u, memory);
    if (pose.alpha <= 0.002f)
        return pose;

    const int w = Px(pose.size.x), h = Px(pose.size.y);
    const glm::vec4 tint = front.color;
    // Shadow: further out and softer the higher the card is.
    const float height = std::max({pose.lift, pose.arc, 0.f});
    const int pad = std::max(4, w / 7);
    if (pose.burn < 0.f) {
        // For a card 100 pixels wide at rest the shadow is 3.5 right and 5 down at an opacity of
        // 0.55; at full height the offset is 3.2 times that and the opacity 0.40.
        const glm::vec2 shadowOff = glm::vec2(0.035f, 0.05f) * static_cast<float>(w) * (1.f + height * 2.2f);
        m_frame.list.Quad(
            "cardshadow:" + Size(w, h),
            [w, h, pad] {
                return artkit::SoftShadow(w, h, static_cast<float>(w) * kCornerRadius, pad, 0.5f);
            },
            pose.centre + shadowOff,
            glm::vec2((static_cast<float>(w) * pose.squash + 2.f * pad), static_cast<float>(h + 2 * pad)) *
                pose.scale,
            pose.angle, {1.f, 1.f, 1.f, (0.55f - 0.15f * height) * pose.alpha});
    }
    // Under the mouse a card a press would take shows a faint cream edge; a held one glows gold.
    if (Hovered(*u.object) && pose.lift < 0.99f)
        DrawGlow(pose, w, h, "cardhover:", Rgba::Hex(0xFFF4D6, 0.8f), 0.7f * (1.f - pose.lift));
    if (pose.lift > 0.01f)
        DrawGlow(pose, w, h, "cardglow:", Rgba::Hex(0xFFD35C, 0.95f), pose.lift);
    // A card the barkeep's hint says to hold: a ring of his lamp's blue.
    if (u.animator && u.animator->GetBool(art::kHintedParam)) {
        const float p =
            static_cast<float>((m_frame.now - u.animator->BoolChangedAt(art::kHintedParam)) / kSelectSeconds);
        if (p < 1.f)
            m_frame.animating = true;
        DrawGlow(pose, w, h, "cardhint:", Rgba::Hex(0x4FC3E8, 0.95f), EaseOut(Clamp01(p)));
    }
    CardLook look;
    const MeshRenderer* surface = &front;
    if (pose.faceUp) {
        look = front.material ? CardLook::FromFront(*front.material) : CardLook{};
        look.fourColour = m_frame.fourColour && look.kind == CardLook::Kind::Standard;
    } else if (u.back && u.back->material) {
        look = CardLook::FromBack(*u.back->material);
        // The overlays in DrawSurface read the material of the side that shows. Without a back the
        // face's own mesh stays in use under the plain table back.
        surface = u.back;
    } else {
        look.kind = CardLook::Kind::Back;
        look.back = art::kTableBack;
    }
    DrawSurface(pose, look, *surface, tint);
    // Printed on the face: a burning card's print goes first, as the flame takes the face.
    CardPose printed = pose;
    if (pose.burn >= 0.f)
        printed.alpha *= 1.f - Clamp01(pose.burn * 3.f);
    if (pose.faceUp && printed.alpha > 0.002f)
        for (TextMesh* t : u.texts)
            if (t->IsActiveAndEnabled())
                m_text.OnTable(m_frame.list, *t, view, &printed);
    return pose;
}

// Needs a unit from StackCards: it has a back but no face, and no memory is made for it, so it
// does not fly or leave a slide-off picture.
void CardPass::DrawStackCard(const TableView& view, const Unit& u) {
    const GameObject& obj = *u.object;
    const float ppu = view.PixelsPerUnit();
    CardPose pose;
    pose.base = view.ToOutput(obj.WorldPosition());
    pose.centre = pose.base;
    pose.size = view.Footprint(obj, u.back->size);
    pose.angle = TableView::AngleOf(obj);
    pose.faceUp = false;

    // Seen from above a pile has no height; shifting the lower cards down the screen a little gives
    // the deck its thickness. The lower a card, the darker its edge.
    float depth = 0.f;
    size_t index = 0;
    if (const GameObject* parent = obj.Parent()) {
        // Starting from the card's own height keeps the depth at zero or above. Siblings that are
        // inactive do not raise the top, so the pile gets thinner as its cards are switched off.
        float top = obj.WorldPosition().y;
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            const GameObject* s = parent->Child(i);
            if (s == &obj)
                index = i;
            if (s->ActiveSelf())
                top = std::max(top, s->WorldPosition().y);
        }
        depth = top - obj.WorldPosition().y;
        // A shuffle riffles the pile: alternate cards slide out to either side and back.
        for (const GameObject* o = parent; o && !m_frame.reducedMotion; o = o->Parent())
            if (auto* anim = o->GetComponent<Animator>()) {
                if (const Animator::TriggerEvent* sh = anim->LastTrigger(art::kShuffleParam)) {
                    const float p = static_cast<float>((m_frame.now - sh->time) / kShuffleSeconds);
                    if (p < 1.f) {
                        m_frame.animating = true;
                        // Two riffles fit into one shuffle. At p = 0.25 the phase is 0.5, and the
                        // card is furthest out: half a unit to its side and turned by 6 degrees.
                        const float phase = std::fmod(p * 2.f, 1.f);
                        const float side = (index % 2 == 0) ? -1.f : 1.f;
                        pose.centre.x += side * std::sin(kPi * phase) * 0.5f * ppu;
                        pose.angle += side * std::sin(kPi * phase) * 6.f;
                    }
                }
                // The nearest animator above the card decides, whether it has shuffled or not.
                break;
            }
    }
    pose.centre.y += depth * ppu * 0.9f;
    // A card 0.1 units below the top moves down by 0.09 units and is drawn at 0.84 brightness;
    // from a depth of 0.25 on it stays at 0.6.
    const float shade = 1.f - std::min(0.4f, depth * 1.6f);
    const CardLook look =
        u.back->material ? CardLook::FromBack(*u.back->material) : CardLook::FromTexture(art::kTableBack);
    const glm::vec4 tint = u.back->color * glm::vec4(shade, shade, shade, 1.f);
    DrawSurface(pose, look, *u.back, tint);
}

// Without an animator the face is shown in full; with one, it fades in and out with the top-card
// bool. The glow is added first so that it lies under the face.
void CardPass::DrawXRay(const TableView& view, const MeshRenderer& mr) {
    const GameObject& obj = mr.gameObject();
    Animator* a = obj.GetComponent<Animator>();
    float show = 1.f;
    if (a) {
        const bool on = a->GetBool(art::kTopCardParam);
        const float p =
            static_cast<float>((m_frame.now - a->BoolChangedAt(art::kTopCardParam)) / kFlipSeconds);
        if (p < 1.f)
            m_frame.animating = true;
        show = on ? EaseOut(p) : 1.f - EaseOut(p);
    }
    // The material is dereferenced below without another check, so a mesh that has none must stop
    // here.
    if (show <= 0.01f || !mr.material)
        return;
    CardPose pose;
    pose.centre = view.ToOutput(obj.WorldPosition());
    pose.size = view.Footprint(obj, mr.size);
    pose.angle = TableView::AngleOf(obj);
    pose.alpha = 0.8f * show;
    // Seen through the lens: a cool tint and a faint halo.
    const int w = Px(pose.size.x), h = Px(pose.size.y);
    const int gpad = std::max(6, w / 9);
    m_frame.list.Quad("xrayglow:" + Size(w, h),
                      [w, h, gpad] {
                          return artkit::Glow(w, h, static_cast<float>(w) * kCornerRadius, gpad,
                                              Rgba::Hex(0x9FDCFF, 0.8f));
                      },
                      pose.centre, {static_cast<float>(w + 2 * gpad), static_cast<float>(h + 2 * gpad)},
                      pose.angle, {1.f, 1.f, 1.f, 0.6f * show});
    const CardLook look = CardLook::FromTexture(mr.material->GetTexture(art::kMainTexProp));
    // If the main texture gives no known look, the look is read from the material as for an
    // ordinary face.
    DrawSurface(pose, look.kind == CardLook::Kind::Blank ? CardLook::FromFront(*mr.material) : look, mr,
                glm::vec4(0.86f, 0.94f, 1.f, 1.f) * mr.color);
}

} // namespace ms
