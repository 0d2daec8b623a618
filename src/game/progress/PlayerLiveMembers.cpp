// Where each member of player.json lives in the running game: collected from the table's managers (or,
// when the scene lacks one, from what was loaded for it, so a save never wipes a part of the game it
// cannot see) and applied back into the player. One entry per member of PlayerData::Members(), in the
// same order.
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/ScoreSheet.h"

#include <stdexcept>

namespace ms {

namespace {

using PlayerData = Player::PlayerData;
using LiveMember = Player::LiveMember;

// A member whose value is a field of the player itself, of the same type.
template <auto Record, auto Live> LiveMember Field(const char* name) {
    // The two members are template arguments, so neither lambda captures anything. The first
    // lambda collects from the player into the record, and the second applies the record back to
    // the player; the hand-written entries below keep that order too.
    return {name, [](const Player& p, PlayerData& d) { d.*Record = p.*Live; },
            [](Player& p, const PlayerData& d) { p.*Live = d.*Record; }};
}

// An owned item: read from its field, restored through its property.
template <auto Record, auto Get, auto Set> LiveMember Owned(const char* name) {
    // The trailing true sets a flag that Field and Managed leave at its default. UnlockedRunes,
    // the other entry restored through setters, sets it as well.
    return {name, [](const Player& p, PlayerData& d) { d.*Record = (p.*Get)(); },
            [](Player& p, const PlayerData& d) { (p.*Set)(d.*Record); }, true};
}

// A member whose value lives in a manager: collected from it, or, without one in the scene, from the
// player's loaded copy; applied to the loaded copy, which the manager takes when loading finishes.
template <class Manager, auto Record, auto Loaded, class Get> LiveMember Managed(const char* name, Get get) {
    // get is captured by value because the entry outlives this call: it stays in the list for the
    // rest of the run. Applying needs no manager, so a record can be applied before the scene has
    // one.
    return {name,
            [get](const Player& p, PlayerData& d) {
                // Looked up on every collection and not kept, so the shared list holds no pointer
                // into a scene that may since have been rebuilt.
                auto* manager = p.scene().Find<Manager>();
                // A manager that is present wins, even when the loaded copy differs. For example,
                // a loaded deal count of 5 with a GameManager reporting 3 is saved as 3.
                d.*Record = manager ? get(*manager) : p.*Loaded;
            },
            [](Player& p, const PlayerData& d) { p.*Loaded = d.*Record; }};
}

} // namespace

// The entries hold no player; each lambda gets one as an argument, so one list serves any Player.
// To add a member, put its entry at the position it has in PlayerData::Members() and under the
// same name, or the first call throws.
const std::vector<LiveMember>& Player::LiveMembers() {
    using P = Player;
    using D = PlayerData;
    // Built by the first call, and the language guards that against concurrent callers. If a check
    // at the end throws, the static stays uninitialised and the next call builds and checks the
    // list again.
    static const std::vector<LiveMember> members = [] {
        std::vector<LiveMember> m;
        m.push_back(Field<&D::HasSeenIntro, &P::m_hasSeenIntro>("HasSeenIntro"));
        m.push_back(Field<&D::HasSeenShopIntro, &P::m_hasSeenShopIntro>("HasSeenShopIntro"));
        m.push_back(Field<&D::HasSeenCasinoIntro, &P::m_hasSeenCasinoIntro>("HasSeenCasinoIntro"));
        m.push_back(Field<&D::HasSeenTarotChallengeTutorial, &P::m_hasSeenTarotChallengeTutorial>(
            "HasSeenTarotChallengeTutorial"));
        m.push_back(Field<&D::HasFinishedFirstGame, &P::m_hasFinishedFirstGame>("HasFinishedFirstGame"));
        m.push_back(Field<&D::HasSeenRuneGameOverTutorial, &P::m_hasSeenRuneGameOverTutorial>(
            "HasSeenRuneGameOverTutorial"));
        // Written out because the collected row needs its length fixed, which Managed does not do.
        // The source is chosen the same way: the CardDisplay if the scene has one, otherwise the
        // loaded copy.
        m.push_back({"DisplayedCards",
                     [](const P& p, D& d) {
                         const auto* row = p.scene().Find<CardDisplay>();
                         d.DisplayedCards = row ? row->GetCardData(true) : p.m_displayedCards;
                         // Saves exactly kDisplayedCardCount entries from either source: a shorter
                         // list is filled up with empty cards and a longer one loses its tail.
                         // Position is the card's place in the row, so empty places have to be
                         // kept.
                         d.DisplayedCards.resize(kDisplayedCardCount);
                     },
                     [](P& p, const D& d) { p.m_displayedCards = d.DisplayedCards; }});
        // The lambda's deduced return type is a value, so the record receives a copy of the list
        // and later changes to the deck do not reach it.
        m.push_back(Managed<Deck, &D::DeckCards, &P::m_deckCards>("DeckCards",
                                                                  [](Deck& deck) { return deck.Cards; }));
        m.push_back(Field<&D::GoldCards, &P::m_goldCards>("GoldCards"));
        m.push_back(Managed<ScoreSheet, &D::ScoredHands, &P::m_scoredHands>(
            "ScoredHands", [](ScoreSheet& sheet) { return sheet.GetScoredHands(); }));
        m.push_back(Field<&D::TutorializedHands, &P::m_tutorializedHands>("TutorializedHands"));
        m.push_back(Managed<ScoreSheet, &D::BaseScore, &P::m_baseScore>(
            "BaseScore", [](ScoreSheet& sheet) { return sheet.BaseScore(); }));
        m.push_back(Managed<GameManager, &D::DealCount, &P::m_dealCount>(
            "DealCount", [](GameManager& game) { return game.GetDealsLeft(); }));
        // Always saved as 0 and ignored on loading. The entry still has to be here, because the
        // checks below want one for every member of the table.
        m.push_back({"CardsDealt", [](const P&, D& d) { d.CardsDealt = 0; }, [](P&, const D&) {}});
        m.push_back(Field<&D::MusicOn, &P::MusicOn>("MusicOn"));
        m.push_back(Field<&D::SFXOn, &P::SFXOn>("SFXOn"));
        m.push_back(Field<&D::VibrationOn, &P::VibrationOn>("VibrationOn"));
        m.push_back(Field<&D::CompletedChallenges, &P::m_completedChallenges>("CompletedChallenges"));
        m.push_back(Field<&D::GamesPlayed, &P::m_gamesPlayed>("GamesPlayed"));
        // The enum is saved as its number, so renumbering CardData::Challenges would change what
        // existing saves mean. ProgressReset writes -1 here for a new player.
        m.push_back({"TrackedChallenge",
                     [](const P& p, D& d) { d.TrackedChallenge = static_cast<int32_t>(p.TrackedChallenge); },
                     [](P& p, const D& d) {
                         p.TrackedChallenge = static_cast<CardData::Challenges>(d.TrackedChallenge);
                     }});
        m.push_back({"TrackedTarotChallenge",
                     [](const P& p, D& d) {
                         d.TrackedTarotChallenge = static_cast<int32_t>(p.TrackedTarotChallenge);
                     },
                     [](P& p, const D& d) {
                         p.TrackedTarotChallenge = static_cast<CardData::Challenges>(d.TrackedTarotChallenge);
                     }});
        m.push_back(Field<&D::HasUnlockedCasino, &P::HasUnlockedCasino>("HasUnlockedCasino"));
        m.push_back(Field<&D::HasUnlockedTarot, &P::HasUnlockedTarot>("HasUnlockedTarot"));
        m.push_back(Field<&D::HasUnlockedTarotChallenges, &P::HasUnlockedTarotChallenges>(
            "HasUnlockedTarotChallenges"));
        // The record and the player name this one differently. The string has to follow the
        // record's table, since that is what the check below compares it with.
        m.push_back(Field<&D::HasPendingTarotUnlock, &P::HasPendingTarotReward>("HasPendingTarotUnlock"));
        m.push_back(
            Owned<&D::HasSuitLensClub, &P::HasSuitLensClub, &P::SetHasSuitLensClub>("HasSuitLensClub"));
        m.push_back(Owned<&D::HasSuitLensDiamond, &P::HasSuitLensDiamond, &P::SetHasSuitLensDiamond>(
            "HasSuitLensDiamond"));
        m.push_back(
            Owned<&D::HasSuitLensSpade, &P::HasSuitLensSpade, &P::SetHasSuitLensSpade>("HasSuitLensSpade"));
        m.push_back(
            Owned<&D::HasSuitLensHeart, &P::HasSuitLensHeart, &P::SetHasSuitLensHeart>("HasSuitLensHeart"));
        m.push_back(Owned<&D::HasGoldLens, &P::HasGoldLens, &P::SetHasGoldLens>("HasGoldLens"));
        m.push_back(Owned<&D::HasCardLens, &P::HasCardLens, &P::SetHasCardLens>("HasCardLens"));
        m.push_back(Owned<&D::HasCardCounter, &P::HasCardCounter, &P::SetHasCardCounter>("HasCardCounter"));
        m.push_back(
            Owned<&D::HasBarkeepsFavor, &P::HasBarkeepsFavor, &P::SetHasBarkeepsFavor>("HasBarkeepsFavor"));
        // The list is saved whole but restored rune by rune, so each setter runs. The position
        // alone says which rune is meant: {true, false, false, true, false, false} gives Redraw
        // and Join. Applying needs at least six entries, and a changed order would hand owners a
        // different rune.
        m.push_back({"UnlockedRunes", [](const P& p, D& d) { d.UnlockedRunes = p.UnlockedRunes(); },
                     [](P& p, const D& d) {
                         // In rune order.
                         p.SetHasRedrawRune(d.UnlockedRunes[0]);
                         p.SetHasIncrementRune(d.UnlockedRunes[1]);
                         p.SetHasDecrementRune(d.UnlockedRunes[2]);
                         p.SetHasJoinRune(d.UnlockedRunes[3]);
                         p.SetHasSplitRune(d.UnlockedRunes[4]);
                         p.SetHasSuitRune(d.UnlockedRunes[5]);
                     },
                     true});
        m.push_back(Field<&D::HasSeenRuneTutorial, &P::m_hasSeenRuneTutorial>("HasSeenRuneTutorial"));
        m.push_back(Owned<&D::HasTopCardLens, &P::HasTopCardLens, &P::SetHasTopCardLens>("HasTopCardLens"));
        m.push_back(Owned<&D::HasBossKey, &P::HasBossKey, &P::SetHasBossKey>("HasBossKey"));
        m.push_back(Field<&D::HasBeatBoss, &P::HasBeatBoss>("HasBeatBoss"));
        m.push_back(Field<&D::Bank, &P::Bank>("Bank"));
        // The loaded copy here is a public field of the player, as it is for GameOver and AtCasino
        // below. It is still saved only when the scene has no GameManager, so with one present a
        // change to the field alone does not reach the file.
        m.push_back(Managed<GameManager, &D::CardsDealtThisGame, &P::CardsDealtThisGame>(
            "CardsDealtThisGame", [](GameManager& game) { return game.GetCardsDealtThisGame(); }));
        m.push_back(Managed<GameManager, &D::GameOver, &P::GameOver>(
            "GameOver", [](GameManager& game) { return game.IsGameOver(); }));
        m.push_back(Managed<RuneManager, &D::RuneCharges, &P::m_runeCharges>(
            "RuneCharges", [](RuneManager& runes) { return runes.GetRuneCharges(); }));
        // Saves the slot of the additional card, or -1 when there is none.
        m.push_back({"AdditionalCardIndex",
                     [](const P& p, D& d) {
                         if (const auto* row = p.scene().Find<CardDisplay>()) {
                             const auto [slot, card] = row->GetAdditionalCard();
                             // The card decides, not the slot: slot 2 with a card is saved as 2,
                             // while slot 2 without one is saved as -1.
                             d.AdditionalCardIndex = card ? slot : -1;
                         } else {
                             d.AdditionalCardIndex = p.m_additionalCardIndex;
                         }
                     },
                     [](P& p, const D& d) { p.m_additionalCardIndex = d.AdditionalCardIndex; }});
        // The card that belongs to AdditionalCardIndex. Both entries choose their source by the
        // same test and read the same pair from the row, so index and card agree: with no card
        // there, -1 goes with an empty card.
        m.push_back({"AdditionalCardData",
                     [](const P& p, D& d) {
                         const auto* row = p.scene().Find<CardDisplay>();
                         d.AdditionalCardData =
                             row ? row->GetAdditionalCard().second : p.m_additionalCardData;
                     },
                     [](P& p, const D& d) { p.m_additionalCardData = d.AdditionalCardData; }});
        m.push_back(Managed<DialogueBankManager, &D::DialogueIndex, &P::m_dialogueIndex>(
            "DialogueIndex", [](DialogueBankManager& banks) { return banks.GetDialogueIndex(); }));
        // Banks are saved as their enum numbers, so they are converted one at a time in both
        // directions.
        m.push_back({"UnlockedDialogueBanks",
                     [](const P& p, D& d) {
                         const auto* banks = p.scene().Find<DialogueBankManager>();
                         // This appends where the other entries assign, so the record has to
                         // arrive with an empty list; collecting twice into the same record would
                         // list each bank twice.
                         for (auto b : banks ? banks->GetUnlockedBanks() : p.m_unlockedDialogueBanks)
                             d.UnlockedDialogueBanks.push_back(static_cast<int32_t>(b));
                     },
                     [](P& p, const D& d) {
                         // Cleared first so that the record replaces the player's list. Without
                         // this, applying a second time would double the banks.
                         p.m_unlockedDialogueBanks.clear();
                         for (int32_t b : d.UnlockedDialogueBanks)
                             p.m_unlockedDialogueBanks.push_back(
                                 static_cast<DialogueBankManager::BankName>(b));
                     }});
        m.push_back(Managed<GameManager, &D::AtCasino, &P::AtCasino>(
            "AtCasino", [](GameManager& game) { return game.IsPlayingAtCasino(); }));
        m.push_back(Field<&D::TopScores, &P::m_topScores>("TopScores"));
        // Collecting asks PreferredLanguageName(), while applying only fills m_preferredLanguage;
        // the language is not switched here.
        m.push_back({"PreferredLanguage",
                     [](const P& p, D& d) { d.PreferredLanguage = p.PreferredLanguageName(); },
                     [](P& p, const D& d) { p.m_preferredLanguage = d.PreferredLanguage; }});
        m.push_back(Field<&D::CardsUpgraded, &P::CardsUpgraded>("CardsUpgraded"));
        m.push_back(Field<&D::SlotMachineCoinsSpent, &P::SlotMachineCoinsSpent>("SlotMachineCoinsSpent"));
        m.push_back(Field<&D::FirstDrinkBought, &P::FirstDrinkBought>("FirstDrinkBought"));

        // The two tables go together member by member; a member added to one only is found at once.
        const auto& declared = PlayerData::Members();
        // The sizes are compared first because the loop below indexes both tables with the same i.
        if (m.size() != declared.size())
            throw std::logic_error("player.json: the live members do not match the member table");
        // Catches what the size check cannot: two swapped entries leave the count right but fail
        // at the first of them. The string_view makes this a comparison of text and not of
        // pointers.
        for (size_t i = 0; i < m.size(); ++i)
            if (std::string_view(m[i].Name) != declared[i].Name)
                throw std::logic_error(std::string("player.json: live member ") + m[i].Name +
                                       " where the table has " + declared[i].Name);
        return m;
    }();
    // The reference stays valid for the rest of the run, so callers may keep it.
    return members;
}

} // namespace ms
