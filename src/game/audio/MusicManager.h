#pragma once
#include "engine/Scene.h"

namespace ms {

// The saloon's music as the places and the settings ask for it: whether it plays, the track the game
// is in, and the pitch each place bends it to.
class MusicManager : public Manager<MusicManager> {
public:
    enum class MusicType : int32_t { Normal = 0, Tarot = 1, Boss = 2, BossPhaseTwo = 3 };

    bool m_musicEnabled = true;
    float m_targetPitch = 1.f;
    MusicType m_musicType = MusicType::Normal;

    void ToggleMusic(bool enabled) { m_musicEnabled = enabled; }
    void LerpToPitch(float pitch) { m_targetPitch = pitch; }
    // The track the game asks for; the same track again changes nothing.
    void ChangeMusic(MusicType newMusicType) { m_musicType = newMusicType; }

    static const char* MusicTypeName(MusicType type) {
        switch (type) {
        case MusicType::Tarot:
            return "Tarot";
        case MusicType::Boss:
            return "Boss";
        case MusicType::BossPhaseTwo:
            return "BossPhaseTwo";
        case MusicType::Normal:
            break;
        }
        return "Normal";
    }
};

} // namespace ms
