#pragma once
#include "backend/sdl/CommandLine.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/FrameStats.h"
#include "backend/sdl/SceneRenderer.h"
#include "backend/sdl/SdlPlatform.h"
#include "engine/ArtCache.h"
#include "engine/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace ms {

class ScriptFile;

// The game's loop on the SDL backend: builds the table scene, feeds it SDL events, draws it when it
// changed, and sleeps when nothing moves until an event or the next timed routine is due.
class App {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>(Platform&)>;
    static constexpr float kFixedStep = 1.f / 60.f;

    App(SdlPlatform& platform, const AppOptions& options, SceneFactory factory);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the mode the options ask for; the process's exit status (1 when the install is incomplete).
    int Run();

    // Pieces the modes are made of, also used by the tests.
    // One frame of `dt` seconds: pending SDL events, the scene's frame, a reload if one was asked for.
    // False when the window was closed.
    bool Step(float dt);
    // Draws and presents the frame if the picture changed; true when it presented.
    bool Present();
    // Step and Present, counted in the benchmark figures; false when the window was closed.
    bool Frame(float dt);
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
    // The painted textures kept between runs; null where there is no cache folder.
    ArtCache* Art() { return m_art.get(); }
    // Where the art cache is kept: beside the data when a data folder was given, else the player's
    // cache folder.
    static std::filesystem::path ArtFolder(const AppOptions& options);
    Scene& GetScene() { return *m_scene; }
    SceneRenderer& Renderer() { return *m_renderer; }
    // Runs the script's commands (the play tool's commands plus the app's own).
    int RunScript(ScriptFile& script);
    // After a sleep: runs game time on by `seconds` in frames no longer than the scene allows, without
    // drawing; returns what is left (under one such frame) for the frame that follows.
    double CatchUp(double seconds);
    // Nothing moves, no input waits and no routine needs the next frame: the loop may sleep.
    bool WouldIdle() const { return IdleNow(); }

private:
    int RunFixed();
    int RunInteractive();
    void BuildScene();
    void FollowCanvas();
    void FirstPresented();
    bool Pump(); // false on quit
    static bool EventWaiting();
    // Waits for an event or `timeoutMs` (negative: no limit); true when one arrived and was handled.
    bool WaitForEvent(int timeoutMs);
    void HandleEffect(const SdlPlatform::EventEffect& fx);
    bool IdleNow() const;
    void Finish();
    // Where the rendered sounds are: the install's, else the build folder's.
    std::filesystem::path SoundFolder() const;

    SdlPlatform& m_platform;
    AppOptions m_options;
    SceneFactory m_factory;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<ArtCache> m_art; // null where there is no cache folder
    std::unique_ptr<SceneRenderer> m_renderer;
    std::unique_ptr<Scene> m_scene;
    FrameStats m_stats;
    bool m_quit = false;
    bool m_incomplete = false; // the install lacks a font or a data file: Run() says so and stops
    bool m_build = true;       // catch-up frames after a sleep skip the picture
    bool m_presented = false;  // the last Present() presented
    bool m_firstPresented = false;
    bool m_artSaved = false; // the first quiet moment saved the art cache
};

} // namespace ms
