#include "backend/sdl/SceneRenderer.h"

#include "backend/sdl/ArtKit.h"
#include "backend/sdl/PropPass.h"
#include "backend/sdl/TableArt.h"
#include "backend/sdl/UiArt.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCardPad = 2;             // transparent pixels round a card texture, for smooth rotated edges
constexpr float kRailThickness = 0.62f; // world units
constexpr float kFeltTileUnits = 2.4f;
constexpr float kLiftUnits = 0.16f;
constexpr float kCardRadius = 0.075f; // of the card's width
constexpr int kBurnSteps = 18;
const glm::vec4 kBackdrop{0.055f, 0.04f, 0.03f, 1.f}; // the saloon floor beyond the table

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float EaseOut(float t) {
    t = Clamp01(t);
    return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
}
float EaseInOut(float t) {
    t = Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
int Px(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}
std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}
std::string ColorKey(const glm::vec4& c) {
    auto q = [](float v) { return std::to_string(static_cast<int>(std::lround(Clamp01(v) * 255.f))); };
    return q(c.r) + "," + q(c.g) + "," + q(c.b);
}
bool IsWhite(const glm::vec4& c) {
    return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
}
uint32_t Seed(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char ch : s)
        h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return h;
}

glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float a = degrees * kPi / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A washed-out copy of a picture, for disabled buttons.
Canvas Desaturate(Canvas c, float amount) {
    Canvas out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Rgba p = c.Get(x, y);
            const float g = p.r * 0.3f + p.g * 0.59f + p.b * 0.11f;
            p = Mix(p, Rgba{g, g, g, p.a}, amount);
            out.Blend(x, y, p.WithAlpha(1.f), p.a);
        }
    return out;
}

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
                const float x = p.x / fw - 1.5f + (p.y / fh - 0.5f) * 0.55f;
                const float k = std::exp(-x * x * 30.f);
                return Rgba{1.f, 0.97f, 0.86f, k * 0.75f};
            });
    return c;
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log)
    : m_renderer(renderer), m_fonts(fonts), m_log(log), m_cache(renderer), m_text(fonts), m_cardArt(fonts) {
    m_text.SetSpritePainter(&UiArt::InlineSprite);
}

void SceneRenderer::LogOnce(const std::string& what) {
    if (m_logged.insert(what).second)
        m_log.Write(what);
}

void SceneRenderer::OnTexturesLost() {
    m_cache.Clear();
    m_forceDraw = true;
}

void SceneRenderer::ForgetScene() {
    m_cards.clear();
    m_firstBuild = true;
    m_forceDraw = true;
}

SceneRenderer::Stats SceneRenderer::GetStats() const {
    return {m_commands.size(), m_cache.PaintedThisFrame(), m_cache.Count(), m_cache.Bytes()};
}

glm::vec2 SceneRenderer::ToOutput(const Camera& camera, const glm::vec3& world) const {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    return m_lb.ToOutput({s.x, s.y});
}

float SceneRenderer::AngleOf(const GameObject& obj) const {
    const glm::vec3 right = obj.WorldRotation() * glm::vec3(1.f, 0.f, 0.f);
    if (std::fabs(right.x) < 1e-6f && std::fabs(right.z) < 1e-6f)
        return 0.f;
    float a = std::atan2(-right.z, right.x) * 180.f / kPi;
    if (std::fabs(a) < 0.05f)
        a = 0.f;
    return a;
}

glm::vec2 SceneRenderer::FootprintPixels(const GameObject& obj, glm::vec2 size, const Camera& camera) const {
    const glm::vec3 s = obj.WorldScale();
    const float k = camera.PixelsPerUnit() * m_lb.Scale();
    return {size.x * std::fabs(s.x) * k, size.y * std::fabs(s.z) * k};
}

