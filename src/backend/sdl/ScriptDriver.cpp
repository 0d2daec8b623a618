/*
 * Turns script commands into SDL events and virtual joystick state, then runs frames of the app so
 * that the game takes them in. Run reads the script line by line and hands each line to RunLine,
 * which parses it and lets RunScriptCommand call back into the driver's primitives. An input
 * primitive puts its input in place first and calls Frame after it, so the input is waiting when
 * that frame starts. Frame is where the app is stepped; once the app reports its end, m_ended
 * stays set, further frames do nothing and Run reads no more lines.
 */
#include "backend/sdl/ScriptDriver.h"

#include "backend/sdl/App.h"
#include "backend/sdl/SdlPlatform.h"
#include "play/Arguments.h"
#include "play/Script.h"
#include "play/ScriptExecutor.h"
#include "play/ScriptFile.h"

#include <cmath>
#include <cstdio>

namespace ms {

namespace {

constexpr SDL_TouchID kScriptTouch = 7001; // a device id of our own for scripted fingers

// USB ids that make SDL see the script's pad as one of a maker's, for its button pictures.
struct PadIds {
    GamepadType type;
    Uint16 vendor, product;
};
// A type without a row here, such as Generic, leaves the vendor and product at zero in PadConnect.
constexpr PadIds kPadIds[] = {{GamepadType::Xbox, 0x045e, 0x028e},
                              {GamepadType::PlayStation, 0x054c, 0x09cc},
                              {GamepadType::Nintendo, 0x057e, 0x2009}};

// The reverse of ButtonFor in SdlPlatform.cpp, so the two tables must change together: South goes
// out as SDL's A here and comes back as South there.
int SdlButtonOf(GamepadButton b) {
    switch (b) {
    case GamepadButton::South:
        return SDL_CONTROLLER_BUTTON_A;
    case GamepadButton::East:
        return SDL_CONTROLLER_BUTTON_B;
    case GamepadButton::West:
        return SDL_CONTROLLER_BUTTON_X;
    case GamepadButton::North:
        return SDL_CONTROLLER_BUTTON_Y;
    case GamepadButton::LeftShoulder:
        return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case GamepadButton::RightShoulder:
        return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case GamepadButton::Start:
        return SDL_CONTROLLER_BUTTON_START;
    case GamepadButton::Back:
        return SDL_CONTROLLER_BUTTON_BACK;
    case GamepadButton::DpadUp:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case GamepadButton::DpadDown:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case GamepadButton::DpadLeft:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case GamepadButton::DpadRight:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    default:
        return SDL_CONTROLLER_BUTTON_INVALID; // the stick's directions are no buttons
    }
}

constexpr const char* kNoPad = "no pad is connected ('pad connect' first)";

} // namespace

// Calls DetachPad rather than PadDisconnect, which would run a frame of the app during
// destruction.
ScriptDriver::~ScriptDriver() {
    DetachPad();
}

// Copes with a half-finished connection: the joystick is closed if it was opened, the device
// detached if it was attached. Both members are reset, so a second call does nothing.
void ScriptDriver::DetachPad() {
    if (m_pad)
        SDL_JoystickClose(m_pad);
    if (m_padIndex >= 0)
        SDL_JoystickDetachVirtual(m_padIndex);
    m_pad = nullptr;
    m_padIndex = -1;
}

bool ScriptDriver::PadConnect(GamepadType type, std::string& why) {
    if (m_pad) {
        why = "the script's pad is connected already";
        return false;
    }
    // SDL's joystick side must be running before a virtual device can be attached. The call does
    // nothing when gamepads were enabled earlier.
    m_platform.EnableGamepads();
    // A script plays whether or not its window has the focus (an offscreen one never does), and SDL
    // holds a pad's events back from a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // SetPadButton passes an SDL_CONTROLLER_BUTTON_ value as the joystick's button index, so the
    // pad needs as many buttons as that enum has.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.name = "Moonstone script pad";
    for (const PadIds& ids : kPadIds)
        if (ids.type == type) {
            desc.vendor_id = ids.vendor;
            desc.product_id = ids.product;
        }
    m_padIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (m_padIndex >= 0)
        m_pad = SDL_JoystickOpen(m_padIndex);
    // Catches both failures, attaching and opening, since m_pad stays null in either case.
    if (!m_pad) {
        // The error text is taken before DetachPad, whose own SDL calls could replace it.
        why = std::string("cannot plug in the script's pad: ") + SDL_GetError();
        DetachPad();
        return false;
    }
    // Gives the app a frame to take in the pad's arrival before the next command presses a button.
    Frame();
    return true;
}

bool ScriptDriver::PadDisconnect(std::string& why) {
    if (!m_pad) {
        why = kNoPad;
        return false;
    }
    DetachPad();
    Frame();
    return true;
}

// Sets the button's state on the virtual joystick instead of pushing an event; SDL notices the
// change when it next updates its joysticks and makes the controller event itself.
bool ScriptDriver::SetPadButton(GamepadButton b, bool down, std::string& why) {
    if (!m_pad) {
        why = kNoPad;
        return false;
    }
    const int button = SdlButtonOf(b);
    // The test for an invalid button comes first, so such a value does not reach SDL as an index.
    if (button == SDL_CONTROLLER_BUTTON_INVALID ||
        SDL_JoystickSetVirtualButton(m_pad, button, down ? 1 : 0) != 0) {
        why = std::string("cannot press the script pad's button: ") + SDL_GetError();
        return false;
    }
    Frame();
    return true;
}

bool ScriptDriver::PadPress(GamepadButton b, std::string& why) {
    return SetPadButton(b, true, why);
}

bool ScriptDriver::PadRelease(GamepadButton b, std::string& why) {
    return SetPadButton(b, false, why);
}

// Advances the app by one fixed step, whatever the real time is. Returns false from the moment the
// app has ended, without calling it again.
bool ScriptDriver::Frame() {
    if (m_ended)
        return false;
    if (!m_app.Frame(App::kFixedStep)) {
        m_ended = true;
        return false;
    }
    return true;
}

// `type` is one of SDL's mouse event types in both modes; in touch mode it is translated to the
// matching finger event. HandleEvent in SdlPlatform.cpp later maps the position back to the
// canvas.
void ScriptDriver::PushPointer(Uint32 type, glm::vec2 canvas) {
    SDL_Event e{};
    const Uint32 window = SDL_GetWindowID(m_platform.Window());
    if (m_touch) {
        // Fingers report positions as fractions of the window.
        const Letterbox& lb = m_platform.CurrentLetterbox();
        const glm::vec2 out = lb.ToOutput(canvas);
        e.type = type == SDL_MOUSEBUTTONDOWN ? SDL_FINGERDOWN
                 : type == SDL_MOUSEBUTTONUP ? SDL_FINGERUP
                                             : SDL_FINGERMOTION;
        // A press starts a new finger, and the moves and the release after it reuse its id. The
        // first press gets id 1.
        if (e.type == SDL_FINGERDOWN)
            ++m_finger;
        e.tfinger.timestamp = SDL_GetTicks();
        e.tfinger.touchId = kScriptTouch;
        e.tfinger.fingerId = m_finger;
        // With an output 1280 pixels wide, x = 320 is sent as 0.25.
        e.tfinger.x = out.x / static_cast<float>(lb.OutputWidth());
        e.tfinger.y = out.y / static_cast<float>(lb.OutputHeight());
        e.tfinger.pressure = 1.f;
        e.tfinger.windowID = window;
    } else {
        const glm::vec2 w = m_platform.CanvasToWindow(canvas);
        // SDL's mouse positions are whole window points; rounding sends 99.6 as 100 where a plain
        // cast would give 99.
        const int x = static_cast<int>(std::lround(w.x)), y = static_cast<int>(std::lround(w.y));
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.timestamp = SDL_GetTicks();
            e.motion.windowID = window;
            e.motion.which = 0;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.timestamp = SDL_GetTicks();
            // `which` must differ from SDL_TOUCH_MOUSEID, or HandleEvent would drop the event as a
            // touch's synthetic mouse.
            e.button.windowID = window;
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    }
    SDL_PushEvent(&e);
}

void ScriptDriver::Press(glm::vec2 p) {
    PushPointer(SDL_MOUSEBUTTONDOWN, p);
    Frame();
}

void ScriptDriver::Move(glm::vec2 p) {
    PushPointer(SDL_MOUSEMOTION, p);
    Frame();
}

void ScriptDriver::Release(glm::vec2 p) {
    PushPointer(SDL_MOUSEBUTTONUP, p);
    Frame();
}

Scene& ScriptDriver::GetScene() {
    return m_app.GetScene();
}

// Rounds up to whole frames; the small subtraction keeps a rounding error in the division from
// adding one. At 1/60 s, 0.5 s is 30 frames and 0.51 s (30.6) is 31, while zero or less runs none.
void ScriptDriver::Advance(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / App::kFixedStep - 1e-6));
    for (int i = 0; i < frames && Frame(); ++i) {
    }
}

