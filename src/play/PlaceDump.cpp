/*
 * Writes the location change, settings, slot machine, credits and achievement toast into the
 * caller's JSON object. Each part looks up its own component and falls back to false, an empty
 * string, an empty list or null when the scene has none, so the keys stay the same in any scene.
 */
#include "play/PlaceDump.h"

#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/AchievementToast.h"
#include "game/progress/Credits.h"
#include "game/progress/Player.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/Spinner.h"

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
    // The casino's slot machine: pulled and turning, and the symbols its wheels show.
    auto* slot = scene.Find<SlotMachine>();
    // An explicit array: without a slot machine the dump holds [] and not null.
    nlohmann::ordered_json symbols = nlohmann::ordered_json::array();
    // A null wheel still adds an entry, named as the Unknown symbol, so that a symbol's index in
    // the list stays its wheel's index in m_wheels.
    if (slot)
        for (const Spinner* wheel : slot->m_wheels)
            symbols.push_back(SlotMachine::SymbolName(wheel ? slot->GetClosesetSymbol(*wheel)
                                                            : SlotMachine::SlotSymbol::Unknown));
    j["slot"] = {{"spinning", slot && slot->m_isSpinning}, {"symbols", symbols}};
    auto* credits = scene.Find<Credits>();
    j["credits"] = credits && credits->IsActive();
    auto* toast = scene.Find<AchievementToast>();
    // The second test covers a toast component that exists but is announcing nothing.
    if (toast && toast->Current())
        j["toast"] = AchievementManager::Name(*toast->Current());
    else
        j["toast"] = nullptr;
}

} // namespace ms