int SceneRenderer::OwnFronts(const GameObject* obj) {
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

Animator* SceneRenderer::CardAnimator(const GameObject& front) {
    // The card's own animator is the nearest one above its face that holds no other card's face;
    // a container's animator (the row's, the fan's) does not make its cards animated.
    for (const GameObject* o = &front; o; o = o->Parent())
        if (auto* a = o->GetComponent<Animator>())
            return (OwnFronts(o) == 1 && a->Enabled()) ? a : nullptr;
    return nullptr;
}

void SceneRenderer::PushQuad(const std::string& key, std::function<Canvas()> paint, glm::vec2 centre,
                             glm::vec2 size, float angle, glm::vec4 color, SDL_Rect src,
                             SDL_BlendMode blend) {
    if (color.a <= 0.002f || size.x <= 0.f || size.y <= 0.f)
        return;
    Command c;
    c.kind = Command::Kind::Quad;
    c.key = key;
    c.paint = std::move(paint);
    c.centre = centre;
    c.size = size;
    c.angle = angle;
    c.color = color;
    c.src = src;
    c.blend = blend;
    m_commands.push_back(std::move(c));
}

void SceneRenderer::PushFill(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
    if (color.a <= 0.002f)
        return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.centre = topLeft + size * 0.5f;
    c.size = size;
    c.color = color;
    m_commands.push_back(std::move(c));
}

void SceneRenderer::Build(Scene& scene, const Letterbox& letterbox) {
    if (letterbox.Width() != m_lb.Width() || letterbox.Height() != m_lb.Height() ||
        letterbox.OutputWidth() != m_lb.OutputWidth() || letterbox.OutputHeight() != m_lb.OutputHeight())
        m_forceDraw = true;
    m_lb = letterbox;
    m_now = scene.Time();
    ++m_frame;
    m_cache.BeginFrame(m_frame);
    m_commands.clear();
    m_animating = false;
    m_ownFronts.clear();

    PushFill(m_lb.Offset(), {static_cast<float>(m_lb.Width()), static_cast<float>(m_lb.Height())}, kBackdrop);
    if (Camera* cam = scene.MainCamera(); cam && cam->IsActiveAndEnabled())
        BuildWorld(scene, *cam);
    BuildUi(scene);

    // Forget cards that are gone.
    for (auto it = m_cards.begin(); it != m_cards.end();)
        it = it->second.seenFrame == m_frame ? std::next(it) : m_cards.erase(it);
    m_firstBuild = false;

    uint64_t sig = 1469598103934665603ull;
    for (const Command& c : m_commands)
        sig = (sig ^ HashCommand(c)) * 1099511628211ull;
    sig ^= static_cast<uint64_t>(m_lb.OutputWidth()) << 32 ^ static_cast<uint64_t>(m_lb.OutputHeight());
    m_signature = sig;
}

uint64_t SceneRenderer::HashCommand(const Command& c) {
    uint64_t h = std::hash<std::string>{}(c.key);
    auto mix = [&](float v) {
        const int64_t q = static_cast<int64_t>(std::llround(static_cast<double>(v) * 8.0));
        h = (h ^ static_cast<uint64_t>(q)) * 1099511628211ull;
    };
    mix(static_cast<float>(c.kind));
    mix(c.centre.x);
    mix(c.centre.y);
    mix(c.size.x);
    mix(c.size.y);
    mix(c.angle);
    mix(c.color.r * 32.f);
    mix(c.color.g * 32.f);
    mix(c.color.b * 32.f);
    mix(c.color.a * 32.f);
    mix(static_cast<float>(c.src.x));
    mix(static_cast<float>(c.src.y));
    mix(static_cast<float>(c.src.w));
    mix(static_cast<float>(c.src.h));
    for (const Vertex& v : c.vertices) {
        mix(v.pos.x);
        mix(v.pos.y);
        mix(v.uv.x * 256.f);
        mix(v.uv.y * 256.f);
        mix(v.color.a * 32.f);
    }
    return h;
}

// ---------------------------------------------------------------- the table

void SceneRenderer::BuildWorld(Scene& scene, const Camera& camera) {
    m_world.clear();
    const GameObject* drawPile = scene.FindObject(art::kDrawPileName);
    auto renderers = scene.FindAll<MeshRenderer>();

    std::vector<CardUnit> units;
    std::unordered_map<const GameObject*, size_t> unitOf; // the face's object -> its card
    for (MeshRenderer* mr : renderers)
        if (mr->mesh == art::kCardFront) {
            CardUnit u;
            u.front = mr;
            u.object = &mr->gameObject();
            u.animator = CardAnimator(mr->gameObject());
            unitOf[u.object] = units.size();
            units.push_back(u);
        }
    auto faceNear = [&](const GameObject& o) -> long {
        if (auto it = unitOf.find(&o); it != unitOf.end())
            return static_cast<long>(it->second);
        if (const GameObject* p = o.Parent()) {
            if (auto it = unitOf.find(p); it != unitOf.end())
                return static_cast<long>(it->second);
            for (const GameObject* sib : p->Children())
                if (auto it = unitOf.find(sib); it != unitOf.end())
                    return static_cast<long>(it->second);
        }
        return -1;
    };
    std::vector<CardUnit> loneBacks;
    for (MeshRenderer* mr : renderers) {
        if (mr->mesh != art::kCardBack)
            continue;
        const long u = faceNear(mr->gameObject());
        if (u >= 0 && !units[static_cast<size_t>(u)].back) {
            units[static_cast<size_t>(u)].back = mr;
        } else {
            CardUnit b;
            b.back = mr;
            b.object = &mr->gameObject();
            loneBacks.push_back(b);
        }
    }
    std::vector<TextMesh*> worldTexts;
    for (TextMesh* t : scene.FindAll<TextMesh>()) {
        if (t->gameObject().GetComponent<UIRect>())
            continue;
        // Printed on a card: it moves, flips and fades with the card.
        long owner = -1;
        int depth = 0;
        for (const GameObject* o = &t->gameObject(); o && depth < 6 && owner < 0; o = o->Parent(), ++depth)
            if (auto it = unitOf.find(o); it != unitOf.end())
                owner = static_cast<long>(it->second);
        if (owner >= 0)
            units[static_cast<size_t>(owner)].texts.push_back(t);
        else
            worldTexts.push_back(t);
    }

    size_t order = 0;
    auto add = [&](const GameObject& obj, int sorting, float extra, std::function<void()> emit) {
        m_world.push_back({obj.WorldPosition().y + extra, sorting, order++, std::move(emit)});
    };
    for (MeshRenderer* mr : renderers) {
        if (mr->mesh == art::kCardFront || mr->mesh == art::kCardBack)
            continue;
        if (mr->mesh == art::kCardXRay)
            add(mr->gameObject(), mr->sortingOrder, 0.001f, [this, mr, &camera] { EmitXRay(*mr, camera); });
        else
            add(mr->gameObject(), mr->sortingOrder, 0.f, [this, mr, &camera] { EmitMesh(*mr, camera); });
    }
    for (const CardUnit& u : units) {
        // Selected and flying cards pass over their neighbours.
        float extra = 0.f;
        if (u.animator && u.animator->GetBool("IsSelected"))
            extra += 0.05f;
        if (auto it = m_cards.find(u.object->Id());
            it != m_cards.end() && it->second.flies && m_now - it->second.born < kFlightSeconds)
            extra += 0.1f;
        add(*u.object, u.front->sortingOrder, extra,
            [this, u, &camera, drawPile] { EmitCard(u, camera, drawPile); });
    }
    for (const CardUnit& b : loneBacks)
        add(*b.object, b.back->sortingOrder, 0.f, [this, b, &camera] { EmitStackCard(b, camera); });
    for (TextMesh* t : worldTexts)
        add(t->gameObject(), 0, 0.0005f, [this, t, &camera] { EmitWorldText(*t, camera, nullptr); });

    std::stable_sort(m_world.begin(), m_world.end(), [](const WorldItem& a, const WorldItem& b) {
        if (std::fabs(a.depth - b.depth) > 1e-5f)
            return a.depth < b.depth;
        if (a.sorting != b.sorting)
            return a.sorting < b.sorting;
        return a.order < b.order;
    });
    for (const WorldItem& item : m_world)
        item.emit();
}

void SceneRenderer::EmitProp(const MeshRenderer& mr, const Camera& camera) {
    PropPass::View view;
    view.toOutput = [this, &camera](const glm::vec3& p) { return ToOutput(camera, p); };
    view.pixelsPerUnit = camera.PixelsPerUnit() * m_lb.Scale();
    view.viewport = {static_cast<float>(m_lb.X()), static_cast<float>(m_lb.Y()),
                     static_cast<float>(m_lb.Width()), static_cast<float>(m_lb.Height())};
    view.now = m_now;
    bool animating = false;
    for (PropPass::Quad& q : PropPass::Build(mr, view, animating)) {
        if (q.color.a <= 0.002f)
            continue;
        Command c;
        c.kind = Command::Kind::Geometry;
        c.key = std::move(q.key);
        c.paint = std::move(q.paint);
        c.blend = q.blend;
        const glm::vec2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {q.corners[static_cast<size_t>(i)], q.color, uv[i]};
        c.vertices = {v[0], v[1], v[2], v[0], v[2], v[3]};
        m_commands.push_back(std::move(c));
    }
    m_animating = m_animating || animating;
}

void SceneRenderer::EmitMesh(const MeshRenderer& mr, const Camera& camera) {
    if (PropPass::Handles(mr.mesh)) {
        EmitProp(mr, camera);
        return;
    }
    const GameObject& obj = mr.gameObject();
    const glm::vec2 centre = ToOutput(camera, obj.WorldPosition());
    const glm::vec2 size = FootprintPixels(obj, mr.size, camera);
    const float angle = AngleOf(obj);
    const glm::vec4 tint = mr.color;
    const int w = Px(size.x), h = Px(size.y);
    const float ppu = camera.PixelsPerUnit() * m_lb.Scale();

    if (mr.mesh == art::kFelt) {
        // Tiles of cloth, then the lamp's light over the whole baize.
        const int tile = std::max(32, Px(kFeltTileUnits * ppu));
        const std::string tileKey = "felt:" + std::to_string(tile);
        const glm::vec2 topLeft = centre - size * 0.5f;
        for (float y = 0.f; y < size.y; y += static_cast<float>(tile))
            for (float x = 0.f; x < size.x; x += static_cast<float>(tile)) {
                const float tw = std::min(static_cast<float>(tile), size.x - x);
                const float th = std::min(static_cast<float>(tile), size.y - y);
                SDL_Rect src{0, 0, Px(tw), Px(th)};
                PushQuad(
                    tileKey, [tile] { return TableArt::FeltTile(tile); },
                    topLeft + glm::vec2(x + tw * 0.5f, y + th * 0.5f), {tw, th}, 0.f, tint, src);
            }
        // Half resolution is plenty for smooth light, and some renderers stretch without filtering.
        const int lw = std::max(4, w / 2), lh = std::max(4, h / 2);
        PushQuad(
            "feltshade:" + Size(lw, lh), [lw, lh] { return TableArt::FeltShade(lw, lh); }, centre, size,
            angle, glm::vec4(1.f));
        PushQuad(
            "lamplight:" + Size(lw, lh), [lw, lh] { return TableArt::LampLight(lw, lh); }, centre, size,
            angle, glm::vec4(1.f), {0, 0, 0, 0}, SDL_BLENDMODE_ADD);
        return;
    }
    if (mr.mesh == art::kRail) {
        const int t = std::max(8, Px(kRailThickness * ppu));
        const glm::vec2 tl = centre - size * 0.5f;
        const float fw = static_cast<float>(w), fh = static_cast<float>(h), ft = static_cast<float>(t);
        using S = TableArt::Side;
        auto side = [&](S s, const char* name, glm::vec2 c, int sw, int sh, int length) {
            PushQuad(
                std::string("rail:") + name + ":" + Size(sw, sh),
                [s, length, t, ppu] { return TableArt::Rail(s, length, t, ppu); }, c,
                {static_cast<float>(sw), static_cast<float>(sh)}, 0.f, tint);
        };
        side(S::Top, "top", tl + glm::vec2(fw * 0.5f, ft * 0.5f), w, t, w);
        side(S::Bottom, "bottom", tl + glm::vec2(fw * 0.5f, fh - ft * 0.5f), w, t, w);
        side(S::Left, "left", tl + glm::vec2(ft * 0.5f, fh * 0.5f), t, h, h);
        side(S::Right, "right", tl + glm::vec2(fw - ft * 0.5f, fh * 0.5f), t, h, h);
        return;
    }
    if (mr.mesh == art::kSlot) {
        PushQuad(
            "slot:" + Size(w, h),
            [w, h] { return TableArt::Slot(w, h, static_cast<float>(w) * kCardRadius); }, centre,
            {static_cast<float>(w), static_cast<float>(h)}, angle, tint);
        return;
    }
    if (mr.mesh == art::kDeckBase) {
        const int pad = std::max(6, w / 8);
        PushQuad(
            "deckbase:" + Size(w, h), [w, h] { return TableArt::DeckBase(w, h); },
            centre + glm::vec2(w * 0.03f, h * 0.04f),
            {static_cast<float>(w + pad * 2), static_cast<float>(h + pad * 2)}, angle, tint);
        return;
    }
    if (mr.mesh == art::kDealTarget) {
        PushQuad(
            "dealtarget:" + Size(w, h), [w, h] { return TableArt::DealTarget(w, h); }, centre,
            {static_cast<float>(w), static_cast<float>(h)}, angle, tint);
        return;
    }
    if (mr.mesh == art::kCube) {
        const int side = std::max(w, h);
        const int pad = std::max(4, side / 3);
        PushQuad(
            "cube:" + std::to_string(side), [side] { return TableArt::Cube(side); }, centre,
            {static_cast<float>(side + 2 * pad), static_cast<float>(side + 2 * pad)}, angle, tint);
        return;
    }
    if (mr.mesh == art::kShadow) {
        PushQuad(
            "roundshadow:" + Size(w, h), [w, h] { return TableArt::RoundShadow(w, h); }, centre,
            {static_cast<float>(w), static_cast<float>(h)}, angle, tint);
        return;
    }
    if (mr.mesh == art::kChallengeToken) {
        const std::string tex = mr.material ? mr.material->GetTexture(art::kMainTexProp) : "";
        int index = 0;
        if (const size_t slash = tex.rfind('/'); slash != std::string::npos)
            index = std::atoi(tex.c_str() + slash + 1);
        const int side = std::max(w, h);
        const int pad = std::max(3, side / 8);
        PushQuad(
            "token:" + std::to_string(side) + ":" + std::to_string(index),
            [side, index] { return TableArt::ChallengeToken(side, index); }, centre,
            {static_cast<float>(side + 2 * pad), static_cast<float>(side + 2 * pad)}, angle, tint);
        return;
    }
    if (mr.mesh == art::kSprite) {
        const std::string tex = mr.material ? mr.material->GetTexture(art::kMainTexProp) : "";
        if (tex.rfind("card/", 0) == 0) {
            const CardLook look = CardLook::FromTexture(tex);
            PushQuad(
                CardTextureKey(look, w, h),
                [this, look, w, h] { return Padded(m_cardArt.Paint(look, w, h), kCardPad); }, centre,
                {static_cast<float>(w + 2 * kCardPad), static_cast<float>(h + 2 * kCardPad)}, angle, tint);
            return;
        }
        const UiArt::Sprite kind = UiArt::SpriteFor(tex);
        const float s = m_lb.Scale();
        const Rgba rt{tint.r, tint.g, tint.b, tint.a};
        switch (kind) {
        case UiArt::Sprite::Paper:
            PushQuad(
                "paper:" + Size(w, h), [w, h, s] { return UiArt::Paper(w, h, s, 7u); }, centre, size, angle,
                tint);
            return;
        case UiArt::Sprite::Panel:
            PushQuad(
                "panel:" + Size(w, h),
                [w, h, s] {
                    return UiArt::Panel(w, h, s, {1, 1, 1, 1});
                },
                centre, size, angle, tint);
            return;
        case UiArt::Sprite::Button:
            PushQuad(
                "button:" + Size(w, h),
                [w, h, s] {
                    return UiArt::Button(w, h, s, {1, 1, 1, 1});
                },
                centre, size, angle, tint);
            return;
        default:
            if (!tex.empty())
                LogOnce("Renderer: no art for picture '" + tex + "'; drawing a plain tile");
            PushQuad(
                "generic:" + Size(w, h) + ":" + ColorKey(tint),
                [w, h, s, rt] { return UiArt::Generic(w, h, s, rt); }, centre, size, angle,
                glm::vec4(1.f, 1.f, 1.f, tint.a));
            return;
        }
    }
    if (mr.mesh != art::kPlain)
        LogOnce("Renderer: unknown mesh kind '" + mr.mesh + "'; drawing a tinted patch");
    const float radius = std::min(size.x, size.y) * 0.08f;
    PushQuad(
        "plain:" + Size(w, h), [w, h, radius] { return TableArt::Plain(w, h, radius); }, centre,
        {static_cast<float>(w), static_cast<float>(h)}, angle, tint);
}

std::string SceneRenderer::CardTextureKey(const CardLook& look, int w, int h) const {
    return look.Key() + "@" + Size(w, h);
}

void SceneRenderer::EmitCardSurface(const CardPose& pose, const CardLook& look, const MeshRenderer& mr,
                                    const glm::vec4& tint) {
    const int w = Px(pose.size.x), h = Px(pose.size.y);
    const float k = pose.scale;
    const glm::vec2 quad{(static_cast<float>(w) * pose.squash + 2 * kCardPad) * k,
                         (static_cast<float>(h) + 2 * kCardPad) * k};
    const glm::vec4 color{tint.r, tint.g, tint.b, tint.a * pose.alpha};
    if (pose.burn >= 0.f) {
        const int step = std::min(kBurnSteps, static_cast<int>(pose.burn * kBurnSteps));
        const uint32_t seed = Seed(look.Key());
        PushQuad(
            CardTextureKey(look, w, h) + ":burn" + std::to_string(step),
            [this, look, w, h, step, seed] {
                return Padded(
                    m_cardArt.Burn(m_cardArt.Paint(look, w, h), static_cast<float>(step) / kBurnSteps, seed),
                    kCardPad);
            },
            pose.centre, quad, pose.angle, color);
        return;
    }
    PushQuad(
        CardTextureKey(look, w, h),
        [this, look, w, h] { return Padded(m_cardArt.Paint(look, w, h), kCardPad); }, pose.centre, quad,
        pose.angle, color);

    const Material* mat = mr.material.get();
    if (!mat || pose.squash < 0.3f)
        return;
    // A soft-edged window over the card, for the rune finish and the sheen, as a 4x4 vertex grid.
    auto window = [&](const std::string& key, std::function<Canvas()> paint, float u0, float v0, float uSpan,
                      float vSpan, float strength, SDL_BlendMode blend) {
        Command c;
        c.kind = Command::Kind::Geometry;
        c.key = key;
        c.paint = std::move(paint);
        c.blend = blend;
        const float hw = static_cast<float>(w) * 0.5f, hh = static_cast<float>(h) * 0.5f;
        const float inset = static_cast<float>(w) * 0.05f, feather = static_cast<float>(w) * 0.12f;
        const float xs[4] = {-hw + inset, -hw + inset + feather, hw - inset - feather, hw - inset};
        const float ys[4] = {-hh + inset, -hh + inset + feather, hh - inset - feather, hh - inset};
        Vertex grid[4][4];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const glm::vec2 local{xs[i] * pose.squash * k, ys[j] * k};
                const float fx = (xs[i] + hw) / static_cast<float>(w),
                            fy = (ys[j] + hh) / static_cast<float>(h);
                const bool edge = i == 0 || i == 3 || j == 0 || j == 3;
                grid[j][i] = {pose.centre + Rotate(local, pose.angle),
                              {1.f, 1.f, 1.f, edge ? 0.f : strength * pose.alpha},
                              {u0 + fx * uSpan, v0 + fy * vSpan}};
            }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const Vertex& a = grid[j][i];
                const Vertex& b = grid[j][i + 1];
                const Vertex& cc = grid[j + 1][i];
                const Vertex& d = grid[j + 1][i + 1];
                c.vertices.insert(c.vertices.end(), {a, b, d, a, d, cc});
            }
        m_commands.push_back(std::move(c));
    };
    if (pose.faceUp && mat->GetFloat(art::kParallaxBlendProp, 0.f) >= 0.5f) {
        const glm::vec2 off = mat->GetTextureOffset(art::kCardBaseProp);
        const float ox = off.x - std::floor(off.x), oy = off.y - std::floor(off.y);
        window(
            "shimmer:" + Size(w, h), [this, w, h] { return m_cardArt.Shimmer(w, h); }, ox * 0.5f, oy * 0.5f,
            0.5f, 0.5f, 1.f, SDL_BLENDMODE_BLEND);
        m_animating = true;
    }
    const float pan = mat->GetFloat(art::kSheenPanProp, -1.f);
    if (pan > 0.f && pan < 1.f) {
        window(
            "sheen:" + Size(w, h), [w, h] { return SheenBand(w, h); }, (1.f - pan) * 2.f / 3.f, 0.f,
            1.f / 3.f, 1.f, 1.f, SDL_BLENDMODE_ADD);
    }
}

