#include "backend/sdl/SceneRenderer.h"

#include "backend/sdl/PassKit.h"
#include "backend/sdl/ResampledQuad.h"
#include "engine/ArtCache.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "game/input/CursorManager.h"
#include "game/input/HoverTracker.h"
#include "game/progress/DisplaySettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace ms {

namespace {

const glm::vec4 kBackdrop{0.055f, 0.04f, 0.03f, 1.f}; // the saloon floor beyond the table
const SDL_Color kOutside{6, 5, 4, 255};               // the bars beside the letterbox

// Output pixels a base texture may grow by in one frame, as a share of the letterbox: composing the
// settled layers is spread over a few frames rather than paid in one.
constexpr int64_t kGrowShare = 2;

int64_t Area(const SDL_Rect& r) {
    return static_cast<int64_t>(std::max(r.w, 0)) * std::max(r.h, 0);
}

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(passkit::Clamp01(v) * 255.f));
}

SDL_Color TintOf(const DrawList::Command& c) {
    return {Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log, ArtCache* art)
    : m_renderer(renderer), m_cache(renderer, art), m_log(log), m_text(fonts, m_cache),
      m_cards(m_frame, m_text, fonts, m_log), m_world(m_frame, m_cards, m_text, m_log),
      m_interface(m_frame, m_text, m_log), m_dialogue(m_frame, m_text) {
    SDL_RendererInfo info{};
    m_software =
        SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    if (m_software && LockGivesPixels(renderer))
        m_cache.SetStreaming(true);
    m_cards.PaintFacesAhead(m_cache.HasArt());
}

void SceneRenderer::FirstPictureShown() {
    // The faces painted before come from the art cache; a start that finds none there is going to
    // paint them at the first deal, so the deck is read meanwhile (not sooner: reading it would
    // compete with the first picture for the processor).
    if (!m_cache.ArtHoldsAny(CardPass::kFaceKeyPrefix))
        m_cards.ReadFacesAhead();
}

bool SceneRenderer::LockGivesPixels(SDL_Renderer* renderer) {
    // SDL's software renderer keeps a streaming texture as a surface, and locking it hands out that
    // surface's pixels as they are: then the pixels a quad is resampled from need no copy and no
    // reading back. Checked once, as SDL promises it for no renderer.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 2, 1);
    if (!t)
        return false;
    const uint32_t written[2] = {0x80123456u, 0xff654321u};
    void* p = nullptr;
    int pitch = 0;
    bool same = false;
    if (SDL_UpdateTexture(t, nullptr, written, 8) == 0 && SDL_LockTexture(t, nullptr, &p, &pitch) == 0) {
        same = pitch == 8 && std::memcmp(p, written, 8) == 0;
        SDL_UnlockTexture(t);
    }
    SDL_DestroyTexture(t);
    return same;
}

SceneRenderer::~SceneRenderer() {
    ReleaseTargets();
}

void SceneRenderer::OnTexturesLost() {
    m_cache.Clear();
    ReleaseTargets();
    m_forceDraw = true;
}

void SceneRenderer::ForgetScene() {
    m_cards.Forget();
    m_frame.first = true;
    m_forceDraw = true;
}

SceneRenderer::Stats SceneRenderer::GetStats() const {
    Stats st;
    st.commands = m_frame.list.Size();
    st.texturesPainted = m_cache.PaintedThisFrame();
    st.textures = m_cache.Count();
    st.textureBytes = m_cache.Bytes();
    st.regions = m_regions;
    st.paintedPixels = m_paintedPixels;
    st.baseCommands = m_baseEntries.size();
    st.texturesLoaded = m_cache.Loaded();
    st.texturesMade = m_cache.MadeThisFrame();
    st.deckHeld = m_cards.DeckHeld();
    return st;
}

void SceneRenderer::Build(Scene& scene, const Letterbox& letterbox) {
    const Letterbox& lb = m_frame.box;
    if (letterbox.Width() != lb.Width() || letterbox.Height() != lb.Height() ||
        letterbox.OutputWidth() != lb.OutputWidth() || letterbox.OutputHeight() != lb.OutputHeight())
        m_forceDraw = true;
    m_frame.box = letterbox;
    m_frame.now = scene.Time();
    ++m_frame.number;
    m_cache.BeginFrame(m_frame.number);
    m_frame.list.Clear();
    m_frame.animating = false;
    // What the focus cursor marks lights up as what the mouse rests on does; the two never show at
    // once, for a move of the mouse puts the cursor away.
    const HoverTracker* hover = scene.Find<HoverTracker>();
    const CursorManager* cursor = scene.Find<CursorManager>();
    const GameObject* focused = cursor && cursor->IsShown() ? cursor->FocusedObject() : nullptr;
    m_frame.hovered = focused ? focused->Id() : hover ? hover->HoveredId() : 0;
    const DisplaySettings* display = scene.Find<DisplaySettings>();
    m_frame.reducedMotion = display && display->ReducedMotion();
    m_frame.fourColour = display && display->FourColourDeck();
    m_frame.highContrast = display && display->HighContrast();
    m_frame.textScale = display ? display->InterfaceScale() : 1.f;
    m_text.SetHighContrast(m_frame.highContrast);

    m_frame.list.Fill(lb.Offset(), {static_cast<float>(lb.Width()), static_cast<float>(lb.Height())},
                      kBackdrop);
    if (Camera* cam = scene.MainCamera(); cam && cam->IsActiveAndEnabled())
        m_world.Build(scene, *cam);
    m_interface.Build(scene);
    m_dialogue.Build(scene);

    m_cards.ForgetUnseen();
    m_frame.first = false;

    m_signature = m_frame.list.Signature() ^
                  (static_cast<uint64_t>(lb.OutputWidth()) << 32 ^ static_cast<uint64_t>(lb.OutputHeight()));
}

void SceneRenderer::ReleaseTargets() {
    for (Target* t : {&m_picture, &m_base}) {
        if (t->texture)
            SDL_DestroyTexture(t->texture);
        *t = Target{};
    }
    m_targetsWidth = m_targetsHeight = 0;
    m_drawnEntries.clear();
    m_baseEntries.clear();
    m_recentCount = 0;
}

SceneRenderer::Target SceneRenderer::MakeTarget(int width, int height) {
    Target t;
    t.texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (t.texture) {
        t.width = width;
        t.height = height;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    }
    return t;
}

bool SceneRenderer::EnsureTargets(bool& recreated) {
    recreated = false;
    if (m_noTargets)
        return false;
    const int w = m_frame.box.OutputWidth(), h = m_frame.box.OutputHeight();
    if (m_targetsWidth == w && m_targetsHeight == h)
        return true;
    ReleaseTargets();
    recreated = true;
    m_targetsWidth = w;
    m_targetsHeight = h;
    // The software renderer draws into the window's own pixels, which stay from frame to frame; a GPU
    // renderer's window is drawn afresh every frame, from a texture that keeps the picture. (The base
    // texture is made when the first layers settle.)
    if (SDL_RenderTargetSupported(m_renderer) && (m_software || (m_picture = MakeTarget(w, h)).texture))
        return true;
    m_log.Write(std::string("Renderer: cannot keep the picture in a texture (") + SDL_GetError() +
                "); drawing every frame whole");
    ReleaseTargets();
    m_noTargets = true;
    return false;
}

void SceneRenderer::Clear(const SDL_Rect* area) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, kOutside.r, kOutside.g, kOutside.b, kOutside.a);
    if (area)
        SDL_RenderFillRect(m_renderer, area);
    else
        SDL_RenderClear(m_renderer);
}

