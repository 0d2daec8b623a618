/*
 * Opens SDL's window and renderer, turns SDL events into calls on m_input, and holds the devices
 * for sound, gamepads and vibration. Create picks a renderer, opens the window and measures it;
 * afterwards HandleEvent takes one event at a time and tells the caller through EventEffect what
 * has to follow. Pointer positions pass from window points to output pixels to canvas points by
 * way of the window size and m_letterbox, so RefreshSize has to run after a change of size.
 * EnableGamepads and EnableAudio start their parts of SDL later, when called.
 */
#include "backend/sdl/SdlPlatform.h"

#include "backend/sdl/LocaleLanguage.h"
#include "backend/sdl/WindowLimits.h"
#include "engine/ControllerMappings.h"
#include "engine/Random.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace ms {

namespace {

constexpr const char* kPrefApp = "moonstone-saloon";
constexpr float kStickDeadZone = 0.25f;

// The keys the game reads; the first code of a key is the one scripts send for it. A phone's back
// button arrives as AC Back and goes back as Escape does.
struct KeyCode {
    SDL_Keycode code;
    Key key;
};
// Both searches run from the top: the main 1 and the keypad's 1 both become Digit1, while Digit1
// goes out as SDLK_1. A further code for a key belongs below its first one.
constexpr KeyCode kKeyCodes[] = {
    {SDLK_a, Key::A},         {SDLK_d, Key::D},           {SDLK_l, Key::L},
    {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},   {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},     {SDLK_F11, Key::F11},       {SDLK_h, Key::H},
    {SDLK_0, Key::Digit0},    {SDLK_1, Key::Digit1},      {SDLK_2, Key::Digit2},
    {SDLK_3, Key::Digit3},    {SDLK_4, Key::Digit4},      {SDLK_5, Key::Digit5},
    {SDLK_6, Key::Digit6},    {SDLK_7, Key::Digit7},      {SDLK_8, Key::Digit8},
    {SDLK_9, Key::Digit9},    {SDLK_KP_0, Key::Digit0},   {SDLK_KP_1, Key::Digit1},
    {SDLK_KP_2, Key::Digit2}, {SDLK_KP_3, Key::Digit3},   {SDLK_KP_4, Key::Digit4},
    {SDLK_KP_5, Key::Digit5}, {SDLK_KP_6, Key::Digit6},   {SDLK_KP_7, Key::Digit7},
    {SDLK_KP_8, Key::Digit8}, {SDLK_KP_9, Key::Digit9},   {SDLK_AC_BACK, Key::Escape}};

// A code without a row gives nothing, and HandleEvent then ignores the key.
std::optional<Key> KeyFor(SDL_Keycode k) {
    for (const KeyCode& c : kKeyCodes)
        if (c.code == k)
            return c.key;
    return std::nullopt;
}

// Goes by a button's place, not its label, which relies on the button-label hint set in Create.
// Buttons without a case, such as the stick clicks, give nothing and are ignored.
std::optional<GamepadButton> ButtonFor(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// Sorts pads into the families the game distinguishes; one that SDL does not recognise, or that
// has no case here, is Generic.
GamepadType TypeOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
    // Pads whose bottom button is an A, as on an Xbox pad.
    case SDL_CONTROLLER_TYPE_AMAZON_LUNA:
    case SDL_CONTROLLER_TYPE_GOOGLE_STADIA:
    case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD:
        return GamepadType::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return GamepadType::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return GamepadType::Nintendo;
    default:
        return GamepadType::Generic;
    }
}

const char* TypeName(GamepadType type) {
    switch (type) {
    case GamepadType::Xbox:
        return "Xbox";
    case GamepadType::PlayStation:
        return "PlayStation";
    case GamepadType::Nintendo:
        return "Nintendo";
    case GamepadType::Generic:
        break;
    }
    return "generic";
}

