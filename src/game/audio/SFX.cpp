/*
 * Plays each effect through one check of the player's sound switch, and every frame sets the
 * platform's effects volume to 1 or 0 from that same switch.
 */
#include "game/audio/SFX.h"

#include "engine/AudioSource.h"
#include "game/progress/Player.h"

namespace ms {

namespace {
constexpr float kTapPulseIntensity = 0.25f;
constexpr float kTapPulseSharpness = 0.25f;
} // namespace

void SFX::Update(float) {
    scene().GetPlatform().Audio().SetEffectsVolume(SoundOn() ? 1.f : 0.f);
}

bool SFX::SoundOn() const {
    auto* player = scene().Find<Player>();
    // With no Player in the scene, effects count as switched off.
    return player && player->SFXOn;
}

void SFX::PlayIfOn(AudioSource* source) {
    if (source && SoundOn())
        source->Play();
}

void SFX::PlayTap() {
    PlayIfOn(m_tap);
    auto* player = scene().Find<Player>();
    // Vibration has its own switch, so a tap can still pulse with the sound off.
    if (player && player->VibrationOn)
        HapticPulse(scene(), kTapPulseIntensity, kTapPulseSharpness);
}

void SFX::PlayChip() {
    PlayIfOn(m_chip);
}
void SFX::PlayShuffle() {
    PlayIfOn(m_shuffle);
}
void SFX::PlayBossDamage() {
    PlayIfOn(m_bossDamage);
}
void SFX::PlayPlayerDamage() {
    PlayIfOn(m_playerDamage);
}
void SFX::PlayFlame() {
    PlayIfOn(m_flame);
}
void SFX::PlayPianoGlitch() {
    PlayIfOn(m_pianoGlitch);
}

void SFX::PlaySteps(float delay) {
    // The switch is read before the wait; if it goes off meanwhile, the steps still start, but
    // Update holds the effects volume at 0.
    if (SoundOn())
        StartRoutine(PlayStepsAfterDelay(delay));
}

Routine SFX::PlayStepsAfterDelay(float delay) {
    co_await WaitSeconds{delay};
    if (m_steps)
        m_steps->Play();
}

} // namespace ms
