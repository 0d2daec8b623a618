/*
 * Draws the table's scene as flat pictures stacked by height. Build turns meshes, cards and loose
 * texts into items, each holding a height, a sorting number and a deferred draw, then sorts them
 * and runs the draws from the lowest up. DrawMesh works out where one object lands on the screen
 * and chooses a painter by its mesh name, passing props, boss, saloon and slot machine pieces to
 * their own passes. Pictures go to the frame's draw list under text keys, with a painter to make
 * them. Whatever is still moving sets the frame's animating flag, which Build's helpers set but do
 * not clear.
 */
#include "backend/sdl/WorldPass.h"

#include "backend/sdl/PassKit.h"
#include "backend/sdl/PropPass.h"
#include "backend/sdl/RuneArt.h"
#include "backend/sdl/SaloonPass.h"
#include "backend/sdl/SlotPass.h"
#include "backend/sdl/TableArt.h"
#include "backend/sdl/TableView.h"
#include "backend/sdl/UiArt.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/flow/CameraShake.h"
#include "scene/TableLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ms {

using namespace passkit;

namespace {

constexpr float kRailThickness = 0.62f; // world units
constexpr float kFeltTileUnits = 2.4f;
constexpr float kRuneChargeFadeSeconds = 0.45f;
constexpr float kRunePulseSeconds = 1.2f;
constexpr float kShakePixels = 9.f;     // canvas pixels at the start of a shake
constexpr float kGloomHeight = 0.0015f; // over the cloth and its rail, under everything lying on it
// Runes lie on the cloth below this height; above it they are in the air.
constexpr float kRuneRestHeight = 0.5f;
constexpr float kRuneRiseGrowth = 0.2f; // size gained per unit of height
constexpr float kRuneRiseFadeStart = 3.f;
constexpr float kRuneRiseFadeLength = 4.f;

// The number a texture name ends in ("token/challenge/3", "rune/5"); 0 without one.
int TextureIndex(const MeshRenderer& mr) {
    const std::string tex = mr.material ? mr.material->GetTexture(art::kMainTexProp) : "";
    // Only what follows the last slash is read, and atoi gives 0 when that does not start with a
    // number, the same answer as for a name with no slash or a renderer with no material.
    const size_t slash = tex.rfind('/');
    return slash == std::string::npos ? 0 : std::atoi(tex.c_str() + slash + 1);
}

} // namespace

WorldPass::WorldPass(RenderFrame& frame, CardPass& cards, TextPainter& text, OnceLog& log)
    : m_frame(frame), m_cards(cards), m_text(text), m_log(log), m_boss(frame) {}

// Gives the offset, in output pixels, that Build adds to the whole view; zero when the camera has
// no shake, the shake reports a negative progress, or reduced motion is on.
glm::vec2 WorldPass::ShakeOf(const Camera& camera) const {
    const auto* shake = camera.gameObject().GetComponent<CameraShake>();
    // Reduced motion keeps the picture still.
    const double p = shake && !m_frame.reducedMotion ? shake->Progress(m_frame.now) : -1.0;
    if (p < 0.0)
        return glm::vec2(0.f);
    // The offset depends on the frame number, so the picture changes even when nothing on the
    // table moves.
    m_frame.animating = true;
    // A new direction every frame, the same for the same frame.
    const auto n = static_cast<uint32_t>(m_frame.number);
    // The unsigned product wraps, which scatters neighbouring frame numbers over the circle:
    // frames 1, 2 and 3 give 241, 226 and 107 degrees.
    const float angle = static_cast<float>((n * 2654435761u) % 360u) * kPi / 180.f;
    // The reach shrinks in a straight line: at an output scale of 2 it starts at 18 pixels and is
    // down to 9 at half progress.
    const float reach = kShakePixels * m_frame.box.Scale() * static_cast<float>(1.0 - p);
    return {std::cos(angle) * reach, std::sin(angle) * reach};
}

