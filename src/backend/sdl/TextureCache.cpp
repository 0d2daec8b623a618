#include "backend/sdl/TextureCache.h"

#include <vector>

namespace ms {

namespace {

constexpr uint64_t kIdleFrames = 600;     // ten seconds at 60 fps
constexpr uint64_t kIdleFramesTight = 30; // when over budget
constexpr size_t kBudgetBytes = 160u << 20;

} // namespace

TextureCache::~TextureCache() {
    Clear();
}

const TextureCache::Texture* TextureCache::Get(const std::string& key, const std::function<Canvas()>& paint) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Texture t;
    t.lastUsed = m_frame;
    if (paint) {
        Canvas c = paint();
        if (!c.Empty()) {
            if (SDL_Surface* s = c.ToSurface()) {
                t.texture = SDL_CreateTextureFromSurface(m_renderer, s);
                SDL_FreeSurface(s);
            }
            if (t.texture) {
                SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
                t.width = c.Width();
                t.height = c.Height();
                t.bytes = static_cast<size_t>(t.width) * t.height * 4;
                m_bytes += t.bytes;
            }
        }
        ++m_painted;
    }
    auto& stored = m_textures[key] = t;
    return stored.texture ? &stored : nullptr;
}

void TextureCache::BeginFrame(uint64_t frame) {
    m_frame = frame;
    m_painted = 0;
}

void TextureCache::Trim() {
    const uint64_t limit = m_bytes > kBudgetBytes ? kIdleFramesTight : kIdleFrames;
    std::vector<std::string> drop;
    for (auto& [key, t] : m_textures)
        if (m_frame > t.lastUsed + limit)
            drop.push_back(key);
    for (const auto& key : drop) {
        auto it = m_textures.find(key);
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        m_bytes -= it->second.bytes;
        m_textures.erase(it);
    }
}

void TextureCache::Clear() {
    for (auto& [key, t] : m_textures)
        if (t.texture)
            SDL_DestroyTexture(t.texture);
    m_textures.clear();
    m_bytes = 0;
}

} // namespace ms