void SceneRenderer::DrawCommand(const DrawList::Command& c) {
    switch (c.kind) {
    case DrawList::Command::Kind::Fill: {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                               Byte(c.color.a));
        const SDL_FRect r{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x, c.size.y};
        SDL_RenderFillRectF(m_renderer, &r);
        break;
    }
    case DrawList::Command::Kind::Quad: {
        const TextureCache::Texture* t = m_cache.Get(c.key, c.paint);
        if (!t)
            break;
        if (m_software && Reachable(c))
            if (const auto at = Resampling(c, *t)) {
                DrawResampled(c, *m_cache.Find(c.key), *at);
                break;
            }
        // An opaque texture blended whole over the picture replaces what is under it: copied, it costs
        // the software renderers (SDL's, or a software GL) a fraction.
        const bool replaces = t->opaque && c.blend == SDL_BLENDMODE_BLEND && Byte(c.color.a) == 255;
        SDL_SetTextureBlendMode(t->texture, replaces ? SDL_BLENDMODE_NONE : c.blend);
        SDL_SetTextureColorMod(t->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
        SDL_SetTextureAlphaMod(t->texture, Byte(c.color.a));
        const SDL_FRect dst{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x, c.size.y};
        const bool hasSrc = c.src.w > 0 && c.src.h > 0;
        const SDL_Rect src = SourceOf(c, *t);
        if (m_software) {
            // One to one, at the whole pixels the software renderer would start from.
            if (!Reachable(c))
                break;
            const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h};
            SDL_RenderCopy(m_renderer, t->texture, &src, &at);
            break;
        }
        if (c.angle == 0.f && !c.flipH)
            SDL_RenderCopyF(m_renderer, t->texture, hasSrc ? &src : nullptr, &dst);
        else
            SDL_RenderCopyExF(m_renderer, t->texture, hasSrc ? &src : nullptr, &dst, c.angle, nullptr,
                              c.flipH ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        break;
    }
    case DrawList::Command::Kind::Geometry: {
        const TextureCache::Texture* t = m_cache.Get(c.key, c.paint);
        if (!t)
            break;
        SDL_SetTextureBlendMode(t->texture, c.blend);
        SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->texture, 255);
        m_vertices.clear();
        for (const DrawList::Vertex& v : c.vertices)
            m_vertices.push_back({{v.pos.x, v.pos.y},
                                  {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                  {v.uv.x, v.uv.y}});
        SDL_RenderGeometry(m_renderer, t->texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           nullptr, 0);
        break;
    }
    }
}

