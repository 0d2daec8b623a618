#pragma once
#include "engine/Scene.h"
#include "game/dialogue/DialogueBankSCROB.h"
#include "game/dialogue/DialogueSCROB.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// The barkeep's dialogue banks: which are unlocked and which conversation a bought drink plays next.
class DialogueBankManager : public Manager<DialogueBankManager> {
public:
    // The numbers are stored in the save file.
    enum class BankName : int32_t {
        Loose = -1,
        EarlyGame = 0,
        EarlyShop = 1,
        Challenges = 2,
        TarotUnlocked = 3,
        TarotPurchased = 4,
        BrokenRuneBought = 5,
        TarotChallengeCompleted = 6,
        CasinoUnlocked = 7,
        BossDefeated = 8,
    };
    static constexpr int32_t kFirstBank = -1;
    static constexpr int32_t kLastBank = 8;
    static bool IsValidBank(int32_t value) { return value >= kFirstBank && value <= kLastBank; }
    // "EarlyGame"...; "Unknown" outside the enumeration.
    static const char* BankNameText(BankName bank);
    // The bank of that name ("EarlyGame"...), or nothing.
    static std::optional<BankName> BankNameFromText(std::string_view text);

    // Scene data: every bank, in the order their conversations are offered. Read from
    // data/banks.json when the manager awakes.
    std::vector<DialogueBankSCROB> m_dialogueBanks;

    // Takes the banks from the text of banks.json; none when the file is missing or unusable. Every
    // problem is one log line.
    void LoadBanks(const std::optional<std::string>& text);

    void UnlockBank(BankName bankName);
    bool IsBankUnlocked(BankName bankName) const;
    void EnumerateBanks();
    void ShowNextDialogue();
    bool HasMoreDialogue() const;
    int32_t GetDialogueIndex() const { return m_dialogueIndex; }
    const std::vector<BankName>& GetUnlockedBanks() const { return m_unlockedBanks; }
    void RestoreDialogueState(int32_t dialogueIndex, const std::vector<BankName>& unlockedBanks);
    void ResetUnlockedBanks();

    // The line identifiers of a conversation: "{BANK}_BANK_{index}_LINE_{n}", n from 1.
    static std::vector<std::string> LineIdentifiers(const DialogueSCROB& dialogue);

    const std::optional<std::vector<DialogueSCROB>>& AllUnlockedDialogue() const {
        return m_allUnlockedDialogue;
    }

protected:
    void OnAwake() override;

private:
    std::vector<BankName> m_unlockedBanks;
    std::optional<std::vector<DialogueSCROB>> m_allUnlockedDialogue;
    int32_t m_dialogueIndex = 0;
};

} // namespace ms