// KeycodeOf gives the first code listed for the key, so Enter arrives as the main Return key. The
// modifiers stay zero, so a scripted Enter is not taken for Alt+Enter.
void ScriptDriver::PushKey(Uint32 type, Key k) {
    SDL_Event e{};
    e.type = type;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = SDL_GetWindowID(m_platform.Window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SdlPlatform::KeycodeOf(k);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void ScriptDriver::KeyPress(Key k) {
    PushKey(SDL_KEYDOWN, k);
    Frame();
}

void ScriptDriver::KeyRelease(Key k) {
    PushKey(SDL_KEYUP, k);
    Frame();
}

bool ScriptDriver::Resize(int width, int height, std::string&) {
    SDL_SetWindowSize(m_platform.Window(), width, height);
    // Rebuilds the letterbox at once instead of waiting for SDL's size event, so the next pointer
    // command is placed by the new size.
    m_platform.RefreshSize();
    m_app.Renderer().Invalidate();
    Frame();
    return true;
}

bool ScriptDriver::Screenshot(const std::string& file, std::string& why) {
    std::string reason;
    if (m_app.SaveScreenshot(file, &reason))
        return true;
    why = "cannot save " + file + ": " + reason;
    return false;
}

bool ScriptDriver::RunLine(const std::string& raw, int number, std::string& error) {
    std::string line = raw;
    // Lines of a file with CRLF endings still carry the carriage return, which is removed before
    // parsing.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    auto cmd = ParseScriptLine(line, number, error);
    // No command and no error means the line holds nothing to run, which counts as success. This
    // relies on `error` being empty on entry, as it is in Run, which stops at the first error.
    if (!cmd)
        return error.empty();
    return RunScriptCommand(*this, *cmd, error);
}

int ScriptDriver::Run(ScriptFile& script) {
    std::string line, error;
    while (!m_ended && script.NextLine(line, error))
        if (!RunLine(line, script.LineNumber(), error))
            break;
    // The loop ends at the end of the script, at a bad line, at a read failure or when the app has
    // ended. The error text tells these apart, so an app that ended without one gives 0.
    if (!error.empty()) {
        std::fprintf(stderr, "moonstone: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

} // namespace ms