const std::vector<uint32_t>* SceneRenderer::PixelsOf(TextureCache::Texture& t) {
    if (const std::vector<uint32_t>* kept = m_cache.KeptPixels(t))
        return kept;
    // Copied untouched into a texture of its own and read back; the drawing under way carries on after.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    SDL_RenderGetClipRect(m_renderer, &clip);
    std::vector<uint32_t> pixels(static_cast<size_t>(t.width) * t.height);
    bool ok = false;
    if (SDL_Texture* copy = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              t.width, t.height)) {
        SDL_SetRenderTarget(m_renderer, copy);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
        ok = SDL_RenderCopy(m_renderer, t.texture, nullptr, nullptr) == 0 &&
             SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                  t.width * 4) == 0;
        SDL_SetRenderTarget(m_renderer, previous);
        SDL_DestroyTexture(copy);
    }
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
    if (!ok)
        return nullptr;
    m_cache.KeepPixels(t, std::move(pixels));
    return &t.pixels;
}

bool SceneRenderer::Reachable(const DrawList::Command& c) {
    // Far beyond any output: its pixels would not even fit the figures SDL counts them in.
    constexpr float kFar = 1e6f;
    return std::fabs(c.centre.x) < kFar && std::fabs(c.centre.y) < kFar && c.size.x < kFar && c.size.y < kFar;
}

