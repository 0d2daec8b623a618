/*
 * Runs Player through progress rules, loading and saving, and checks its fields, the log and the
 * files player.json, .bak, .corrupt and .tmp. A test usually calls Load, which builds a scene and
 * runs one frame so the file read is taken up, then changes the player and calls SaveNow. Building
 * again on the same platform drops the old scene and reads back what was written, which is how
 * persistence is checked. The first fixture expects a save to be finished when the call returns.
 * The second moves writes to a worker, so its tests must run frames until Saving() turns false.
 */
#include "game/progress/Player.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "game/boss/DebugBoss.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/progress/AchievementManager.h"
#include "localisation/LocalisationTestSupport.h"
#include "support/FailingDisk.h"
#include "support/HeldWrite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace ms {
namespace {

using C = CardData::Challenges;
using H = HandScorer::HandTypes;
using Bank = DialogueBankManager::BankName;
using Json = nlohmann::json;

// The player with the managers its rules call, on the headless backend, and a data folder that
// outlives the scene so a second scene reads what the first one saved.
class PlayerScene : public ::testing::Test {
protected:
    // Both string tables are written before a scene exists, because tests pick French either
    // through the system language or through ChangeLanguage and expect it to be available from the
    // first frame.
    PlayerScene() {
        platform.WriteStrings("English", "GREETING,Howdy");
        platform.WriteStrings("French", "GREETING,Salut");
    }

    // The old scene goes first, so a save it still writes while closing is on disk before the new
    // Player reads the folder. The log is cleared after that and before the new scene, so LogCount
    // sees the new run alone. Every component pointer taken before this call is stale afterwards.
    void Build() {
        scene.reset();
        platform.GetLog().ClearLines();
        scene = std::make_unique<Scene>(platform);
        scene->Build([&] {
            auto& game = scene->CreateObject("Game");
            player = &game.AddComponent<Player>();
            game.AddComponent<AchievementManager>();
            banks = &game.AddComponent<DialogueBankManager>();
            tutorial = &game.AddComponent<TutorialManager>();
            game.AddComponent<DialogueManager>();
            loc = &game.AddComponent<LocalizationManager>();
            boss = &game.AddComponent<DebugBoss>();
            // One line per tutorial is enough for a conversation to start, log its first line and
            // end, which is what the dialogue counts rely on.
            for (DialogueSCROB* d :
                 {&tutorial->m_shopTutorial, &tutorial->m_casinoTutorial, &tutorial->m_postFirstGameTutorial,
                  &tutorial->m_splitRuneTutorial, &tutorial->m_tarotChallengeTutorial,
                  &tutorial->m_royalFlushRewardDialogue})
                d->Lines = {"one line"};
            topScores = &scene->CreateObject("Top Scores").AddComponent<TextMesh>();
            player->m_topScoresText = topScores;
            postLoad = &scene->CreateObject("Post Load");
            // Starts inactive so that a test can tell that loading switched it on.
            postLoad->SetActive(false);
            player->m_postLoadObject = postLoad;
        });
        // Subscribing and zeroing happen after the build but before the first frame. Announcements
        // made while the file is applied are therefore counted, and those made during construction
        // are not.
        languageChanges.clear();
        languageSub = loc->LanguageChanged.Subscribe(
            [this](void*, const LanguageChangedEventArgs& a) { languageChanges.push_back(a); });
        progressUpdates = 0;
        progressSub = player->PlayerProgressUpdated.Subscribe(
            [this](void*, const EmptyEventArgs&) { ++progressUpdates; });
    }
    // Builds the scene and runs the first frame, in which the file read is picked up.
    void Load() {
        Build();
        Step();
        ASSERT_TRUE(player->DataLoaded());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Frame(1.f / 60.f);
    }
    // The cast cuts off a fraction of a frame, so one frame is added to cover at least the time
    // asked for: 2.5 seconds gives 151 frames.
    void Advance(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }
    // Hears out every conversation under way, taking each line as it comes up.
    void ReadDialogue(double maxSeconds = 60.0) {
        auto& dialogue = scene->Get<DialogueManager>();
        // The frame limit turns a stuck conversation into a failed expectation instead of a hang.
        // The default of 60 seconds allows 3600 frames.
        for (int i = 0; dialogue.IsBusy() && i < static_cast<int>(maxSeconds * 60); ++i) {
            // With no line up yet there is nothing to advance, so the loop just lets time pass
            // until one appears.
            if (!dialogue.CurrentLine().empty())
                dialogue.AdvanceDialogue();
            Step();
        }
        EXPECT_FALSE(dialogue.IsBusy()) << "a conversation never ended";
    }