void SceneRenderer::EmitCard(const CardUnit& u, const Camera& camera, const GameObject* drawPile) {
    const GameObject& obj = *u.object;
    const MeshRenderer& front = *u.front;
    const float ppu = camera.PixelsPerUnit() * m_lb.Scale();

    CardMemory& mem = m_cards[obj.Id()];
    if (mem.seenFrame == 0) {
        mem.born = m_now;
        mem.flies = false;
        if (!m_firstBuild && drawPile && !obj.IsDescendantOf(drawPile)) {
            // Dealt cards come off the pile; a split-off half (a card inside a card) does not.
            bool nested = false;
            for (const GameObject* o = obj.Parent(); o && !nested; o = o->Parent())
                if (auto* mr = o->GetComponent<MeshRenderer>(); mr && mr->mesh == art::kCardFront)
                    nested = true;
            const glm::vec3 from = drawPile->WorldPosition();
            const glm::vec2 fromPx = ToOutput(camera, from);
            const glm::vec2 toPx = ToOutput(camera, obj.WorldPosition());
            const bool pileOnScreen = m_lb.ContainsOutput(fromPx);
            const bool cardOnScreen = m_lb.ContainsOutput(toPx);
            mem.flies = !nested && pileOnScreen && cardOnScreen && glm::length(toPx - fromPx) > 0.3f * ppu;
            mem.from = from;
        }
    }
    mem.seenFrame = m_frame;

    CardPose pose;
    pose.base = ToOutput(camera, obj.WorldPosition());
    pose.centre = pose.base;
    pose.size = FootprintPixels(obj, front.size, camera);
    pose.angle = AngleOf(obj);
    float arc = 0.f;

    if (mem.flies) {
        const float t = static_cast<float>((m_now - mem.born) / kFlightSeconds);
        if (t < 1.f) {
            m_animating = true;
            const float e = EaseOut(t);
            pose.centre = glm::mix(ToOutput(camera, mem.from), pose.base, e);
            arc = std::sin(kPi * Clamp01(t));
            pose.scale *= 1.f + 0.12f * arc;
            pose.angle += (1.f - e) * -14.f;
        }
    }
    Animator* a = u.animator;
    if (a) {
        const bool selected = a->GetBool("IsSelected");
        const float p = static_cast<float>((m_now - a->BoolChangedAt("IsSelected")) / kSelectSeconds);
        if (p < 1.f)
            m_animating = true;
        pose.lift = selected ? EaseOut(p) : 1.f - EaseOut(p);
        pose.centre.y -= kLiftUnits * ppu * pose.lift;
        pose.scale *= 1.f + 0.05f * pose.lift;

        const Animator::TriggerEvent* reveal = a->LastTrigger("Reveal");
        double revealAt = -1e18;
        if (!reveal) {
            pose.faceUp = false;
        } else {
            revealAt = reveal->time;
            const float f = static_cast<float>((m_now - reveal->time) / kFlipSeconds);
            if (f < 1.f) {
                m_animating = true;
                const float e = EaseInOut(f);
                pose.squash = std::max(0.02f, std::fabs(std::cos(kPi * e)));
                pose.faceUp = e >= 0.5f;
                pose.scale *= 1.f + 0.1f * std::sin(kPi * Clamp01(f));
                arc = std::max(arc, std::sin(kPi * Clamp01(f)));
            }
        }
        if (const Animator::TriggerEvent* gone = a->LastTrigger("Disappear");
            gone && gone->time >= revealAt) {
            const float d = static_cast<float>((m_now - gone->time) / kFadeSeconds);
            if (d < 1.f)
                m_animating = true;
            pose.alpha *= 1.f - EaseInOut(d);
            pose.scale *= 1.f - 0.12f * Clamp01(d);
            pose.centre.y += 0.15f * ppu * Clamp01(d);
        }
        if (const Animator::TriggerEvent* burn = a->LastTrigger("Destroy"); burn && burn->time >= revealAt) {
            const float b = static_cast<float>((m_now - burn->time) / kBurnSeconds);
            if (b < 1.f)
                m_animating = true;
            pose.burn = Clamp01(b);
            if (b >= 1.f)
                pose.alpha = 0.f;
        }
    }
    if (pose.alpha <= 0.002f)
        return;

    const int w = Px(pose.size.x), h = Px(pose.size.y);
    const glm::vec4 tint = front.color;
    // Shadow: further out and softer the higher the card is.
    const float height = std::max({pose.lift, arc, 0.f});
    const int pad = std::max(4, w / 7);
    if (pose.burn < 0.f) {
        const glm::vec2 shadowOff = glm::vec2(0.035f, 0.05f) * static_cast<float>(w) * (1.f + height * 2.2f);
        PushQuad(
            "cardshadow:" + Size(w, h),
            [w, h, pad] { return artkit::SoftShadow(w, h, static_cast<float>(w) * kCardRadius, pad, 0.5f); },
            pose.centre + shadowOff,
            glm::vec2((static_cast<float>(w) * pose.squash + 2.f * pad), static_cast<float>(h + 2 * pad)) *
                pose.scale,
            pose.angle, {1.f, 1.f, 1.f, (0.55f - 0.15f * height) * pose.alpha});
    }
    if (pose.lift > 0.01f) {
        const int gpad = std::max(6, w / 9);
        PushQuad(
            "cardglow:" + Size(w, h),
            [w, h, gpad] {
                return artkit::Glow(w, h, static_cast<float>(w) * kCardRadius, gpad,
                                    Rgba::Hex(0xFFD35C, 0.95f));
            },
            pose.centre,
            glm::vec2(static_cast<float>(w) * pose.squash + 2.f * gpad, static_cast<float>(h + 2 * gpad)) *
                pose.scale,
            pose.angle, {1.f, 1.f, 1.f, pose.lift * pose.alpha});
    }
    CardLook look;
    const MeshRenderer* surface = &front;
    if (pose.faceUp) {
        look = front.material ? CardLook::FromFront(*front.material) : CardLook{};
    } else if (u.back && u.back->material) {
        look = CardLook::FromBack(*u.back->material);
        surface = u.back;
    } else {
        look.kind = CardLook::Kind::Back;
        look.back = art::kTableBack;
    }
    EmitCardSurface(pose, look, *surface, tint);
    if (pose.faceUp && pose.burn < 0.f)
        for (TextMesh* t : u.texts)
            if (t->IsActiveAndEnabled())
                EmitWorldText(*t, camera, &pose);
}

