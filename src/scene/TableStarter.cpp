#include "scene/TableStarter.h"

#include "game/GameManager.h"
#include "platform/Scene.h"
#include "progress/Player.h"

#include <algorithm>

namespace ms {

namespace {
// A game in progress was saved: the file holds a full row.
bool HasSavedTable(const Player& player) {
    const auto& row = player.m_displayedCards;
    return row.size() == 5 && std::all_of(row.begin(), row.end(), [](const CardRef& c) { return c != nullptr; });
}
} // namespace

void TableStarter::Update(float) {
    if (m_started)
        return;
    auto* player = scene().Find<Player>();
    auto* gm = scene().Find<GameManager>();
    if (!player || !gm || !player->DataLoaded())
        return;
    m_started = true;
    if (!player->HasSeenIntro())
        player->MarkIntroSeen();
    if (HasSavedTable(*player))
        player->RestoreState();
    else
        gm->Reset();
}

} // namespace ms