SDL_Rect SceneRenderer::SourceOf(const DrawList::Command& c, const TextureCache::Texture& t) {
    if (c.src.w <= 0 || c.src.h <= 0)
        return {0, 0, t.width, t.height};
    return {c.src.x, c.src.y, std::min(c.src.w, t.width - c.src.x), std::min(c.src.h, t.height - c.src.y)};
}

std::optional<ResampledQuad::Placement> SceneRenderer::Resampling(const DrawList::Command& c,
                                                                  const TextureCache::Texture& t) const {
    if (c.kind != DrawList::Command::Kind::Quad)
        return std::nullopt;
    if (c.angle != 0.f || c.flipH)
        return ResampledQuad::Place(c.centre, c.size, c.angle, c.flipH, c.src, TintOf(c));
    // The whole pixels SDL's software renderer would copy into (it truncates each figure).
    const float x = c.centre.x - c.size.x * 0.5f, y = c.centre.y - c.size.y * 0.5f;
    const int w = static_cast<int>(c.size.x), h = static_cast<int>(c.size.y);
    const SDL_Rect src = SourceOf(c, t);
    // Painted at whole pixels covering the quad, a texture is at most a pixel larger than the quad's
    // whole pixels: copied one to one, it reaches that pixel further.
    if (src.w - w >= 0 && src.w - w <= 1 && src.h - h >= 0 && src.h - h <= 1)
        return std::nullopt;
    const glm::vec2 centre{static_cast<float>(static_cast<int>(x)) + static_cast<float>(w) * 0.5f,
                           static_cast<float>(static_cast<int>(y)) + static_cast<float>(h) * 0.5f};
    return ResampledQuad::Place(centre, {static_cast<float>(w), static_cast<float>(h)}, 0.f, false, c.src,
                                TintOf(c));
}

void SceneRenderer::DrawResampled(const DrawList::Command& c, TextureCache::Texture& source,
                                  const ResampledQuad::Placement& at) {
    const SDL_Rect box = ResampledQuad::Box(at);
    const std::string key = ResampledQuad::Key(c.key, at);
    // Kept while the quad stays put (as most of a whole picture does); a moving one is made for this
    // frame alone.
    const bool stays = m_wholePicture || m_settled.count(c.hash) != 0;
    const TextureCache::Texture* turned = m_cache.Find(key);
    if (!turned && stays)
        turned = m_cache.FromArt(key);
    SDL_Texture* once = nullptr;
    if (!turned) {
        void* locked = nullptr;
        int pitch = 0;
        const uint32_t* pixels = nullptr;
        if (m_cache.Streaming() && SDL_LockTexture(source.texture, nullptr, &locked, &pitch) == 0) {
            if (pitch == source.width * 4)
                pixels = static_cast<const uint32_t*>(locked);
            else
                SDL_UnlockTexture(source.texture);
        }
        const bool wasLocked = pixels != nullptr;
        if (!pixels)
            if (const std::vector<uint32_t>* read = PixelsOf(source))
                pixels = read->data();
        if (!pixels)
            return;
        const auto start = std::chrono::steady_clock::now();
        const ResampledQuad::Image image = ResampledQuad::Make(pixels, source.width, source.height, at);
        if (wasLocked)
            SDL_UnlockTexture(source.texture);
        if (image.pixels.empty())
            return;
        if (stays) {
            turned = m_cache.Put(key, image.pixels.data(), image.width, image.height, true);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            // What a whole picture holds (the first one's, the draw pile's turned backs) a start draws
            // again; what comes and goes later seldom is.
            if (took.count() >=
                (m_wholePicture ? TextureCache::kCacheWorthSeconds : TextureCache::kResampledWorthSeconds))
                m_cache.OfferToArt(key, image.pixels.data(), image.width, image.height, took.count());
        } else if ((once = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height)))
            SDL_UpdateTexture(once, nullptr, image.pixels.data(), image.width * 4);
    }
    SDL_Texture* tex = turned ? turned->texture : once;
    if (!tex)
        return;
    SDL_SetTextureBlendMode(tex, c.blend);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const SDL_Rect dst{at.originX + box.x, at.originY + box.y, box.w, box.h};
    SDL_RenderCopy(m_renderer, tex, nullptr, &dst);
    if (once)
        SDL_DestroyTexture(once);
}