void SceneRenderer::EmitStackCard(const CardUnit& u, const Camera& camera) {
    const GameObject& obj = *u.object;
    const float ppu = camera.PixelsPerUnit() * m_lb.Scale();
    CardPose pose;
    pose.base = ToOutput(camera, obj.WorldPosition());
    pose.centre = pose.base;
    pose.size = FootprintPixels(obj, u.back->size, camera);
    pose.angle = AngleOf(obj);
    pose.faceUp = false;

    // Seen from above a pile has no height; shifting the lower cards down the screen a little gives
    // the deck its thickness. The lower a card, the darker its edge.
    float depth = 0.f;
    size_t index = 0;
    if (const GameObject* parent = obj.Parent()) {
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
        for (const GameObject* o = parent; o; o = o->Parent())
            if (auto* anim = o->GetComponent<Animator>()) {
                if (const Animator::TriggerEvent* sh = anim->LastTrigger("Shuffle")) {
                    const float p = static_cast<float>((m_now - sh->time) / kShuffleSeconds);
                    if (p < 1.f) {
                        m_animating = true;
                        const float phase = std::fmod(p * 2.f, 1.f);
                        const float side = (index % 2 == 0) ? -1.f : 1.f;
                        pose.centre.x += side * std::sin(kPi * phase) * 0.5f * ppu;
                        pose.angle += side * std::sin(kPi * phase) * 6.f;
                    }
                }
                break;
            }
    }
    pose.centre.y += depth * ppu * 0.9f;
    const float shade = 1.f - std::min(0.4f, depth * 1.6f);
    const CardLook look =
        u.back->material ? CardLook::FromBack(*u.back->material) : CardLook::FromTexture(art::kTableBack);
    const glm::vec4 tint = u.back->color * glm::vec4(shade, shade, shade, 1.f);
    EmitCardSurface(pose, look, *u.back, tint);
}

