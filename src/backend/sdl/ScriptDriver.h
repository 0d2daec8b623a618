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
// event pushed onto SDL's queue, so the game sees exactly what a player's mouse or finger gives it.
// Frames run at a fixed 1/60 s, as in the headless play tool, and `dump` prints the same state line.
//
// Besides the play tool's commands it knows:
//   pointer mouse|touch     send presses as mouse buttons (the default) or as finger touches
//   key <name>              press and release a key (A, D, L, Left, Right, Up, Down, Enter, Space,
//                           Escape, Backspace, Tab, F11)
//   click <x> <y>           press and release at a point of the 1920x1080 canvas
//   frames <n>              run n frames
//   resize <w>x<h>          resize the window
//   screenshot <file.png>   save the current picture
class ScriptDriver : public ScriptPointer {
public:
    ScriptDriver(App& app, SdlPlatform& platform) : m_app(app), m_platform(platform) {}

    // The exit status: 0 when every command ran, 2 at the first bad or impossible one or at a line
    // that cannot be read.
    int Run(ScriptFile& script);
    // One line; false with `error` set when it is bad or cannot be carried out.
    bool RunLine(const std::string& line, int number, std::string& error);

    // The input primitives, in reference-canvas points; Click and Drag come from ScriptPointer.
    void Press(glm::vec2 p) override;
    void Move(glm::vec2 p) override;
    void Release(glm::vec2 p) override;
    void Step() override { Frame(); }
    void Advance(double seconds) override;
    Scene& GetScene() override;
    bool Frame();
    void SetTouch(bool touch) { m_touch = touch; }

private:
    void PushPointer(Uint32 type, glm::vec2 canvas);

    App& m_app;
    SdlPlatform& m_platform;
    bool m_touch = false;
    bool m_ended = false; // the window was closed
    SDL_FingerID m_finger = 0;
};

} // namespace ms