// Gathers everything first and draws only after sorting, because cards, meshes and texts come from
// separate lists but have to overlap by height.
void WorldPass::Build(Scene& scene, const Camera& camera) {
    // The deferred draws below capture this local by reference, so they must all run before Build
    // returns.
    const TableView view(camera, m_frame.box, ShakeOf(camera));
    m_items.clear();
    const GameObject* drawPile = scene.FindObject(art::kDrawPileName);
    auto renderers = scene.FindAll<MeshRenderer>();
    // The card pass receives the renderers before it is asked about carried texts, discarded cards
    // or its units.
    m_cards.Gather(renderers);
    std::vector<TextMesh*> looseTexts;
    for (TextMesh* t : scene.FindAll<TextMesh>()) {
        // Text with a UIRect is placed by the interface's layout, so it is not drawn as part of
        // the table.
        if (t->gameObject().GetComponent<UIRect>())
            continue;
        // Printed on a card: it moves, flips and fades with the card.
        if (!m_cards.Carry(*t))
            looseTexts.push_back(t);
    }

    // Counts items as they are added and breaks the last ties in the sort, so the later of two
    // equal items is painted on top.
    size_t order = 0;
    auto add = [&](const GameObject& obj, int sorting, float extra, std::function<void()> draw) {
        // `extra` shifts only the height used for sorting; the object is still drawn at its own
        // position.
        m_items.push_back({obj.WorldPosition().y + extra, sorting, order++, std::move(draw)});
    };
    for (MeshRenderer* mr : renderers) {
        // Card fronts and backs are drawn as whole units further down; drawing them here too would
        // paint them twice.
        if (mr->mesh == art::kCardFront || mr->mesh == art::kCardBack)
            continue;
        // The small extra height puts the X-ray above a mesh or loose text whose object lies at
        // the same height.
        if (mr->mesh == art::kCardXRay)
            add(mr->gameObject(), mr->sortingOrder, 0.001f,
                [this, mr, &view] { m_cards.DrawXRay(view, *mr); });
        else
            add(mr->gameObject(), mr->sortingOrder, 0.f, [this, mr, &view] { DrawMesh(*mr, view); });
    }
    // The discarded cards enter as one item at the row's height. Being added after the meshes,
    // they cover one of equal height and sorting order.
    if (m_cards.HasDiscarded())
        m_items.push_back({layout::kRowCentre.y, 0, order++, [this, &view] { m_cards.DrawDiscarded(view); }});
    // The draws keep references to these units, so the card pass's list must not change until the
    // sorted items have run.
    for (const CardPass::Unit& u : m_cards.Cards())
        add(*u.object, u.front->sortingOrder, m_cards.Raise(u),
            [this, &u, &view, drawPile] { m_cards.DrawCard(view, u, drawPile); });
    // Stack cards take their sorting order from the back, where the units above take it from the
    // front.
    for (const CardPass::Unit& b : m_cards.StackCards())
        add(*b.object, b.back->sortingOrder, 0.f, [this, &b, &view] { m_cards.DrawStackCard(view, b); });
    // Half a thousandth of a unit is enough to put text over the mesh it lies on, yet keeps it
    // below an X-ray at the same height.
    for (TextMesh* t : looseTexts)
        add(t->gameObject(), 0, 0.0005f,
            [this, t, &view] { m_text.OnTable(m_frame.list, *t, view, nullptr); });

    // With the lamps out the saloon sinks into the dark; what lies on the cloth stays lit.
    const float darkness = m_boss.Darkness(scene);
    // Near-zero darkness adds no item. Otherwise the gloom is sorted like the rest, so it dims
    // what sorts below its height and leaves what sorts above it untouched.
    if (darkness > 0.003f)
        m_items.push_back({kGloomHeight, 0, order++, [this, darkness] { m_boss.DrawGloom(darkness); }});

    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (std::fabs(a.depth - b.depth) > 1e-5f)
            return a.depth < b.depth;
        // At equal height the larger sorting order is painted later and so ends up on top.
        if (a.sorting != b.sorting)
            return a.sorting < b.sorting;
        return a.order < b.order;
    });
    for (const Item& item : m_items)
        item.draw();
    // The stored draws point at the local view and at this frame's objects, so none may be left
    // for a later frame.
    m_items.clear();
    // The eyelids are not part of the sort: they are drawn after every item, whatever its height.
    m_boss.DrawEyelids(camera);
    m_boss.EndFrame();
}

