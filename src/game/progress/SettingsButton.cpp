#include "game/progress/SettingsButton.h"

#include "engine/Scene.h"
#include "game/audio/MusicManager.h"
#include "game/input/TappableOf.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/Credits.h"
#include "game/progress/Player.h"
#include "game/progress/ProgressReset.h"
#include "game/progress/SettingsManager.h"

#include <array>

namespace ms {

namespace {
constexpr std::array<const char*, 8> kTypeNames{"Music",   "SFX",      "Vibration", "ResetProgress",
                                                "Credits", "Language", "Ostrel",    "Quit"};
}

const char* SettingsButton::TypeName(SettingType type) {
    const auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "Unknown";
}

std::optional<SettingsButton::SettingType> SettingsButton::TypeFromName(const std::string& name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i])
            return static_cast<SettingType>(i);
    return std::nullopt;
}

std::string SettingsButton::Caption() const {
    auto* player = scene().Find<Player>();
    switch (m_settingType) {
    case SettingType::Music:
        return player && player->MusicOn ? "SETTINGS_MUSIC_ON" : "SETTINGS_MUSIC_OFF";
    case SettingType::SFX:
        return player && player->SFXOn ? "SETTINGS_SFX_ON" : "SETTINGS_SFX_OFF";
    case SettingType::Vibration:
        return player && player->VibrationOn ? "SETTINGS_VIBRATION_ON" : "SETTINGS_VIBRATION_OFF";
    case SettingType::ResetProgress:
        return m_resetting ? "SETTINGS_DELETE_PROGRESS_CONFIRM_BUTTON_TEXT"
                           : "SETTINGS_DELETE_PROGRESS_BUTTON_TEXT";
    default:
        return m_fixedCaption;
    }
}

void SettingsButton::UpdateText() {
    if (m_text && m_text->GetStringID() != Caption())
        m_text->SetText(Caption());
}

void SettingsButton::Reset() {
    m_resetting = false;
    UpdateText();
}

ITappable* SettingsButton::Left() const {
    return TappableOf(scene(), m_leftTappable);
}

bool SettingsButton::Tap() {
    Act();
    UpdateText();
    return true;
}

void SettingsButton::Act() {
    Scene& s = scene();
    auto* player = s.Find<Player>();
    switch (m_settingType) {
    case SettingType::Music:
        if (!player)
            return;
        player->MusicOn = !player->MusicOn;
        if (auto* music = s.Find<MusicManager>())
            music->ToggleMusic(player->MusicOn);
        player->SavePlayerData();
        return;
    case SettingType::SFX:
        if (!player)
            return;
        player->SFXOn = !player->SFXOn;
        player->SavePlayerData();
        return;
    case SettingType::Vibration:
        if (!player)
            return;
        player->VibrationOn = !player->VibrationOn;
        player->SavePlayerData();
        return;
    case SettingType::ResetProgress:
        if (!m_resetting) {
            m_resetting = true;
            return;
        }
        // A reset refused now (a file operation is running) leaves the entry asking again.
        if (ProgressReset::Run(s))
            m_resetting = false;
        return;
    case SettingType::Credits:
        if (auto* credits = s.Find<Credits>())
            credits->ShowCredits();
        return;
    case SettingType::Language:
        if (auto* loc = s.Find<LocalizationManager>())
            loc->ChangeToNextLanguage();
        return;
    case SettingType::Ostrel:
        if (auto* panel = s.Find<SettingsManager>())
            s.GetPlatform().OpenURL(panel->m_makerPage);
        return;
    case SettingType::Quit:
        // Whatever can be saved is, before the window closes.
        if (player)
            player->SavePlayerData();
        s.GetPlatform().RequestQuit();
        return;
    }
}

} // namespace ms
