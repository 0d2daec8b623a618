#include "game/progress/ProgressReset.h"

#include "engine/Scene.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/Player.h"

namespace ms {

bool ProgressReset::Run(Scene& scene) {
    auto* player = scene.Find<Player>();
    if (!player || player->m_activeIO || !player->DataLoaded())
        return false;
    player->DeleteSave();
    // The statistics, the history and the deal go with the progress; the display settings stay.
    if (auto* extras = scene.Find<ExtrasFile>())
        extras->ResetProgress();
    // The rebuilt table reads its player afresh; without a file that would also reset the settings
    // the deletion keeps, so a new player's record carrying them takes the old file's place.
    Player::PlayerData fresh;
    fresh.MusicOn = player->MusicOn;
    fresh.SFXOn = player->SFXOn;
    fresh.VibrationOn = player->VibrationOn;
    if (auto* loc = scene.Find<LocalizationManager>())
        fresh.PreferredLanguage = LanguageName(loc->GetCurrentLanguage());
    fresh.TrackedChallenge = -1;
    fresh.TrackedTarotChallenge = -1;
    fresh.AdditionalCardIndex = -1;
    fresh.DisplayedCards.assign(Player::kDisplayedCardCount, nullptr);
    std::string error;
    if (!player->SavingBlocked() &&
        !scene.GetPlatform().GetStorage().WriteAtomic(player->m_filename, fresh.ToJson(), &error))
        scene.LogLine("Could not keep the settings after the reset (" + error + ")");
    scene.GetPlatform().RequestSceneReload(scene.Name());
    return true;
}

} // namespace ms