void SceneRenderer::DrawWhole() {
    const Letterbox& lb = m_frame.box;
    const SDL_Rect area{lb.X(), lb.Y(), lb.Width(), lb.Height()};
    // Where the window shows a kept picture's texture, the whole one is drawn into a texture too: GL
    // fills a pixel an edge passes through the middle of by one rule drawing into a texture, which is
    // upside down to it, and by the other drawing into the window.
    Target scratch;
    if (m_picture.texture)
        scratch = MakeTarget(m_picture.width, m_picture.height);
    SDL_SetRenderTarget(m_renderer, scratch.texture);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    Clear(nullptr);
    SDL_RenderSetClipRect(m_renderer, &area);
    for (const DrawList::Command& c : m_frame.list.Commands())
        DrawCommand(c);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (scratch.texture) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, scratch.texture, nullptr, nullptr);
        SDL_DestroyTexture(scratch.texture);
    }
}

std::vector<SDL_Rect> SceneRenderer::WholeMeshes(std::vector<SDL_Rect> regions, const SDL_Rect& area,
                                                 size_t from, size_t to) const {
    // SDL's software renderer rasterizes a triangle that a clip rectangle cuts otherwise than the
    // whole triangle: the part painted again would not meet the part kept.
    if (!m_software)
        return regions;
    const auto& commands = m_frame.list.Commands();
    for (bool grown = true; grown;) {
        grown = false;
        for (SDL_Rect& r : regions)
            for (size_t i = from; i < to && i < commands.size(); ++i) {
                SDL_Rect mesh{};
                if (commands[i].kind != DrawList::Command::Kind::Geometry ||
                    !PictureDiff::Overlaps(commands[i].bounds, r) ||
                    !SDL_IntersectRect(&commands[i].bounds, &area, &mesh))
                    continue;
                SDL_Rect both{};
                SDL_UnionRect(&r, &mesh, &both);
                if (both.x != r.x || both.y != r.y || both.w != r.w || both.h != r.h) {
                    r = both;
                    grown = true;
                }
            }
        if (grown)
            regions = PictureDiff::Merge(std::move(regions), area);
    }
    return regions;
}

void SceneRenderer::PaintRegion(const SDL_Rect& r) {
    SDL_RenderSetClipRect(m_renderer, &r);
    const size_t from = m_baseEntries.size();
    if (from > 0)
        SDL_RenderCopy(m_renderer, m_base.texture, &r, &r);
    else
        Clear(&r);
    const auto& commands = m_frame.list.Commands();
    for (size_t i = from; i < commands.size(); ++i)
        if (PictureDiff::Overlaps(commands[i].bounds, r))
            DrawCommand(commands[i]);
    m_paintedPixels += Area(r);
}