std::filesystem::path DefaultDataDir(Log& log) {
    if (char* pref = SDL_GetPrefPath("", kPrefApp)) {
        std::filesystem::path p(pref);
        // SDL allocates the string and the caller frees it; `p` holds its own copy by then.
        SDL_free(pref);
        return p;
    }
    // No home folder to write to: keep the game playable and say where the save goes.
    std::error_code ec;
    // With an error code the lookup does not throw but gives an empty path, and the save folder
    // then becomes a relative one named after kPrefApp.
    std::filesystem::path p = std::filesystem::temp_directory_path(ec) / kPrefApp;
    log.Write("No per-user data folder (" + std::string(SDL_GetError()) + "); saving in " + p.string());
    return p;
}

// Looks through the folders of PATH in order and stops at the first that holds an executable
// `name`. An unset PATH counts as not found.
bool ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::stringstream ss(path);
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        // An empty entry stands for the current folder by shell convention; it is skipped, so a
        // program lying there does not count.
        if (dir.empty())
            continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// A GPU the system's drivers can reach: a DRM device node, or NVIDIA's own.
bool HasGpuDevice() {
#ifdef __linux__
    // Passing an error code makes a missing /dev/dri an empty listing instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix, so names such as renderD128 and card0 match.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
#else
    // Other systems are not probed: Create goes on to try a GPU renderer, and OpenWindow falls
    // back if there is none.
    return true;
#endif
}

// Whether the current GL context of a GL renderer draws on the CPU (Mesa's llvmpipe, softpipe...).
bool IsSoftwareGl(const std::string& rendererName) {
    // Matches SDL's "opengl" as well as its "opengles2" driver. The query below needs the GL
    // context that creating the renderer has made current.
    if (rendererName.rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name)
        return false;
    // The name is lowered before the search, as drivers spell it in mixed case. The lambda takes
    // an unsigned char because tolower is undefined for negative values.
    std::string lower(reinterpret_cast<const char*>(name));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "software", "swrast", "swiftshader", "gdi generic"})
        if (lower.find(cpu) != std::string::npos)
            return true;
    return false;
}

} // namespace

// Gives the key's first code in the table, or SDLK_UNKNOWN for a key without a row.
SDL_Keycode SdlPlatform::KeycodeOf(Key key) {
    for (const KeyCode& c : kKeyCodes)
        if (c.key == key)
            return c.code;
    return SDLK_UNKNOWN;
}

// Returns null on failure, with the reason in `error` when the caller passed one. Hints are set
// before the SDL calls that read them, and the size check comes last because it needs the
// renderer's limits.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options, std::string* error) {
    // Reads SDL's error at the moment of the call, before the return destroys a half-built
    // platform and its cleanup can replace the text.
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlPlatform> {
        if (error)
            *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Touches come to us as finger events; the mouse must not turn into touches too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this when a texture is created, so it is set before there is a renderer; "1" asks
    // for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // The bottom face button confirms on every pad, whatever its label (a Nintendo pad's B).
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Starts video and events alone; gamepads, haptics and audio bring up their own subsystems
    // when they are enabled.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail("cannot start SDL video");

    // From here on an early return destroys `p`, whose destructor closes the window and quits SDL.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // The sink comes before the steps below because DefaultDataDir and OpenWindow may already
    // write to the log.
    p->m_log.SetSink([](const std::string& line) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    });
    p->m_storage =
        std::make_unique<Storage>(options.dataDir.empty() ? DefaultDataDir(p->m_log) : options.dataDir);
    p->m_seed = options.seed ? *options.seed : Random::SeedFromOS();

    RendererChoice choice = options.renderer;
    // This replaces Auto alone; a renderer the caller named is tried even when no GPU device is
    // found.
    if (choice == RendererChoice::Auto && !HasGpuDevice())
        choice = RendererChoice::Software;
    if (!p->OpenWindow(options, choice))
        return fail("cannot open a window with a renderer");
    // A GPU renderer that turns out to draw on the CPU after all (a software GL, as under a virtual X
    // server) is slower there than SDL's own software renderer.
    if (options.renderer == RendererChoice::Auto && choice != RendererChoice::Software &&
        IsSoftwareGl(p->m_rendererName)) {
        // OpenWindow overwrites the window and renderer pointers, so the first pair must be
        // destroyed before the second try.
        p->CloseWindow();
        if (!p->OpenWindow(options, RendererChoice::Software))
            return fail("cannot open a window with a renderer");
    }
    // Fills the letterbox with the real output size, which the check below reads.
    p->RefreshSize();
    if (!options.fullscreen) {
        const Letterbox& box = p->m_letterbox;
        // A refusal ends Create when both sides reach kMinSide; a window with a shorter side is
        // let through. Full screen skips the check, since the desktop sets that size. The message
        // is built here without `fail`, as SDL has reported no error.
        if (std::string why = WindowLimits::Refusal(box.OutputWidth(), box.OutputHeight(), p->m_maxTexture);
            !why.empty() && box.OutputWidth() >= WindowLimits::kMinSide &&
            box.OutputHeight() >= WindowLimits::kMinSide) {
            if (error)
                *error = "the window's " + why;
            return nullptr;
        }
    }
    // Holds later resizing to the same limit, which is known once the renderer exists.
    SDL_SetWindowMaximumSize(p->m_window, p->m_maxTexture, p->m_maxTexture);
    return p;
}

