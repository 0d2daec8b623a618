#include "game/progress/Player.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/TextMesh.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/TutorialManager.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/localisation/Language.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/IntroSaveMigration.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/ScoreSheet.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace ms {

namespace {

constexpr int32_t kTargetFrameRate = 60;

int32_t SaturatingIncrement(int32_t v) {
    return v == std::numeric_limits<int32_t>::max() ? v : v + 1;
}

bool IsBaseChallenge(int32_t c) {
    return c >= static_cast<int32_t>(CardData::Challenges::SmallStraight) &&
           c <= static_cast<int32_t>(CardData::Challenges::Flush);
}

// Clears a flag on every way out of a scope.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

} // namespace

// ---- Progress ----

std::array<bool, Player::kRuneCount> Player::UnlockedRunes() const {
    return {m_hasRedrawRune, m_hasIncrementRune, m_hasDecrementRune,
            m_hasJoinRune,   m_hasSplitRune,     m_hasSuitRune};
}

std::string Player::TopScoresText() const {
    std::string text;
    for (size_t i = 0; i < m_topScores.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += std::to_string(m_topScores[i]);
    }
    return text;
}

void Player::ShowTopScores() {
    if (m_topScoresText)
        m_topScoresText->text = TopScoresText();
}

void Player::GamePlayed(int32_t score) {
    m_topScores.push_back(score);
    // Highest first; equal scores each keep a place.
    std::sort(m_topScores.begin(), m_topScores.end(), std::greater<>());
    if (m_topScores.size() > kTopScoreCount)
        m_topScores.resize(kTopScoreCount);
    ShowTopScores();
    m_gamesPlayed = SaturatingIncrement(m_gamesPlayed);
}

void Player::AddCompletedChallenge(CardData::Challenges challenge) {
    if (challenge == CardData::Challenges::None)
        return;
    m_completedChallenges.push_back(static_cast<int32_t>(challenge));
    if (auto* banks = scene().Find<DialogueBankManager>())
        banks->UnlockBank(DialogueBankManager::BankName::Challenges);
    using C = CardData::Challenges;
    using A = AchievementManager::Achievement;
    switch (challenge) {
    case C::SmallStraight:
        // The broken rune opens the tarot challenges; without it they wait for its purchase.
        if (HasRedrawRune())
            HasUnlockedTarotChallenges = true;
        break;
    case C::TheLovers:
        AchievementManager::Unlock(scene(), A::THE_LOVERS);
        break;
    case C::TheHermit:
        AchievementManager::Unlock(scene(), A::THE_HERMIT);
        break;
    case C::TheWheel:
        AchievementManager::Unlock(scene(), A::THE_WHEEL);
        break;
    case C::TheDevil:
        AchievementManager::Unlock(scene(), A::THE_DEVIL);
        break;
    case C::HighPriestess:
        AchievementManager::Unlock(scene(), A::THE_PRIESTESS);
        break;
    default:
        break;
    }
    TrackedChallenge = C::None;
}

bool Player::HasCompletedChallenge(CardData::Challenges challenge) const {
    return std::find(m_completedChallenges.begin(), m_completedChallenges.end(),
                     static_cast<int32_t>(challenge)) != m_completedChallenges.end();
}

bool Player::HasCompletedBaseChallenges() const {
    using C = CardData::Challenges;
    for (C c : {C::SmallStraight, C::TwoPairs, C::ThreeOfAKind, C::LargeStraight, C::Flush})
        if (!HasCompletedChallenge(c))
            return false;
    return true;
}

bool Player::HasCompletedTarotChallenges() const {
    using C = CardData::Challenges;
    for (C c : {C::TheLovers, C::TheHermit, C::TheWheel, C::TheDevil, C::HighPriestess})
        if (!HasCompletedChallenge(c))
            return false;
    return true;
}

CardData::Challenges Player::GetNextChallenge() const {
    int32_t highest = -1;
    for (int32_t c : m_completedChallenges)
        if (IsBaseChallenge(c))
            highest = std::max(highest, c);
    // After Flush this is 5: the shop stops offering base challenges once all five are done.
    return highest < 0 ? CardData::Challenges::SmallStraight : static_cast<CardData::Challenges>(highest + 1);
}

