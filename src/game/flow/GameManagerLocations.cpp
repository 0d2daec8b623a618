// The game manager's moves between the places of the saloon.

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SFX.h"
#include "game/boss/DebugBoss.h"
#include "game/economy/Bank.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayItems.h"
#include "game/flow/InGameText.h"
#include "game/flow/LocationCard.h"
#include "game/flow/Table.h"
#include "game/input/CursorManager.h"
#include "game/progress/Player.h"
#include "game/progress/SettingsButton.h"
#include "game/scoring/AnimatedNumberText.h"
#include "game/scoring/ScoreSheet.h"
#include "game/venues/CasinoLocationCard.h"
#include "game/venues/TarotLocationCard.h"
#include "game/venues/TarotManager.h"

namespace ms {

namespace {
// Focus plays steps only for a delay of zero or more, so this negative value means a silent move,
// as into and out of the settings.
constexpr float kNoSteps = -1.f;
constexpr float kStepsToTable = 0.1f;
constexpr float kStepsTableToShop = 0.85f;
constexpr float kStepsTarotToShop = 0.5f;
constexpr float kStepsCasinoToShop = 0.85f;
constexpr float kStepsToTarot = 0.5f;
constexpr float kStepsToCasino = 0.35f;
constexpr float kShopPitch = 1.f;
constexpr float kTarotPitch = 0.9f;
} // namespace

// LocationFromName compares against these same strings, so changing one changes what it accepts.
const char* GameManager::LocationName(Location location) {
    switch (location) {
    case Location::Table:
        return "Table";
    case Location::Shop:
        return "Shop";
    case Location::Tarot:
        return "Tarot";
    case Location::Settings:
        return "Settings";
    case Location::Casino:
        return "Casino";
    }
    // Reached only by a value outside the enum, such as a bad number cast to Location.
    return "Table";
}

std::optional<GameManager::Location> GameManager::LocationFromName(std::string_view name) {
    // The loop relies on the values running from 0 without gaps and on Casino being the last; a
    // place added after it would not be found until this bound moves. Matching is exact, so
    // "casino" gives no result.
    for (int32_t i = 0; i <= static_cast<int32_t>(Location::Casino); ++i)
        if (name == LocationName(static_cast<Location>(i)))
            return static_cast<Location>(i);
    return std::nullopt;
}

void GameManager::GoToLocation(Location toLocation) {
    // A request made during a move is dropped, not queued, and so is one for the current place.
    if (m_locationChanging || toLocation == m_location)
        return;
    // The fight holds the player at the poker table.
    if (toLocation != Location::Table && DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::Inactive)
        return;
    // Without a player the casino and the tarot table count as locked.
    auto* player = scene().Find<Player>();
    if (toLocation == Location::Casino && !(player && player->HasUnlockedCasino))
        return;
    if (toLocation == Location::Tarot && !(player && player->HasUnlockedTarot))
        return;
    // Kept before m_location is overwritten, since the shop picks its card and steps by it and the
    // settings their way back.
    const Location from = m_location;
    m_locationChanging = true;
    // The lock lasts one second whatever the move does, and only this routine releases it.
    StartRoutine(EndLocationChangeAfterDelay(kLocationChangeSeconds));
    if (auto* text = scene().Find<InGameText>())
        text->SetText("", 0);
    // The player is already where they are going while its steps run, so the tracked challenge's
    // token comes back at the table even on a way that started at the casino.
    m_location = toLocation;
    switch (toLocation) {
    case Location::Table:
        ArriveAtTable(from);
        break;
    case Location::Shop:
        ArriveAtShop(from);
        break;
    case Location::Tarot:
        ArriveAtTarot();
        break;
    case Location::Settings:
        ArriveAtSettings(from);
        break;
    case Location::Casino:
        ArriveAtCasino();
        break;
    }
    // The bools follow the arrival, and are set here for every destination so that the arrival
    // methods need not touch them.
    SetLocationBools(toLocation);
}

Routine GameManager::EndLocationChangeAfterDelay(double delay) {
    co_await WaitSeconds{delay};
    m_locationChanging = false;
}

void GameManager::Focus(LocationCard* card, float stepsDelay) {
    // A missing card leaves the cursor where it is, but the steps still play.
    if (auto* cursor = scene().Find<CursorManager>(); cursor && card)
        cursor->SetTarget(card);
    if (stepsDelay >= 0.f)
        if (auto* sfx = scene().Find<SFX>())
            sfx->PlaySteps(stepsDelay);
}

void GameManager::ShowSheet(bool casino) {
    auto* sheet = scene().Find<ScoreSheet>();
    const auto type = casino ? ScoreSheet::ScoreSheetType::Casino : ScoreSheet::ScoreSheetType::Basic;
    // Loading the layout the sheet already has would clear its written rows' marks (and make them
    // writable again) until the next deal.
    if (!sheet || sheet->GetScoreSheetType() == type)
        return;
    // The layout changes first, then UpdateScores lets listeners work out the scores for it, and
    // only then is the total read; read earlier, it could belong to the old layout.
    if (casino)
        sheet->GoToCasino();
    else
        sheet->GoToTable();
    UpdateScores.Raise(this);
    if (sheet->m_totalScoreAnimatedNumberText)
        sheet->m_totalScoreAnimatedNumberText->SetDirect(sheet->TotalScore());
}

void GameManager::ArriveAtTable(Location) {
    // The steps are asked for with the move itself, so the table needs no separate origin: the
    // same card and delay serve every way back.
    Focus(m_shopButton, kStepsToTable);
    ShowSheet(false);
    if (auto* shop = scene().Find<ShopManager>())
        shop->LeaveShop();
    if (auto* items = scene().Find<GameplayItems>())
        items->GoToTable();
    auto* player = scene().Find<Player>();
    // The player's copy wins over this object's. As m_location is already Table, IsAtCasino is
    // false and the token that ArriveAtCasino switched off can light again.
    UpdateTrackedChallenge(player ? static_cast<int32_t>(player->TrackedChallenge) : m_trackedChallenge);
}

void GameManager::ArriveAtShop(Location from) {
    // The coins on the table go to the bank, and a first visit gets the barkeep's introduction.
    if (auto* shop = scene().Find<ShopManager>())
        shop->EnterShop();
    // The origin decides which card gets the cursor and how the steps sound: from the casino they
    // are given 0.85, from the settings none. The Shop case does nothing, because GoToLocation
    // turns away a move to the current place.
    switch (from) {
    case Location::Table:
        Focus(m_playButton, kStepsTableToShop);
        break;
    case Location::Tarot:
        Focus(m_tarotButton, kStepsTarotToShop);
        break;
    case Location::Settings:
        Focus(m_settingsButton, kNoSteps);
        break;
    case Location::Casino:
        Focus(m_casinoButton, kStepsCasinoToShop);
        break;
    case Location::Shop:
        break;
    }
    // Undoes the lower pitch of 0.9 that ArriveAtTarot sets.
    if (auto* music = scene().Find<MusicManager>())
        music->LerpToPitch(kShopPitch);
}

void GameManager::ArriveAtTarot() {
    Focus(m_leaveTarotButton, kStepsToTarot);
    if (auto* music = scene().Find<MusicManager>())
        music->LerpToPitch(kTarotPitch);
    if (auto* shop = scene().Find<ShopManager>())
        shop->LeaveShop();
    if (auto* tarot = scene().Find<TarotManager>())
        tarot->UpdateTarotCard();
}

void GameManager::ArriveAtSettings(Location from) {
    Focus(m_leaveSettingsButton, kNoSteps);
    // Each entry is reset on every visit, so none keeps its state from the last one.
    for (SettingsButton* entry : m_settingsButtons)
        if (entry)
            entry->Reset();
    if (auto* shop = scene().Find<ShopManager>())
        shop->LeaveShop();
    if (auto* items = scene().Find<GameplayItems>())
        items->GoToSettings();
    // The way out of the settings leads back to where the player came from.
    if (m_leaveSettingsButton)
        m_leaveSettingsButton->m_location = from;
}

void GameManager::ArriveAtCasino() {
    Focus(m_shopButton, kStepsToCasino);
    if (auto* player = scene().Find<Player>())
        player->GiveCasinoIntro();
    // Only the tokens go dark. The tracked challenge keeps its number, so ArriveAtTable can light
    // its token again.
    for (GameObject* chip : m_challengeChips)
        if (chip)
            chip->SetActive(false);
    ShowSheet(true);
    if (auto* items = scene().Find<GameplayItems>())
        items->GoToCasino();
}

// The saloon's bools and the game's own say where the player is, whatever way led there: a casino or
// a tarot reader's table is seen from the bar, and the settings table over wherever the player left.
void GameManager::SetLocationBools(Location to) {
    if (m_table) {
        // For the settings the table's shop, tarot and casino states are left untouched, because
        // the settings lie over them.
        if (to == Location::Settings) {
            m_table->EnterSettings();
        } else {
            m_table->ExitSettings();
            // The casino counts as seen from the bar for the table, so it enters the shop state as
            // well as its own.
            const bool fromBar = to == Location::Shop || to == Location::Tarot || to == Location::Casino;
            if (fromBar)
                m_table->EnterShop();
            else
                m_table->ExitShop();
            if (to == Location::Tarot)
                m_table->EnterTarot();
            else
                m_table->ExitTarot();
            if (to == Location::Casino)
                m_table->EnterCasino();
            else
                m_table->ExitCasino();
        }
    }
    if (!m_animator)
        return;
    // Returning here keeps the shop and tarot bools as they were, so the place beneath the
    // settings is still known on the way out.
    if (to == Location::Settings) {
        m_animator->SetBool(art::kGoToSettingsParam, true);
        return;
    }
    m_animator->SetBool(art::kGoToSettingsParam, false);
    // The tarot table needs both bools, the shop only the first. The casino sets neither, so the
    // animator gets the same values as for the poker table and m_table alone tells the two apart.
    m_animator->SetBool(art::kGoToShopParam, to == Location::Shop || to == Location::Tarot);
    m_animator->SetBool(art::kGoToTarotParam, to == Location::Tarot);
}

void GameManager::LoadIntoCasino() {
    // Puts the player in the casino directly, without the unlock check, lock, steps, cursor or
    // introduction of GoToLocation. The location is set first, so IsAtCasino already holds for the
    // calls below.
    m_location = Location::Casino;
    if (auto* sheet = scene().Find<ScoreSheet>())
        sheet->GoToCasino();
    if (auto* items = scene().Find<GameplayItems>())
        items->GoToCasino();
    if (m_table)
        m_table->LoadIntoCasino();
    SetLocationBools(Location::Casino);
}

// Called after each hand, after every score update and on a completed tarot challenge, so the card
// is checked whenever one of these may have changed its state.
void GameManager::CheckTarotStatus() {
    if (m_tarotLocationCard)
        m_tarotLocationCard->CheckStatus();
}

void GameManager::CheckCasinoStatus() {
    if (m_casinoLocationCard)
        m_casinoLocationCard->CheckStatus();
}

} // namespace ms
