#pragma once
#include "support/TableFixture.h"

#include "engine/Camera.h"
#include "game/flow/GameplayItems.h"
#include "game/flow/LocationCard.h"
#include "game/progress/SettingsButton.h"
#include "play/TapTargets.h"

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
        ReadDialogue();
        std::string why;
        auto t = TapTargets(S()).Find(Name(words), why);
        if (!t)
            return false;
        runner->Click(t->point);
        return true;
    }
    static std::string Name(const std::vector<std::string>& words) {
        std::string name;
        for (const std::string& w : words)
            name += (name.empty() ? "" : " ") + w;
        return name;
    }
    // The signs and settings entries a script can name now.
    std::vector<std::string> PlacesInView() {
        std::vector<std::string> names;
        const TapTargets targets(S());
        for (const ms::TapTarget& t : targets.All())
            if (t.name.rfind("sign ", 0) == 0 || t.name.rfind("settings ", 0) == 0)
                names.push_back(t.name);
        return names;
    }
    // Taps the sign and waits out the move (its lock and the camera's glide).
    void GoTo(Location to) {
        ASSERT_TRUE(TapSign(to)) << "no sign to " << GameManager::LocationName(to) << " in view";
        Advance(1.1);
        ASSERT_EQ(Game().m_location, to);
        ReadDialogue(); // the barkeep's word on a first visit
    }
    void Escape() {
        ReadDialogue();
        runner->KeyTap(Key::Escape);
    }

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
