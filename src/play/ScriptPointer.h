#pragma once
#include "engine/Input.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace ms {

class Scene;

// A player's pointer, keyboard and gamepad as a backend drives them, each press, move and release
// followed by one frame. The headless runner and the window's script driver both implement it, so a
// script taps the same way in either. The script has one pad of its own, which arrives and leaves as
// a controller plugged in and pulled out would.
class ScriptPointer {
public:
    virtual ~ScriptPointer() = default;
    virtual void Press(glm::vec2 p) = 0;
    virtual void Move(glm::vec2 p) = 0;
    virtual void Release(glm::vec2 p) = 0;
    virtual void KeyPress(Key k) = 0;
    virtual void KeyRelease(Key k) = 0;
    // Presses as finger touches (true) or as the mouse's button (false, the default).
    virtual void SetTouch(bool touch) = 0;
    // The script's pad: false with `why` when it is not connected (or, for Connect, already is).
    virtual bool PadConnect(GamepadType type, std::string& why) = 0;
    virtual bool PadDisconnect(std::string& why) = 0;
    virtual bool PadPress(GamepadButton b, std::string& why) = 0;
    virtual bool PadRelease(GamepadButton b, std::string& why) = 0;
    virtual void Step() = 0;
    virtual void Advance(double seconds) = 0;
    virtual Scene& GetScene() = 0;
    // What only a window can do; false with `why` elsewhere.
    virtual bool Resize(int /*width*/, int /*height*/, std::string& why) {
        why = "resize needs the window (moonstone --script)";
        return false;
    }
    virtual bool Screenshot(const std::string& /*file*/, std::string& why) {
        why = "screenshot needs the window (moonstone --script)";
        return false;
    }

    // Press, one frame held, release: a touch that ends in the frame after its press paints nothing.
    void Click(glm::vec2 p) {
        Press(p);
        Step();
        Release(p);
    }
    // Press on the first point, hold a frame, move across the others frame by frame, release.
    void Drag(const std::vector<glm::vec2>& points) {
        if (points.empty())
            return;
        Press(points.front());
        Step();
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i]);
        Release(points.back());
    }
    // A key pressed for one frame and released.
    void KeyTap(Key k) {
        KeyPress(k);
        KeyRelease(k);
    }
    // A pad button pressed for one frame and released, or held for `seconds` first.
    bool PadTap(GamepadButton b, std::string& why) { return PadPress(b, why) && PadRelease(b, why); }
    bool PadHold(GamepadButton b, double seconds, std::string& why) {
        if (!PadPress(b, why))
            return false;
        Advance(seconds);
        return PadRelease(b, why);
    }
};

} // namespace ms
