#pragma once
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/RendererChoice.h"
#include "backend/sdl/SdlAudio.h"
#include "engine/Input.h"
#include "engine/Platform.h"

#include <SDL.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ms {

// The SDL2 backend's services: a resizable high-DPI window with its renderer, the per-user data
// folder, the OS's preferred language, the browser, and SDL events turned into the game's input.
class SdlPlatform : public Platform {
public:
    struct Options {
        std::filesystem::path dataDir; // empty: SDL's per-user pref path
        std::optional<uint64_t> seed;  // none: from the OS
        int windowWidth = 1280;
        int windowHeight = 720;
        bool fullscreen = false;
        bool vsync = true;
        RendererChoice renderer = RendererChoice::Auto;
        std::string title = "Moonstone Saloon";
    };

    // What one SDL event meant to the loop.
    struct EventEffect {
        bool quit = false;
        bool redraw = false;      // the window needs a fresh picture (exposed, resized)
        bool renderReset = false; // textures are lost and must be made again
        bool input = false;       // the game's input changed
    };

    // Opens the window; on failure returns null with `error` set.
    static std::unique_ptr<SdlPlatform> Create(const Options& options, std::string* error);
    // The SDL key that gives `key`.
    static SDL_Keycode KeycodeOf(Key key);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Platform.
    Log& GetLog() override { return m_log; }
    Storage& GetStorage() override { return *m_storage; }
    const Resources& GetResources() override { return m_resources; }
    AudioBackend& Audio() override { return m_audio; }
    // Rumbles the connected gamepads that can.
    void HapticPulse(float intensity, float sharpness) override;
    bool CanVibrate() const override;
    std::string SystemLanguage() override;
    bool OpenURL(const std::string& url) override;
    uint64_t Seed() override { return m_seed; }

    SDL_Window* Window() const { return m_window; }
    SDL_Renderer* Renderer() const { return m_renderer; }
    bool HasVSync() const { return m_vsync; }
    bool IsSoftwareRenderer() const { return m_software; }
    // SDL's name for the renderer ("opengl", "software"...).
    const std::string& RendererName() const { return m_rendererName; }
    const Letterbox& CurrentLetterbox() const { return m_letterbox; }
    // Re-reads the window and output sizes (after a resize or a display change).
    void RefreshSize();
    // The scene's reference canvas, fitted into the window from now on.
    void SetCanvasSize(glm::vec2 canvas);
    // The window's output width over its height.
    float OutputAspect() const;
    void ToggleFullscreen();
    bool IsFullscreen() const;

    InputCollector& Input() { return m_input; }
    EventEffect HandleEvent(const SDL_Event& e);
    // Window coordinates (SDL's event positions) to canvas and back.
    glm::vec2 WindowToCanvas(glm::vec2 window) const;
    glm::vec2 CanvasToWindow(glm::vec2 canvas) const;
    // Gamepads need a slow subsystem start; the loop opens them once the first frame is up. The
    // mappings come from SDL_GAMECONTROLLERCONFIG and from gamecontrollerdb.txt beside the save.
    void EnableGamepads();
    // So does the audio device, with the haptic devices (a phone's vibrator). The sounds are read from
    // `soundFolder`.
    void EnableAudio(const std::filesystem::path& soundFolder);
    SdlAudio& Sound() { return m_audio; }
    // After a present: drivers that never show a frame (offscreen, dummy) would otherwise let GL work
    // pile up, every frame's, until memory runs out; there the frame's GL work is finished now.
    void FinishFrame();

private:
    SdlPlatform() = default;
    bool PadCanRumble() const;
    // The window and its renderer as `choice` asks; false with SDL's error when there is none.
    bool OpenWindow(const Options& options, RendererChoice choice);
    void CloseWindow();
    long long FingerId(SDL_TouchID touch, SDL_FingerID finger);
    void ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger);
    void AddMappingFile();
    // The pad is being pulled out: SDL has let go of its buttons and sticks on its way out.
    bool PadLeaving(SDL_JoystickID id) const;

    Log m_log;
    std::unique_ptr<Storage> m_storage;
    Resources m_resources;
    SdlAudio m_audio{m_log};
    uint64_t m_seed = 0;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_vsync = false;
    bool m_software = false;
    std::string m_rendererName;
    void (*m_glFinish)() = nullptr; // set where FinishFrame must finish GL work
    bool m_gamepadsEnabled = false;
    int m_maxTexture = 0; // the renderer's largest texture side
    int m_windowWidth = 1, m_windowHeight = 1;
    Letterbox m_letterbox;
    glm::vec2 m_canvas{1920.f, 1080.f};
    InputCollector m_input;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, long long> m_fingers;
    long long m_nextFinger = 1;
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
    // Haptic devices that are not gamepads, felt when no pad can rumble.
    std::vector<SDL_Haptic*> m_haptics;
    bool m_hapticsEnabled = false;
    glm::vec2 m_stick{0.f};
};

} // namespace ms
