#pragma once
#include "engine/Scene.h"

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

namespace ms {

class Button;
class Camera;
class DealHitTarget;
class Image;
class ITappable;
struct InputState;

// The focus cursor: the whole game played with a gamepad or the keyboard. It marks one thing at a
// time, a table object (world mode) or a button of the score sheet (button mode). Directions move it,
// first along the neighbours the object names and otherwise by a search across the table; the
// confirm button taps what it marks, holding it asks for the object's long press, and the pad's west
// button deals.
//
// The pad's south button, Return, and Space while the cursor is in use confirm; the arrows, the
// d-pad and the left stick move. A click or a move of the mouse puts the cursor away; a direction,
// a confirm or the key A brings it back where it was, without acting. A pad plugged in takes over at
// once; one pulled out hands back to the mouse and the focus stays where it was.
class CursorManager : public Manager<CursorManager> {
public:
    enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    // Scene data.
    GameObject* m_cursor = nullptr;           // the marker on the canvas, fitted around what it marks
    Camera* m_camera = nullptr;               // none: the scene's main camera
    float m_sphereRadius = 2.f;               // of the disc swept across the table when searching
    float m_maxDistance = 20.f;               // how far the search sweeps
    DealHitTarget* m_dealHitTarget = nullptr; // the cursor's home
    std::string m_defaultCursor;              // the marker's picture at rest
    std::string m_activatedCursor;            // and while the confirm button is held
    Image* m_cursorImage = nullptr;
    float m_markerMargin = 18.f; // canvas pixels the marker stands off what it marks, on every side
    float m_longPress = 0.75f;

    bool m_pressed = false; // a confirm press is under way
    double m_pressStart = 0.0;
    bool m_inWorldSpace = true;
    bool m_cursorInUse = false;

    // World mode on a table object; nothing for none.
    void SetTarget(ITappable* target);
    // Button mode on a score-sheet button; nothing for none.
    void SetUIButtonTarget(Button* button);
    void MoveCursorToDealTarget();
    // The card in the row's middle slot.
    void MoveCursorToCardDisplay();
    // The marker shows only while the player uses the cursor and no dialogue is open.
    void ShowCursor();
    void HideCursor();
    // A press of the pointer: the cursor is put away until a direction or a confirm brings it back.
    void StopUsingCursor();
    // Where the world target is on screen, or nothing without one.
    std::optional<glm::vec3> GetTargetScreenPosition() const;
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();

    // The object or button focused now, or none (a focus on something that has gone is none).
    ITappable* GetTarget() const;
    Button* GetButtonTarget() const;
    // The object the focus lies on: the world target's or the button's; none without a focus.
    GameObject* FocusedObject() const;
    bool IsShown() const;
    bool InUse() const { return m_cursorInUse; }

    void Start() override;
    void Update(float dt) override;

private:
    // Something focused, with the object it lives on: a focus on a destroyed object is known as gone
    // rather than followed into freed memory.
    struct Held {
        Component* component = nullptr;
        GameObject* object = nullptr;
        uint64_t id = 0;
    };
    // What the frame's input asks of the cursor.
    struct Controls {
        bool confirmDown = false, confirmHeld = false, confirmUp = false;
        bool padConfirmUp = false;
        bool wake = false; // a release that brings the put-away cursor back
        bool deal = false;
        bool left = false, right = false, up = false, down = false;
    };

    void MoveTowards(Direction direction);
    void Move(Direction direction);
    void MoveInWorld(Direction direction);
    void MoveOnSheet(Direction direction);
    // Hot-plug: a pad arriving takes over, the last one leaving hands back to the mouse.
    void FollowPads(const InputState& input);
    Controls Read(const InputState& input) const;
    bool LongPress();
    void Confirm();
    void DealFromPad();
    void Follow();
    void Place();
    bool DialogueShowing() const;
    Camera* TheCamera() const;
    Held Hold(Component* component) const;
    bool Alive(const Held& held) const;

    Held m_target;
    Held m_buttonTarget;
};

} // namespace ms