CardData::Challenges Player::GetNextTarot() const {
    if (m_completedChallenges.empty())
        return CardData::Challenges::TheLovers;
    const int32_t highest = *std::max_element(m_completedChallenges.begin(), m_completedChallenges.end());
    const int32_t flush = static_cast<int32_t>(CardData::Challenges::Flush);
    const int32_t last = static_cast<int32_t>(CardData::Challenges::TheHierophant);
    // The tarot table only offers results below TheHierophant.
    return highest >= flush && highest <= last ? static_cast<CardData::Challenges>(highest + 1)
                                               : CardData::Challenges::TheLovers;
}

void Player::AddGoldCard(const CardRef& cardData) {
    if (!cardData)
        return;
    bool matched = false;
    for (const auto& gold : m_goldCards) {
        if (gold && gold->Value == cardData->Value && gold->Suit == cardData->Suit) {
            gold->DealModifier = cardData->DealModifier;
            gold->ScoreModifier = cardData->ScoreModifier;
            matched = true;
        }
    }
    if (!matched)
        m_goldCards.push_back(cardData);
}

CardRef Player::GetSpecialCardStats(const CardData& cardData) const {
    for (const auto& gold : m_goldCards)
        if (gold && gold->Value == cardData.Value && gold->Suit == cardData.Suit)
            return gold;
    return nullptr;
}

// ---- One-time tutorial gates ----

void Player::GiveShopIntro() {
    if (m_hasSeenShopIntro)
        return;
    m_hasSeenShopIntro = true;
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->ShowShopTutorial();
}

void Player::GiveCasinoIntro() {
    if (m_hasSeenCasinoIntro)
        return;
    m_hasSeenCasinoIntro = true;
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->ShowCasinoTutorial();
}

void Player::GivePostFirstGameTutorial() {
    if (m_hasFinishedFirstGame)
        return;
    m_hasFinishedFirstGame = true;
    AchievementManager::Unlock(scene(), AchievementManager::Achievement::WELCOME);
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->ShowPostFirstGameTutorial();
}

void Player::GiveRuneGameOverTutorial() {
    if (m_hasSeenRuneGameOverTutorial)
        return;
    m_hasSeenRuneGameOverTutorial = true;
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->ShowRuneGameOverTutorial();
}

void Player::GiveTarotChallengeTutorial() {
    // Marked seen only when the conversation has ended, so it may be started again until then.
    if (m_hasSeenTarotChallengeTutorial)
        return;
    if (auto* tutorial = scene().Find<TutorialManager>())
        StartRoutine(tutorial->ShowTarotChallengeTutorial());
}

void Player::GiveRuneTutorial(int32_t runeType) {
    if (runeType < 0 || runeType >= kRuneCount)
        return;
    bool& seen = m_hasSeenRuneTutorial[static_cast<size_t>(runeType)];
    if (seen)
        return;
    seen = true;
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->ShowRuneTutorial(runeType);
}

void Player::GiveTutorialOnHand(HandScorer::HandTypes handType) {
    if (m_tutorializedHands.count(handType))
        return;
    m_tutorializedHands[handType] = true;
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->ShowHandDialogue(handType);
}

// ---- Lifecycle ----

void Player::OnAwake() {
    m_fullPath = scene().GetPlatform().GetStorage().PathOf(m_filename).string();
    scene().GetPlatform().SetTargetFrameRate(kTargetFrameRate);
    LoadPlayerData();
}

void Player::Update(float /*dt*/) {
    if (m_loadPending && scene().Time() >= m_loadRetryAt) {
        if (m_activeIO) {
            m_loadRetryAt = scene().Time() + kLoadRetrySeconds;
        } else {
            m_loadPending = false;
            StartReading();
        }
    }
    if (m_read && m_read->Poll())
        FinishReading();
}

// ---- Saving ----

