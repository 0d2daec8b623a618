#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace ms {

Touch* InputCollector::FindTouch(long long id) {
    for (auto& t : m_state.touches)
        if (t.fingerId == id)
            return &t;
    return nullptr;
}

void InputCollector::BeginTouch(long long id, glm::vec2 p) {
    if (Touch* t = FindTouch(id)) {
        t->phase = Touch::Phase::Began;
        t->position = p;
        return;
    }
    m_state.touches.push_back(Touch{id, Touch::Phase::Began, p});
}

void InputCollector::MoveTouch(long long id, glm::vec2 p) {
    if (Touch* t = FindTouch(id)) {
        if (t->phase != Touch::Phase::Began)
            t->phase = Touch::Phase::Moved;
        t->position = p;
    }
}

void InputCollector::EndTouch(long long id, glm::vec2 p, bool canceled) {
    if (Touch* t = FindTouch(id)) {
        t->phase = canceled ? Touch::Phase::Canceled : Touch::Phase::Ended;
        t->position = p;
    }
}

void InputCollector::MouseDown(glm::vec2 p) {
    // A second press before the first one's release was delivered: that release goes first.
    if (m_deferredMouseUp)
        ApplyMouseUp(*std::exchange(m_deferredMouseUp, std::nullopt));
    m_mouseFramesHeld = 0;
    m_state.pointerDown = true;
    m_state.pointerHeld = true;
    m_state.pointerPosition = p;
    m_state.mouseOver = true;
    m_mousePosition = p;
    m_mouseHeld = true;
    BeginTouch(kMouseFinger, p);
}

void InputCollector::MouseMove(glm::vec2 p) {
    // Windows report motion on entering, focusing and the like without the mouse going anywhere, and
    // the first report says only where the mouse rests as the window opens over it.
    if (m_mousePosition && *m_mousePosition != p)
        m_state.mouseMoved = true;
    m_mousePosition = p;
    m_state.pointerPosition = p;
    m_state.pointerMoved = true;
    m_state.mouseOver = true;
    if (m_mouseHeld)
        MoveTouch(kMouseFinger, p);
}

void InputCollector::MouseUp(glm::vec2 p) {
    // The game reads a held button as a finger resting on the table, and a finger changes a card only
    // in the frame after its press. A quicker click waits until its press and one held frame are out.
    if (m_mouseHeld && m_mouseFramesHeld < kClickFrames) {
        m_deferredMouseUp = p;
        return;
    }
    ApplyMouseUp(p);
}

void InputCollector::ApplyMouseUp(glm::vec2 p) {
    m_state.pointerUp = true;
    m_state.pointerHeld = false;
    m_state.pointerPosition = p;
    m_mouseHeld = false;
    EndTouch(kMouseFinger, p, false);
}

void InputCollector::FingerDown(long long id, glm::vec2 p) {
    BeginTouch(id, p);
    // A finger has no hover.
    if (!m_mouseHeld)
        m_state.mouseOver = false;
    // The first finger down also drives the primary pointer, as on a phone.
    if (m_primaryFinger == -2 && !m_mouseHeld) {
        m_primaryFinger = id;
        m_state.pointerDown = true;
        m_state.pointerHeld = true;
        m_state.pointerPosition = p;
    }
}

void InputCollector::FingerMove(long long id, glm::vec2 p) {
    MoveTouch(id, p);
    if (id == m_primaryFinger) {
        m_state.pointerPosition = p;
        m_state.pointerMoved = true;
    }
}

void InputCollector::FingerUp(long long id, glm::vec2 p, bool canceled) {
    EndTouch(id, p, canceled);
    if (id == m_primaryFinger) {
        m_primaryFinger = -2;
        m_state.pointerUp = true;
        m_state.pointerHeld = false;
        m_state.pointerPosition = p;
    }
}

void InputCollector::KeyPressed(Key k) {
    if (!m_state.keysHeld.count(k))
        m_state.keysDown.insert(k);
    m_state.keysHeld.insert(k);
}

void InputCollector::KeyReleased(Key k) {
    if (m_state.keysHeld.erase(k))
        m_state.keysUp.insert(k);
}

void InputCollector::ButtonPressed(GamepadButton b) {
    if (!m_state.buttonsHeld.count(b))
        m_state.buttonsDown.insert(b);
    m_state.buttonsHeld.insert(b);
}

void InputCollector::ButtonReleased(GamepadButton b) {
    if (m_state.buttonsHeld.erase(b))
        m_state.buttonsUp.insert(b);
}

void InputCollector::GamepadConnected(int id, GamepadType type) {
    m_pads.insert(id);
    m_state.gamepadPresent = true;
    m_state.gamepadType = type;
    m_state.gamepadConnected = true;
}

void InputCollector::GamepadDisconnected(int id) {
    if (!m_pads.erase(id))
        return;
    m_state.gamepadDisconnected = true;
    if (!m_pads.empty())
        return;
    m_state.gamepadPresent = false;
    m_state.gamepadType = GamepadType::Generic;
    m_state.buttonsHeld.clear();
    m_state.buttonsDown.clear();
    m_state.stick = glm::vec2(0.f);
}

void InputCollector::SetStick(glm::vec2 v) {
    constexpr float kPress = 0.5f, kLetGo = 0.25f;
    m_state.stick = v;
    const struct {
        float value;
        GamepadButton button;
    } directions[] = {{v.y, GamepadButton::StickUp},
                      {-v.y, GamepadButton::StickDown},
                      {-v.x, GamepadButton::StickLeft},
                      {v.x, GamepadButton::StickRight}};
    for (const auto& d : directions) {
        if (d.value > kPress)
            ButtonPressed(d.button);
        else if (d.value < kLetGo)
            ButtonReleased(d.button);
    }
}

bool InputCollector::HasPending() const {
    return m_state.Any() || m_deferredMouseUp.has_value();
}

InputState InputCollector::TakeFrame() {
    InputState frame = m_state;
    // Next frame: edges clear, ended touches leave, the rest are stationary until they move.
    m_state.pointerDown = false;
    m_state.pointerUp = false;
    m_state.pointerMoved = false;
    m_state.mouseMoved = false;
    m_state.keysDown.clear();
    m_state.keysUp.clear();
    m_state.buttonsDown.clear();
    m_state.buttonsUp.clear();
    m_state.gamepadConnected = false;
    m_state.gamepadDisconnected = false;
    auto& t = m_state.touches;
    t.erase(std::remove_if(t.begin(), t.end(),
                           [](const Touch& x) {
                               return x.phase == Touch::Phase::Ended || x.phase == Touch::Phase::Canceled;
                           }),
            t.end());
    for (auto& x : t)
        x.phase = Touch::Phase::Stationary;
    if (m_mouseHeld && ++m_mouseFramesHeld >= kClickFrames && m_deferredMouseUp)
        ApplyMouseUp(*std::exchange(m_deferredMouseUp, std::nullopt));
    return frame;
}

} // namespace ms