// Each recognised mesh name returns from its own branch; whatever is left falls through to the
// tinted patch at the end.
void WorldPass::DrawMesh(const MeshRenderer& mr, const TableView& view) {
    const GameObject& obj = mr.gameObject();
    Placement at;
    at.centre = view.ToOutput(obj.WorldPosition());
    at.size = view.Footprint(obj, mr.size);
    at.angle = TableView::AngleOf(obj);
    at.tint = mr.color;
    // The whole-pixel sizes serve painting and the picture keys, while at.size keeps the exact
    // footprint for branches that place by it.
    at.w = Px(at.size.x);
    at.h = Px(at.size.y);
    at.ppu = view.PixelsPerUnit();
    const int w = at.w, h = at.h;
    const glm::vec2 box{static_cast<float>(w), static_cast<float>(h)};
    DrawList& list = m_frame.list;

    // Props get the view rather than the flat placement, because DrawProp sends their corners to
    // the screen through it.
    if (PropPass::Handles(mr.mesh))
        return DrawProp(mr, view);
    if (BossPass::Draws(mr.mesh))
        return m_boss.Draw(mr, at.centre, at.size);
    const Letterbox& lb = m_frame.box;
    // The letterboxed picture area in output pixels, as x, y, width and height; the saloon and
    // slot passes both receive it.
    const glm::vec4 shown{static_cast<float>(lb.X()), static_cast<float>(lb.Y()),
                          static_cast<float>(lb.Width()), static_cast<float>(lb.Height())};
    if (SaloonPass::Draws(mr.mesh)) {
        for (SaloonPass::Quad& q : SaloonPass::Quads(mr, at.centre, at.size, at.angle, at.ppu, shown))
            list.Quad(q.key, std::move(q.paint), q.centre, q.size, q.angle, q.color, q.src, q.blend);
        return;
    }
    if (SlotPass::Draws(mr.mesh)) {
        SlotPass::View slot;
        slot.centre = at.centre;
        slot.size = at.size;
        // A wheel turns about its own axis; its window keeps the machine's turn.
        slot.angle =
            mr.mesh == art::kSlotWheel && obj.Parent() ? TableView::AngleOf(*obj.Parent()) : at.angle;
        slot.viewport = shown;
        slot.now = m_frame.now;
        slot.hovered = m_frame.hovered;
        bool animating = false;
        for (SaloonPass::Quad& q : SlotPass::Quads(mr, slot, animating))
            list.Quad(q.key, std::move(q.paint), q.centre, q.size, q.angle, q.color, q.src, q.blend);
        // Combined with the old value, so a machine at rest does not cancel motion reported by
        // something drawn earlier.
        m_frame.animating = m_frame.animating || animating;
        return;
    }
    if (mr.mesh == art::kFelt)
        return DrawFelt(at);
    if (mr.mesh == art::kRail)
        return DrawRail(at);
    // The corner radius is the card pass's own fraction of the width, so it grows with the slot.
    if (mr.mesh == art::kSlot) {
        list.Quad(
            "slot:" + Size(w, h),
            [w, h] { return TableArt::Slot(w, h, static_cast<float>(w) * CardPass::kCornerRadius); },
            at.centre, box, at.angle, at.tint);
        return;
    }
    if (mr.mesh == art::kDeckBase) {
        // A pile put away (the boss's second phase) leaves no shadow behind.
        const GameObject* pile = obj.Parent() ? obj.Parent()->FindChild(art::kDrawPileName) : nullptr;
        // Only a pile that is found and inactive hides the base; with no parent, or no pile under
        // it, the base is still drawn.
        if (pile && !pile->ActiveInHierarchy())
            return;
        // Room on each side of the base: a width of 160 gives 20, so the quad is 200 wide. The
        // quad is also shifted a little right and down.
        const int pad = std::max(6, w / 8);
        list.Quad(
            "deckbase:" + Size(w, h), [w, h] { return TableArt::DeckBase(w, h); },
            at.centre + glm::vec2(w * 0.03f, h * 0.04f),
            {static_cast<float>(w + pad * 2), static_cast<float>(h + pad * 2)}, at.angle, at.tint);
        return;
    }
    if (mr.mesh == art::kDealTarget)
        return DrawDealTarget(mr, at);
    if (mr.mesh == art::kCube) {
        const int side = std::max(w, h);
        // The margin is a third of the side, so a side of 30 gets 10 all round and a quad of 50.
        const int pad = std::max(4, side / 3);
        const glm::vec2 quad{static_cast<float>(side + 2 * pad), static_cast<float>(side + 2 * pad)};
        list.Quad(
            "cube:" + std::to_string(side), [side] { return TableArt::Cube(side); }, at.centre, quad,
            at.angle, at.tint);
        // The hover light adds the same picture over itself. It has no painter because the quad
        // just queued under that key brought one, and it uses the tint's alpha so a fading cube
        // glows less.
        if (obj.Id() == m_frame.hovered)
            list.Quad("cube:" + std::to_string(side), nullptr, at.centre, quad, at.angle,
                      {0.3f, 0.26f, 0.18f, at.tint.a}, {0, 0, 0, 0}, SDL_BLENDMODE_ADD);
        return;
    }
    if (mr.mesh == art::kShadow) {
        list.Quad(
            "roundshadow:" + Size(w, h), [w, h] { return TableArt::RoundShadow(w, h); }, at.centre, box,
            at.angle, at.tint);
        return;
    }
    if (mr.mesh == art::kRune)
        return DrawRune(mr, at);
    if (mr.mesh == art::kChallengeToken)
        return DrawToken(mr, at);
    if (mr.mesh == art::kSprite)
        return DrawSprite(mr, at);
    // An unknown name is logged but still drawn, so the object stays visible on the table.
    if (mr.mesh != art::kPlain)
        m_log.Write("Renderer: unknown mesh kind '" + mr.mesh + "'; drawing a tinted patch");
    // The corner radius follows the shorter side: a patch of 200 by 50 pixels gets 4.
    const float radius = std::min(at.size.x, at.size.y) * 0.08f;
    list.Quad(
        "plain:" + Size(w, h), [w, h, radius] { return TableArt::Plain(w, h, radius); }, at.centre, box,
        at.angle, at.tint);
}

