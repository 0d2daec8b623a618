/*
 * Keeps painted pictures as SDL textures under string keys and counts the memory they take. Get
 * looks in the table first, then in the art cache, and paints only when both come up empty; Put
 * replaces an entry with the pixels it is given. Upload adds a texture's bytes to the total and
 * Drop subtracts them, so the two must stay in step. BeginFrame has to come before a frame's
 * lookups and Trim after them, because an entry's age is measured against the frame number that
 * BeginFrame sets.
 */
#include "backend/sdl/TextureCache.h"

#include "engine/ArtCache.h"

#include <chrono>
#include <vector>

namespace ms {

namespace {

constexpr uint64_t kIdleFrames = 240;     // four seconds at 60 fps
constexpr uint64_t kIdleFramesTight = 30; // when over budget
// 167,772,160 bytes, or about twenty 1920x1080 pictures at four bytes a pixel (8,294,400 bytes
// each).
constexpr size_t kBudgetBytes = 160u << 20;

} // namespace

TextureCache::~TextureCache() {
    // The renderer must still exist here, since SDL destroys a renderer's textures along with it.
    Clear();
}

// The entry must hold no texture yet, or the old one would leak and stay counted: Get passes a new
// entry and Put drops the old one first. On failure the texture is null and the byte total is
// unchanged.
bool TextureCache::Upload(Texture& t, const uint32_t* pixels, int width, int height) {
    if (m_streaming) {
        t.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      width, height);
        if (t.texture && SDL_UpdateTexture(t.texture, nullptr, pixels, width * 4) != 0) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
        }
    } else {
        // The surface borrows the pixels and the texture is a copy made from it, so the const cast
        // writes nothing and the surface can go at once.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s)
            return false;
        t.texture = SDL_CreateTextureFromSurface(m_renderer, s);
        SDL_FreeSurface(s);
    }
    if (!t.texture)
        return false;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = width;
    t.height = height;
    t.bytes = static_cast<size_t>(width) * height * 4;
    // Most textures have a see-through corner or edge and stop at the first pixel or so.
    t.opaque = true;
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n && t.opaque; ++i)
        t.opaque = (pixels[i] >> 24) == 0xffu;
    m_bytes += t.bytes;
    return true;
}

const TextureCache::Texture* TextureCache::Get(const std::string& key, const std::function<Canvas()>& paint) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        // A null texture means an earlier attempt gave nothing. It is not tried again while the
        // entry lives, and asking for it keeps the entry young.
        return it->second.texture ? &it->second : nullptr;
    }
    // References into an unordered_map survive insertions, so `paint` may add other textures
    // meanwhile, but it must not cause this entry to be erased.
    Texture& t = m_textures[key];
    t.lastUsed = m_frame;
    if (!paint)
        return nullptr;
    if (m_art)
        if (const auto cached = m_art->Find(key)) {
            Upload(t, cached->data, cached->width, cached->height);
            m_art->Done(*cached);
            Count(*cached);
            return t.texture ? &t : nullptr;
        }
    const auto start = std::chrono::steady_clock::now();
    Canvas c = paint();
    if (!c.Empty()) {
        const std::vector<uint32_t> px = c.ToARGB();
        Upload(t, px.data(), c.Width(), c.Height());
        // Measured after the upload, so the time covers painting, conversion and upload together.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        OfferToArt(key, px.data(), c.Width(), c.Height(), took.count());
    }
    ++m_painted;
    return t.texture ? &t : nullptr;
}

const TextureCache::Texture* TextureCache::FromArt(const std::string& key) {
    if (!m_art)
        return nullptr;
    const auto cached = m_art->Find(key);
    if (!cached)
        return nullptr;
    Count(*cached);
    const Texture* t = Put(key, cached->data, cached->width, cached->height, true);
    // Only now may the cached pixels be given back, as Put reads them.
    m_art->Done(*cached);
    return t;
}

bool TextureCache::ArtInto(const std::string& key, SDL_Texture* target, int width, int height) {
    if (!m_art || !target)
        return false;
    const auto cached = m_art->Find(key);
    if (!cached)
        return false;
    // The update covers the whole target with rows of `width * 4` bytes, so a picture of another
    // size is refused. Done follows in either case.
    const bool ok = cached->width == width && cached->height == height &&
                    SDL_UpdateTexture(target, nullptr, cached->data, width * 4) == 0;
    m_art->Done(*cached);
    if (ok)
        Count(*cached);
    return ok;
}

