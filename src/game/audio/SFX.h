#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace ms {

class AudioSource;

// The game's shared sound effects; each plays only while sound effects are switched on. It also keeps
// the backend's effects volume on the switch, so switching effects off silences what still sounds
// (a hum, a tail) at once.
class SFX : public Manager<SFX> {
public:
    void Update(float dt) override;

    AudioSource* m_tap = nullptr;
    AudioSource* m_pianoGlitch = nullptr;
    AudioSource* m_chip = nullptr;
    AudioSource* m_shuffle = nullptr;
    AudioSource* m_steps = nullptr;
    AudioSource* m_bossDamage = nullptr;
    AudioSource* m_playerDamage = nullptr;
    AudioSource* m_flame = nullptr;

    void PlayTap();
    void PlayChip();
    void PlayShuffle();
    void PlaySteps(float delay);
    void PlayBossDamage();
    void PlayPlayerDamage();
    void PlayFlame();
    void PlayPianoGlitch();

private:
    bool SoundOn() const;
    void PlayIfOn(AudioSource* source);
    Routine PlayStepsAfterDelay(float delay);
};

} // namespace ms