// On failure returns false and leaves neither a window nor a renderer behind, so the caller may
// try again with another choice.
bool SdlPlatform::OpenWindow(const Options& options, RendererChoice choice) {
    // The software renderer draws into the window's own pixels, not into a GL texture that SDL would
    // otherwise put between them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, choice == RendererChoice::Software ? "0" : "1");
    // Hints outlive this call, so each is set for every choice; a second try must not inherit the
    // first one's values.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, choice == RendererChoice::OpenGL ? "opengl" : "");
    // With high DPI allowed, the output can have more pixels than the window has points, which is
    // why RefreshSize reads both sizes.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.windowWidth, options.windowHeight, flags);
    if (!m_window)
        return false;
    SDL_SetWindowMinimumSize(m_window, WindowLimits::kMinSide, WindowLimits::kMinSide);

    // Drawing into textures is requested because SceneRenderer keeps its picture in one between
    // frames.
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE;
    rflags |= choice == RendererChoice::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync)
        rflags |= SDL_RENDERER_PRESENTVSYNC;
    m_renderer = SDL_CreateRenderer(m_window, -1, rflags);
    // The second try asks for the software renderer without vsync, so what was granted can differ
    // from the options; the members below are therefore filled from the renderer itself.
    if (!m_renderer && choice != RendererChoice::Software) {
        m_log.Write(std::string("No GPU renderer (") + SDL_GetError() +
                    "); drawing with the software renderer");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!m_renderer) {
        CloseWindow();
        return false;
    }
    // Zeroed first, so that a failed query or a limit reported as 0 falls back to kMaxSide below.
    // The smaller side counts: limits of 16384 by 8192 give 8192.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) {
        m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        m_rendererName = info.name ? info.name : "";
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || m_rendererName == "software";
    }
    // A window the renderer cannot hold would take seconds and gigabytes to show one card.
    m_maxTexture = std::min(info.max_texture_width > 0 ? info.max_texture_width : WindowLimits::kMaxSide,
                            info.max_texture_height > 0 ? info.max_texture_height : WindowLimits::kMaxSide);
    // Set for a GL renderer on a video driver that shows nothing, where FinishFrame then waits
    // until GL has carried out its queued commands. Otherwise it stays null and FinishFrame does
    // nothing.
    m_glFinish = nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (unseen && m_rendererName.rfind("opengl", 0) == 0)
        m_glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // Makes filled shapes respect the alpha of their colour; SDL's default would overwrite what
    // lies beneath.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// The renderer goes before the window it draws into. Clearing the pointers lets the destructor
