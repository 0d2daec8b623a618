#pragma once
#include "engine/Component.h"
#include "engine/Input.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace ms {

class Scene;
class GameObject;

// A rectangle on the 1920x1080 reference canvas. `position` is where the pivot sits, relative to the
// pivot of the nearest parent rectangle (or to the canvas's top-left corner for a top rectangle).
class UIRect : public Component {
public:
    static constexpr float kCanvasWidth = 1920.f;
    static constexpr float kCanvasHeight = 1080.f;

    glm::vec2 position{0.f};
    glm::vec2 size{100.f, 100.f};
    glm::vec2 pivot{0.5f, 0.5f};
    // A rectangle that takes pointer presses even without a button (a panel in front of others).
    bool blocksPointer = false;
    int sortOrder = 0; // among top rectangles: higher draws and picks over lower
    // Grows the rectangle about its pivot, with everything inside it (the interface scale setting).
    float scale = 1.f;

    glm::vec2 CanvasPivot() const;
    // This rectangle's scale times its parents'.
    float CanvasScale() const;
    // Top-left corner and size on the canvas.
    glm::vec4 CanvasRect() const;
    bool Contains(glm::vec2 canvasPoint) const;
};

// A flat picture or colour on the canvas.
class Image : public Component {
public:
    std::string sprite; // a name the renderer resolves; empty draws a plain colour
    glm::vec4 color{1.f};
};

class Button : public Component {
public:
    enum class State { Normal, Pressed, Disabled };
    std::function<void()> onClick;
    bool interactable = true;
    State VisualState() const {
        return !interactable ? State::Disabled : (m_pressed ? State::Pressed : State::Normal);
    }
    // Invokes the click action as the UI would (the cursor uses it too).
    void Click() {
        if (interactable && onClick)
            onClick();
    }

private:
    friend class UIEventSystem;
    bool m_pressed = false;
};

// Pointer down and up on a rectangle, for long presses.
class PressArea : public Component {
public:
    std::function<void(glm::vec2)> onPointerDown;
    std::function<void(glm::vec2)> onPointerUp;
};

// Delivers pointer presses to canvas widgets, separately from picking on the table.
class UIEventSystem {
public:
    explicit UIEventSystem(Scene& scene) : m_scene(scene) {}
    void Process(const InputState& input);
    // The topmost widget rectangle under a canvas point, or null.
    UIRect* HitTest(glm::vec2 canvasPoint) const;
    bool IsPointerOverUI(glm::vec2 canvasPoint) const { return HitTest(canvasPoint) != nullptr; }
    // Widgets in draw order (later ones are on top).
    std::vector<UIRect*> DrawOrder() const;

private:
    Scene& m_scene;
    uint64_t m_pressedObject = 0;
    bool m_pressActive = false;
};

} // namespace ms
