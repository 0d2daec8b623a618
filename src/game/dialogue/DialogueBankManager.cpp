/*
 * Plays the barkeep's conversations one at a time from the banks unlocked so far. LoadBanks fills
 * the bank data, EnumerateBanks flattens the unlocked banks into a single list, and
 * `m_dialogueIndex` marks the next conversation in it. Unlocking or restoring rebuilds that list,
 * and ShowNextDialogue shows an entry and moves the index on. Data and restored state may arrive
 * in either order.
 */
#include "game/dialogue/DialogueBankManager.h"

#include "engine/Platform.h"
#include "engine/Resources.h"
#include "game/dialogue/DialogueBankAssets.h"
#include "game/dialogue/DialogueManager.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"

#include <algorithm>
#include <cctype>

namespace ms {

// These texts do double duty: BankNameFromText matches the data file against them, and
// LineIdentifiers builds string identifiers from them. Changing one breaks both links unless the
// data follows.
const char* DialogueBankManager::BankNameText(BankName bank) {
    switch (bank) {
    case BankName::Loose:
        return "Loose";
    case BankName::EarlyGame:
        return "EarlyGame";
    case BankName::EarlyShop:
        return "EarlyShop";
    case BankName::Challenges:
        return "Challenges";
    case BankName::TarotUnlocked:
        return "TarotUnlocked";
    case BankName::TarotPurchased:
        return "TarotPurchased";
    case BankName::BrokenRuneBought:
        return "BrokenRuneBought";
    case BankName::TarotChallengeCompleted:
        return "TarotChallengeCompleted";
    case BankName::CasinoUnlocked:
        return "CasinoUnlocked";
    case BankName::BossDefeated:
        return "BossDefeated";
    }
    return "Unknown";
}

// Compares exactly, case included, so "earlygame" finds nothing. A new bank must lie between
// kFirstBank and kLastBank to be found.
std::optional<DialogueBankManager::BankName> DialogueBankManager::BankNameFromText(std::string_view text) {
    for (int32_t v = kFirstBank; v <= kLastBank; ++v)
        if (text == BankNameText(static_cast<BankName>(v)))
            return static_cast<BankName>(v);
    return std::nullopt;
}

void DialogueBankManager::OnAwake() {
    LoadBanks(scene().GetPlatform().GetResources().LoadFile(DialogueBankAssets::kPath));
}

void DialogueBankManager::LoadBanks(const std::optional<std::string>& text) {
    const std::string where = std::string("Dialogue banks: ") + DialogueBankAssets::kPath;
    // Cleared before anything can fail, so a missing or unusable file leaves no banks from an
    // earlier load.
    m_dialogueBanks.clear();
    if (!text) {
        scene().LogLine(where + " is missing; the barkeep has no stories to tell");
    } else {
        std::string error;
        auto assets = DialogueBankAssets::Parse(*text, &error);
        if (!assets) {
            scene().LogLine(where + " is unusable (" + error + "); the barkeep has no stories to tell");
        } else {
            for (const auto& problem : assets->problems)
                scene().LogLine(where + ": " + problem);
            m_dialogueBanks = std::move(assets->banks);
        }
    }
    // Banks restored before the data came in see it now.
    if (m_allUnlockedDialogue)
        EnumerateBanks();
}

// Unlocking a bank twice changes nothing, which keeps the unlocked list free of duplicates.
void DialogueBankManager::UnlockBank(BankName bankName) {
    if (IsBankUnlocked(bankName))
        return;
    m_unlockedBanks.push_back(bankName);
    EnumerateBanks();
}

bool DialogueBankManager::IsBankUnlocked(BankName bankName) const {
    return std::find(m_unlockedBanks.begin(), m_unlockedBanks.end(), bankName) != m_unlockedBanks.end();
}

void DialogueBankManager::EnumerateBanks() {
    // The list follows the order of the bank assets, not the order of unlocking.
    std::vector<DialogueSCROB> all;
    for (const auto& bank : m_dialogueBanks)
        if (IsBankUnlocked(static_cast<BankName>(bank.BankName)))
            all.insert(all.end(), bank.Dialogues.begin(), bank.Dialogues.end());
    m_allUnlockedDialogue = std::move(all);
}

// False until the list has been built once. With five conversations, indexes 0 to 4 have something
// to show and 5 means all are told.
bool DialogueBankManager::HasMoreDialogue() const {
    return m_allUnlockedDialogue && m_dialogueIndex >= 0 &&
           static_cast<size_t>(m_dialogueIndex) < m_allUnlockedDialogue->size();
}

// Only the bank name is upper-cased, and lines count from 1: TarotUnlocked, index 2, with two
// lines gives TAROTUNLOCKED_BANK_2_LINE_1 and TAROTUNLOCKED_BANK_2_LINE_2.
std::vector<std::string> DialogueBankManager::LineIdentifiers(const DialogueSCROB& dialogue) {
    std::string bank = BankNameText(static_cast<BankName>(dialogue.BankName));
    std::transform(bank.begin(), bank.end(), bank.begin(), [](unsigned char c) { return std::toupper(c); });
    std::vector<std::string> ids;
    ids.reserve(dialogue.Lines.size());
    for (size_t i = 0; i < dialogue.Lines.size(); ++i)
        ids.push_back(bank + "_BANK_" + std::to_string(dialogue.Index) + "_LINE_" + std::to_string(i + 1));
    return ids;
}

void DialogueBankManager::ShowNextDialogue() {
    // With nothing left, the index stays put and nothing is saved here, so each further call shows
    // the closing line again. The achievement also needs the boss beaten.
    if (!HasMoreDialogue()) {
        auto* player = scene().Find<Player>();
        if (player && player->HasBeatBoss)
            AchievementManager::Unlock(scene(), AchievementManager::Achievement::STORY_COMPLETE);
        if (auto* dialogue = scene().Find<DialogueManager>())
            dialogue->DisplayText({"BARKEEP_NO_MORE_DIALOGUE"});
        return;
    }
    const DialogueSCROB& next = (*m_allUnlockedDialogue)[static_cast<size_t>(m_dialogueIndex)];
    const std::vector<std::string> ids = LineIdentifiers(next);
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText(ids);
    // Moves on before the save, so the player data is written when the index already points past
    // this conversation.
    ++m_dialogueIndex;
    if (auto* player = scene().Find<Player>())
        player->SavePlayerData();
}

void DialogueBankManager::RestoreDialogueState(int32_t dialogueIndex,
                                               const std::vector<BankName>& unlockedBanks) {
    // A negative index becomes 0. One past the end needs no trimming, as HasMoreDialogue then
    // reports nothing left.
    m_dialogueIndex = std::max(dialogueIndex, 0);
    // The unlocked list never holds a bank twice.
    m_unlockedBanks.clear();
    // The test runs against the list being filled, which is why it is cleared first; a bank given
    // twice is added once, in its first place.
    for (BankName b : unlockedBanks)
        if (!IsBankUnlocked(b))
            m_unlockedBanks.push_back(b);
    EnumerateBanks();
}

void DialogueBankManager::ResetUnlockedBanks() {
    m_dialogueIndex = 0;
    m_unlockedBanks.clear();
}

} // namespace ms
