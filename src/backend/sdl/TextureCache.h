#pragma once
#include "backend/sdl/Canvas.h"
#include "engine/ArtCache.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ms {

// The textures the renderer painted, by name. A texture not drawn for a while is let go; all of
// them are dropped when the renderer loses its textures (a device or render-target reset). With an
// art cache, a texture is taken from it rather than painted, and what took a while to paint goes
// into it.
class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
        // Its straight-alpha ARGB8888 pixels, kept only where the renderer turns it on the CPU, while
        // it does.
        std::vector<uint32_t> pixels;
        uint64_t pixelsUsed = 0;
        bool transient = false; // let go as soon as a frame passes without it
        bool opaque = false;    // every pixel's alpha is full: blending it is copying it
    };

    // A painting that takes this long is worth keeping in the art cache (loading it takes a fraction).
    static constexpr double kCacheWorthSeconds = 0.00002;
    // A resampled quad, though, but for a whole picture's: most are a card at one of countless turns
    // and places, seldom seen twice, and each would take room in the file that the art seen at every
    // start needs.
    static constexpr double kResampledWorthSeconds = 0.0002;

    explicit TextureCache(SDL_Renderer* renderer, ArtCache* art = nullptr)
        : m_renderer(renderer), m_art(art) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture called `key`, painted by `paint` if it is not there yet (null if SDL refuses it).
    const Texture* Get(const std::string& key, const std::function<Canvas()>& paint);
    // The texture called `key` if it is there.
    Texture* Find(const std::string& key);
    // Makes the texture called `key` from straight-alpha ARGB8888 pixels (null if SDL refuses it);
    // a `transient` one is let go by the first Trim of a frame that neither drew nor kept it.
    const Texture* Put(const std::string& key, const uint32_t* pixels, int width, int height,
                       bool transient = false);
    // A transient texture called `key` from the art cache, when it holds one.
    const Texture* FromArt(const std::string& key);
    // Fills `target` (`width` x `height`) with the art cache's pixels of `key`; false when it holds
    // none of that size.
    bool ArtInto(const std::string& key, SDL_Texture* target, int width, int height);
    // The art cache leaves out what starts with `prefix`.
    void ForgetArt(const std::string& prefix);
    // Pixels made in `seconds` for the texture called `key`: the art cache keeps them when that was long.
    void OfferToArt(const std::string& key, const uint32_t* pixels, int width, int height, double seconds);
    // Keeps `pixels` with the texture called `key`, counted in Bytes(), while they are asked for.
    void KeepPixels(Texture& t, std::vector<uint32_t> pixels);
    // The texture's kept pixels, if any; noted as used.
    const std::vector<uint32_t>* KeptPixels(Texture& t);
    bool Has(const std::string& key) const { return m_textures.count(key) != 0; }
    // The texture is here or kept in the art cache.
    bool Known(const std::string& key) const;
    bool HasArt() const { return m_art != nullptr; }
    // Textures are made for streaming, so that locking one hands out its pixels (see SceneRenderer).
    void SetStreaming(bool on) { m_streaming = on; }
    bool Streaming() const { return m_streaming; }
    // Some texture in the art cache has a key starting with `prefix`.
    bool ArtHoldsAny(const std::string& prefix) const;
    // The texture is still in the picture though not drawn this frame: Trim keeps it.
    void Keep(const std::string& key);
    void BeginFrame(uint64_t frame);
    // Lets go of textures unused for a while, sooner when over the memory budget.
    void Trim();
    void Clear();

    size_t Count() const { return m_textures.size(); }
    size_t Bytes() const { return m_bytes; }
    int PaintedThisFrame() const { return m_painted; }
    // Textures made this frame, painted or taken from the art cache.
    int MadeThisFrame() const { return m_painted + m_madeFromArt; }
    // Textures taken from the art cache's file so far.
    int Loaded() const { return m_loaded; }

private:
    // A texture made from pixels; `t` keeps its last use.
    bool Upload(Texture& t, const uint32_t* pixels, int width, int height);
    void Drop(Texture& t);
    void Count(const ArtCache::Pixels& taken);

    SDL_Renderer* m_renderer;
    ArtCache* m_art;
    std::unordered_map<std::string, Texture> m_textures;
    uint64_t m_frame = 0;
    size_t m_bytes = 0;
    int m_painted = 0;
    int m_loaded = 0;
    int m_madeFromArt = 0;
    bool m_streaming = false;
};

} // namespace ms