void TextureCache::ForgetArt(const std::string& prefix) {
    if (m_art)
        m_art->Forget(prefix);
}

void TextureCache::OfferToArt(const std::string& key, const uint32_t* pixels, int width, int height,
                              double seconds) {
    if (m_art && seconds >= kCacheWorthSeconds)
        m_art->Add(key, pixels, width, height, seconds);
}

void TextureCache::Count(const ArtCache::Pixels& taken) {
    ++m_madeFromArt;
    if (taken.fromFile)
        ++m_loaded;
}

bool TextureCache::Known(const std::string& key) const {
    return Has(key) || (m_art && m_art->Has(key));
}

bool TextureCache::ArtHoldsAny(const std::string& prefix) const {
    return m_art && m_art->HoldsAny(prefix);
}

// Looking a texture up here does not count as a use, so it goes on ageing unless Get, Put or Keep
// touches it.
TextureCache::Texture* TextureCache::Find(const std::string& key) {
    auto it = m_textures.find(key);
    return it != m_textures.end() && it->second.texture ? &it->second : nullptr;
}

const TextureCache::Texture* TextureCache::Put(const std::string& key, const uint32_t* pixels, int width,
                                               int height, bool transient) {
    Texture& t = m_textures[key];
    // Resets the whole entry, flags and kept pixels included, so it must come before the fields
    // are set.
    Drop(t);
    t.lastUsed = m_frame;
    t.transient = transient;
    if (pixels && width > 0 && height > 0)
        Upload(t, pixels, width, height);
    return t.texture ? &t : nullptr;
}

void TextureCache::KeepPixels(Texture& t, std::vector<uint32_t> pixels) {
    m_bytes -= t.pixels.size() * 4;
    t.pixels = std::move(pixels);
    t.pixelsUsed = m_frame;
    m_bytes += t.pixels.size() * 4;
}

const std::vector<uint32_t>* TextureCache::KeptPixels(Texture& t) {
    if (t.pixels.empty())
        return nullptr;
    t.pixelsUsed = m_frame;
    return &t.pixels;
}

void TextureCache::Drop(Texture& t) {
    if (t.texture)
        SDL_DestroyTexture(t.texture);
    m_bytes -= t.bytes + t.pixels.size() * 4;
    // With the sizes back at zero, a second Drop subtracts nothing from the total.
    t = Texture{};
}

void TextureCache::Keep(const std::string& key) {
    if (auto it = m_textures.find(key); it != m_textures.end())
        it->second.lastUsed = m_frame;
}

void TextureCache::BeginFrame(uint64_t frame) {
    m_frame = frame;
    m_painted = 0;
    m_madeFromArt = 0;
}

void TextureCache::Trim() {
    if (m_art)
        m_art->LetPagesGo();
    // Chosen once, from the total before anything is dropped. A texture last used in frame 100
    // goes in frame 341, in frame 131 when over budget, and in frame 101 if transient.
    const uint64_t limit = m_bytes > kBudgetBytes ? kIdleFramesTight : kIdleFrames;
    std::vector<std::string> drop;
    for (auto& [key, t] : m_textures)
        if (m_frame > t.lastUsed + (t.transient ? 0 : limit))
            drop.push_back(key);
        else if (!t.pixels.empty() && m_frame > t.pixelsUsed + limit) {
            // Turned once and at rest since: read back again if it turns once more.
            m_bytes -= t.pixels.size() * 4;
            // Swapping with an empty vector frees the memory, where clear() would keep the
            // capacity.
            std::vector<uint32_t>().swap(t.pixels);
        }
    // Erasing inside the loop above would invalidate its iterator, so the keys are gathered first.
    for (const auto& key : drop) {
        auto it = m_textures.find(key);
        Drop(it->second);
        m_textures.erase(it);
    }
}

void TextureCache::Clear() {
    for (auto& [key, t] : m_textures)
        Drop(t);
    m_textures.clear();
    m_bytes = 0;
}

} // namespace ms
