#pragma once
#include <array>

// What the saloon gives its music and its sound sources: clip names (each one a file the sound tool
// renders, tools/sounds), volumes and speeds.
namespace ms::audiovalues {

// The music tracks in MusicManager::MusicType order: the table's saloon piano, the tarot reader's
// slower tune, the boss's two phases.
inline constexpr std::array<const char*, 4> kMusicTracks{"music_table", "music_tarot", "music_boss",
                                                         "music_boss_two"};
inline constexpr float kMusicMaxVolume = 0.15f;
// A fade reaches the full music volume from silence in 1.5 s.
inline constexpr float kMusicFadeSeconds = 1.5f;
inline constexpr float kMusicRampDelta = kMusicMaxVolume / kMusicFadeSeconds;

// The shared effects (SFX).
inline constexpr const char* kTap = "tap";
inline constexpr const char* kPianoGlitch = "piano_glitch";
inline constexpr const char* kChip = "chip";
inline constexpr const char* kShuffle = "shuffle";
inline constexpr const char* kSteps = "steps";
inline constexpr const char* kBossDamage = "boss_damage";
inline constexpr const char* kPlayerDamage = "player_damage";
inline constexpr const char* kFlame = "flame";

// The sounds of single objects.
inline constexpr const char* kChipPickup = "chip_pickup";       // a base challenge completed
inline constexpr const char* kGlassSlide = "glass_slide";       // the drink across the bar
inline constexpr const char* kPencilScratch = "pencil_scratch"; // a score row crossed off
inline constexpr const char* kCube = "cube";                    // the little cube tapped
inline constexpr const char* kWheelClick = "wheel_click";       // a slot machine wheel stopping
inline constexpr const char* kSlotLever = "slot_lever";         // the slot machine's lever
inline constexpr const char* kSlotWheels = "slot_wheels";       // its wheels running (a loop)
inline constexpr const char* kBossKeyHum = "boss_key_hum";      // the boss key's stones (a loop)
// The hum's level and pitch when the stones tremble.
inline constexpr float kBossKeyHumVolume = 0.3f;
inline constexpr float kBossKeyHumPitch = 1.3f;

} // namespace ms::audiovalues
