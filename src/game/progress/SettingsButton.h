#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/input/ITappable.h"

#include <optional>
#include <string>
#include <vector>

namespace ms {

class LocalizableTextMesh;

// One entry of the settings table: a switch, the progress reset with its confirming second tap, the
// credits, the language, the maker's page, (on a desktop) quitting the game; the deal-number pad, the
// daily deal, the statistics board; the animation speed, reduced motion, the four-colour deck, the
// contrast and the interface scale. Its caption shows the current state.
class SettingsButton : public Component, public ITappable {
public:
    enum class SettingType : int32_t {
        Music = 0,
        SFX = 1,
        Vibration = 2,
        ResetProgress = 3,
        Credits = 4,
        Language = 5,
        Ostrel = 6,
        Quit = 7,
        DealNumber = 8,
        DailyDeal = 9,
        Statistics = 10,
        Speed = 11,
        ReducedMotion = 12,
        FourColourDeck = 13,
        Contrast = 14,
        InterfaceScale = 15,
    };

    LocalizableTextMesh* m_text = nullptr;
    SettingType m_settingType = SettingType::Music;
    GameObject* m_leftTappable = nullptr;
    std::string m_fixedCaption; // the caption of an entry whose caption never changes
    bool m_resetting = false;
    // The daily deal's entry waits for a second tap before it ends the game in progress.
    bool m_confirming = false;

    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override { return true; }
    ITappable* Left() const override;

    void Reset();
    void UpdateText();
    // The caption key for the entry's current state, and the values it shows.
    std::string Caption() const;
    std::vector<std::string> CaptionArgs() const;

    static const char* TypeName(SettingType type);
    static std::optional<SettingType> TypeFromName(const std::string& name);

    // The caption follows its setting whoever changes it (the save being read, another entry).
    void Start() override { UpdateText(); }
    void Update(float) override { UpdateText(); }

private:
    void Act();
};

} // namespace ms