    Log& TheLog() { return platform.GetLog(); }
    // Counts lines that contain the fragment anywhere, so a short fragment also matches longer
    // messages: "Saving" counts a "Saving failed" line too.
    size_t LogCount(const std::string& fragment) {
        const auto& lines = TheLog().Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    std::filesystem::path DataFile(const std::string& name) { return platform.GetStorage().PathOf(name); }
    void WriteFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next call reads it. Binary mode keeps the bytes exactly as given, which the
        // comparisons of damaged files need.
        std::ofstream(DataFile(name), std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) {
        // The fallback is no valid JSON, so a test that parses a file that is not there fails with
        // a parse error instead of seeing default values.
        return Storage::ReadFile(DataFile(name)).value_or("<missing>");
    }
    // CanSave has to be set first, because SavePlayerData drops the request while it is false.
    // With worker writes the file may not be there yet when this returns.
    void SaveNow() {
        player->CanSave = true;
        player->SavePlayerData();
    }

    // Declared before the scene so that it is destroyed after it: closing a scene can still write
    // a save through this platform's storage. The subscriptions come later in the list and so go
    // before the scene does.
    test::StringsPlatform platform;
    std::unique_ptr<Scene> scene;
    // These raw pointers belong to the scene. They are valid from one Build to the next and dangle
    // once the scene is reset.
    Player* player = nullptr;
    DialogueBankManager* banks = nullptr;
    TutorialManager* tutorial = nullptr;
    LocalizationManager* loc = nullptr;
    DebugBoss* boss = nullptr;
    TextMesh* topScores = nullptr;
    GameObject* postLoad = nullptr;
    std::vector<LanguageChangedEventArgs> languageChanges;
    Subscription languageSub;
    int progressUpdates = 0;
    Subscription progressSub;
};

// ---- Progress ----

TEST_F(PlayerScene, TopScoresKeepTheBestFourHighestFirst) {
    Load();
    // After four games the list is 500, 500, 300, 100. The fifth total, 200, pushes out the 100,
    // and the two equal scores both keep their place.
    for (int32_t total : {300, 500, 100, 500, 200})
        player->GamePlayed(total);
    EXPECT_EQ(player->m_topScores, (std::vector<int32_t>{500, 500, 300, 200}));
    EXPECT_EQ(player->m_gamesPlayed, 5);
    // The text joins the scores with line breaks between them and none after the last.
    EXPECT_EQ(topScores->text, "500\r\n500\r\n300\r\n200");
    // A fifth score only enters above the lowest of the four.
    player->GamePlayed(150);
    EXPECT_EQ(player->m_topScores.back(), 200);
    player->GamePlayed(250);
    EXPECT_EQ(player->m_topScores, (std::vector<int32_t>{500, 500, 300, 250}));
}

TEST_F(PlayerScene, CompletingChallenges) {
    Load();
    // Completing None must change nothing: the tracked challenge stays, no entry is added and the
    // dialogue bank stays locked.
    player->TrackedChallenge = C::TwoPairs;
    player->AddCompletedChallenge(C::None);
    EXPECT_EQ(player->TrackedChallenge, C::TwoPairs);
    EXPECT_TRUE(player->m_completedChallenges.empty());
    EXPECT_FALSE(banks->IsBankUnlocked(Bank::Challenges));

    player->AddCompletedChallenge(C::TwoPairs);
    // Completing the challenge being tracked clears the tracking, so the player is not left
    // following something already done.
    EXPECT_EQ(player->TrackedChallenge, C::None);
    EXPECT_TRUE(banks->IsBankUnlocked(Bank::Challenges));
    // Without the broken rune the small straight opens nothing.
    player->AddCompletedChallenge(C::SmallStraight);
    EXPECT_FALSE(player->HasUnlockedTarotChallenges);
    player->SetHasRedrawRune(true);
    player->AddCompletedChallenge(C::SmallStraight);
    EXPECT_TRUE(player->HasUnlockedTarotChallenges);
    // The list keeps the order of completion and does not remove duplicates: TwoPairs is 1, and
    // SmallStraight, completed twice, gives two zeros. Code that reads it must cope with repeats.
    EXPECT_EQ(player->m_completedChallenges, (std::vector<int32_t>{1, 0, 0}));

    const std::pair<C, const char*> tarot[] = {{C::TheLovers, "ACHIEVEMENT_THE_LOVERS"},
                                               {C::TheHermit, "ACHIEVEMENT_THE_HERMIT"},
                                               {C::TheWheel, "ACHIEVEMENT_THE_WHEEL"},
                                               {C::TheDevil, "ACHIEVEMENT_THE_DEVIL"},
                                               {C::HighPriestess, "ACHIEVEMENT_THE_PRIESTESS"}};
    EXPECT_FALSE(player->HasCompletedTarotChallenges());
    for (auto [challenge, id] : tarot) {
        player->AddCompletedChallenge(challenge);
        EXPECT_EQ(LogCount(std::string("Unlocking ") + id), 1u) << id;
    }
    EXPECT_TRUE(player->HasCompletedTarotChallenges());
    EXPECT_FALSE(player->HasCompletedBaseChallenges());
    // TwoPairs and SmallStraight were completed above, so these three finish the base set. The
    // five tarot challenges did not count towards it, as the check before this loop shows.
    for (C c : {C::ThreeOfAKind, C::LargeStraight, C::Flush})
        player->AddCompletedChallenge(c);
    EXPECT_TRUE(player->HasCompletedBaseChallenges());
}

TEST_F(PlayerScene, TheChallengeChain) {
    Load();
    struct Case {
        std::vector<int32_t> completed;
        C nextBase;
        int32_t nextTarot;
    };
    // Both chains follow the highest id completed in their own range plus one, not the count or
    // the last entry. In {4, 0} the highest base id is 4, so the next is 5, one past the base
    // range, though 0 was added last. In {0, 5} the base chain moves to 1 and the tarot chain to
    // 6. With no tarot entry the tarot chain starts at 5.
    const Case cases[] = {
        {{}, C::SmallStraight, 5},
        {{0, 1}, C::ThreeOfAKind, 5}, // tarot waits for the base challenges
        {{0, 1, 2, 3, 4}, static_cast<C>(5), 5},
        {{4, 0}, static_cast<C>(5), 5},
        {{0, 5}, C::TwoPairs, 6},
        {{7}, C::SmallStraight, 8},
        {{9}, C::SmallStraight, 10},
        {{10}, C::SmallStraight, 11},
        {{3, 3}, C::Flush, 5},
    };
    for (const Case& c : cases) {
        // Adds the completed list to a failure message, since every case runs through the same two
        // expectations.
        SCOPED_TRACE(::testing::PrintToString(c.completed));
        player->m_completedChallenges = c.completed;
        EXPECT_EQ(player->GetNextChallenge(), c.nextBase);
        EXPECT_EQ(static_cast<int32_t>(player->GetNextTarot()), c.nextTarot);
    }
}

TEST_F(PlayerScene, GoldCardsCompareByValueAndSuit) {
    Load();
    auto sevenOfSpades = MakeCard(CardData::Suits::Spades, 7, 1, 0);
    player->AddGoldCard(sevenOfSpades);
    player->AddGoldCard(MakeCard(CardData::Suits::Hearts, 7, 0, 1));
    ASSERT_EQ(player->m_goldCards.size(), 2u);
    // Upgrading the same card again takes the new modifiers into the existing record.
    player->AddGoldCard(MakeCard(CardData::Suits::Spades, 7, 2, 1));
    ASSERT_EQ(player->m_goldCards.size(), 2u);
    // The test still holds the pointer it first added. Reading the new modifiers through it shows
    // that the record was updated in place, not swapped for the second card.
    EXPECT_EQ(sevenOfSpades->DealModifier, 2);
    EXPECT_EQ(sevenOfSpades->ScoreModifier, 1);

    // The lookup card differs from the record in modifiers, challenge and rune flag and must still
    // match, because suit and value alone decide. Changing either of those two gives null, as the
    // next checks show.
    CardData lookup(CardData::Suits::Spades, 7, 0, 0);
    lookup.Challenge = C::TheDevil;
    lookup.RuneAffected = true;
    EXPECT_EQ(player->GetSpecialCardStats(lookup), sevenOfSpades);
    EXPECT_EQ(player->GetSpecialCardStats(CardData(CardData::Suits::Clubs, 7, 0, 0)), nullptr);
    EXPECT_EQ(player->GetSpecialCardStats(CardData(CardData::Suits::Spades, 8, 0, 0)), nullptr);
}

TEST_F(PlayerScene, EveryOwnedItemSetterAnnouncesItselfEvenUnchanged) {
    Load();
    using Setter = void (Player::*)(bool);
    using Getter = bool (Player::*)() const;
    // Pairing each setter with its getter also catches a setter that writes another item's flag:
    // the getter would then still say false.
    const std::pair<Setter, Getter> items[] = {
        {&Player::SetHasSuitLensClub, &Player::HasSuitLensClub},
        {&Player::SetHasSuitLensDiamond, &Player::HasSuitLensDiamond},
        {&Player::SetHasSuitLensSpade, &Player::HasSuitLensSpade},
        {&Player::SetHasSuitLensHeart, &Player::HasSuitLensHeart},
        {&Player::SetHasTopCardLens, &Player::HasTopCardLens},
        {&Player::SetHasGoldLens, &Player::HasGoldLens},
        {&Player::SetHasCardLens, &Player::HasCardLens},
        {&Player::SetHasCardCounter, &Player::HasCardCounter},
        {&Player::SetHasBossKey, &Player::HasBossKey},
        {&Player::SetHasBarkeepsFavor, &Player::HasBarkeepsFavor},
        {&Player::SetHasRedrawRune, &Player::HasRedrawRune},
        {&Player::SetHasIncrementRune, &Player::HasIncrementRune},
        {&Player::SetHasDecrementRune, &Player::HasDecrementRune},
        {&Player::SetHasJoinRune, &Player::HasJoinRune},
        {&Player::SetHasSplitRune, &Player::HasSplitRune},
        {&Player::SetHasSuitRune, &Player::HasSuitRune},
    };
    Player& p = *player;
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(i);
        const Setter set = items[i].first;
        const Getter get = items[i].second;
        const int before = progressUpdates;
        (p.*set)(false); // unchanged
        (p.*set)(true);
        (p.*set)(true); // unchanged
        // Three calls give three announcements although two of them change nothing. Loading and
        // deleting rely on this count, as they run every setter whatever its value.
        EXPECT_EQ(progressUpdates - before, 3);
        EXPECT_TRUE((p.*get)());
    }
    progressUpdates = 0;
    // Bank and HasUnlockedCasino are plain members, so writing them announces nothing. Code that
    // needs listeners to notice such a change cannot count on this event.
    player->Bank += 10;
    player->HasUnlockedCasino = true;
    EXPECT_EQ(progressUpdates, 0);
}

TEST_F(PlayerScene, OneTimeGatesGiveTheirTutorialOnce) {
    Load();
    // The second round must add nothing. The credit is cleared at the end of each round, so if a
    // second casino visit granted it again, only the clearing would hide it; the dialogue and
    // achievement counts carry the once-only check.
    for (int i = 0; i < 2; ++i) {
        player->GiveShopIntro();
        player->GiveCasinoIntro();
        player->GivePostFirstGameTutorial();
        player->GiveRuneGameOverTutorial();
        player->GiveRuneTutorial(4);
        player->GiveTutorialOnHand(H::RoyalFlush);
        player->FreeCasinoCredit = false; // spent by a casino deal in between
    }
    // One below and one above the six rune indices, 0 to 5. Both must be ignored without touching
    // a flag, so only index 4 is set in the array checked below.
    player->GiveRuneTutorial(-1);
    player->GiveRuneTutorial(6);
    // Conversations have to be played out before counting, because a line is logged when it comes
    // up and not when the tutorial is asked for.
    ReadDialogue();
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_SHOP_LINE_1"), 1u);
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_CASINO_LINE_1"), 1u);
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_POSTFIRSTGAME_LINE_1"), 1u);
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_SPLITRUNE_LINE_1"), 1u);
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_ROYALFLUSHREWARD_LINE_1"), 1u);
    EXPECT_EQ(LogCount("Unlocking ACHIEVEMENT_WELCOME"), 1u);
    EXPECT_EQ(LogCount("Unlocking ACHIEVEMENT_ROYAL_FLUSH"), 1u);
    EXPECT_FALSE(player->FreeCasinoCredit); // the credit came with the first visit only
    EXPECT_TRUE(player->m_hasSeenRuneGameOverTutorial);
    EXPECT_EQ(player->m_hasSeenRuneTutorial, (std::array<bool, 6>{false, false, false, false, true, false}));
    EXPECT_EQ(player->m_tutorializedHands, (std::map<H, bool>{{H::RoyalFlush, true}}));
}

TEST_F(PlayerScene, TarotChallengeTutorialIsSeenOnlyWhenItEnds) {
    Load();
    player->GiveTarotChallengeTutorial();
    EXPECT_FALSE(player->HasSeenTarotChallengeTutorial());
    Advance(1.0);
    player->GiveTarotChallengeTutorial(); // still unseen: it may start again
    Advance(2.5);
    // Shown, but not read to its end: still unseen.
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_TAROTCHALLENGE_LINE_1"), 1u);
    EXPECT_FALSE(player->HasSeenTarotChallengeTutorial());
    ReadDialogue();
    EXPECT_TRUE(player->HasSeenTarotChallengeTutorial());
    // The two calls made while the tutorial was unseen both play, which gives two lines. The flag
    // is set when the conversation ends, so the third call below adds none.
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_TAROTCHALLENGE_LINE_1"), 2u);
    player->GiveTarotChallengeTutorial();
    ReadDialogue();
    EXPECT_EQ(LogCount("Dialogue: DIALOGUE_TAROTCHALLENGE_LINE_1"), 2u);
}

// ---- Loading ----

TEST_F(PlayerScene, AFirstStartGetsANewPlayersState) {
    // The device language has to be set before loading, because a player without a saved language
    // takes it while the first frame is applied.
    platform.SetSystemLanguage("French");
    Load();
    EXPECT_TRUE(player->MusicOn);
    EXPECT_TRUE(player->SFXOn);
    EXPECT_FALSE(player->VibrationOn);
    EXPECT_EQ(player->TrackedChallenge, C::None);
    EXPECT_EQ(player->TrackedTarotChallenge, C::None);
    EXPECT_EQ(player->m_additionalCardIndex, -1);
    EXPECT_TRUE(player->m_topScores.empty());
    EXPECT_EQ(topScores->text, "");
    EXPECT_EQ(loc->GetCurrentLanguage(), Language::French);
    EXPECT_TRUE(postLoad->ActiveSelf());
    EXPECT_FALSE(player->HasSavedTable());
    // A missing file is the normal first start, not damage, so it is logged as such and no
    // .corrupt copy appears.
    EXPECT_TRUE(TheLog().Contains("No player.json yet"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.corrupt")));
}

TEST_F(PlayerScene, ProgressSurvivesARestart) {
    Load();
    // Touches each kind of state once: flags, scores, lists, cards, items, settings, tracked
    // challenges and language. Most values differ from a new player's, so a member that is not
    // saved or not restored shows up as its default after the rebuild.
    player->MarkIntroSeen();
    player->GiveShopIntro();
    player->GamePlayed(420);
    player->AddCompletedChallenge(C::SmallStraight);
    player->AddGoldCard(MakeCard(CardData::Suits::Hearts, 12, 1, 0));
    player->SetHasCardCounter(true);
    player->SetHasSplitRune(true);
    player->HasBeatBoss = true;
    player->Bank = 1234;
    player->MusicOn = false;
    player->VibrationOn = true;
    player->TrackedTarotChallenge = C::TheWheel;
    player->SlotMachineCoinsSpent = 17;
    player->GiveTutorialOnHand(H::FullHouse);
    banks->UnlockBank(Bank::EarlyShop);
    loc->ChangeLanguage(Language::French);
    SaveNow();
    EXPECT_TRUE(TheLog().Contains("Saving"));

    Build();
    Step();
    ASSERT_TRUE(player->DataLoaded());
    EXPECT_TRUE(player->HasSeenIntro());
    EXPECT_TRUE(player->m_hasSeenShopIntro);
    EXPECT_EQ(player->m_topScores, (std::vector<int32_t>{420}));
    EXPECT_EQ(topScores->text, "420");
    EXPECT_EQ(player->m_gamesPlayed, 1);
    EXPECT_EQ(player->m_completedChallenges, (std::vector<int32_t>{0}));
    ASSERT_EQ(player->m_goldCards.size(), 1u);
    EXPECT_EQ(player->m_goldCards[0]->Value, 12);
    EXPECT_TRUE(player->HasCardCounter());
    EXPECT_TRUE(player->HasSplitRune());
    EXPECT_FALSE(player->HasRedrawRune());
    EXPECT_EQ(player->Bank, 1234);
    EXPECT_FALSE(player->MusicOn);
    EXPECT_TRUE(player->VibrationOn);
    EXPECT_EQ(player->TrackedTarotChallenge, C::TheWheel);
    // None has to be written out explicitly for this to hold: a file without the member reads as
    // SmallStraight, the challenge with id 0.
    EXPECT_EQ(player->TrackedChallenge, C::None);
    EXPECT_EQ(player->SlotMachineCoinsSpent, 17);
    EXPECT_TRUE(player->m_tutorializedHands.count(H::FullHouse));
    EXPECT_EQ(loc->GetCurrentLanguage(), Language::French);
    // The saved banks come back, and a beaten boss unlocks its bank on every load.
    EXPECT_TRUE(banks->IsBankUnlocked(Bank::Challenges));
    EXPECT_TRUE(banks->IsBankUnlocked(Bank::EarlyShop));
    EXPECT_TRUE(banks->IsBankUnlocked(Bank::BossDefeated));
    // Owned items are restored through their setters: 8 lenses and tools, 6 runes, top-card lens, key.
    EXPECT_EQ(progressUpdates, 16);
}

TEST_F(PlayerScene, HandWrittenFilesReadTheMissingMembersAsEmpty) {
    WriteFile(
        "player.json",
        R"({"HasSeenIntro": true, "Bank": 50, "PreferredLanguage": "Klingon", "UnlockedDialogueBanks": [0]})");
    platform.SetSystemLanguage("French");
    Load();
    EXPECT_TRUE(player->HasSeenIntro());
    EXPECT_EQ(player->Bank, 50);
    // Read as the file says, not as a new player: a missing TrackedChallenge is SmallStraight.
    EXPECT_EQ(player->TrackedChallenge, C::SmallStraight);
    // A member left out reads as false, while a new player starts with music and sound on.
    // New-player defaults apply when no usable file exists, not to gaps inside a readable one.
    EXPECT_FALSE(player->MusicOn);
    EXPECT_FALSE(player->SFXOn);
    EXPECT_EQ(loc->GetCurrentLanguage(), Language::French); // a name that is no language: the device's
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.corrupt")));
}

TEST_F(PlayerScene, AFileThatCannotBeReadIsKeptBeforeANewPlayerStarts) {
    WriteFile("player.json.corrupt", "an older damaged file");
    // The closing brace is missing. The values before the cut look usable, so finding Bank at 0
    // below proves that nothing is taken from a file that fails to parse.
    const std::string damaged = "{\"HasSeenIntro\": true, \"Bank\": 900";
    WriteFile("player.json", damaged);
    Load();
    EXPECT_FALSE(player->HasSeenIntro());
    EXPECT_EQ(player->Bank, 0);
    EXPECT_TRUE(player->MusicOn);
    EXPECT_EQ(player->TrackedChallenge, C::None);
    // The newer damaged file replaces the older kept one. It is moved and not copied, so
    // player.json itself is gone until the next save.
    EXPECT_EQ(ReadFile("player.json.corrupt"), damaged);
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json")));
    EXPECT_EQ(LogCount("kept it as player.json.corrupt"), 1u);
    // The next save writes a fresh file and the kept copy stays.
    SaveNow();
    EXPECT_NE(ReadFile("player.json"), "<missing>");
    EXPECT_EQ(ReadFile("player.json.corrupt"), damaged);
}

TEST_F(PlayerScene, AFileThatCannotBeKeptAsideIsNeverOverwritten) {
    const std::string damaged = "[not a save]";
    WriteFile("player.json", damaged);
    // Something in the way of the kept copy: a folder with content cannot be replaced by a file.
    std::filesystem::create_directories(DataFile("player.json.corrupt") / "x");
    Load();
    // The damaged file is the sole copy of the progress and could not be moved away, so saving is
    // switched off for the run and leaves it untouched. The attempt is dropped before it logs
    // "Saving".
    EXPECT_TRUE(player->SavingBlocked());
    EXPECT_TRUE(TheLog().Contains("nothing is saved this run"));
    std::vector<WriteFailure> told;
    const Subscription sub = player->SaveFailed.Subscribe(
        [&](void*, const Player::SaveFailedEventArgs& a) { told.push_back(a.Cause); });
    SaveNow();
    SaveNow();
    EXPECT_EQ(ReadFile("player.json"), damaged);
    EXPECT_FALSE(TheLog().Contains("Saving"));
    // The player is told once that nothing is saved, as for a write that fails.
    EXPECT_EQ(told, std::vector<WriteFailure>{WriteFailure::IoError});
    EXPECT_EQ(player->LastSaveFailure(), WriteFailure::IoError);
}

TEST_F(PlayerScene, HostileValuesAreLoggedAndReadSafely) {
    // Each value breaks a different rule. Bank is capped at the limit, the unknown challenge 77
    // becomes None, the negative score is dropped and the rest sorted, and the negative deal count
    // becomes 0. The rune list holds one entry, so the first rune is owned and the missing ones
    // read as not owned.
    WriteFile("player.json", R"({"Bank": 1e12, "TrackedChallenge": 77, "TopScores": [3, -1, 9],
                                  "UnlockedRunes": [true], "DealCount": -4})");
    Load();
    EXPECT_EQ(player->Bank, SaveLimits::kMaxBank);
    EXPECT_EQ(player->TrackedChallenge, C::None);
    EXPECT_EQ(player->m_topScores, (std::vector<int32_t>{9, 3}));
    EXPECT_TRUE(player->HasRedrawRune());
    EXPECT_FALSE(player->HasIncrementRune());
    EXPECT_EQ(player->m_dealCount, 0);
    EXPECT_TRUE(TheLog().Contains("Save file: TrackedChallenge"));
    EXPECT_TRUE(TheLog().Contains("Save file: UnlockedRunes"));
}

TEST_F(PlayerScene, RestoreAskedForBeforeTheFileIsReadWaitsForIt) {
    Build();
    player->RestoreState(); // no table managers here: nothing to hand over, and nothing breaks
    Step();
    EXPECT_TRUE(player->DataLoaded());
}

// ---- Saving ----

TEST_F(PlayerScene, SavesThatDoNotApplyAreDropped) {
    Load();
    player->Bank = 5;
    player->CanSave = false;
    player->SavePlayerData();
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json")));
    player->CanSave = true;
    // CanSave is true again here, so the boss fight alone is what stops this save. Back at
    // Inactive, the same call writes the file.
    boss->CurrentStatus = DebugBoss::BossStatus::PhaseTwo;
    player->SavePlayerData();
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json")));
    EXPECT_FALSE(TheLog().Contains("Saving"));
    boss->CurrentStatus = DebugBoss::BossStatus::Inactive;
    player->SavePlayerData();
    EXPECT_EQ(Json::parse(ReadFile("player.json"))["Bank"], 5);

    // While the file is being read nothing is written.
    Build();
    // No frame has run since the build, so the saved file is not applied yet. Writing now would
    // replace the real progress with 77; instead the request is dropped, and the next frame loads
    // 5 over the value set here.
    player->CanSave = true;
    player->Bank = 77;
    player->SavePlayerData();
    Step();
    EXPECT_EQ(Json::parse(ReadFile("player.json"))["Bank"], 5);
    EXPECT_EQ(player->Bank, 5);
}

TEST_F(PlayerScene, AFailedWriteKeepsThePreviousFile) {
    Load();
    player->Bank = 10;
    SaveNow();
    // The new state is written under the temporary name first, so a failure there leaves this file
    // as it was, byte for byte.
    const std::string before = ReadFile("player.json");
    // A folder squatting on the temporary name makes the write fail, whoever runs the test.
    std::filesystem::create_directory(DataFile("player.json.tmp"));
    player->Bank = 20;
    TheLog().ClearLines();
    player->SavePlayerData();
    EXPECT_EQ(ReadFile("player.json"), before);
    EXPECT_EQ(LogCount("Saving failed"), 1u);
    EXPECT_EQ(TheLog().Lines().size(), 2u); // "Saving" and the one line saying it failed
    // Nothing is left marked as busy: the next save goes through once the way is clear.
    std::filesystem::remove(DataFile("player.json.tmp"));
    player->SavePlayerData();
    EXPECT_EQ(Json::parse(ReadFile("player.json"))["Bank"], 20);
}

TEST_F(PlayerScene, AFailedSaveIsToldOncePerCauseUntilASaveGoesThrough) {
    Load();
    std::vector<Player::SaveFailedEventArgs> told;
    const Subscription sub =
        player->SaveFailed.Subscribe([&](void*, const Player::SaveFailedEventArgs& a) { told.push_back(a); });
    const auto squat = [&](bool on) {
        if (on)
            std::filesystem::create_directory(DataFile("player.json.tmp"));
        else
            std::filesystem::remove(DataFile("player.json.tmp"));
    };
    const auto causes = [&] {
        std::vector<WriteFailure> c;
        for (const auto& a : told)
            c.push_back(a.Cause);
        return c;
    };
    using W = WriteFailure;
    EXPECT_EQ(player->LastSaveFailure(), W::None);
    squat(true);
    SaveNow();
    SaveNow();
    ASSERT_EQ(causes(), std::vector<W>{W::IoError});
    EXPECT_NE(told[0].Error.find("player.json.tmp"), std::string::npos) << told[0].Error;
    EXPECT_EQ(player->LastSaveFailure(), W::IoError);
    // Another cause is news; the first one again, with no save between, is not.
    squat(false);
    {
        // Without write permission on the folder the temporary file cannot be created, which gives
        // a second cause, different from the squatting folder.
        std::filesystem::permissions(platform.GetStorage().DataDir(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const test::PermissionsApply asAPlayer;
        SaveNow();
        // The permission has to come back before squat runs again, as creating its folder needs
        // write access here too.
        std::filesystem::permissions(platform.GetStorage().DataDir(), std::filesystem::perms::owner_all);
    }
    squat(true);
    SaveNow();
    EXPECT_EQ(causes(), (std::vector<W>{W::IoError, W::PermissionDenied}));
    // A save that goes through clears them: a later failure is told again.
    squat(false);
    SaveNow();
    EXPECT_EQ(player->LastSaveFailure(), W::None);
    squat(true);
    SaveNow();
    // The list reads in order: the first failure, the new cause, then silence for the repeated
    // first cause, and after a good save the same cause told once more.
    EXPECT_EQ(causes(), (std::vector<W>{W::IoError, W::PermissionDenied, W::IoError}));
    // Saves that are dropped (while dealing) try nothing and tell nothing.
    player->CanSave = false;
    player->SavePlayerData();
    EXPECT_EQ(told.size(), 3u);
    squat(false);
}

// Saves written by a worker thread, as in the window; a held write keeps one on its way.
class PlayerSavingOnAWorker : public PlayerScene {
protected:
    // Loading comes before the switch to worker writes, so the single frame in Load is still
    // enough to have the file read.
    void SetUp() override {
        Load();
        platform.GetStorage().SetDeterministicIO(false);
        platform.GetStorage().SetDurable(false); // a held write goes through a pipe, which cannot be flushed
    }
    // Frames, as the window runs them, until every save has landed.
    void StepUntilSaved() {
        // Saving() stays true while a newer state waits, so this covers queued saves as well. The
        // short sleep gives the worker real time, since frames alone pass without waiting. The
        // limit ends the loop after about ten seconds at least and lets the assertion fail.
        for (int i = 0; player->Saving() && i < 10000; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(player->Saving());
    }
    // The bank value serves as a label: whichever number a file holds tells which save wrote it.
    void SaveBank(int32_t bank) {
        player->Bank = bank;
        SaveNow();
    }
    int32_t BankIn(const std::string& name) { return Json::parse(ReadFile(name))["Bank"].get<int32_t>(); }
    // Writes go to this name first, so holding or blocking it stops a save before player.json
    // changes.
    std::filesystem::path HeldName() { return DataFile("player.json.tmp"); }
};

TEST_F(PlayerSavingOnAWorker, SavePointsReachedMeanwhileWriteOnlyTheNewestStateAfterTheOneInFlight) {
    test::HeldWrite held(HeldName());
    ASSERT_TRUE(held.Ok());
    TheLog().ClearLines();
    // Checked before saving, so that the frame waiter found further down can be put down to the
    // save alone.
    ASSERT_FALSE(scene->Routines().HasFrameWaiters());
    SaveBank(1);
    SaveBank(2);
    SaveBank(3);
    Step(3);
    // Never two writes of the file at once: the newer states wait for the one in flight.
    EXPECT_TRUE(player->Saving());
    EXPECT_TRUE(scene->Routines().HasFrameWaiters()) << "the window would sleep before taking up the save";
    EXPECT_EQ(LogCount("Saving"), 1u);
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json")));
    // Releasing hands back what the held write contained: the state at the time of the first
    // request, not the later values set while it was on its way.
    EXPECT_EQ(Json::parse(held.Release())["Bank"], 1);
    StepUntilSaved();
    // The newest goes next; the state between was overtaken before it was written.
    EXPECT_EQ(LogCount("Saving"), 2u);
    EXPECT_EQ(BankIn("player.json"), 3);
    // Save 3 replaced the file from save 1, so 1 is the kept copy. State 2 was never written and
    // appears in neither file.
    EXPECT_EQ(BankIn("player.json.bak"), 1);
    Step();
    // One more frame lets the wait end. A waiter left behind would keep the window from sleeping
    // when nothing is being saved.
    EXPECT_FALSE(scene->Routines().HasFrameWaiters());
}

TEST_F(PlayerSavingOnAWorker, AFailedWriteIsToldOnceAndKeepsTheLastGoodCopy) {
    std::vector<WriteFailure> told;
    const Subscription sub = player->SaveFailed.Subscribe(
        [&](void*, const Player::SaveFailedEventArgs& a) { told.push_back(a.Cause); });
    SaveBank(1);
    StepUntilSaved();
    // A folder squatting on the temporary name makes the write fail, whoever runs the test.
    std::filesystem::create_directory(HeldName());
    SaveBank(2);
    StepUntilSaved();
    SaveBank(3);
    StepUntilSaved();
    EXPECT_EQ(told, std::vector<WriteFailure>{WriteFailure::IoError});
    EXPECT_EQ(player->LastSaveFailure(), WriteFailure::IoError);
    // The log records both failed attempts, while the event is raised once for the shared cause.
    EXPECT_EQ(LogCount("Saving failed"), 2u);
    std::filesystem::remove(HeldName());
    SaveBank(4);
    StepUntilSaved();
    EXPECT_EQ(player->LastSaveFailure(), WriteFailure::None);
    EXPECT_EQ(BankIn("player.json"), 4);
    // What the save replaced is the state that reached the disk, not one that never did.
    EXPECT_EQ(BankIn("player.json.bak"), 1);
}

TEST_F(PlayerSavingOnAWorker, ClosingTheSceneWritesTheSaveWaiting) {
    {
        test::HeldWrite held(HeldName());
        ASSERT_TRUE(held.Ok());
        SaveBank(5);
        SaveBank(6);
        held.Release();
    }
    // No frame picked up the held write, so the newer one has not started.
    EXPECT_EQ(LogCount("Saving"), 1u);
    // Closing takes up the finished write of 5 and then writes 6 before it returns, so both files
    // can be read straight away with no further frame.
    scene.reset();
    EXPECT_EQ(BankIn("player.json"), 6);
    EXPECT_EQ(BankIn("player.json.bak"), 5);
}

TEST_F(PlayerSavingOnAWorker, DeletingTheSaveWaitsForTheOneInFlightAndDropsTheOneWaiting) {
    // A finished save comes first so that there is a file to delete, and so that the held write,
    // once it lands, has something to turn into a .bak.
    SaveBank(1);
    StepUntilSaved();
    {
        test::HeldWrite held(HeldName());
        ASSERT_TRUE(held.Ok());
        SaveBank(2);
        SaveBank(3);
        held.Release();
    }
    player->DeleteSave();
    EXPECT_FALSE(player->Saving());
    // A few more frames give a save that was wrongly left waiting the chance to bring the file
    // back.
    Step(5);
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.bak")));
}

TEST_F(PlayerScene, ASaveWithoutTheTableKeepsTheLoadedTable) {
    // A scene that lacks the row, the deck or the sheet writes back what it loaded for them.
    Player::PlayerData d;
    // Five slots, two filled and three null: the empty slots must come back as null in their
    // places, or the remaining cards would shift.
    d.DisplayedCards = {MakeCard(CardData::Suits::Hearts, 9), MakeCard(CardData::Suits::Clubs, 3), nullptr,
                        nullptr, nullptr};
    d.DeckCards = {MakeCard(CardData::Suits::Spades, 5)};
    // Varnel is scored with 0, which is not the same as unscored. The entry has to survive with
    // its zero.
    d.ScoredHands = {{H::Varnel, 0}, {H::Flush, 80}};
    d.BaseScore = 600;
    d.DealCount = 1;
    d.RuneCharges = {false, true, false, false, false, false};
    d.AdditionalCardIndex = 1;
    d.AdditionalCardData = MakeCard(CardData::Suits::Clubs, 2);
    d.DialogueIndex = 4;
    d.UnlockedDialogueBanks = {static_cast<int32_t>(Bank::EarlyGame)};
    WriteFile("player.json", d.ToJson());
    Build();
    DialogueBankSCROB early;
    early.BankName = static_cast<int32_t>(Bank::EarlyGame);
    // Five dialogues make index 4, the one in the file, the last valid one. The bank is set up
    // between Build and the first frame, because the saved index is applied in that frame.
    early.Dialogues.resize(5);
    banks->m_dialogueBanks = {early};
    Step();
    ASSERT_TRUE(player->DataLoaded());
    EXPECT_TRUE(player->HasSavedTable());
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.corrupt"))) << "a file the game can write";
    SaveNow();
    const Json j = Json::parse(ReadFile("player.json"));
    EXPECT_EQ(j["DisplayedCards"][1]["Value"], 3);
    EXPECT_TRUE(j["DisplayedCards"][2].is_null());
    EXPECT_EQ(j["DeckCards"][0]["Value"], 5);
    EXPECT_EQ(j["ScoredHands"], Json::parse(R"({"Varnel": 0, "Flush": 80})"));
    EXPECT_EQ(j["BaseScore"], 600);
    EXPECT_EQ(j["DealCount"], 1);
    EXPECT_EQ(j["RuneCharges"][1], true);
    EXPECT_EQ(j["AdditionalCardIndex"], 1);
    EXPECT_EQ(j["AdditionalCardData"]["Value"], 2);
    EXPECT_EQ(j["DialogueIndex"], 4);
}

TEST_F(PlayerScene, DeletingProgressKeepsTheSoundSettings) {
    Load();
    player->MusicOn = false;
    player->SFXOn = false;
    player->VibrationOn = true;
    player->MarkIntroSeen();
    player->GamePlayed(300);
    player->Bank = 99;
    player->SetHasBossKey(true);
    player->SetHasJoinRune(true);
    player->HasBeatBoss = true;
    player->AddCompletedChallenge(C::Flush);
    player->GiveRuneTutorial(2);
    player->m_additionalCardIndex = 3;
    SaveNow();
    // A first start has nothing to keep, so the first save makes no .bak. The second save, with a
    // changed value, turns the first file into one, which gives the deletion both files to remove.
    player->Bank = 98;
    SaveNow();
    ASSERT_TRUE(std::filesystem::exists(DataFile("player.json")));
    ASSERT_TRUE(std::filesystem::exists(DataFile("player.json.bak")));
    progressUpdates = 0;
    player->DeleteSave();
    // The last good copy goes too, or a damaged file later would bring the old progress back.
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.bak")));
    EXPECT_FALSE(player->MusicOn);
    EXPECT_FALSE(player->SFXOn);
    EXPECT_TRUE(player->VibrationOn);
    EXPECT_FALSE(player->HasSeenIntro());
    EXPECT_TRUE(player->m_topScores.empty());
    EXPECT_EQ(topScores->text, "");
    EXPECT_EQ(player->m_gamesPlayed, 0);
    EXPECT_EQ(player->Bank, 0);
    EXPECT_FALSE(player->HasBossKey());
    SaveNow(); // nothing of the deleted progress is kept as the last good copy
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.bak")));
    EXPECT_FALSE(player->HasJoinRune());
    EXPECT_FALSE(player->HasBeatBoss);
    EXPECT_TRUE(player->m_completedChallenges.empty());
    EXPECT_EQ(player->m_hasSeenRuneTutorial, (std::array<bool, 6>{}));
    EXPECT_EQ(player->m_additionalCardIndex, -1);
    EXPECT_EQ(player->TrackedChallenge, C::None);
    EXPECT_TRUE(banks->GetUnlockedBanks().empty());
    // Deleting resets the items through the same sixteen setters that loading uses, so listeners
    // hear of each one. The save in between adds no announcement.
    EXPECT_EQ(progressUpdates, 16);
    // Deleting a file that is not there is no error.
    std::filesystem::remove(DataFile("player.json"));
    TheLog().ClearLines();
    player->DeleteSave();
    EXPECT_TRUE(TheLog().Lines().empty());
}

// ---- The last good copy, interrupted saves and linked saves ----

TEST_F(PlayerScene, EachSaveKeepsTheGoodFileItReplaces) {
    Load(); // a first start: nothing good to keep yet
    player->Bank = 1;
    SaveNow();
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.bak")));
    const std::string first = ReadFile("player.json");
    player->Bank = 2;
    SaveNow();
    EXPECT_EQ(ReadFile("player.json.bak"), first);
    const std::string second = ReadFile("player.json");
    // Were the copy replaced by an equal file, both would hold the same state and the older one to
    // fall back on would be lost.
    SaveNow(); // nothing changed: the copy stays the previous file, not this one
    EXPECT_EQ(ReadFile("player.json.bak"), first);

    // A file read cleanly at start is good: the first save keeps it.
    Load();
    EXPECT_EQ(player->Bank, 2);
    player->Bank = 3;
    SaveNow();
    // The second scene wrote nothing before this save, so the file it loaded, with Bank 2, becomes
    // the copy on the strength of having been read cleanly.
    EXPECT_EQ(ReadFile("player.json.bak"), second);
}

TEST_F(PlayerScene, ASaveThatCannotBeReadResumesFromTheLastGoodCopy) {
    Player::PlayerData good = Player::PlayerData::NewPlayer();
    good.Bank = 70;
    good.HasSeenIntro = true;
    good.GamesPlayed = 4;
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"not JSON", [this] { WriteFile("player.json", "{\"Bank\": 12"); }},
        {"not a file", [this] { std::filesystem::create_directory(DataFile("player.json")); }},
        {"too large",
         [this] {
             WriteFile("player.json", "{}");
             // Growing the file pads it with zero bytes to one byte past the limit, so the test
             // needs no large text in memory.
             std::filesystem::resize_file(DataFile("player.json"), Player::kMaxSaveBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases leave different things behind, one of them a folder, so remove_all is used for
        // both names. Without this a case would start with the leftovers of the one before.
        std::filesystem::remove_all(DataFile("player.json"));
        std::filesystem::remove_all(DataFile("player.json.corrupt"));
        WriteFile("player.json.bak", good.ToJson());
        c.damage();
        Load();
        EXPECT_EQ(player->Bank, 70);
        EXPECT_TRUE(player->HasSeenIntro());
        EXPECT_EQ(LogCount("kept it as player.json.corrupt; resuming from player.json.bak"), 1u);
        // symlink_status looks at the entry itself and does not follow a link, so the check holds
        // for whatever kind of thing was moved aside, the folder included.
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(DataFile("player.json.corrupt"))));
        EXPECT_FALSE(std::filesystem::exists(DataFile("player.json")));
        // Saving again writes a new file and leaves the copy it resumed from alone.
        player->Bank = 71;
        SaveNow();
        EXPECT_EQ(Json::parse(ReadFile("player.json"))["Bank"], 71);
        // The unreadable file was moved away, so the first save has no good file to replace and
        // the .bak keeps Bank 70 while player.json gets 71.
        EXPECT_EQ(ReadFile("player.json.bak"), good.ToJson());
    }

    // A copy that needs repairs is no better: a new player starts, and the copy stays as it is.
    Player::PlayerData odd = good;
    // This copy parses, but its negative bank would need correcting. Resuming demands a copy that
    // reads without repairs, so it is passed over and a new player starts at 0.
    odd.Bank = -5;
    WriteFile("player.json.bak", odd.ToJson());
    WriteFile("player.json", "garbage");
    Load();
    EXPECT_EQ(player->Bank, 0);
    EXPECT_FALSE(player->HasSeenIntro());
    EXPECT_EQ(LogCount("player.json.bak cannot be used either"), 1u);
    EXPECT_EQ(ReadFile("player.json.bak"), odd.ToJson());
    EXPECT_EQ(ReadFile("player.json.corrupt"), "garbage");
}

TEST_F(PlayerScene, AnInterruptedSavesTemporaryFileIsRemovedAtStart) {
    Player::PlayerData saved = Player::PlayerData::NewPlayer();
    saved.Bank = 40;
    WriteFile("player.json", saved.ToJson());
    // The first 100 characters stand for a write cut off midway. The complete player.json beside
    // it is what gets loaded, and the partial file is never used as a source.
    WriteFile("player.json.tmp", saved.ToJson().substr(0, 100));
    Load();
    EXPECT_FALSE(std::filesystem::exists(DataFile("player.json.tmp")));
    EXPECT_EQ(LogCount("Removed player.json.tmp"), 1u);
    EXPECT_EQ(player->Bank, 40);
}

TEST_F(PlayerScene, ALinkedSaveIsWrittenThroughAndTheLinkSurvives) {
    // The real file lives in another folder than the link, so the test can tell whether a save
    // lands on the target or replaces the link.
    const std::filesystem::path elsewhere = DataFile("synced");
    std::filesystem::create_directory(elsewhere);
    Player::PlayerData saved = Player::PlayerData::NewPlayer();
    saved.Bank = 55;
    std::ofstream(elsewhere / "save.json", std::ios::binary) << saved.ToJson();
    std::filesystem::create_symlink(elsewhere / "save.json", DataFile("player.json"));
    Load();
    EXPECT_EQ(player->Bank, 55);
    player->Bank = 56;
    SaveNow();
    player->Bank = 57;
    SaveNow();
    EXPECT_TRUE(std::filesystem::is_symlink(DataFile("player.json")));
    EXPECT_EQ(Json::parse(Storage::ReadFile(elsewhere / "save.json").value_or("null"))["Bank"], 57);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "save.json.tmp"));
    // The kept copy sits beside the link in the data folder, not beside the target. The first save
    // keeps the loaded 55, the second keeps 56.
    EXPECT_EQ(Json::parse(ReadFile("player.json.bak"))["Bank"], 56);
    Load();
    EXPECT_EQ(player->Bank, 57);
}

} // namespace
} // namespace ms
