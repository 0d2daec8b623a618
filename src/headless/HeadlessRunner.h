#pragma once
#include "headless/HeadlessPlatform.h"
#include "platform/Input.h"
#include "platform/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace ms {

class GameObject;

// Runs a scene headless in fixed 1/60 s frames, with scripted input through the real input path.
class HeadlessRunner {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>(Platform&)>;
    static constexpr float kFrameTime = 1.f / 60.f;

    HeadlessRunner(HeadlessPlatform& platform, SceneFactory factory);

    Scene& GetScene() { return *m_scene; }
    HeadlessPlatform& GetPlatform() { return m_platform; }
    InputCollector& Input() { return m_input; }

    void Step();                  // one frame
    void Advance(double seconds); // whole frames covering `seconds`
    void StepFrames(int frames);
    void Reload(); // destroy the scene and build a new one

    // Scripted pointer and touch input at reference-canvas points; each call is followed by one frame.
    void Press(glm::vec2 p);
    void Move(glm::vec2 p);
    void Release(glm::vec2 p);
    void Click(glm::vec2 p); // press, one frame held, release
    // Press on the first point, hold a frame, move across the others frame by frame, release.
    void Drag(const std::vector<glm::vec2>& points);
    void TouchBegin(long long finger, glm::vec2 p);
    void TouchMove(long long finger, glm::vec2 p);
    void TouchEnd(long long finger, glm::vec2 p);
    void KeyTap(Key k);
    // The screen point of a table object, through the main camera.
    glm::vec2 ScreenPointOf(const GameObject& obj) const;

private:
    HeadlessPlatform& m_platform;
    SceneFactory m_factory;
    std::unique_ptr<Scene> m_scene;
    InputCollector m_input;
};

} // namespace ms
