#pragma once
#include "play/ScriptPointer.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace ms {

class App;
class SdlPlatform;
struct ScriptCommand;
class ScriptFile;

// Plays a script through the window's real input path: every tap, drag and key becomes an SDL
// event pushed onto SDL's queue, so the game sees exactly what a player's mouse, finger or keyboard
// gives it. Frames run at a fixed 1/60 s, as in the headless play tool, and the commands are the play
// tool's (play/Script.h), with `resize` and `screenshot`, which only a window can do.
class ScriptDriver : public ScriptPointer {
public:
    ScriptDriver(App& app, SdlPlatform& platform) : m_app(app), m_platform(platform) {}
    ~ScriptDriver() override;
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // The exit status: 0 when every command ran, 2 at the first bad or impossible one or at a line
    // that cannot be read.
    int Run(ScriptFile& script);
    // One line; false with `error` set when it is bad or cannot be carried out.
    bool RunLine(const std::string& line, int number, std::string& error);

    // The input primitives, in reference-canvas points; Click and Drag come from ScriptPointer.
    void Press(glm::vec2 p) override;
    void Move(glm::vec2 p) override;
    void Release(glm::vec2 p) override;
    void KeyPress(Key k) override;
    void KeyRelease(Key k) override;
    void SetTouch(bool touch) override { m_touch = touch; }
    // The script's pad is a virtual joystick SDL presents as a game controller: its buttons reach the
    // game through SDL's controller events, as a real pad's do.
    bool PadConnect(GamepadType type, std::string& why) override;
    bool PadDisconnect(std::string& why) override;
    bool PadPress(GamepadButton b, std::string& why) override;
    bool PadRelease(GamepadButton b, std::string& why) override;
    void Step() override { Frame(); }
    void Advance(double seconds) override;
    Scene& GetScene() override;
    bool Resize(int width, int height, std::string& why) override;
    bool Screenshot(const std::string& file, std::string& why) override;
    bool Frame();

private:
    void PushPointer(Uint32 type, glm::vec2 canvas);
    void PushKey(Uint32 type, Key k);
    bool SetPadButton(GamepadButton b, bool down, std::string& why);
    void DetachPad();

    App& m_app;
    SdlPlatform& m_platform;
    bool m_touch = false;
    bool m_ended = false; // the window was closed
    SDL_FingerID m_finger = 0;
    SDL_Joystick* m_pad = nullptr; // the script's virtual pad while it is connected
    int m_padIndex = -1;
};

} // namespace ms
