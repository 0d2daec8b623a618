#include "play/PlaceDump.h"

#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/AchievementToast.h"
#include "game/progress/Credits.h"
#include "game/progress/Player.h"

namespace ms {

void DumpPlaces(Scene& scene, nlohmann::ordered_json& j) {
    auto* gm = scene.Find<GameManager>();
    j["locationChanging"] = gm && gm->IsChangingLocations();
    auto* player = scene.Find<Player>();
    auto* loc = scene.Find<LocalizationManager>();
    j["settings"] = {{"MusicOn", player && player->MusicOn},
                     {"SFXOn", player && player->SFXOn},
                     {"VibrationOn", player && player->VibrationOn},
                     {"language", loc ? LanguageName(loc->GetCurrentLanguage()) : std::string()}};
    auto* credits = scene.Find<Credits>();
    j["credits"] = credits && credits->IsActive();
    auto* toast = scene.Find<AchievementToast>();
    if (toast && toast->Current())
        j["toast"] = AchievementManager::Name(*toast->Current());
    else
        j["toast"] = nullptr;
}

} // namespace ms
