#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <set>
#include <vector>

namespace ms {

enum class Key {
    A,
    D,
    L,
    Left,
    Right,
    Up,
    Down,
    Enter,
    Space,
    Escape,
    Backspace,
    Tab,
    F11,
    H, // the barkeep's hint
    // The digits, typing a deal number.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// The digit key for 0-9.
inline Key DigitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}
// The digit a key types, or -1.
inline int DigitOf(Key k) {
    const int d = static_cast<int>(k) - static_cast<int>(Key::Digit0);
    return d >= 0 && d <= 9 ? d : -1;
}

enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    // The left stick pushed past half way, read as four buttons.
    StickUp,
    StickDown,
    StickLeft,
    StickRight
};

// The family a connected pad belongs to, for the button pictures the game shows: whose bottom face
// button is an A, a cross or (on a Nintendo pad) a B.
enum class GamepadType { Generic, Xbox, PlayStation, Nintendo };

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    long long fingerId = 0;
    Phase phase = Phase::Began;
    glm::vec2 position{0.f}; // reference-canvas pixels, origin top left
};

// What the player did during one frame. Positions are in reference-canvas pixels (1920x1080, origin
// top left). A held mouse button is also reported as a touch, so a mouse drag paints like a finger.
struct InputState {
    bool pointerDown = false; // primary button went down this frame
    bool pointerUp = false;   // primary button came up this frame
    bool pointerHeld = false;
    glm::vec2 pointerPosition{0.f};
    bool pointerMoved = false;
    // A mouse pointer rests over the window (not a finger): what lies under it shows it can be pressed.
    bool mouseOver = false;
    std::vector<Touch> touches;
    std::set<Key> keysDown; // went down this frame
    std::set<Key> keysUp;   // came up this frame
    std::set<Key> keysHeld;
    // The mouse moved to a new place this frame (a finger's slide is not counted).
    bool mouseMoved = false;
    bool gamepadPresent = false;
    GamepadType gamepadType = GamepadType::Generic; // of the pad connected last
    bool gamepadConnected = false;                  // a pad arrived this frame
    bool gamepadDisconnected = false;               // a pad left this frame
    std::set<GamepadButton> buttonsDown;            // went down this frame
    std::set<GamepadButton> buttonsUp;              // came up this frame
    std::set<GamepadButton> buttonsHeld;
    glm::vec2 stick{0.f};

    bool KeyDown(Key k) const { return keysDown.count(k) != 0; }
    bool KeyUp(Key k) const { return keysUp.count(k) != 0; }
    bool KeyHeld(Key k) const { return keysHeld.count(k) != 0; }
    bool ButtonDown(GamepadButton b) const { return buttonsDown.count(b) != 0; }
    bool ButtonUp(GamepadButton b) const { return buttonsUp.count(b) != 0; }
    bool ButtonHeld(GamepadButton b) const { return buttonsHeld.count(b) != 0; }
    bool Any() const {
        return pointerDown || pointerUp || pointerMoved || !touches.empty() || !keysDown.empty() ||
               !keysUp.empty() || !buttonsDown.empty() || !buttonsUp.empty() || gamepadConnected ||
               gamepadDisconnected || stick != glm::vec2(0.f);
    }
};

// Turns raw backend events into one InputState per frame. Both backends feed it, so scripted input
// and real devices take the same path.
class InputCollector {
public:
    void MouseDown(glm::vec2 p);
    void MouseMove(glm::vec2 p);
    void MouseUp(glm::vec2 p);
    // The mouse left the window.
    void MouseLeft() { m_state.mouseOver = false; }
    void FingerDown(long long id, glm::vec2 p);
    void FingerMove(long long id, glm::vec2 p);
    void FingerUp(long long id, glm::vec2 p, bool canceled = false);
    void KeyPressed(Key k);
    void KeyReleased(Key k);
    // A pad arrived or left, under the backend's own number for it. Several pads may be connected;
    // their buttons count as one pad's. When the last one leaves, whatever it held is let go without
    // a release, so nothing it was pressing acts.
    void GamepadConnected(int id, GamepadType type);
    void GamepadDisconnected(int id);
    void ButtonPressed(GamepadButton b);
    void ButtonReleased(GamepadButton b);
    // The left stick, each axis -1..1 with up positive; past half way a direction is held as a
    // button, and it is let go again once the stick comes back under a quarter.
    void SetStick(glm::vec2 v);

    // The state of the frame about to run; then prepares the next one.
    InputState TakeFrame();
    const InputState& Pending() const { return m_state; }
    bool HasPending() const;

private:
    Touch* FindTouch(long long id);
    void BeginTouch(long long id, glm::vec2 p);
    void MoveTouch(long long id, glm::vec2 p);
    void EndTouch(long long id, glm::vec2 p, bool canceled);

    void ApplyMouseUp(glm::vec2 p);

    static constexpr long long kMouseFinger = -1;
    // Frames a mouse press lasts at least: the press frame and one held frame, so that a click on a
    // card selects it as a short tap of a finger would.
    static constexpr int kClickFrames = 2;
    InputState m_state;
    std::set<int> m_pads;
    std::optional<glm::vec2> m_mousePosition; // where the mouse was last seen
    long long m_primaryFinger = -2;
    bool m_mouseHeld = false;
    int m_mouseFramesHeld = 0; // frames taken since the mouse press
    std::optional<glm::vec2> m_deferredMouseUp;
};

} // namespace ms