Player::PlayerData Player::CollectPlayerData() const {
    Scene& s = scene();
    PlayerData d;
    d.HasSeenIntro = m_hasSeenIntro;
    d.HasSeenShopIntro = m_hasSeenShopIntro;
    d.HasSeenCasinoIntro = m_hasSeenCasinoIntro;
    d.HasSeenTarotChallengeTutorial = m_hasSeenTarotChallengeTutorial;
    d.HasFinishedFirstGame = m_hasFinishedFirstGame;
    d.HasSeenRuneGameOverTutorial = m_hasSeenRuneGameOverTutorial;

    // The table comes from its managers; a scene without one keeps what was loaded, so a save never
    // wipes a part of the game it cannot see.
    if (auto* row = s.Find<CardDisplay>()) {
        d.DisplayedCards = row->GetCardData(true);
        const auto [slot, card] = row->GetAdditionalCard();
        d.AdditionalCardIndex = card ? slot : -1;
        d.AdditionalCardData = card ? card : nullptr;
    } else {
        d.DisplayedCards = m_displayedCards;
        d.AdditionalCardIndex = m_additionalCardIndex;
        d.AdditionalCardData = m_additionalCardData;
    }
    d.DisplayedCards.resize(kDisplayedCardCount);
    const auto* deck = s.Find<Deck>();
    d.DeckCards = deck ? deck->Cards : m_deckCards;
    d.GoldCards = m_goldCards;
    if (auto* sheet = s.Find<ScoreSheet>()) {
        d.ScoredHands = sheet->GetScoredHands();
        d.BaseScore = sheet->BaseScore();
    } else {
        d.ScoredHands = m_scoredHands;
        d.BaseScore = m_baseScore;
    }
    d.TutorializedHands = m_tutorializedHands;
    const auto* game = s.Find<GameManager>();
    d.DealCount = game ? game->GetDealsLeft() : m_dealCount;
    d.CardsDealt = 0;
    d.MusicOn = MusicOn;
    d.SFXOn = SFXOn;
    d.VibrationOn = VibrationOn;
    d.CompletedChallenges = m_completedChallenges;
    d.GamesPlayed = m_gamesPlayed;
    d.TrackedChallenge = static_cast<int32_t>(TrackedChallenge);
    d.TrackedTarotChallenge = static_cast<int32_t>(TrackedTarotChallenge);
    d.HasUnlockedCasino = HasUnlockedCasino;
    d.HasUnlockedTarot = HasUnlockedTarot;
    d.HasUnlockedTarotChallenges = HasUnlockedTarotChallenges;
    d.HasPendingTarotUnlock = HasPendingTarotReward;
    d.HasSuitLensClub = m_hasSuitLensClub;
    d.HasSuitLensDiamond = m_hasSuitLensDiamonds;
    d.HasSuitLensSpade = m_hasSuitLensSpades;
    d.HasSuitLensHeart = m_hasSuitLensHearts;
    d.HasGoldLens = m_hasGoldLens;
    d.HasCardLens = m_hasCardLens;
    d.HasCardCounter = m_hasCardCounter;
    d.HasBarkeepsFavor = m_hasBarkeepsFavor;
    d.UnlockedRunes = UnlockedRunes();
    d.HasSeenRuneTutorial = m_hasSeenRuneTutorial;
    d.HasTopCardLens = m_hasTopCardLens;
    d.HasBossKey = m_hasBossKey;
    d.HasBeatBoss = HasBeatBoss;
    d.Bank = Bank;
    d.CardsDealtThisGame = game ? game->GetCardsDealtThisGame() : CardsDealtThisGame;
    d.GameOver = game ? game->IsGameOver() : GameOver;
    const auto* runes = s.Find<RuneManager>();
    d.RuneCharges = runes ? runes->GetRuneCharges() : m_runeCharges;
    if (const auto* banks = s.Find<DialogueBankManager>()) {
        d.DialogueIndex = banks->GetDialogueIndex();
        d.UnlockedDialogueBanks = banks->GetUnlockedBanks();
    } else {
        d.DialogueIndex = m_dialogueIndex;
        d.UnlockedDialogueBanks = m_unlockedDialogueBanks;
    }
    d.AtCasino = game ? game->IsPlayingAtCasino() : AtCasino;
    d.TopScores = m_topScores;
    d.PreferredLanguage = PreferredLanguageName();
    d.CardsUpgraded = CardsUpgraded;
    d.SlotMachineCoinsSpent = SlotMachineCoinsSpent;
    d.FirstDrinkBought = FirstDrinkBought;
    return d;
}

