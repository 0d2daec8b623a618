/*
 * Drives a scene by queuing scripted events in one input collector and running a frame after each,
 * so an event is seen before the next is queued. The paths meet in Step, which hands over the
 * collected input, runs one fixed frame and then serves a reload request. Pad calls also check a
 * connected flag and refuse, with a reason, what does not fit it.
 */
#include "backend/headless/HeadlessRunner.h"

#include "engine/Camera.h"

#include <cmath>

namespace ms {

HeadlessRunner::HeadlessRunner(HeadlessPlatform& platform, SceneFactory factory)
    : m_platform(platform), m_factory(std::move(factory)) {
    // The parameter has been moved from by now, so the member is the one to call.
    m_scene = m_factory(m_platform);
}

void HeadlessRunner::Step() {
    m_scene->Input() = m_input.TakeFrame();
    m_scene->Frame(kFrameTime);
    // Reloading waits until Frame has returned, because it destroys the scene that was just
    // running.
    if (m_platform.TakeReloadRequest(nullptr))
        Reload();
}

void HeadlessRunner::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

// For example, 0.02 s is 1.2 frames and runs 2, 0.5 s runs 30, and zero or a negative time runs
// none.
void HeadlessRunner::Advance(double seconds) {
    // Round to whole frames; a hair under a frame boundary still counts as that frame.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6));
    StepFrames(frames);
}

void HeadlessRunner::Reload() {
    // Without this reset the new scene would be built while the old one still existed. Input,
    // finger number and pad flag live in the runner and outlast the scene.
    m_scene.reset();
    m_scene = m_factory(m_platform);
}

void HeadlessRunner::Press(glm::vec2 p) {
    // Each touch press takes a new finger number, starting at 1; Move and Release reuse it.
    if (m_touch)
        m_input.FingerDown(++m_finger, p);
    else
        m_input.MouseDown(p);
    Step();
}

void HeadlessRunner::Move(glm::vec2 p) {
    if (m_touch)
        m_input.FingerMove(m_finger, p);
    else
        m_input.MouseMove(p);
    Step();
}

void HeadlessRunner::Release(glm::vec2 p) {
    if (m_touch)
        m_input.FingerUp(m_finger, p);
    else
        m_input.MouseUp(p);
    Step();
}

void HeadlessRunner::TouchBegin(long long finger, glm::vec2 p) {
    m_input.FingerDown(finger, p);
    Step();
}

void HeadlessRunner::TouchMove(long long finger, glm::vec2 p) {
    m_input.FingerMove(finger, p);
    Step();
}

void HeadlessRunner::TouchEnd(long long finger, glm::vec2 p) {
    m_input.FingerUp(finger, p);
    Step();
}

void HeadlessRunner::KeyPress(Key k) {
    m_input.KeyPressed(k);
    Step();
}

void HeadlessRunner::KeyRelease(Key k) {
    m_input.KeyReleased(k);
    Step();
}

namespace {
constexpr int kScriptPad = 1; // the backend's number for the script's pad
constexpr const char* kNoPad = "no pad is connected ('pad connect' first)";
} // namespace

bool HeadlessRunner::PadConnect(GamepadType type, std::string& why) {
    if (m_padConnected) {
        why = "the script's pad is connected already";
        return false;
    }
    m_padConnected = true;
    m_input.GamepadConnected(kScriptPad, type);
    Step();
    return true;
}

bool HeadlessRunner::PadDisconnect(std::string& why) {
    if (!m_padConnected) {
        why = kNoPad;
        return false;
    }
    m_padConnected = false;
    m_input.GamepadDisconnected(kScriptPad);
    Step();
    return true;
}

bool HeadlessRunner::PadPress(GamepadButton b, std::string& why) {
    return PadButton(b, true, why);
}

bool HeadlessRunner::PadRelease(GamepadButton b, std::string& why) {
    return PadButton(b, false, why);
}

bool HeadlessRunner::PadButton(GamepadButton b, bool down, std::string& why) {
    // Refusing before Step means a rejected command takes no game time.
    if (!m_padConnected) {
        why = kNoPad;
        return false;
    }
    if (down)
        m_input.ButtonPressed(b);
    else
        m_input.ButtonReleased(b);
    Step();
    return true;
}

glm::vec2 HeadlessRunner::ScreenPointOf(const GameObject& obj) const {
    Camera* cam = m_scene->MainCamera();
    if (!cam)
        return {0, 0};
    glm::vec3 s = cam->WorldToScreenPoint(obj.WorldPosition());
    return {s.x, s.y};
}

} // namespace ms
