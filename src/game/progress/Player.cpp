#include "game/progress/Player.h"

#include "game/audio/MusicManager.h"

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
#include "game/venues/SlotMachine.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace ms {

namespace {

constexpr int32_t kTargetFrameRate = 60;

// The scores a row of `type` can show once written (the rules of the hand types): the value types sum
// five or six cards of 2 to the Ace, the others score their constant; those that count score
// doublings double it.
SaveLimits::ScoreShape ScoreShapeOf(HandScorer::HandTypes type) {
    using H = HandScorer::HandTypes;
    constexpr int32_t kLow = CardData::MinValue, kAce = CardData::MaxValue, kHighestPair = 10;
    constexpr int32_t kRow = static_cast<int32_t>(CardDisplay::kSlotCount), kWithSplit = kRow + 1;
    switch (type) {
    case H::Varnel:
        return {kRow * kLow, kWithSplit * kAce, true};
    case H::AceHigh:
        return {kAce + (kRow - 1) * kLow, kWithSplit * kAce, true};
    case H::Peasant:
        return {2 * kLow, kWithSplit * kHighestPair, true};
    case H::Royal:
        return {2 * (kHighestPair + 1), kWithSplit * kAce, true};
    case H::AllOdds:
    case H::AllEvens:
    case H::AllRed:
    case H::AllBlack:
    case H::UnderTen:
    case H::EvenFullHouse:
    case H::OddFullHouse:
        return {HandScorer::DeclaredScore(type), HandScorer::DeclaredScore(type), false};
    case H::LargerStraight:
        return {0, 0, false}; // no hand writes it
    case H::ElderFlush:
        return {HandScorer::ElderFlush_Evaluated, HandScorer::ElderFlush_Evaluated, false};
    default:
        return {HandScorer::DeclaredScore(type), HandScorer::DeclaredScore(type), true};
    }
}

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
        if (HasRedrawRune()) {
            HasUnlockedTarotChallenges = true;
            if (auto* game = scene().Find<GameManager>())
                game->CheckTarotStatus();
        }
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

void Player::OnDestroyed() {
    // Quitting or a reload: every save point reached is on disk before the scene is gone.
    m_closing = true;
    FinishSaving();
}

void Player::Update(float /*dt*/) {
    PollWriting(false);
    if (m_loadPending && scene().Time() >= m_loadRetryAt) {
        if (m_activeIO || m_write) {
            m_loadRetryAt = scene().Time() + kLoadRetrySeconds;
        } else {
            m_loadPending = false;
            StartReading();
        }
    }
    // Finishing a read may start another (the last good copy), which may be done already.
    while (m_read && m_read->Poll())
        FinishReading();
}

// ---- Saving ----

Player::PlayerData Player::CollectPlayerData() const {
    PlayerData d;
    for (const LiveMember& m : LiveMembers())
        m.Collect(*this, d);
    return d;
}

SaveLimits Player::BaseSaveLimits() {
    SaveLimits limits;
    limits.SheetBonus = ScoreSheet::kBonus;
    limits.PrestigeBonus = ScoreSheet::kPrestigeBonus;
    for (int32_t t = 0; t < HandScorer::kHandTypeCount; ++t)
        limits.Scores[static_cast<size_t>(t)] = ScoreShapeOf(static_cast<HandScorer::HandTypes>(t));
    for (int32_t b = DialogueBankManager::kFirstBank; b <= DialogueBankManager::kLastBank; ++b)
        limits.DialogueBanks[b] = -1;
    return limits;
}

SaveLimits Player::CurrentSaveLimits() const {
    SaveLimits limits = BaseSaveLimits();
    Scene& s = scene();
    if (const auto* game = s.Find<GameManager>())
        limits.HandDeals = game->m_deals;
    if (const auto* sheet = s.Find<ScoreSheet>()) {
        // The rows the sheet shows of each layout.
        const auto rows = [&](const ScoreSheetSCROB& layout) {
            std::vector<HandTypes> types = layout.HandTypes;
            if (!sheet->GetHandScorers().empty() && types.size() > sheet->GetHandScorers().size())
                types.resize(sheet->GetHandScorers().size());
            return types;
        };
        limits.BasicRows = rows(sheet->m_basicScoreSheet);
        limits.CasinoRows = rows(sheet->m_casinoScoreSheet);
    }
    // The conversations each bank holds: the dialogue index runs through those of the unlocked banks.
    if (const auto* banks = s.Find<DialogueBankManager>()) {
        for (auto& [bank, conversations] : limits.DialogueBanks)
            conversations = 0;
        for (const auto& bank : banks->m_dialogueBanks)
            if (auto it = limits.DialogueBanks.find(bank.BankName); it != limits.DialogueBanks.end())
                it->second += static_cast<int32_t>(bank.Dialogues.size());
    }
    return limits;
}

void Player::SavePlayerData() {
    // Dropped while the file is read or deleted: the next save point writes the then-current state.
    if (m_activeIO || !CanSave || DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::Inactive)
        return;
    // A saved game being dealt back is not on the table yet.
    if (m_restoringTable)
        return;
    // Nothing reaches the disk this run: the player hears why, as for a failed write.
    if (m_savingBlocked) {
        SaveFinished(m_blockedBy);
        return;
    }
    // The record is taken now, at the save point: later the table may be half way through a deal.
    std::string text = CollectPlayerData().ToJson();
    if (m_write) {
        m_waitingText = std::move(text);
        return;
    }
    // Anything waiting is older than this.
    m_waitingText.reset();
    StartWriting(std::move(text));
    // Headless runs have it on disk already, and hear of a failure before this returns.
    PollWriting(false);
    if (m_write && !m_awake.IsRunning())
        m_awake = StartRoutine(StayAwakeWhileSaving());
}

Routine Player::StayAwakeWhileSaving() {
    // A frame at a time until Update has taken up every write: the window must not sleep on a save
    // that landed, or on one waiting to start.
    auto done = [this] { return m_write == nullptr; };
    co_await WaitUntil{done};
}

void Player::StartWriting(std::string text) {
    scene().LogLine("Saving");
    std::vector<AsyncWrite::File> files;
    // The good file about to be replaced becomes the last good copy.
    m_writingBackup.reset();
    if (m_lastGoodText && *m_lastGoodText != text && m_backupText != m_lastGoodText) {
        m_writingBackup = m_lastGoodText;
        files.push_back({BackupName(), *m_lastGoodText});
    }
    // Each goes to a temporary file that replaces the old one only once it is safely on disk.
    files.push_back({m_filename, text});
    m_writingText = std::move(text);
    m_write = scene().GetPlatform().GetStorage().WriteAtomicAsync(std::move(files));
}

void Player::PollWriting(bool wait) {
    while (m_write && (wait || m_write->Poll()))
        FinishWriting();
}

void Player::FinishWriting() {
    const std::unique_ptr<AsyncWrite> write = std::move(m_write);
    write->Wait();
    const std::vector<WriteResult>& results = write->Results();
    if (m_writingBackup) {
        if (const WriteResult& kept = results.front())
            m_backupText = std::move(m_writingBackup);
        else
            scene().LogLine("Keeping the last good copy failed (" + kept.error + "); " + BackupName() +
                            " stays as it was");
        m_writingBackup.reset();
    }
    const WriteResult saved = results.back();
    if (saved)
        m_lastGoodText = std::move(m_writingText);
    else
        scene().LogLine("Saving failed (" + saved.error + "); the previous " + m_filename + " is kept");
    // The newest save point reached meanwhile goes next: one write of the file at a time.
    if (m_waitingText) {
        std::string next = std::move(*m_waitingText);
        m_waitingText.reset();
        StartWriting(std::move(next));
    }
    if (!m_closing)
        SaveFinished(saved);
}

void Player::FinishSaving() {
    PollWriting(true);
}

void Player::SaveFinished(const WriteResult& result) {
    m_saveFailure = result.failure;
    if (result) {
        m_toldSaveFailures.clear();
        return;
    }
    if (m_toldSaveFailures.insert(result.failure).second)
        SaveFailed.Raise(this, SaveFailedEventArgs{result.failure, result.error});
}

void Player::BlockSaving(WriteResult why) {
    m_savingBlocked = true;
    m_blockedBy = std::move(why);
}

// ---- Loading ----

void Player::LoadPlayerData() {
    if (m_read || m_loadPending)
        return;
    if (m_activeIO || m_write) {
        m_loadPending = true;
        m_loadRetryAt = scene().Time() + kLoadRetrySeconds;
        return;
    }
    StartReading();
}

void Player::StartReading() {
    m_activeIO = true;
    Storage& storage = scene().GetPlatform().GetStorage();
    // An interrupted save leaves its temporary file; the file it was to replace is whole.
    if (storage.RemoveLeftoverTemporary(m_filename))
        scene().LogLine("Removed " + m_filename + ".tmp, left by an interrupted save");
    m_read = storage.ReadTextAsync(m_filename, kMaxSaveBytes);
}

std::optional<Player::PlayerData> Player::ReadRecord(const std::string& text, SaveNotes& notes,
                                                     std::string& error) const {
    try {
        return PlayerData::FromJson(text, CurrentSaveLimits(), &notes, &error);
    } catch (const std::exception& e) {
        error = std::string("could not be read (") + e.what() + ")";
        return std::nullopt;
    }
}

void Player::FinishReading() {
    const std::unique_ptr<AsyncTextRead> read = std::move(m_read);
    if (m_readingBackup) {
        FinishReadingBackup(*read);
        return;
    }
    const std::optional<std::string>& text = read->Result();
    if (!text) {
        // No file is a first start; a file that is there but cannot be read is kept.
        if (read->Failure() == ReadFailure::Missing)
            StartAsNewPlayer("No " + m_filename + " yet");
        else
            Unusable("cannot be read (" + read->Error() + ")");
        return;
    }
    std::string error;
    SaveNotes notes;
    const std::optional<PlayerData> data = ReadRecord(*text, notes, error);
    for (const auto& line : notes.Lines())
        scene().LogLine("Save file: " + line);
    if (!data) {
        Unusable(error);
        return;
    }
    // Values play cannot reach were read as reachable ones: the file as it was is kept first, since
    // the next save overwrites it. A file that needed nothing is the last good one.
    if (notes.Empty())
        m_lastGoodText = *text;
    else
        KeepAside(*text);
    Restore(*data, false);
}

void Player::Unusable(const std::string& reason) {
    Storage& storage = scene().GetPlatform().GetStorage();
    // Keep what could not be read, so the next save never destroys the only copy of a player's
    // progress; an older kept copy is replaced.
    const std::string kept = m_filename + kCorruptSuffix;
    if (WriteResult moved = storage.Rename(m_filename, kept)) {
        m_unusable = m_filename + " " + reason + "; kept it as " + kept;
    } else {
        m_unusable = m_filename + " " + reason + "; it could not be kept as " + kept + " (" + moved.error +
                     "), so nothing is saved this run and it stays as it is";
        BlockSaving(std::move(moved));
    }
    if (!storage.Exists(BackupName())) {
        StartAsNewPlayer(m_unusable);
        return;
    }
    m_readingBackup = true;
    m_read = storage.ReadTextAsync(BackupName(), kMaxSaveBytes);
}

void Player::FinishReadingBackup(const AsyncTextRead& read) {
    m_readingBackup = false;
    const std::optional<std::string>& text = read.Result();
    std::string error = read.Error();
    SaveNotes notes;
    std::optional<PlayerData> data;
    if (text)
        data = ReadRecord(*text, notes, error);
    // Only a copy that reads cleanly is worth resuming from.
    if (!data || !notes.Empty()) {
        StartAsNewPlayer(m_unusable + "; " + BackupName() + " cannot be used either (" +
                         (data ? "it holds values play cannot reach" : error) + ")");
        return;
    }
    scene().LogLine(m_unusable + "; resuming from " + BackupName());
    m_backupText = *text;
    Restore(*data, true);
}

void Player::Restore(PlayerData data, bool fromBackup) {
    if (const std::string note = MigrateIntroSave(data); !note.empty())
        scene().LogLine(note);
    try {
        ApplyPlayerData(data);
    } catch (const std::exception& e) {
        const std::string reason = std::string("could not be restored (") + e.what() + ")";
        if (fromBackup)
            StartAsNewPlayer(BackupName() + " " + reason);
        else
            Unusable(reason);
        return;
    }
    FinishLoading();
}

void Player::KeepAside(const std::string& text) {
    const std::string kept = m_filename + kCorruptSuffix;
    if (WriteResult written = scene().GetPlatform().GetStorage().WriteAtomic(kept, text)) {
        scene().LogLine(m_filename + " holds values play cannot reach; kept it as " + kept +
                        " and read them as the nearest ones it can");
    } else {
        scene().LogLine(m_filename + " holds values play cannot reach, and it could not be kept as " + kept +
                        " (" + written.error + "), so nothing is saved this run and it stays as it is");
        BlockSaving(std::move(written));
    }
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

void Player::ApplyMembers(const PlayerData& d, const std::function<bool(const SaveMember&)>& which) {
    const auto& members = PlayerData::Members();
    const auto& live = LiveMembers();
    for (bool properties : {false, true})
        for (size_t i = 0; i < members.size(); ++i)
            if (live[i].ThroughProperty == properties && which(members[i]))
                live[i].Apply(*this, d);
}

void Player::ApplyPlayerData(const PlayerData& d) {
    ApplyMembers(d, [](const SaveMember&) { return true; });
    // Then the managers take what is theirs.
    Scene& s = scene();
    ApplyLanguage(m_preferredLanguage);
    if (auto* runes = s.Find<RuneManager>())
        runes->RestoreRuneCharges(m_runeCharges);
    if (auto* game = s.Find<GameManager>()) {
        game->CheckTarotStatus();
        game->CheckCasinoStatus();
    }
    if (auto* banks = s.Find<DialogueBankManager>())
        banks->RestoreDialogueState(m_dialogueIndex, m_unlockedDialogueBanks);
    if (AtCasino)
        if (auto* game = s.Find<GameManager>())
            game->LoadIntoCasino();
    if (auto* sheet = s.Find<ScoreSheet>())
        sheet->RestoreGameState(m_scoredHands, AtCasino, m_baseScore);
}

void Player::StartAsNewPlayer(const std::string& why) {
    scene().LogLine(why + "; starting as a new player");
    ApplyLanguage("");
    // A new player's values where they differ from a record's empty ones (no tracked challenges, no
    // additional card, music and sound on); whatever else the player holds stays.
    const PlayerData fresh = PlayerData::NewPlayer(), empty;
    ApplyMembers(fresh, [&](const SaveMember& m) {
        SaveJson::Written a, b;
        m.Write(fresh, a);
        m.Write(empty, b);
        return a != b;
    });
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
    if (auto* music = s.Find<MusicManager>())
        music->ToggleMusic(MusicOn);
    if (m_postLoadObject)
        m_postLoadObject->SetActive(true);
    if (auto* shop = s.Find<ShopManager>())
        shop->PopulateShopItems();
    if (auto* slot = s.Find<SlotMachine>())
        slot->UpdateWheels();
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
    // Neither the save under way nor one waiting may bring the old progress back after the deletion.
    m_waitingText.reset();
    FinishSaving();
    m_activeIO = true;
    {
        ClearOnExit clear{m_activeIO};
        // The last good copy goes too: it would bring the old progress back.
        for (const std::string& name : {m_filename, BackupName()}) {
            std::string error;
            if (!scene().GetPlatform().GetStorage().Remove(name, &error))
                scene().LogLine("Could not delete " + name + " (" + error + ")");
        }
        m_lastGoodText.reset();
        m_backupText.reset();

        // Every member the table resets takes the new player's value; the owned items announce it.
        ApplyMembers(PlayerData::NewPlayer(), [](const SaveMember& m) { return m.ResetOnDelete; });
        if (m_topScoresText)
            m_topScoresText->text.clear();
        if (auto* banks = scene().Find<DialogueBankManager>())
            banks->ResetUnlockedBanks();
    }
}

} // namespace ms