void Player::SavePlayerData() {
    // Dropped, not queued: the next save point writes the then-current state.
    if (m_activeIO || !CanSave || DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::Inactive)
        return;
    // A saved game being dealt back is not on the table yet.
    if (m_restoringTable || m_savingBlocked)
        return;
    scene().LogLine("Saving");
    m_activeIO = true;
    ClearOnExit clear{m_activeIO};
    std::string error;
    // The write goes to a temporary file that replaces the old one only once it is safely on disk.
    if (!scene().GetPlatform().GetStorage().WriteAtomic(m_filename, CollectPlayerData().ToJson(), &error))
        scene().LogLine("Saving failed (" + error + "); the previous " + m_filename + " is kept");
}

// ---- Loading ----

void Player::LoadPlayerData() {
    if (m_read || m_loadPending)
        return;
    if (m_activeIO) {
        m_loadPending = true;
        m_loadRetryAt = scene().Time() + kLoadRetrySeconds;
        return;
    }
    StartReading();
}

void Player::StartReading() {
    m_activeIO = true;
    m_read = scene().GetPlatform().GetStorage().ReadTextAsync(m_filename);
}

void Player::FinishReading() {
    const std::unique_ptr<AsyncTextRead> read = std::move(m_read);
    const std::optional<std::string>& text = read->Result();
    if (!text) {
        // No file is a first start; a file that is there but cannot be read is kept.
        const bool exists = scene().GetPlatform().GetStorage().Exists(m_filename);
        LoadFailed(exists ? "cannot be read (" + read->Error() + ")" : "", exists);
        return;
    }
    std::string error;
    std::optional<PlayerData> data = PlayerData::FromJson(*text, scene().GetLog(), &error);
    if (!data) {
        LoadFailed(error, true);
        return;
    }
    if (const std::string note = MigrateIntroSave(*data); !note.empty())
        scene().LogLine(note);
    try {
        ApplyPlayerData(*data);
    } catch (const std::exception& e) {
        LoadFailed(std::string("could not be restored (") + e.what() + ")", true);
        return;
    }
    FinishLoading();
}

void Player::ApplyLanguage(const std::string& preferred) {
    auto* loc = scene().Find<LocalizationManager>();
    if (!loc)
        return;
    if (const auto language = LanguageFromName(preferred))
        loc->ChangeLanguage(*language);
    else
        loc->ChangeLanguage(loc->DeviceLanguage());
}

std::string Player::PreferredLanguageName() const {
    if (const auto* loc = scene().Find<LocalizationManager>())
        return LanguageName(loc->GetCurrentLanguage());
    return m_preferredLanguage;
}