void SceneRenderer::UpdateBase(const SDL_Rect& area, bool full) {
    // The longest run of leading commands that stayed the same over the last frames may join the base;
    // a change inside the base takes the changed command and all above it out at once.
    const size_t prefix = full ? 0 : PictureDiff::CommonPrefix(m_drawnEntries, m_entries);
    if (full)
        m_recentCount = 0;
    m_recentPrefix[m_recentCount % kSettleFrames] = prefix;
    ++m_recentCount;
    if (full)
        m_steadyCount = 0;
    else
        m_steadyPrefix[m_steadyCount++ % kSteadyFrames] = prefix;
    const auto& commands = m_frame.list.Commands();
    size_t have = full ? 0 : m_baseEntries.size();
    if (full)
        m_baseEntries.clear();
    if (have > prefix) {
        SDL_SetRenderTarget(m_renderer, m_base.texture);
        // Paint the areas of the commands leaving the base from those that stay.
        std::vector<SDL_Rect> leaving;
        for (size_t i = prefix; i < have; ++i)
            leaving.push_back(m_baseEntries[i].bounds);
        m_baseEntries.resize(prefix);
        have = prefix;
        for (const SDL_Rect& r : WholeMeshes(PictureDiff::Merge(std::move(leaving), area), area, 0, have)) {
            SDL_RenderSetClipRect(m_renderer, &r);
            Clear(&r);
            for (size_t i = 0; i < have; ++i)
                if (PictureDiff::Overlaps(commands[i].bounds, r))
                    DrawCommand(commands[i]);
        }
    } else if (m_recentCount >= kSettleFrames && (m_base.texture || !m_noBase)) {
        const size_t settled = *std::min_element(m_recentPrefix.begin(), m_recentPrefix.end());
        if (settled > 0 && !m_base.texture) {
            m_base = MakeTarget(m_targetsWidth, m_targetsHeight);
            m_noBase = !m_base.texture; // then every repainted area draws all its commands
            if (m_noBase)
                return;
        }
        SDL_SetRenderTarget(m_renderer, m_base.texture);
        int64_t budget = Area(area) * kGrowShare;
        if (have == 0 && settled > 0) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            Clear(nullptr);
        }
        SDL_RenderSetClipRect(m_renderer, &area);
        while (have < settled && budget > 0) {
            DrawCommand(commands[have]);
            m_baseEntries.push_back(m_entries[have]);
            budget -= Area(commands[have].bounds);
            ++have;
        }
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
}

std::string SceneRenderer::BaseKeyPrefix() const {
    return "base@" + std::to_string(m_targetsWidth) + "x" + std::to_string(m_targetsHeight) + "#";
}

std::string SceneRenderer::BaseKey(const std::vector<PictureDiff::Entry>& entries, size_t count) const {
    uint64_t h = 1469598103934665603ull ^ count;
    for (size_t i = 0; i < count && i < entries.size(); ++i)
        h = (h ^ entries[i].hash) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return BaseKeyPrefix() + std::to_string(count) + ":" + hex;
}

bool SceneRenderer::BaseFromArt() {
    if (!m_cache.HasArt() || m_noBase || !m_cache.ArtHoldsAny(BaseKeyPrefix()))
        return false;
    for (size_t count = m_entries.size(); count > 0; --count) {
        const std::string key = BaseKey(m_entries, count);
        if (!m_cache.Known(key))
            continue;
        if (!m_base.texture) {
            m_base = MakeTarget(m_targetsWidth, m_targetsHeight);
            m_noBase = !m_base.texture;
        }
        if (!m_base.texture || !m_cache.ArtInto(key, m_base.texture, m_base.width, m_base.height))
            return false;
        m_baseEntries.assign(m_entries.begin(), m_entries.begin() + static_cast<long>(count));
        m_baseInArt = key;
        return true;
    }
    return false;
}