// call this again after a failed OpenWindow; glFinish is dropped because it came from the context
// that is now gone.
void SdlPlatform::CloseWindow() {
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_renderer = nullptr;
    m_window = nullptr;
    m_glFinish = nullptr;
}

void SdlPlatform::FinishFrame() {
    if (m_glFinish)
        m_glFinish();
}

SdlPlatform::~SdlPlatform() {
    // Devices are closed while their subsystems still run; SDL_Quit shuts those down at the end.
    for (SDL_Haptic* h : m_haptics)
        SDL_HapticClose(h);
    for (auto& [id, pad] : m_pads)
        SDL_GameControllerClose(pad);
    CloseWindow();
    SDL_Quit();
}

// Reads the size in window points, which mouse events use, and in output pixels, which drawing
// uses. A window of 1280 by 720 points may have an output of 2560 by 1440.
void SdlPlatform::RefreshSize() {
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    int ow = 0, oh = 0;
    // When the renderer gives no usable size, one window point is taken as one pixel.
    if (SDL_GetRendererOutputSize(m_renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = m_windowWidth;
        oh = m_windowHeight;
    }
    // WindowToCanvas divides by these, so a window reported with no width or height must not leave
    // a zero.
    m_windowWidth = std::max(m_windowWidth, 1);
    m_windowHeight = std::max(m_windowHeight, 1);
    m_letterbox = Letterbox(ow, oh, m_canvas);
}

// The output stays as it is; the letterbox is rebuilt around the new canvas shape, so positions
// are mapped differently from the next event on.
void SdlPlatform::SetCanvasSize(glm::vec2 canvas) {
    if (canvas == m_canvas)
        return;
    m_canvas = canvas;
    m_letterbox = Letterbox(m_letterbox.OutputWidth(), m_letterbox.OutputHeight(), m_canvas);
}

float SdlPlatform::OutputAspect() const {
    return static_cast<float>(m_letterbox.OutputWidth()) / static_cast<float>(m_letterbox.OutputHeight());
}

bool SdlPlatform::IsFullscreen() const {
    // Either flag counts: borderless at desktop size, which this class asks for, or full screen
    // with a mode of its own.
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlPlatform::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(m_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        m_log.Write(std::string("Cannot switch full screen: ") + SDL_GetError());
    // Measures at once rather than waiting for SDL's size event, so the mapping already fits the
    // new window when this returns.
    RefreshSize();
}

// On a window 1280 points wide with an output of 2560 pixels, x = 100 becomes pixel 200, which the
// letterbox then maps to the canvas.
glm::vec2 SdlPlatform::WindowToCanvas(glm::vec2 w) const {
    const float sx = static_cast<float>(m_letterbox.OutputWidth()) / static_cast<float>(m_windowWidth);
    const float sy = static_cast<float>(m_letterbox.OutputHeight()) / static_cast<float>(m_windowHeight);
    return m_letterbox.ToCanvas({w.x * sx, w.y * sy});
}

// The reverse of WindowToCanvas, with the two steps in the opposite order: canvas to output
// pixels, then pixels to window points. ScriptDriver places its mouse events with it.
glm::vec2 SdlPlatform::CanvasToWindow(glm::vec2 c) const {
    const glm::vec2 o = m_letterbox.ToOutput(c);
    const float sx = static_cast<float>(m_windowWidth) / static_cast<float>(m_letterbox.OutputWidth());
    const float sy = static_cast<float>(m_windowHeight) / static_cast<float>(m_letterbox.OutputHeight());
    return {o.x * sx, o.y * sy};
}

// Finger ids are told apart per touch device, hence the pair. A pair seen for the first time gets
// the next number and keeps it until ReleaseFinger; a later touch gets a new number even if SDL
// uses the same id again.
long long SdlPlatform::FingerId(SDL_TouchID touch, SDL_FingerID finger) {
    // SDL's ids may be any value; the game's are small positive numbers, apart from the mouse's.
    auto key = std::make_pair(touch, finger);
    auto it = m_fingers.find(key);
    if (it != m_fingers.end())
        return it->second;
    const long long id = m_nextFinger++;
    m_fingers[key] = id;
    return id;
}

void SdlPlatform::ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger) {
    m_fingers.erase({touch, finger});
}

// True for a pad that is still open here but that SDL already reports as detached. An id not in
// m_pads gives false, so its events pass.
bool SdlPlatform::PadLeaving(SDL_JoystickID id) const {
    const auto it = m_pads.find(id);
    return it != m_pads.end() && !SDL_GameControllerGetAttached(it->second);
}

void SdlPlatform::EnableGamepads() {
    if (m_gamepadsEnabled)
        return;
    // Set before the attempt, so a failed start is logged once and not tried again.
    m_gamepadsEnabled = true;
    // SDL reads the mappings in SDL_GAMECONTROLLERCONFIG itself as it starts.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        m_log.Write(std::string("Gamepads unavailable: ") + SDL_GetError());
        return;
    }
    AddMappingFile();
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
}

