#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/input/ITappable.h"

#include <optional>
#include <string>

namespace ms {

class LocalizableTextMesh;

// One entry of the settings table: a switch, the progress reset with its confirming second tap, the
// credits, the language, the maker's page, or (on a desktop) quitting the game. Its caption shows the
// current state.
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
    };

    LocalizableTextMesh* m_text = nullptr;
    SettingType m_settingType = SettingType::Music;
    GameObject* m_leftTappable = nullptr;
    std::string m_fixedCaption; // the caption of an entry whose caption never changes
    bool m_resetting = false;

    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override { return true; }
    ITappable* Left() const override;

    void Reset();
    void UpdateText();
    // The caption key for the entry's current state.
    std::string Caption() const;

    static const char* TypeName(SettingType type);
    static std::optional<SettingType> TypeFromName(const std::string& name);

    // The caption follows its setting whoever changes it (the save being read, another entry).
    void Start() override { UpdateText(); }
    void Update(float) override { UpdateText(); }

private:
    void Act();
};

} // namespace ms