// Draws the deal button's face in up to three layers at one centre: the brass, the last-deal ring
// and the hover light.
void WorldPass::DrawDealTarget(const MeshRenderer& mr, const Placement& at) {
    const int w = at.w, h = at.h;
    const glm::vec2 box{static_cast<float>(w), static_cast<float>(h)};
    const Animator* a = mr.gameObject().GetComponent<Animator>();
    auto flag = [a](const char* name, bool otherwise) {
        // The parameter is looked up before it is read, so a missing animator or parameter gives
        // the default: a deal can be given and it is not the last.
        return a && a->Bools().count(name) ? a->GetBool(name) : otherwise;
    };
    const bool canDeal = flag(art::kCanDealParam, true);
    const bool last = flag(art::kLastDealParam, false);
    const bool hover = mr.gameObject().Id() == m_frame.hovered;
    DrawList& list = m_frame.list;
    const std::string key = "dealtarget:" + Size(w, h);
    // No deal to give: the brass goes dull and sinks into the cloth, so the label is what is read.
    const glm::vec4 tint = canDeal ? at.tint : at.tint * glm::vec4(0.62f, 0.6f, 0.58f, 1.f);
    // Sinking is a shift down the screen by 0.02 world units, 2 pixels at 100 pixels per unit; the
    // ring and hover light share this centre and move with it.
    const glm::vec2 centre = at.centre + (canDeal ? glm::vec2(0.f) : glm::vec2(0.f, 0.02f * at.ppu));
    list.Quad(
        key, [w, h] { return TableArt::DealTarget(w, h); }, centre, box, at.angle, tint);
    // The hand's last deal: a red enamel ring round the face.
    if (last)
        list.Quad(
            "dealring:" + Size(w, h), [w, h] { return TableArt::DealRing(w, h); }, centre, box, at.angle,
            at.tint);
    // The hover light appears only when a deal can be given, so a dull button does not look ready
    // to press.
    if (hover && canDeal)
        list.Quad(key, nullptr, centre, box, at.angle, {0.24f, 0.2f, 0.12f, at.tint.a}, {0, 0, 0, 0},
                  SDL_BLENDMODE_ADD);
}

