#include "scene/TableStarter.h"

#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/Player.h"

namespace ms {

void TableStarter::Update(float) {
    if (m_started)
        return;
    auto* player = scene().Find<Player>();
    auto* gm = scene().Find<GameManager>();
    if (!player || !gm || !player->DataLoaded())
        return;
    // The deal in progress and the settings come from the record beside the save.
    if (auto* extras = scene().Find<ExtrasFile>(); extras && !extras->IsLoaded())
        return;
    m_started = true;
    if (!player->HasSeenIntro())
        player->MarkIntroSeen();
    if (player->HasSavedTable()) {
        // As the welcome back does: a resumed table may be saved again (a new game allows it itself).
        player->CanSave = true;
        player->RestoreState();
    } else
        gm->Reset();
}

} // namespace ms