void SceneRenderer::EmitXRay(const MeshRenderer& mr, const Camera& camera) {
    const GameObject& obj = mr.gameObject();
    Animator* a = obj.GetComponent<Animator>();
    float show = 1.f;
    if (a) {
        const bool on = a->GetBool("TopCard");
        const float p = static_cast<float>((m_now - a->BoolChangedAt("TopCard")) / kFlipSeconds);
        if (p < 1.f)
            m_animating = true;
        show = on ? EaseOut(p) : 1.f - EaseOut(p);
    }
    if (show <= 0.01f || !mr.material)
        return;
    CardPose pose;
    pose.centre = ToOutput(camera, obj.WorldPosition());
    pose.size = FootprintPixels(obj, mr.size, camera);
    pose.angle = AngleOf(obj);
    pose.alpha = 0.8f * show;
    // Seen through the lens: a cool tint and a faint halo.
    const int w = Px(pose.size.x), h = Px(pose.size.y);
    const int gpad = std::max(6, w / 9);
    PushQuad("xrayglow:" + Size(w, h),
             [w, h, gpad] {
                 return artkit::Glow(w, h, static_cast<float>(w) * kCardRadius, gpad,
                                     Rgba::Hex(0x9FDCFF, 0.8f));
             },
             pose.centre, {static_cast<float>(w + 2 * gpad), static_cast<float>(h + 2 * gpad)}, pose.angle,
             {1.f, 1.f, 1.f, 0.6f * show});
    const CardLook look = CardLook::FromTexture(mr.material->GetTexture(art::kMainTexProp));
    EmitCardSurface(pose, look.kind == CardLook::Kind::Blank ? CardLook::FromFront(*mr.material) : look, mr,
                    glm::vec4(0.86f, 0.94f, 1.f, 1.f) * mr.color);
}

