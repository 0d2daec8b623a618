#pragma once
#include "backend/sdl/CardPass.h"
#include "backend/sdl/DialoguePass.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/InterfacePass.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/OnceLog.h"
#include "backend/sdl/RenderFrame.h"
#include "backend/sdl/TextPainter.h"
#include "backend/sdl/TextureCache.h"
#include "backend/sdl/WorldPass.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>

namespace ms {

class Scene;
class Log;

// Draws a scene graph with SDL_Renderer, fitted into the window's letterbox: the table seen from
// above through the main camera (WorldPass, with the cards drawn by CardPass among the rest), then
// the canvas's widgets (InterfacePass), then the dialogue box over them all (DialoguePass). It only
// reads the scene. Each frame is first built into a list of draw commands; the list is drawn only
// when it differs from the one last drawn.
class SceneRenderer {
public:
    struct Stats {
        size_t commands = 0;
        int texturesPainted = 0;
        size_t textures = 0;
        size_t textureBytes = 0;
    };

    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Works out this frame's picture. No drawing happens yet.
    void Build(Scene& scene, const Letterbox& letterbox);
    // The picture differs from the one last drawn (or the window asked for a fresh one).
    bool Changed() const { return m_forceDraw || m_signature != m_drawnSignature; }
    // A cosmetic motion is under way, so the next frame will look different.
    bool Animating() const { return m_frame.animating; }
    // Draws the built picture into the current render target.
    void Draw();
    // The next Draw must happen even if nothing changed (window exposed or resized).
    void Invalidate() { m_forceDraw = true; }
    // Textures were lost with the render device or targets; paint them again as needed.
    void OnTexturesLost();
    // The scene was rebuilt: nothing cosmetic carries over.
    void ForgetScene();
    Stats GetStats() const;
    uint64_t Signature() const { return m_signature; }

private:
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
};

} // namespace ms
