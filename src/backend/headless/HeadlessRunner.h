#pragma once
#include "backend/headless/HeadlessPlatform.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "play/ScriptPointer.h"

#include <functional>
#include <memory>
#include <vector>

namespace ms {

class GameObject;

// Runs a scene headless in fixed 1/60 s frames, with scripted input through the real input path.
class HeadlessRunner : public ScriptPointer {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>(Platform&)>;
    static constexpr float kFrameTime = 1.f / 60.f;

    HeadlessRunner(HeadlessPlatform& platform, SceneFactory factory);

    Scene& GetScene() override { return *m_scene; }
    HeadlessPlatform& GetPlatform() { return m_platform; }
    InputCollector& Input() { return m_input; }

    void Step() override;                  // one frame
    void Advance(double seconds) override; // whole frames covering `seconds`
    void StepFrames(int frames);
    void Reload(); // destroy the scene and build a new one

    // Scripted pointer, touch and key input at reference-canvas points; each call is followed by one
    // frame. Press, Move and Release use the mouse, or a finger after SetTouch(true).
    void Press(glm::vec2 p) override;
    void Move(glm::vec2 p) override;
    void Release(glm::vec2 p) override;
    void KeyPress(Key k) override;
    void KeyRelease(Key k) override;
    void SetTouch(bool touch) override { m_touch = touch; }
    // The script's pad, as a controller the backend reports.
    bool PadConnect(GamepadType type, std::string& why) override;
    bool PadDisconnect(std::string& why) override;
    bool PadPress(GamepadButton b, std::string& why) override;
    bool PadRelease(GamepadButton b, std::string& why) override;
    void TouchBegin(long long finger, glm::vec2 p);
    void TouchMove(long long finger, glm::vec2 p);
    void TouchEnd(long long finger, glm::vec2 p);
    // The screen point of a table object, through the main camera.
    glm::vec2 ScreenPointOf(const GameObject& obj) const;

private:
    bool PadButton(GamepadButton b, bool down, std::string& why);

    HeadlessPlatform& m_platform;
    SceneFactory m_factory;
    std::unique_ptr<Scene> m_scene;
    InputCollector m_input;
    bool m_touch = false;
    long long m_finger = 0; // the scripted finger of the current touch press
    bool m_padConnected = false;
};

} // namespace ms