void SceneRenderer::KeepBaseInArt() {
    // A base this start found is kept: offering every start's own would write the art cache again
    // each time for little.
    if (!m_cache.HasArt() || !m_base.texture || m_baseEntries.empty() || m_steadyCount == 0 ||
        !m_baseInArt.empty())
        return;
    // The commands that stayed the same all the while, not those that merely rest now (the cards of
    // the hand under way): the next start's first picture may share those.
    const size_t seen = std::min(m_steadyCount, kSteadyFrames);
    const size_t count = std::min(m_baseEntries.size(),
                                  *std::min_element(m_steadyPrefix.begin(), m_steadyPrefix.begin() + seen));
    if (count == 0)
        return;
    const std::string key = BaseKey(m_baseEntries, count);
    const auto& commands = m_frame.list.Commands();
    if (commands.size() < count)
        return;
    for (size_t i = 0; i < count; ++i)
        if (commands[i].hash != m_baseEntries[i].hash)
            return; // built since it was drawn, and not the same
    // The base holds more than that: those layers alone are drawn once more into a texture of their own.
    Target layers = count == m_baseEntries.size() ? m_base : MakeTarget(m_base.width, m_base.height);
    if (!layers.texture)
        return;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, layers.texture);
    if (layers.texture != m_base.texture) {
        const Letterbox& lb = m_frame.box;
        const SDL_Rect area{lb.X(), lb.Y(), lb.Width(), lb.Height()};
        SDL_RenderSetClipRect(m_renderer, nullptr);
        Clear(nullptr);
        SDL_RenderSetClipRect(m_renderer, &area);
        for (size_t i = 0; i < count; ++i)
            DrawCommand(commands[i]);
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(m_base.width) * m_base.height);
    const bool read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           m_base.width * 4) == 0;
    SDL_SetRenderTarget(m_renderer, previous);
    if (layers.texture != m_base.texture)
        SDL_DestroyTexture(layers.texture);
    if (!read)
        return;
    // One base a size is enough: the one the game last settled on.
    m_cache.ForgetArt(BaseKeyPrefix());
    m_cache.OfferToArt(key, pixels.data(), m_base.width, m_base.height, ArtCache::kWorthSaving);
    m_baseInArt = key;
}

void SceneRenderer::Draw() {
    const Letterbox& lb = m_frame.box;
    const SDL_Rect area{lb.X(), lb.Y(), lb.Width(), lb.Height()};
    const auto& commands = m_frame.list.Commands();
    m_entries.clear();
    // Commands composed into the base texture are not drawn again unless the base is made again: their
    // textures may go (the art cache gives them back quickly), the full-window layers' most of all.
    const size_t inBase = m_baseEntries.size();
    for (const DrawList::Command& c : commands) {
        m_entries.push_back({c.hash, c.bounds});
        if (m_entries.size() <= inBase && c.hash == m_baseEntries[m_entries.size() - 1].hash)
            continue;
        // What is not painted again this frame is still in the picture: its texture stays.
        if (!c.key.empty())
            m_cache.Keep(c.key);
        if (m_software && Reachable(c))
            if (const TextureCache::Texture* t = m_cache.Find(c.key))
                if (const auto at = Resampling(c, *t))
                    m_cache.Keep(ResampledQuad::Key(c.key, *at));
    }
    m_regions = 0;
    m_paintedPixels = 0;
    bool recreated = false;
    if (!EnsureTargets(recreated)) {
        DrawWhole();
        m_regions = 1;
        m_paintedPixels = Area(area);
    } else {
        const bool full = m_forceDraw || recreated;
        m_wholePicture = full;
        if (full && BaseFromArt()) {
            // As if the last picture had been this one: the base stays and grows from here.
            m_drawnEntries = m_entries;
            m_recentCount = 0;
            UpdateBase(area, false);
        } else {
            UpdateBase(area, full);
        }
        SDL_SetRenderTarget(m_renderer, m_picture.texture);
        std::vector<SDL_Rect> regions;
        if (full) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            Clear(nullptr);
            regions.push_back(area);
        } else {
            regions = WholeMeshes(PictureDiff::Damage(m_drawnEntries, m_entries, area), area,
                                  m_baseEntries.size(), commands.size());
        }
        for (const SDL_Rect& r : regions)
            PaintRegion(r);
        m_wholePicture = false;
        m_regions = regions.size();
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        if (m_picture.texture)
            SDL_RenderCopy(m_renderer, m_picture.texture, nullptr, nullptr);
        m_drawnEntries = m_entries;
    }
    m_settled.clear();
    for (const PictureDiff::Entry& e : m_entries)
        m_settled.insert(e.hash);
    m_drawnSignature = m_signature;
    m_forceDraw = false;
    m_cache.Trim();
}

} // namespace ms