void SceneRenderer::EmitWorldText(const TextMesh& text, const Camera& camera, const CardPose* pose) {
    if (!text.IsActiveAndEnabled() || text.text.empty())
        return;
    const GameObject& obj = text.gameObject();
    const float zoom = kDefaultOrthographicSize / std::max(camera.orthographicSize, 0.01f);
    const float ppu = camera.PixelsPerUnit() * m_lb.Scale();
    glm::vec2 centre = ToOutput(camera, obj.WorldPosition());
    glm::vec2 box = FootprintPixels(obj, text.worldSize, camera);
    float angle = AngleOf(obj);
    float alpha = 1.f;
    float scale = 1.f;
    if (pose) {
        // Carried by its card: same offsets, scale, squash and fade.
        const glm::vec2 local = Rotate(centre - pose->base, -pose->angle);
        centre = pose->centre + Rotate(glm::vec2(local.x * pose->squash, local.y) * pose->scale, pose->angle);
        scale = pose->scale;
        alpha = pose->alpha;
        angle = pose->angle;
        if (pose->squash < 0.5f)
            return;
    }
    (void)ppu;
    const glm::vec4 rect{centre.x - box.x * 0.5f * scale, centre.y - box.y * 0.5f * scale, box.x * scale,
                         box.y * scale};
    EmitText(text, rect, m_lb.Scale() * zoom * scale, pose == nullptr, {0.f, 0.f}, alpha, angle, centre);
}

void SceneRenderer::EmitText(const TextMesh& t, glm::vec4 rect, float scale, bool shadow, glm::vec2 offset,
                             float alpha, float angle, glm::vec2 pivot) {
    if (t.text.empty() || scale <= 0.f)
        return;
    TextBlock block;
    block.text = t.text;
    block.font = t.font;
    block.fontSize = t.fontSize;
    block.color = t.color;
    block.align = t.alignment == TextMesh::Align::Left    ? TextBlock::Align::Left
                  : t.alignment == TextMesh::Align::Right ? TextBlock::Align::Right
                                                          : TextBlock::Align::Center;
    block.rich = t.richText;
    block.wrapWidth = t.wrap ? rect.z / scale : 0.f;
    block.scale = scale;
    block.shadow = shadow;
    const std::string key = "text:" + std::to_string(std::hash<std::string>{}(block.text)) + ":" +
                            block.font + ":" + std::to_string(static_cast<int>(block.fontSize * 4.f)) + ":" +
                            ColorKey(block.color) + ":" + std::to_string(static_cast<int>(block.align)) +
                            ":" + (block.rich ? "r" : "p") + ":" +
                            std::to_string(static_cast<int>(block.wrapWidth)) + ":" +
                            std::to_string(static_cast<int>(scale * 1000.f)) + (shadow ? ":s" : "") + ":" +
                            std::to_string(block.text.size());
    const TextureCache::Texture* tex = m_cache.Get(key, [this, block] { return m_text.Render(block); });
    if (!tex)
        return;
    const float cw = static_cast<float>(tex->width), ch = static_cast<float>(tex->height);
    const float pad = shadow ? std::max(2.f, std::ceil(block.fontSize * scale * 0.12f)) : 1.f;
    float cx = rect.x + rect.z * 0.5f;
    if (block.align == TextBlock::Align::Left)
        cx = rect.x - pad + cw * 0.5f;
    else if (block.align == TextBlock::Align::Right)
        cx = rect.x + rect.z + pad - cw * 0.5f;
    glm::vec2 c{cx, rect.y + rect.w * 0.5f};
    if (angle != 0.f)
        c = pivot + Rotate(c - pivot, angle);
    PushQuad(key, nullptr, c + offset, {cw, ch}, angle, {1.f, 1.f, 1.f, t.color.a * alpha});
}

