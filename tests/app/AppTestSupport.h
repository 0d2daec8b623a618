#pragma once
#include "backend/sdl/App.h"
#include "backend/sdl/CommandLine.h"
#include "backend/sdl/SdlPlatform.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TapThroughTutorial.h"
#include "support/ReturningPlayer.h"
#include "support/ToolRun.h"

#include <fstream>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ms::test {

// An SDL window on the offscreen driver with its own data folder, and the app around it. The folder
// holds a player who has been here before, so the table opens on the barkeep's welcome line.
struct OffscreenApp {
    TempFolder data;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<App> app;

    explicit OffscreenApp(App::SceneFactory factory, int width = 1280, int height = 720, uint64_t seed = 7,
                          RendererChoice renderer = RendererChoice::Auto) {
        std::ofstream(data.path / "player.json") << ReturningPlayerSave();
        SdlPlatform::Options o;
        o.dataDir = data.path;
        o.seed = seed;
        o.windowWidth = width;
        o.windowHeight = height;
        o.vsync = false;
        o.renderer = renderer;
        std::string error;
        platform = SdlPlatform::Create(o, &error);
        if (!platform)
            ADD_FAILURE() << error;
        else {
            AppOptions options;
            options.dataDir = data.path; // the art cache goes beside the data, not into the home folder
            app = std::make_unique<App>(*platform, options, std::move(factory));
        }
    }
    ~OffscreenApp() {
        app.reset();
        platform.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(App::kFixedStep);
            app->Present();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Presses Enter, as a player would, while the opening's line is up, until the table opens.
    void PastTheWelcome(double maxSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            Scene& scene = app->GetScene();
            auto* opening = scene.Find<TapThroughTutorial>();
            if (!opening || opening->Ended())
                return;
            auto* dialogue = scene.Find<DialogueManager>();
            if (dialogue && !dialogue->CurrentLine().empty()) {
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = SDLK_RETURN;
                SDL_PushEvent(&e);
                Frames(1);
                e.type = SDL_KEYUP;
                SDL_PushEvent(&e);
            }
            Frames(1);
        }
        ADD_FAILURE() << "the opening never ended";
    }
};

// The window's pixels, as the renderer last drew them.
inline std::vector<uint32_t> ReadWindow(SDL_Renderer* r, int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0)
        << SDL_GetError();
    for (uint32_t& p : px)
        p |= 0xff000000u;
    return px;
}

// A picture read back from a PNG, for looking at pixels.
struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* s = IMG_Load(file.string().c_str())) {
            surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() {
        if (surface)
            SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }
    SDL_Color At(int x, int y) const {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        const uint32_t p = row[x];
        return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                static_cast<Uint8>(p >> 24)};
    }
    // Share of the pixels in a box that look like a card's cream face or a card's dark-red back.
    double CardShare(int x0, int y0, int w, int h) const {
        int hits = 0, total = 0;
        for (int y = std::max(0, y0); y < std::min(Height(), y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(Width(), x0 + w); ++x) {
                const SDL_Color c = At(x, y);
                ++total;
                const bool cream = c.r > 200 && c.g > 190 && c.b > 160;
                const bool back = c.r > 80 && c.g < 60 && c.b < 70;
                const bool ink = c.r < 70 && c.g < 70 && c.b < 80;
                const bool red = c.r > 150 && c.g < 80 && c.b < 90;
                const bool gold = c.r > 170 && c.g > 120 && c.b < 150 && c.r > c.b + 60;
                if (cream || back || ink || red || gold)
                    ++hits;
            }
        return total ? static_cast<double>(hits) / total : 0.0;
    }
};

// Saves the app's picture in `dir` and, when MOONSTONE_TEST_SHOTS names a folder, there too (to look at).
inline std::filesystem::path Shot(App& app, const std::filesystem::path& dir, const std::string& name) {
    const auto file = dir / name;
    EXPECT_TRUE(app.SaveScreenshot(file));
    if (const char* keep = std::getenv("MOONSTONE_TEST_SHOTS"); keep && *keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    return file;
}

// Runs the real moonstone program with `args`, feeding `input` on standard input.
inline ToolRun RunApp(const std::string& args, const std::string& input = "") {
    return RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(MOONSTONE_APP_PATH) +
                          "' " + args,
                      input);
}

} // namespace ms::test
