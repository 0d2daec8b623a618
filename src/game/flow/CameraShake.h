#pragma once
#include "engine/Component.h"
#include "engine/Scene.h"

namespace ms {

// A short shake of the view (a refused deal, a failed attempt at the boss card). The camera itself
// does not move: picking stays where the player sees the table at rest, and the renderer jolts the
// picture while the shake lasts.
class CameraShake : public Component {
public:
    void Shake(double seconds) {
        m_start = scene().Time();
        m_seconds = seconds;
    }
    // How far into the shake the scene is, 0 to 1; none (negative) when no shake is under way.
    double Progress(double now) const {
        if (m_seconds <= 0.0 || now < m_start || now > m_start + m_seconds)
            return -1.0;
        return (now - m_start) / m_seconds;
    }
    double Started() const { return m_start; }

    // Shakes the main camera of `scene` when it carries a shake.
    static void ShakeMain(Scene& scene, double seconds);

private:
    double m_start = 0.0;
    double m_seconds = 0.0;
};

} // namespace ms
