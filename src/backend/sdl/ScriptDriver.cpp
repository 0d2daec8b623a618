#include "backend/sdl/ScriptDriver.h"

#include "backend/sdl/App.h"
#include "backend/sdl/SdlPlatform.h"
#include "play/Arguments.h"
#include "play/Script.h"
#include "play/ScriptExecutor.h"
#include "play/ScriptFile.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace ms {

namespace {

constexpr SDL_TouchID kScriptTouch = 7001; // a device id of our own for scripted fingers

struct KeyName {
    const char* name;
    SDL_Keycode code;
};
constexpr KeyName kKeys[] = {{"A", SDLK_a},
                             {"D", SDLK_d},
                             {"L", SDLK_l},
                             {"Left", SDLK_LEFT},
                             {"Right", SDLK_RIGHT},
                             {"Up", SDLK_UP},
                             {"Down", SDLK_DOWN},
                             {"Enter", SDLK_RETURN},
                             {"Space", SDLK_SPACE},
                             {"Escape", SDLK_ESCAPE},
                             {"Backspace", SDLK_BACKSPACE},
                             {"Tab", SDLK_TAB},
                             {"F11", SDLK_F11}};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream ss(line.substr(0, line.find('#')));
    std::string w;
    while (ss >> w)
        out.push_back(w);
    return out;
}

} // namespace

bool ScriptDriver::Frame() {
    if (m_ended)
        return false;
    if (!m_app.Frame(App::kFixedStep)) {
        m_ended = true;
        return false;
    }
    return true;
}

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
        if (e.type == SDL_FINGERDOWN)
            ++m_finger;
        e.tfinger.timestamp = SDL_GetTicks();
        e.tfinger.touchId = kScriptTouch;
        e.tfinger.fingerId = m_finger;
        e.tfinger.x = out.x / static_cast<float>(lb.OutputWidth());
        e.tfinger.y = out.y / static_cast<float>(lb.OutputHeight());
        e.tfinger.pressure = 1.f;
        e.tfinger.windowID = window;
    } else {
        const glm::vec2 w = m_platform.CanvasToWindow(canvas);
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

void ScriptDriver::Advance(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / App::kFixedStep - 1e-6));
    for (int i = 0; i < frames && Frame(); ++i) {
    }
}

bool ScriptDriver::RunLine(const std::string& raw, int number, std::string& error) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const auto words = Words(line);
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    if (!words.empty()) {
        const std::string& verb = words[0];
        if (verb == "pointer") {
            if (words.size() != 2 || (words[1] != "mouse" && words[1] != "touch"))
                return fail("pointer takes 'mouse' or 'touch'");
            m_touch = words[1] == "touch";
            return true;
        }
        if (verb == "key") {
            if (words.size() != 2)
                return fail("key takes one key name");
            for (const KeyName& k : kKeys)
                if (words[1] == k.name) {
                    SDL_Event e{};
                    e.type = SDL_KEYDOWN;
                    e.key.windowID = SDL_GetWindowID(m_platform.Window());
                    e.key.state = SDL_PRESSED;
                    e.key.keysym.sym = k.code;
                    e.key.keysym.scancode = SDL_GetScancodeFromKey(k.code);
                    SDL_PushEvent(&e);
                    Frame();
                    e.type = SDL_KEYUP;
                    e.key.state = SDL_RELEASED;
                    SDL_PushEvent(&e);
                    return true;
                }
            return fail("unknown key '" + words[1] + "'");
        }
        if (verb == "click") {
            // A point may lie left of or above the canvas, in the letterbox's bars.
            float x = 0, y = 0;
            if (words.size() != 3 || !ParseDecimal(words[1], x, true) || !ParseDecimal(words[2], y, true))
                return fail("click takes a point of the canvas, such as 960 540");
            Click({x, y});
            return true;
        }
        if (verb == "frames") {
            int n = 0;
            if (words.size() != 2 || !ParseDecimal(words[1], n) || n > 1000000)
                return fail("frames takes a number from 0 to 1000000");
            for (int i = 0; i < n && Frame(); ++i) {
            }
            return true;
        }
        if (verb == "resize") {
            int w = 0, h = 0;
            const size_t x = words.size() == 2 ? words[1].find('x') : std::string::npos;
            if (x == std::string::npos || !ParseDecimal(std::string_view(words[1]).substr(0, x), w) ||
                !ParseDecimal(std::string_view(words[1]).substr(x + 1), h) || w < 320 || h < 240 ||
                w > 16384 || h > 16384)
                return fail("resize takes a size such as 1280x720");
            SDL_SetWindowSize(m_platform.Window(), w, h);
            m_platform.RefreshSize();
            m_app.Renderer().Invalidate();
            Frame();
            return true;
        }
        if (verb == "screenshot") {
            if (words.size() != 2)
                return fail("screenshot takes a file name");
            std::string why;
            if (!m_app.SaveScreenshot(words[1], &why))
                return fail("cannot save " + words[1] + ": " + why);
            return true;
        }
    }
    auto cmd = ParseScriptLine(line, number, error);
    if (!cmd)
        return error.empty();
    return RunScriptCommand(*this, *cmd, error);
}

int ScriptDriver::Run(ScriptFile& script) {
    std::string line, error;
    while (!m_ended && script.NextLine(line, error))
        if (!RunLine(line, script.LineNumber(), error))
            break;
    if (!error.empty()) {
        std::fprintf(stderr, "moonstone: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

} // namespace ms