void Player::ApplyPlayerData(const PlayerData& d) {
    Scene& s = scene();
    m_preferredLanguage = d.PreferredLanguage;
    ApplyLanguage(d.PreferredLanguage);

    m_hasSeenIntro = d.HasSeenIntro;
    m_hasSeenShopIntro = d.HasSeenShopIntro;
    m_hasSeenCasinoIntro = d.HasSeenCasinoIntro;
    m_hasSeenTarotChallengeTutorial = d.HasSeenTarotChallengeTutorial;
    m_hasFinishedFirstGame = d.HasFinishedFirstGame;
    m_hasSeenRuneGameOverTutorial = d.HasSeenRuneGameOverTutorial;
    m_hasSeenRuneTutorial = d.HasSeenRuneTutorial;
    m_displayedCards = d.DisplayedCards;
    m_deckCards = d.DeckCards;
    m_goldCards = d.GoldCards;
    m_completedChallenges = d.CompletedChallenges;
    m_scoredHands = d.ScoredHands;
    m_tutorializedHands = d.TutorializedHands;
    m_dealCount = d.DealCount;
    m_topScores = d.TopScores;
    MusicOn = d.MusicOn;
    SFXOn = d.SFXOn;
    VibrationOn = d.VibrationOn;
    m_gamesPlayed = d.GamesPlayed;
    TrackedChallenge = static_cast<CardData::Challenges>(d.TrackedChallenge);
    TrackedTarotChallenge = static_cast<CardData::Challenges>(d.TrackedTarotChallenge);
    HasUnlockedCasino = d.HasUnlockedCasino;
    HasUnlockedTarot = d.HasUnlockedTarot;
    HasUnlockedTarotChallenges = d.HasUnlockedTarotChallenges;
    HasPendingTarotReward = d.HasPendingTarotUnlock;
    CardsDealtThisGame = d.CardsDealtThisGame;
    GameOver = d.GameOver;
    SetHasTopCardLens(d.HasTopCardLens);
    SetHasBossKey(d.HasBossKey);
    HasBeatBoss = d.HasBeatBoss;
    m_runeCharges = d.RuneCharges;
    if (auto* runes = s.Find<RuneManager>())
        runes->RestoreRuneCharges(d.RuneCharges);
    Bank = d.Bank;
    SetHasSuitLensClub(d.HasSuitLensClub);
    SetHasSuitLensDiamond(d.HasSuitLensDiamond);
    SetHasSuitLensSpade(d.HasSuitLensSpade);
    SetHasSuitLensHeart(d.HasSuitLensHeart);
    SetHasGoldLens(d.HasGoldLens);
    SetHasCardLens(d.HasCardLens);
    SetHasCardCounter(d.HasCardCounter);
    SetHasBarkeepsFavor(d.HasBarkeepsFavor);
    CardsUpgraded = d.CardsUpgraded;
    SlotMachineCoinsSpent = d.SlotMachineCoinsSpent;
    FirstDrinkBought = d.FirstDrinkBought;
    SetHasRedrawRune(d.UnlockedRunes[0]);
    SetHasIncrementRune(d.UnlockedRunes[1]);
    SetHasDecrementRune(d.UnlockedRunes[2]);
    SetHasJoinRune(d.UnlockedRunes[3]);
    SetHasSplitRune(d.UnlockedRunes[4]);
    SetHasSuitRune(d.UnlockedRunes[5]);
    m_additionalCardIndex = d.AdditionalCardIndex;
    m_additionalCardData = d.AdditionalCardData;
    m_dialogueIndex = d.DialogueIndex;
    m_unlockedDialogueBanks = d.UnlockedDialogueBanks;
    if (auto* banks = s.Find<DialogueBankManager>())
        banks->RestoreDialogueState(d.DialogueIndex, d.UnlockedDialogueBanks);
    AtCasino = d.AtCasino;
    m_baseScore = d.BaseScore;
    if (auto* sheet = s.Find<ScoreSheet>())
        sheet->RestoreGameState(m_scoredHands, AtCasino, d.BaseScore);
}

void Player::LoadFailed(const std::string& reason, bool keepFile) {
    Storage& storage = scene().GetPlatform().GetStorage();
    if (keepFile) {
        // Keep what could not be read, so the next save never destroys the only copy of a player's
        // progress; an older kept copy is replaced.
        const std::string kept = m_filename + kCorruptSuffix;
        std::string error;
        if (storage.Rename(m_filename, kept, &error)) {
            scene().LogLine(m_filename + " " + reason + "; kept it as " + kept +
                            " and starting as a new player");
        } else if (storage.Exists(m_filename)) {
            m_savingBlocked = true;
            scene().LogLine(m_filename + " " + reason + "; it could not be kept as " + kept + " (" + error +
                            "), so nothing is saved this run and it stays as it is");
        } else {
            scene().LogLine(m_filename + " " + reason + "; starting as a new player");
        }
    } else {
        scene().LogLine("No " + m_filename + " yet; starting as a new player");
    }
    ApplyLanguage("");
    TrackedChallenge = CardData::Challenges::None;
    TrackedTarotChallenge = CardData::Challenges::None;
    m_additionalCardIndex = -1;
    MusicOn = true;
    SFXOn = true;
    VibrationOn = false;
    FinishLoading();
}