// ---------------------------------------------------------------- the canvas

void SceneRenderer::EmitPencilLine(const GameObject& row, glm::vec4 r, double since) {
    const float p = static_cast<float>((m_now - since) / kCrossOffSeconds);
    if (p < 1.f)
        m_animating = true;
    const float reveal = EaseOut(p);
    const int w = Px(r.z * 0.94f), h = Px(std::max(r.w, 6.f));
    const uint32_t seed = Seed(row.name) ^ static_cast<uint32_t>(row.Id() * 2654435761u);
    const float s = m_lb.Scale();
    const int shown = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * reveal)));
    PushQuad("pencil:" + Size(w, h) + ":" + std::to_string(seed),
             [w, h, s, seed] { return UiArt::PencilLine(w, h, s, seed); },
             {r.x + r.z * 0.03f + static_cast<float>(shown) * 0.5f, r.y + r.w * 0.5f},
             {static_cast<float>(shown), static_cast<float>(h)}, 0.f, glm::vec4(1.f), {0, 0, shown, h});
}

void SceneRenderer::BuildUi(Scene& scene) {
    const auto order = scene.UI().DrawOrder();
    if (order.empty())
        return;
    const float s = m_lb.Scale();

    // Rows crossed off in pencil: the line goes over the row and everything inside it.
    std::unordered_map<const UIRect*, std::pair<const GameObject*, double>> crossed;
    for (Animator* a : scene.FindAll<Animator>()) {
        double since = 0.0;
        bool on = false;
        if (a->Bools().count("CrossOff")) {
            on = a->GetBool("CrossOff");
            since = a->BoolChangedAt("CrossOff");
        } else if (const Animator::TriggerEvent* t = a->LastTrigger("CrossOff")) {
            on = true;
            since = t->time;
        }
        if (!on)
            continue;
        for (const GameObject* o = &a->gameObject(); o; o = o->Parent())
            if (auto* r = o->GetComponent<UIRect>()) {
                crossed[r] = {o, since};
                break;
            }
    }
    struct Pending {
        size_t after;
        const GameObject* row;
        glm::vec4 rect;
        double since;
    };
    std::vector<Pending> pending;

    auto toOut = [&](glm::vec4 c) {
        const glm::vec2 tl = m_lb.ToOutput({c.x, c.y});
        return glm::vec4(tl.x, tl.y, c.z * s, c.w * s);
    };
    for (size_t i = 0; i < order.size(); ++i) {
        UIRect* r = order[i];
        const GameObject& obj = r->gameObject();
        if (r->IsActiveAndEnabled()) {
            const glm::vec4 rect = toOut(r->CanvasRect());
            const glm::vec2 centre{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
            const glm::vec2 size{rect.z, rect.w};
            const int w = Px(rect.z), h = Px(rect.w);
            Button* button = obj.GetComponent<Button>();
            Button::State state = Button::State::Normal;
            if (button && button->IsActiveAndEnabled())
                state = button->VisualState();
            const glm::vec2 press =
                state == Button::State::Pressed ? glm::vec2(0.f, 2.f * s) : glm::vec2(0.f);
            const float dim = state == Button::State::Pressed ? 0.82f : 1.f;
            const bool disabled = state == Button::State::Disabled;

            if (Image* img = obj.GetComponent<Image>(); img && img->IsActiveAndEnabled() && w > 0 && h > 0) {
                const glm::vec4 c = img->color;
                const Rgba tint{c.r, c.g, c.b, c.a};
                const glm::vec4 mod{dim, dim, dim, c.a * (disabled ? 0.75f : 1.f)};
                const std::string suffix = disabled ? ":off" : "";
                switch (img->sprite.empty() ? UiArt::Sprite::Unknown : UiArt::SpriteFor(img->sprite)) {
                case UiArt::Sprite::Paper: {
                    const uint32_t seed = Seed(obj.name);
                    const int pad = std::max(4, static_cast<int>(14.f * s));
                    PushQuad("uishadow:" + Size(w, h), [w, h, s] { return UiArt::DropShadow(w, h, s); },
                             centre + glm::vec2(3.f, 6.f) * s,
                             {static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)}, 0.f,
                             {1.f, 1.f, 1.f, c.a});
                    PushQuad("uipaper:" + Size(w, h) + ":" + std::to_string(seed),
                             [w, h, s, seed] { return UiArt::Paper(w, h, s, seed); }, centre, size, 0.f,
                             {c.r * dim, c.g * dim, c.b * dim, c.a});
                    break;
                }
                case UiArt::Sprite::PaperCasino: {
                    const int pad = std::max(4, static_cast<int>(14.f * s));
                    PushQuad("uishadow:" + Size(w, h), [w, h, s] { return UiArt::DropShadow(w, h, s); },
                             centre + glm::vec2(3.f, 6.f) * s,
                             {static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)}, 0.f,
                             {1.f, 1.f, 1.f, c.a});
                    PushQuad("uicasinopaper:" + Size(w, h), [w, h, s] { return UiArt::CasinoPaper(w, h, s); },
                             centre, size, 0.f, {c.r * dim, c.g * dim, c.b * dim, c.a});
                    break;
                }
                case UiArt::Sprite::Chip:
                    PushQuad(
                        "uichip:" + Size(w, h), [w, h] { return UiArt::Chip(w, h); }, centre + press, size,
                        0.f, mod * c);
                    break;
                case UiArt::Sprite::Banner:
                    PushQuad("uibanner:" + Size(w, h), [w, h, s] { return UiArt::Banner(w, h, s); },
                             centre + glm::vec2(0.f, 5.f) * s, size, 0.f, {0.f, 0.f, 0.f, 0.35f * c.a});
                    PushQuad("uibanner:" + Size(w, h), [w, h, s] { return UiArt::Banner(w, h, s); }, centre,
                             size, 0.f, {c.r * dim, c.g * dim, c.b * dim, c.a});
                    break;
                case UiArt::Sprite::Row:
                    if (state == Button::State::Pressed)
                        PushFill({rect.x, rect.y}, size, {1.f, 0.9f, 0.45f, 0.28f});
                    PushQuad("uirow:" + Size(w, h), [w, h, s] { return UiArt::Row(w, h, s); }, centre, size,
                             0.f, {c.r, c.g, c.b, c.a * (disabled ? 0.55f : 1.f)});
                    break;
                case UiArt::Sprite::Button: {
                    // The face contrasts with the label: brass under dark lettering, leather under light.
                    bool lightFace = false;
                    if (TextMesh* label = obj.GetComponentInChildren<TextMesh>())
                        lightFace =
                            label->color.r * 0.3f + label->color.g * 0.59f + label->color.b * 0.11f < 0.45f;
                    const std::string key =
                        "uibutton:" + Size(w, h) + ":" + ColorKey(c) + suffix + (lightFace ? ":brass" : "");
                    if (state != Button::State::Pressed) {
                        const int pad = std::max(4, static_cast<int>(14.f * s));
                        PushQuad("uishadow:" + Size(w, h), [w, h, s] { return UiArt::DropShadow(w, h, s); },
                                 centre + glm::vec2(0.f, 4.f) * s,
                                 {static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)}, 0.f,
                                 {1.f, 1.f, 1.f, c.a * 0.8f});
                    }
                    PushQuad(
                        key,
                        [w, h, s, tint, disabled, lightFace] {
                            Canvas b = UiArt::Button(w, h, s, tint, lightFace);
                            return disabled ? Desaturate(std::move(b), 0.8f) : b;
                        },
                        centre + press, size, 0.f, mod);
                    break;
                }
                case UiArt::Sprite::Panel: {
                    const int pad = std::max(4, static_cast<int>(14.f * s));
                    PushQuad("uishadow:" + Size(w, h), [w, h, s] { return UiArt::DropShadow(w, h, s); },
                             centre + glm::vec2(3.f, 6.f) * s,
                             {static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)}, 0.f,
                             {1.f, 1.f, 1.f, std::min(1.f, c.a * 1.1f)});
                    PushQuad("uipanel:" + Size(w, h) + ":" + ColorKey(c) + suffix,
                             [w, h, s, tint, disabled] {
                                 Canvas p = UiArt::Panel(w, h, s, tint.WithAlpha(1.f));
                                 return disabled ? Desaturate(std::move(p), 0.8f) : p;
                             },
                             centre + press, size, 0.f, {dim, dim, dim, IsWhite(c) ? 1.f : c.a});
                    break;
                }
                case UiArt::Sprite::Unknown:
                    if (img->sprite.empty()) {
                        PushFill({rect.x + press.x, rect.y + press.y}, size,
                                 {c.r * dim, c.g * dim, c.b * dim, c.a * (disabled ? 0.6f : 1.f)});
                    } else {
                        LogOnce("Renderer: no art for picture '" + img->sprite + "'; drawing a plain tile");
                        PushQuad(
                            "uigeneric:" + Size(w, h) + ":" + ColorKey(c) + suffix,
                            [w, h, s, tint, disabled] {
                                Canvas g = UiArt::Generic(w, h, s, tint);
                                return disabled ? Desaturate(std::move(g), 0.8f) : g;
                            },
                            centre + press, size, 0.f, mod);
                    }
                    break;
                }
            }
            if (TextMesh* t = obj.GetComponent<TextMesh>(); t && t->IsActiveAndEnabled()) {
                // Light lettering stands on dark wood, cloth or felt; a soft shadow keeps it crisp there.
                const float luma = t->color.r * 0.3f + t->color.g * 0.59f + t->color.b * 0.11f;
                EmitText(*t, rect, s, luma > 0.6f, press, disabled ? 0.6f : 1.f, 0.f, centre);
            }
            if (auto it = crossed.find(r); it != crossed.end()) {
                size_t end = i;
                while (end + 1 < order.size() && order[end + 1]->gameObject().IsDescendantOf(&obj))
                    ++end;
                pending.push_back({end, it->second.first, rect, it->second.second});
            }
        }
        for (auto it = pending.begin(); it != pending.end();)
            if (it->after == i) {
                EmitPencilLine(*it->row, it->rect, it->since);
                it = pending.erase(it);
            } else {
                ++it;
            }
    }
}

