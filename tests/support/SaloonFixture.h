#pragma once
#include "support/TableFixture.h"

#include "engine/Camera.h"
#include "game/flow/GameplayItems.h"
#include "game/flow/LocationCard.h"
#include "game/progress/SettingsButton.h"
#include "play/PlaceTargets.h"

#include <string>

namespace ms::test {

// The table fixture with the saloon's targets: location signs and settings entries tapped where a
// player presses them, through the real input path.
class SaloonFixture : public TableFixture {
protected:
    using Location = GameManager::Location;
    using Setting = SettingsButton::SettingType;

    // A press on the sign in view that leads to `to`; false when there is none in view.
    bool TapSign(Location to) { return TapTarget({"sign", GameManager::LocationName(to)}); }
    bool TapSetting(Setting type) { return TapTarget({"settings", SettingsButton::TypeName(type)}); }
    bool TapTarget(const std::vector<std::string>& words) {
        std::string why;
        auto p = PlaceTargets(S()).Point(words, why);
        if (!p)
            return false;
        runner->Click(*p);
        return true;
    }
    // Taps the sign and waits out the move (its lock and the camera's glide).
    void GoTo(Location to) {
        ASSERT_TRUE(TapSign(to)) << "no sign to " << GameManager::LocationName(to) << " in view";
        Advance(1.1);
        ASSERT_EQ(Game().m_location, to);
    }
    void Escape() { runner->KeyTap(Key::Escape); }

    GameplayItems& Items() { return S().Get<GameplayItems>(); }
    glm::vec3 CameraAt() { return S().MainCamera()->gameObject().WorldPosition(); }
    bool Shown(const GameObject* obj) { return obj && obj->ActiveInHierarchy(); }
    SettingsButton* Entry(Setting type) {
        for (SettingsButton* b : S().FindAll<SettingsButton>(true))
            if (b->m_settingType == type)
                return b;
        return nullptr;
    }
    void Unlock() {
        ThePlayer().HasUnlockedCasino = true;
        ThePlayer().HasUnlockedTarot = true;
        Game().CheckCasinoStatus();
        Game().CheckTarotStatus();
    }
};

} // namespace ms::test
