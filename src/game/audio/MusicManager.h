#pragma once
#include "engine/Scene.h"

namespace ms {

// The saloon's music as the places and the settings ask for it: whether it plays, and the pitch each
// place bends it to.
class MusicManager : public Manager<MusicManager> {
public:
    bool m_musicEnabled = true;
    float m_targetPitch = 1.f;

    void ToggleMusic(bool enabled) { m_musicEnabled = enabled; }
    void LerpToPitch(float pitch) { m_targetPitch = pitch; }
};

} // namespace ms