// ---------------------------------------------------------------- drawing

void SceneRenderer::Draw() {
    SDL_SetRenderDrawColor(m_renderer, 6, 5, 4, 255);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    SDL_Rect clip{m_lb.X(), m_lb.Y(), m_lb.Width(), m_lb.Height()};
    SDL_RenderSetClipRect(m_renderer, &clip);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    std::vector<SDL_Vertex> verts;
    for (const Command& c : m_commands) {
        switch (c.kind) {
        case Command::Kind::Fill: {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, byte(c.color.r), byte(c.color.g), byte(c.color.b),
                                   byte(c.color.a));
            const SDL_FRect r{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x, c.size.y};
            SDL_RenderFillRectF(m_renderer, &r);
            break;
        }
        case Command::Kind::Quad: {
            const TextureCache::Texture* t = m_cache.Get(c.key, c.paint);
            if (!t)
                break;
            SDL_SetTextureBlendMode(t->texture, c.blend);
            SDL_SetTextureColorMod(t->texture, byte(c.color.r), byte(c.color.g), byte(c.color.b));
            SDL_SetTextureAlphaMod(t->texture, byte(c.color.a));
            const SDL_FRect dst{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x,
                                c.size.y};
            const bool hasSrc = c.src.w > 0 && c.src.h > 0;
            SDL_Rect src = c.src;
            if (hasSrc) {
                src.w = std::min(src.w, t->width - src.x);
                src.h = std::min(src.h, t->height - src.y);
            }
            if (c.angle == 0.f && !c.flipH)
                SDL_RenderCopyF(m_renderer, t->texture, hasSrc ? &src : nullptr, &dst);
            else
                SDL_RenderCopyExF(m_renderer, t->texture, hasSrc ? &src : nullptr, &dst, c.angle, nullptr,
                                  c.flipH ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            break;
        }
        case Command::Kind::Geometry: {
            const TextureCache::Texture* t = m_cache.Get(c.key, c.paint);
            if (!t)
                break;
            SDL_SetTextureBlendMode(t->texture, c.blend);
            SDL_SetTextureColorMod(t->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(t->texture, 255);
            verts.clear();
            for (const Vertex& v : c.vertices)
                verts.push_back({{v.pos.x, v.pos.y},
                                 {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                                 {v.uv.x, v.uv.y}});
            SDL_RenderGeometry(m_renderer, t->texture, verts.data(), static_cast<int>(verts.size()), nullptr,
                               0);
            break;
        }
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_drawnSignature = m_signature;
    m_forceDraw = false;
    m_cache.Trim();
}

} // namespace ms