// Adds the player's own controller mappings from the data folder. A missing file is normal and
// passes silently; other failures cost one log line and the game goes on without them.
void SdlPlatform::AddMappingFile() {
    const std::filesystem::path path = m_storage->PathOf(ControllerMappings::kFileName);
    const ReadResult read = Storage::Read(path, ControllerMappings::kMaxBytes);
    if (read.failure == ReadFailure::Missing)
        return;
    if (!read.text) {
        m_log.Write("Controller mappings " + path.string() + " not used: " + read.error);
        return;
    }
    // The text is checked before SDL sees the file, and a verdict that is not ok leaves the whole
    // file unused.
    const ControllerMappings::Verdict verdict = ControllerMappings::Check(*read.text);
    if (!verdict.ok) {
        m_log.Write("Controller mappings " + path.string() + " not used: " +
                    (verdict.line > 0 ? "line " + std::to_string(verdict.line) + ": " : std::string()) +
                    verdict.why);
        return;
    }
    // SDL reads the file again by its path and skips mappings meant for other platforms, which is
    // why the log sets the number added against the number in the file.
    const int added = SDL_GameControllerAddMappingsFromFile(path.string().c_str());
    if (added < 0)
        m_log.Write("Controller mappings " + path.string() + " not used: " + SDL_GetError());
    else
        m_log.Write("Controller mappings: " + std::to_string(added) + " of " +
                    std::to_string(verdict.mappings) + " in " + path.string() + " are for this system");
}

