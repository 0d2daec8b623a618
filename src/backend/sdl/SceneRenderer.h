#pragma once
#include "backend/sdl/CardPass.h"
#include "backend/sdl/DialoguePass.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/InterfacePass.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/OnceLog.h"
#include "backend/sdl/PictureDiff.h"
#include "backend/sdl/RenderFrame.h"
#include "backend/sdl/ResampledQuad.h"
#include "backend/sdl/TextPainter.h"
#include "backend/sdl/TextureCache.h"
#include "backend/sdl/WorldPass.h"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace ms {

class ArtCache;
class Scene;
class Log;

// Draws a scene graph with SDL_Renderer, fitted into the window's letterbox: the table seen from
// above through the main camera (WorldPass, with the cards drawn by CardPass among the rest), then
// the canvas's widgets (InterfacePass), then the dialogue box over them all (DialoguePass). It only
// reads the scene. Each frame is first built into a list of draw commands; the list is drawn only
// when it differs from the one last drawn.
//
// The picture is kept between frames (in a texture, or in the software renderer's window pixels),
// and only the areas where the commands differ from the last drawn ones are painted again
// (PictureDiff). The commands at the bottom of the list that have stayed the same for a while
// (felt, lamp light, rails...) are composed once into a base texture, which a repainted area copies
// instead of drawing them again. A renderer that cannot draw into textures gets the whole picture
// every frame. On the software renderer, turned and scaled quads are resampled on the CPU
// (ResampledQuad).
class SceneRenderer {
public:
    struct Stats {
        size_t commands = 0;
        int texturesPainted = 0;
        size_t textures = 0;
        size_t textureBytes = 0;
        // The last Draw: the areas it painted, their pixels, and the commands in the base texture.
        size_t regions = 0;
        int64_t paintedPixels = 0;
        size_t baseCommands = 0;
        int texturesLoaded = 0; // taken from the art cache's file so far
        int texturesMade = 0;   // painted or taken from the art cache this frame
        bool deckHeld = false;  // the card deck is in memory or being read
    };

    // `art`, when given, keeps painted textures between runs.
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log, ArtCache* art = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Works out this frame's picture. No drawing happens yet.
    void Build(Scene& scene, const Letterbox& letterbox);
    // The picture differs from the one last drawn (or the window asked for a fresh one).
    bool Changed() const { return m_forceDraw || m_signature != m_drawnSignature; }
    // A cosmetic motion is under way, so the next frame will look different.
    bool Animating() const { return m_frame.animating; }
    // Draws the built picture into the window's render target.
    void Draw();
    // Draws the built picture whole, every command, into the window's render target (by way of a
    // texture of its own where the window shows the kept picture from one), leaving the kept picture
    // as it is (screenshots, and the check that what Draw keeps is what this draws).
    void DrawWhole();
    // The next Draw must happen even if nothing changed (window exposed or resized).
    void Invalidate() { m_forceDraw = true; }
    // The first picture is up: work that would have delayed it may start.
    void FirstPictureShown();
    // Offers the base texture, as it is now, to the art cache: the next start's first picture copies
    // it rather than drawing the layers it holds, when they are the same.
    void KeepBaseInArt();
    // Work the renderer leaves for frames that draw nothing and for quiet moments (see
    // CardPass::Rest).
    bool HasRestWork() const { return m_cards.HasRestWork(); }
    void Rest() { m_cards.Rest(m_cache); }
    // Textures were lost with the render device or targets; paint them again as needed.
    void OnTexturesLost();
    // The scene was rebuilt: nothing cosmetic carries over.
    void ForgetScene();
    Stats GetStats() const;
    uint64_t Signature() const { return m_signature; }

private:
    // A texture the size of the output that keeps a picture between frames.
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // Commands whose prefix has stayed the same this many drawn frames join the base texture.
    static constexpr size_t kSettleFrames = 30;

    static bool LockGivesPixels(SDL_Renderer* renderer);
    Target MakeTarget(int width, int height);
    // False when the renderer cannot draw into textures.
    bool EnsureTargets(bool& recreated);
    void ReleaseTargets();
    void DrawCommand(const DrawList::Command& c);
    // Where the software renderer resamples a quad of texture `t` itself: a turned or mirrored one,
    // or one whose whole pixels differ in size from the texture's. None: SDL copies it one to one.
    std::optional<ResampledQuad::Placement> Resampling(const DrawList::Command& c,
                                                       const TextureCache::Texture& t) const;
    // A quad the software renderer can place (not a NaN, not far beyond any output).
    static bool Reachable(const DrawList::Command& c);
    // The texture pixels a quad shows.
    static SDL_Rect SourceOf(const DrawList::Command& c, const TextureCache::Texture& t);
    // A quad resampled on the CPU, kept while the command stays.
    void DrawResampled(const DrawList::Command& c, TextureCache::Texture& t,
                       const ResampledQuad::Placement& at);
    // The texture's pixels as the renderer holds them (read back once, then kept with it).
    const std::vector<uint32_t>* PixelsOf(TextureCache::Texture& t);
    void Clear(const SDL_Rect* area);
    // On the software renderer, `regions` grown to hold whole every mesh of commands [from, to) they
    // reach, and merged again.
    std::vector<SDL_Rect> WholeMeshes(std::vector<SDL_Rect> regions, const SDL_Rect& area, size_t from,
                                      size_t to) const;
    // Paints `r` of the kept picture: the base texture, then every command above it that touches `r`.
    void PaintRegion(const SDL_Rect& r);
    // Moves the base texture's share of the list to what has settled; `full`: start it afresh.
    void UpdateBase(const SDL_Rect& area, bool full);
    // The art cache's key for a base texture holding the first `count` of `entries`, at this size.
    std::string BaseKey(const std::vector<PictureDiff::Entry>& entries, size_t count) const;
    std::string BaseKeyPrefix() const;
    // The base texture from the art cache, for the longest run of this frame's first commands it holds.
    bool BaseFromArt();

    SDL_Renderer* m_renderer;
    TextureCache m_cache;
    OnceLog m_log;
    RenderFrame m_frame;
    TextPainter m_text;
    CardPass m_cards;
    WorldPass m_world;
    InterfacePass m_interface;
    DialoguePass m_dialogue;

    uint64_t m_signature = 0;
    uint64_t m_drawnSignature = 1;
    bool m_forceDraw = true;

    Target m_picture, m_base;
    int m_targetsWidth = 0, m_targetsHeight = 0; // the output the targets were made for
    bool m_noTargets = false;
    bool m_noBase = false;
    std::string m_baseInArt; // the key of the base last offered to or taken from the art cache
    bool m_software =
        false; // SDL's software renderer: it turns textures slowly and keeps the window's pixels
    std::unordered_set<uint64_t> m_settled;         // commands of the last drawn picture
    bool m_wholePicture = false;                    // the picture under way is painted whole
    std::vector<PictureDiff::Entry> m_entries;      // this frame's commands
    std::vector<PictureDiff::Entry> m_drawnEntries; // the picture kept (in m_picture or the window)
    std::vector<PictureDiff::Entry> m_baseEntries;  // the commands composed into m_base
    std::array<size_t, kSettleFrames> m_recentPrefix{};
    size_t m_recentCount = 0;
    // The same over a longer while: what a base kept for the next start should hold, the layers
    // that stayed while the game went on above them.
    static constexpr size_t kSteadyFrames = 600;
    std::array<size_t, kSteadyFrames> m_steadyPrefix{};
    size_t m_steadyCount = 0;
    size_t m_regions = 0;
    int64_t m_paintedPixels = 0;
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace ms