void Player::FinishLoading() {
    Scene& s = scene();
    ShowTopScores();
    if (HasBeatBoss)
        if (auto* banks = s.Find<DialogueBankManager>())
            banks->UnlockBank(DialogueBankManager::BankName::BossDefeated);
    m_dataLoaded = true;
    m_activeIO = false;
    if (m_postLoadObject)
        m_postLoadObject->SetActive(true);
    if (auto* shop = s.Find<ShopManager>())
        shop->PopulateShopItems();
    if (m_restorePending) {
        m_restorePending = false;
        RestoreState();
    }
}

// ---- Resuming and resetting ----

bool Player::HasSavedTable() const {
    return std::any_of(m_displayedCards.begin(), m_displayedCards.end(),
                       [](const CardRef& c) { return c != nullptr; });
}

void Player::RestoreState() {
    // Asked for before the file has been read: resume once it has.
    if (!m_dataLoaded) {
        m_restorePending = true;
        return;
    }
    Scene& s = scene();
    if (auto* game = s.Find<GameManager>())
        game->RestoreGameState(m_dealCount, static_cast<int32_t>(TrackedChallenge),
                               static_cast<int32_t>(TrackedTarotChallenge), CardsDealtThisGame, GameOver,
                               AtCasino);
    if (auto* deck = s.Find<Deck>()) {
        deck->Cards = m_deckCards;
        // Until the row is back on the table a save would write it half dealt.
        m_restoringTable = true;
        m_cardsRestoredSub = deck->CardsRestored.Subscribe([this](void*, const EmptyEventArgs&) {
            m_restoringTable = false;
            m_cardsRestoredSub.Reset();
        });
        deck->DealRestoredCards(m_displayedCards, m_additionalCardIndex, m_additionalCardData);
    }
}

void Player::DeleteSave() {
    if (m_activeIO)
        return;
    m_activeIO = true;
    {
        ClearOnExit clear{m_activeIO};
        std::string error;
        if (!scene().GetPlatform().GetStorage().Remove(m_filename, &error))
            scene().LogLine("Could not delete " + m_filename + " (" + error + ")");

        m_hasSeenIntro = false;
        m_hasSeenShopIntro = false;
        m_hasSeenCasinoIntro = false;
        m_hasSeenTarotChallengeTutorial = false;
        m_hasFinishedFirstGame = false;
        m_hasSeenRuneGameOverTutorial = false;
        m_goldCards.clear();
        m_completedChallenges.clear();
        m_tutorializedHands.clear();
        m_hasSeenRuneTutorial = {};
        HasUnlockedCasino = false;
        HasUnlockedTarot = false;
        m_gamesPlayed = 0;
        TrackedChallenge = CardData::Challenges::None;
        TrackedTarotChallenge = CardData::Challenges::None;
        HasUnlockedTarotChallenges = false;
        HasPendingTarotReward = false;
        SetHasSuitLensClub(false);
        SetHasSuitLensDiamond(false);
        SetHasSuitLensSpade(false);
        SetHasSuitLensHeart(false);
        SetHasGoldLens(false);
        SetHasCardLens(false);
        SetHasCardCounter(false);
        SetHasBarkeepsFavor(false);
        SetHasRedrawRune(false);
        SetHasIncrementRune(false);
        SetHasDecrementRune(false);
        SetHasJoinRune(false);
        SetHasSplitRune(false);
        SetHasSuitRune(false);
        GameOver = false;
        Bank = 0;
        CardsDealtThisGame = 0;
        SetHasTopCardLens(false);
        SetHasBossKey(false);
        m_additionalCardData = nullptr;
        m_additionalCardIndex = -1;
        HasBeatBoss = false;
        m_topScores.clear();
        if (m_topScoresText)
            m_topScoresText->text.clear();
        FirstDrinkBought = false;
        CardsUpgraded = 0;
        SlotMachineCoinsSpent = 0;
        m_dialogueIndex = 0;
        m_unlockedDialogueBanks.clear();
        if (auto* banks = scene().Find<DialogueBankManager>())
            banks->ResetUnlockedBanks();
    }
}

} // namespace ms