// `input` reports that m_input was told something, `redraw` that the picture must be drawn again,
// `renderReset` that textures have lost their contents. An event without a case sets none of them.
SdlPlatform::EventEffect SdlPlatform::HandleEvent(const SDL_Event& e) {
    EventEffect fx;
    switch (e.type) {
    case SDL_QUIT:
        fx.quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // Moving to another display can change the pixels per point without changing the window's
        // size in points, so that event is measured like a resize.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            RefreshSize();
            fx.redraw = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // No motion arrives once the pointer is outside, so the input has to be told that the
            // mouse is gone.
            m_input.MouseLeft();
            fx.input = true;
            fx.redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            fx.redraw = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        fx.renderReset = true;
        fx.redraw = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A touch also arrives as a synthetic mouse press; the finger events already carry it.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            m_input.MouseDown(
                WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            fx.input = true;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            m_input.MouseUp(WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            fx.input = true;
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion is passed on whether or not a button is held.
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            m_input.MouseMove(
                WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            fx.input = true;
        }
        break;
    case SDL_FINGERDOWN:
        // Finger positions are fractions of the window, so they go straight to the letterbox
        // without the point-to-pixel scaling that the mouse needs.
        m_input.FingerDown(FingerId(e.tfinger.touchId, e.tfinger.fingerId),
                           m_letterbox.NormalizedToCanvas({e.tfinger.x, e.tfinger.y}));
        fx.input = true;
        break;
    case SDL_FINGERMOTION:
        m_input.FingerMove(FingerId(e.tfinger.touchId, e.tfinger.fingerId),
                           m_letterbox.NormalizedToCanvas({e.tfinger.x, e.tfinger.y}));
        fx.input = true;
        break;
    case SDL_FINGERUP:
        m_input.FingerUp(FingerId(e.tfinger.touchId, e.tfinger.fingerId),
                         m_letterbox.NormalizedToCanvas({e.tfinger.x, e.tfinger.y}));
        // Comes after FingerUp, which still needs the finger's number; asking for it after the
        // release would create a new one.
        ReleaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
        fx.input = true;
        break;
    case SDL_KEYDOWN: {
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        const SDL_Keycode k = e.key.keysym.sym;
        // A held key counts as one press. Without this, holding F11 would keep switching full
        // screen on and off.
        if (e.key.repeat)
            break;
        // F11 switches the window and then also reaches the game as Key::F11, while Alt+Enter
        // stops here.
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
            ToggleFullscreen();
            fx.redraw = true;
            if (k != SDLK_F11)
                break; // Alt+Enter is the window's, not the game's
        }
        if (auto key = KeyFor(k)) {
            m_input.KeyPressed(*key);
            fx.input = true;
        }
        break;
    }
    case SDL_KEYUP:
        if (auto key = KeyFor(e.key.keysym.sym)) {
            m_input.KeyReleased(*key);
            fx.input = true;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // The event names a device index; the pad is known by its instance id from then on.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // The pad may be announced again while it is open. SDL counts the opens of a
            // controller, so this close gives back the extra one and the first stays valid.
            if (m_pads.count(id)) {
                SDL_GameControllerClose(pad);
                break;
            }
            m_pads[id] = pad;
            const GamepadType type = TypeOf(pad);
            const char* name = SDL_GameControllerName(pad);
            m_log.Write(std::string("Gamepad connected: ") + (name ? name : "unnamed") + " (" +
                        TypeName(type) + " buttons)");
            m_input.GamepadConnected(id, type);
            fx.input = true;
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // On removal `which` is the instance id, the key of m_pads, and not a device index as it
        // is on arrival.
        if (auto it = m_pads.find(e.cdevice.which); it != m_pads.end()) {
            SDL_GameControllerClose(it->second);
            m_pads.erase(it);
            m_log.Write("Gamepad disconnected");
            // All pads share m_stick, so it is centred once the last one has gone and not while
            // another may be holding it.
            if (m_pads.empty())
                m_stick = {0.f, 0.f};
            m_input.GamepadDisconnected(e.cdevice.which);
            fx.input = true;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (auto b = ButtonFor(e.cbutton.button)) {
            m_input.ButtonPressed(*b);
            fx.input = true;
        }
        break;
    case SDL_CONTROLLERBUTTONUP:
        // A pad pulled out lets go of whatever it held just before it leaves: no release of the game's.
        if (PadLeaving(e.cbutton.which))
            break;
        if (auto b = ButtonFor(e.cbutton.button)) {
            m_input.ButtonReleased(*b);
            fx.input = true;
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        if (PadLeaving(e.caxis.which) ||
            (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY))
            break;
        // SDL's axis runs from -32768 to 32767, so the lowest value would come out just below -1
        // without the clamp.
        float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
        // Each axis is tested alone: 8000 is about 0.24 and becomes 0, while 16384 stays about
        // 0.5. Values beyond the dead zone are not rescaled.
        if (std::fabs(v) < kStickDeadZone)
            v = 0.f;
        // Up on the stick is up on the table: SDL's y grows downwards.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            m_stick.x = v;
        else
            m_stick.y = -v;
        // An event carries one axis; m_stick remembers the other, so both go to the input
        // together.
        m_input.SetStick(m_stick);
        fx.input = true;
        break;
    }
    default:
        break;
    }
    return fx;
}

std::string SdlPlatform::SystemLanguage() {
    std::vector<PreferredLocale> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The list ends at an entry whose language is null. A country may be missing as well and
        // is then passed on as empty.
        for (SDL_Locale* l = list; l->language; ++l)
            locales.push_back({l->language, l->country ? l->country : ""});
        // The entries and their strings are one allocation, so a single free after the copying is
        // enough.
        SDL_free(list);
    }
    return SystemLanguageFromLocales(locales);
}

bool SdlPlatform::OpenURL(const std::string& url) {
    // Only web and mail addresses leave the game; anything else could start a program.
    const bool web =
        url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    // Refuses control characters. The cast keeps UTF-8 bytes from 0x80 up acceptable; as a signed
    // char they would be negative and fall below 0x20.
    const bool clean = std::none_of(url.begin(), url.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (!web || !clean) {
        m_log.Write("Not opening '" + url + "': not a web address");
        return false;
    }
#if defined(__linux__) || defined(__FreeBSD__)
    // SDL hands the address to xdg-open in a child process and reports success whatever happens there.
    if (!ProgramOnPath("xdg-open")) {
        m_log.Write("Cannot open " + url + ": no web browser (xdg-open is not installed)");
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        m_log.Write("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

namespace {
constexpr Uint32 kPulseMilliseconds = 60;
}

bool SdlPlatform::PadCanRumble() const {
    for (const auto& [id, pad] : m_pads)
        if (pad && SDL_GameControllerHasRumble(pad))
            return true;
    return false;
}

// The pads are asked anew at each call because they come and go; m_haptics is filled once, by
// EnableAudio.
bool SdlPlatform::CanVibrate() const {
    return PadCanRumble() || !m_haptics.empty();
}

void SdlPlatform::HapticPulse(float intensity, float sharpness) {
    // Clamping lets a NaN through, and converting one to an integer is undefined, so values that
    // are not finite become 0 first.
    const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
    // Scales 0..1 to SDL's 16-bit range, dropping the fraction: 0.5 gives 32767 and 1 gives 65535.
    // Expects a value that has already been through `unit`.
    const auto strength = [](float v) { return static_cast<Uint16>(v * 0xFFFF); };
    if (PadCanRumble()) {
        // A pad's low-frequency motor gives the weight of a pulse, the high-frequency one its edge.
        for (const auto& [id, pad] : m_pads)
            if (pad && SDL_GameControllerHasRumble(pad))
                SDL_GameControllerRumble(pad, strength(unit(intensity)), strength(unit(sharpness)),
                                         kPulseMilliseconds);
        // Pads that rumble take the pulse instead of the haptic devices, so it is not felt twice.
        return;
    }
    // A vibrator has one motor: a sharper pulse is a shorter one.
    const auto ms = static_cast<Uint32>(kPulseMilliseconds * (1.5f - unit(sharpness)));
    // A pulse of sharpness 0 lasts 90 ms, 0.5 lasts 60 ms and 1 lasts 30 ms; the intensity sets
    // the strength alone.
    for (SDL_Haptic* h : m_haptics)
        SDL_HapticRumblePlay(h, unit(intensity), ms);
}

void SdlPlatform::EnableAudio(const std::filesystem::path& soundFolder) {
    // Runs on every call, since Open returns at once when a device is open and otherwise tries
    // again. The haptic part below runs once.
    m_audio.Open(soundFolder);
    if (m_hapticsEnabled)
        return;
    m_hapticsEnabled = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        return; // no haptic devices on this system: pads still rumble
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        // A gamepad listed here too is felt through its rumble instead while it is connected.
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h)
            continue;
        // SDL plays a simple rumble on a device that has been initialised for it, so one that
        // lacks the support or fails the start is closed and not kept.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            m_haptics.push_back(h);
        else
            SDL_HapticClose(h);
    }
}

} // namespace ms