void WorldPass::DrawFelt(const Placement& at) {
    // Tiles of cloth, then the lamp's light over the whole baize.
    const int tile = std::max(32, Px(kFeltTileUnits * at.ppu));
    // The key holds only the tile's side, so every tile of the cloth uses the same picture.
    const std::string tileKey = "felt:" + std::to_string(tile);
    const glm::vec2 topLeft = at.centre - at.size * 0.5f;
    for (float y = 0.f; y < at.size.y; y += static_cast<float>(tile))
        for (float x = 0.f; x < at.size.x; x += static_cast<float>(tile)) {
            // The last column and row are cut to what remains: 600 pixels of cloth with 240-pixel
            // tiles gives widths of 240, 240 and 120. The source rectangle is cut to match, so the
            // weave is cropped, not squeezed.
            const float tw = std::min(static_cast<float>(tile), at.size.x - x);
            const float th = std::min(static_cast<float>(tile), at.size.y - y);
            SDL_Rect src{0, 0, Px(tw), Px(th)};
            m_frame.list.Quad(
                tileKey, [tile] { return TableArt::FeltTile(tile); },
                topLeft + glm::vec2(x + tw * 0.5f, y + th * 0.5f), {tw, th}, 0.f, at.tint, src);
        }
    // Half resolution is plenty for smooth light, and some renderers stretch without filtering.
    const int lw = std::max(4, at.w / 2), lh = std::max(4, at.h / 2);
    // Shade and lamplight are drawn untinted; the cloth's colour goes on the tiles alone. The
    // lamplight is additive, so it can only brighten.
    m_frame.list.Quad(
        "feltshade:" + Size(lw, lh), [lw, lh] { return TableArt::FeltShade(lw, lh); }, at.centre, at.size,
        at.angle, glm::vec4(1.f));
    m_frame.list.Quad(
        "lamplight:" + Size(lw, lh), [lw, lh] { return TableArt::LampLight(lw, lh); }, at.centre, at.size,
        at.angle, glm::vec4(1.f), {0, 0, 0, 0}, SDL_BLENDMODE_ADD);
}

// Builds the rail from four strips laid inside the edges of the object's box.
void WorldPass::DrawRail(const Placement& at) {
    const int w = at.w, h = at.h;
    const float ppu = at.ppu;
    // At 100 pixels per unit the rail is 62 pixels thick; the floor of 8 keeps it visible on a
    // small window.
    const int t = std::max(8, Px(kRailThickness * ppu));
    const glm::vec2 tl = at.centre - at.size * 0.5f;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), ft = static_cast<float>(t);
    using S = TableArt::Side;
    // `length` is the strip's long side, whichever way it runs. The side's name is in the key
    // because top and bottom, like left and right, have equal sizes but are painted for different
    // sides.
    auto side = [&](S s, const char* name, glm::vec2 c, int sw, int sh, int length) {
        m_frame.list.Quad(
            std::string("rail:") + name + ":" + Size(sw, sh),
            [s, length, t, ppu] { return TableArt::Rail(s, length, t, ppu); }, c,
            {static_cast<float>(sw), static_cast<float>(sh)}, 0.f, at.tint);
    };
    // Top and bottom span the full width and left and right the full height, so two strips meet in
    // each corner, with the left and right ones queued last.
    side(S::Top, "top", tl + glm::vec2(fw * 0.5f, ft * 0.5f), w, t, w);
    side(S::Bottom, "bottom", tl + glm::vec2(fw * 0.5f, fh - ft * 0.5f), w, t, w);
    side(S::Left, "left", tl + glm::vec2(ft * 0.5f, fh * 0.5f), t, h, h);
    side(S::Right, "right", tl + glm::vec2(fw - ft * 0.5f, fh * 0.5f), t, h, h);
}

void WorldPass::DrawToken(const MeshRenderer& mr, const Placement& at) {
    const int index = TextureIndex(mr);
    const int side = std::max(at.w, at.h);
    // A token of side 64 gets a margin of 8 all round, so its quad is 80 pixels.
    const int pad = std::max(3, side / 8);
    m_frame.list.Quad(
        "token:" + std::to_string(side) + ":" + std::to_string(index),
        [side, index] { return TableArt::ChallengeToken(side, index); }, at.centre,
        {static_cast<float>(side + 2 * pad), static_cast<float>(side + 2 * pad)}, at.angle, at.tint);
}

// Layers a rune from the bottom up: the stone, the glyph's light, then the hover and armed halos.
// All of them share one centre and quad, so they move and grow together.
void WorldPass::DrawRune(const MeshRenderer& mr, const Placement& rest) {
    const RuneArt::Look look = RuneArt::LookOf(TextureIndex(mr), mr.gameObject().GetComponent<Animator>());
    const int kind = look.kind;
    // A stone rising towards the camera (a tarot reward on its way to the player) looks nearer the
    // higher it gets, and fades out before it would fill the view.
    Placement at = rest;
    // Clamped at zero, so a rune at or below its rest height keeps its plain placement.
    const float rise = std::max(0.f, mr.gameObject().WorldPosition().y - kRuneRestHeight);
    if (rise > 0.f) {
        const float nearer = 1.f + rise * kRuneRiseGrowth;
        at.w = Px(static_cast<float>(at.w) * nearer);
        at.h = Px(static_cast<float>(at.h) * nearer);
        // Multiplies the alpha it already has: a rise of 5 is halfway through the fade and halves
        // it. The glow and halos take their alpha from here, so they fade with the stone.
        at.tint.a *= 1.f - Clamp01((rise - kRuneRiseFadeStart) / kRuneRiseFadeLength);
        m_frame.animating = true;
    }
    const int side = std::max(at.w, at.h);
    const float full = static_cast<float>(side + 2 * RuneArt::Padding(side));
    const double now = m_frame.now;
    // Arming lifts the stone towards the lamp and rings it; disarming sets it down again.
    const float armT = Clamp01(static_cast<float>(now - look.armedChangedAt) / CardPass::kSelectSeconds);
    // `lift` runs from 0 to 1 after arming and back to 0 after disarming, timed from the last
    // change.
    const float lift = look.armed ? EaseOut(armT) : 1.f - EaseOut(armT);
    // Negative y is up on the screen: a fully lifted stone of side 100 moves up 7 pixels and is
    // drawn 1.07 times as large.
    const glm::vec2 centre = at.centre + glm::vec2(0.f, -static_cast<float>(side) * 0.07f * lift);
    const float k = 1.f + 0.07f * lift;
    const glm::vec2 quad{full * k, full * k};
    const std::string size = std::to_string(side);
    DrawList& list = m_frame.list;
    list.Quad(
        "runestone:" + std::to_string(kind) + ":" + size, [kind, side] { return RuneArt::Stone(kind, side); },
        centre, quad, at.angle, at.tint);
    // The glyph's light comes with the charge and dies away when it is spent.
    const float chargeT = Clamp01(static_cast<float>(now - look.chargeChangedAt) / kRuneChargeFadeSeconds);
    const float glow = look.charged ? EaseInOut(chargeT) : 1.f - EaseInOut(chargeT);
    const bool red = look.red;
    // A spent rune gets no glow quad once its light has faded to almost nothing.
    if (glow > 0.01f)
        list.Quad("runeglow:" + std::to_string(kind) + (red ? ":red:" : ":amber:") + size,
                  [kind, side, red] { return RuneArt::Glow(kind, side, red); }, centre, quad, at.angle,
                  {1.f, 1.f, 1.f, at.tint.a * glow});
    // The hover halo weakens by the same lift that brings in the armed halo below, so one gives
    // way to the other without a jump.
    if (mr.gameObject().Id() == m_frame.hovered && lift < 0.99f) {
        const bool charged = look.charged;
        list.Quad(std::string("runehalo:") + (charged ? (red ? "red:" : "amber:") : "pale:") + size,
                  [side, charged, red] { return RuneArt::Halo(side, charged, red); }, centre, quad, at.angle,
                  {1.f, 1.f, 1.f, at.tint.a * 0.45f * (1.f - lift)});
    }
    if (lift > 0.01f) {
        const bool charged = look.charged;
        // The remainder is taken in double before narrowing, as a float of a long-running clock
        // would be too coarse for a smooth pulse.
        const float phase = static_cast<float>(std::fmod(now, static_cast<double>(kRunePulseSeconds)));
        // Swings between 0.44 and 1: 0.3 seconds into the 1.2-second cycle is the peak and 0.9
        // seconds the low point.
        const float pulse = 0.72f + 0.28f * std::sin(phase / kRunePulseSeconds * 6.2831853f);
        list.Quad(std::string("runehalo:") + (charged ? (red ? "red:" : "amber:") : "pale:") + size,
                  [side, charged, red] { return RuneArt::Halo(side, charged, red); }, centre, quad, at.angle,
                  {1.f, 1.f, 1.f, at.tint.a * lift * pulse});
    }
    // An armed rune pulses for as long as it is armed; otherwise frames are needed only until both
    // transitions end.
    if (armT < 1.f || chargeT < 1.f || look.armed)
        m_frame.animating = true;
}

// The economy's props (coins, lenses, the counter and its items), drawn tilted as their objects turn.
void WorldPass::DrawProp(const MeshRenderer& mr, const TableView& view) {
    const Letterbox& lb = m_frame.box;
    PropPass::View at;
    at.toOutput = [&view](const glm::vec3& p) { return view.ToOutput(p); };
    at.pixelsPerUnit = view.PixelsPerUnit();
    at.viewport = {static_cast<float>(lb.X()), static_cast<float>(lb.Y()), static_cast<float>(lb.Width()),
                   static_cast<float>(lb.Height())};
    at.now = m_frame.now;
    bool animating = false;
    // Texture corners in order around the quad; they are paired by index with the prop's corners,
    // so both must run the same way round.
    const glm::vec2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (PropPass::Quad& q : PropPass::Build(mr, at, animating)) {
        if (q.color.a <= 0.002f)
            continue;
        DrawList::Vertex v[4];
        for (size_t i = 0; i < 4; ++i)
            v[i] = {q.corners[i], q.color, uv[i]};
        // Two triangles sharing the diagonal from corner 0 to corner 2. Separate corners allow a
        // tilted shape that a centre, size and angle could not describe.
        m_frame.list.Geometry(q.key, std::move(q.paint), q.blend, {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
    m_frame.animating = m_frame.animating || animating;
}

void WorldPass::DrawSprite(const MeshRenderer& mr, const Placement& at) {
    const int w = at.w, h = at.h;
    const glm::vec4 tint = at.tint;
    const std::string tex = mr.material ? mr.material->GetTexture(art::kMainTexProp) : "";
    // Matches only a name that begins with "card/"; those pictures go to the card pass and skip
    // the sprite lookup.
    if (tex.rfind("card/", 0) == 0) {
        m_cards.DrawPicture(CardLook::FromTexture(tex), at.centre, w, h, at.angle, tint);
        return;
    }
    const float s = m_frame.box.Scale();
    const Rgba rt{tint.r, tint.g, tint.b, tint.a};
    DrawList& list = m_frame.list;
    switch (UiArt::SpriteFor(tex)) {
    case UiArt::Sprite::Paper:
        // The fixed seed asks for the same sheet each time, so the key needs only the size.
        list.Quad(
            "paper:" + Size(w, h), [w, h, s] { return UiArt::Paper(w, h, s, 7u); }, at.centre, at.size,
            at.angle, tint);
        return;
    case UiArt::Sprite::Panel:
        list.Quad(
            "panel:" + Size(w, h),
            [w, h, s] {
                // Painted in white and tinted when drawn, so panels of one size share a picture
                // whatever their colours.
                return UiArt::Panel(w, h, s, {1, 1, 1, 1});
            },
            at.centre, at.size, at.angle, tint);
        return;
    case UiArt::Sprite::Button:
        list.Quad(
            "button:" + Size(w, h),
            [w, h, s] {
                // White for the same reason as the panel: the tint is applied at drawing and need
                // not be in the key.
                return UiArt::Button(w, h, s, {1, 1, 1, 1});
            },
            at.centre, at.size, at.angle, tint);
        return;
    default:
        // An empty texture name is drawn as a tile without a log line.
        if (!tex.empty())
            m_log.Write("Renderer: no art for picture '" + tex + "'; drawing a plain tile");
        // Here the colour goes into the painting itself, so it belongs in the key, and the draw
        // adds no colour of its own.
        list.Quad(
            "generic:" + Size(w, h) + ":" + ColorKey(tint),
            [w, h, s, rt] { return UiArt::Generic(w, h, s, rt); }, at.centre, at.size, at.angle,
            glm::vec4(1.f, 1.f, 1.f, tint.a));
        return;
    }
}

} // namespace ms
