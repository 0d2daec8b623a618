/*
 * Plays the opening before the table can be used. OnAwake reads the introduction's line count and
 * the welcome lines, and StartTutorial then blocks taps, hides the bank and starts ShowIntroText.
 * That routine waits for the saved data, has the barkeep speak and calls TutorialEnd. There the
 * paths part: a returning player gets the saved table or a new game, a new one the guided hand.
 * What StartTutorial switched off is switched back on in TutorialEnd, so each way through must
 * reach it.
 */
#include "game/dialogue/TapThroughTutorial.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "game/ArtNames.h"
#include "game/cards/Deck.h"
#include "game/dialogue/ConversationAssets.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/economy/Bank.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameText.h"
#include "game/input/CursorManager.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/Player.h"

namespace ms {

bool TapThroughTutorial::OwnsEntry(const std::string& field) {
    // Problems in other fields of the same asset file are not logged by this class.
    return field == kIntroField || field == ConversationAssets::kWelcomeLinesMember;
}

void TapThroughTutorial::OnAwake() {
    LoadOpening(scene().GetPlatform().GetResources().LoadFile(ConversationAssets::kPath));
}

void TapThroughTutorial::LoadOpening(const std::optional<std::string>& text) {
    const std::string where = std::string("Opening: ") + ConversationAssets::kPath;
    std::string why;
    const auto assets = ConversationAssets::Read(text, &why);
    // On this return both the introduction and the welcome list stay as they were, and the opening
    // still runs through to TutorialEnd.
    if (!assets) {
        scene().LogLine(where + " " + why + "; the barkeep says nothing at the door");
        return;
    }
    bool introReported = false;
    for (const auto& problem : assets->problems)
        if (OwnsEntry(problem.field)) {
            // Remembers that the introduction's fault has been logged, so a malformed entry isn't
            // reported a second time as a missing one.
            introReported |= problem.field == kIntroField;
            scene().LogLine(where + ": " + problem.what);
        }
    if (auto it = assets->entries.find(kIntroField); it != assets->entries.end()) {
        m_introTutorial.name = it->second.name;
        // Only the count matters: an entry with 3 lines becomes three empty strings, and the texts
        // are found later through identifiers.
        m_introTutorial.Lines.assign(static_cast<size_t>(it->second.lines), std::string());
    } else if (!introReported) {
        scene().LogLine(where + " has no " + kIntroField + "; the introduction says nothing");
    }
    m_welcomeMessages = assets->welcomeLines;
    if (m_welcomeMessages.empty())
        scene().LogLine(where + " has no " + ConversationAssets::kWelcomeLinesMember +
                        "; a returning player is let in without a word");
}

void TapThroughTutorial::Start() {
    StartTutorial();
}

void TapThroughTutorial::StartTutorial() {
    // A second call would start a second routine, and TutorialEnd would then restore or reset the
    // table twice.
    if (m_started)
        return;
    m_started = true;
    if (auto* tutorial = scene().Find<TutorialManager>()) {
        tutorial->CanTapCard = false;
        tutorial->CanTapDeal = false;
    }
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->MoveCursorToDealTarget();
    // Nothing on the table but the opening until the barkeep has had his say.
    if (auto* bank = scene().Find<Bank>())
        bank->gameObject().SetActive(false);
    StartRoutine(ShowIntroText());
}

Routine TapThroughTutorial::ShowIntroText() {
    auto* player = scene().Find<Player>();
    if (player) {
        // The deal in progress and the settings come from the record beside the save.
        auto* extras = scene().Find<ExtrasFile>();
        auto loaded = [player, extras] { return player->DataLoaded() && (!extras || extras->IsLoaded()); };
        // HasSeenIntro, and later HasSavedTable and RestoreState, depend on loaded data, so
        // nothing is decided before both records are in. A scene without an ExtrasFile waits for
        // the player alone.
        co_await WaitUntil{loaded};
    }
    if (auto* dialogue = scene().Find<DialogueManager>()) {
        if (player && !player->HasSeenIntro()) {
            // Awaiting the display holds TutorialEnd back until the box has closed again.
            co_await dialogue->DisplayText(TutorialManager::ConvertSCROBToStringIDs(m_introTutorial), false,
                                           true, 0.f, false);
        } else {
            std::vector<std::string> welcome;
            // With no messages there is nothing to index, and the empty list makes the box open
            // and close by itself. The pick draws from the scene's shared generator, so an added
            // or removed draw here changes what later users of it get.
            if (!m_welcomeMessages.empty())
                welcome.push_back(m_welcomeMessages[static_cast<size_t>(
                    scene().Rng().Range(0, static_cast<int>(m_welcomeMessages.size())))]);
            co_await dialogue->DisplayText(welcome, true, true, 0.f, false);
        }
    }
    TutorialEnd();
}

void TapThroughTutorial::TutorialEnd() {
    m_ended = true;
    gameObject().SetActive(false);
    auto* player = scene().Find<Player>();
    auto* tutorial = scene().Find<TutorialManager>();
    auto* gm = scene().Find<GameManager>();
    // A scene without a player takes the returning path too, which is why player is tested again
    // inside this branch but not after it.
    if (!player || player->HasSeenIntro()) {
        if (auto* bank = scene().Find<Bank>())
            bank->gameObject().SetActive(true);
        if (m_animator) {
            m_animator->SetBool(art::kShowScoreSheetParam, true);
            // The count is hidden only for the guided hand, which reveals it itself.
            m_animator->SetBool(art::kShowDealsLeftParam, true);
        }
        if (player)
            player->CanSave = true;
        // A save without a table (a game never dealt) starts a new game rather than an empty table.
        if (player && player->HasSavedTable())
            player->RestoreState();
        else if (gm)
            gm->Reset();
        // Taps come back only once the table has been restored or reset.
        if (tutorial) {
            tutorial->CanTapCard = true;
            tutorial->CanTapDeal = true;
        }
        return;
    }
    if (m_animator)
        m_animator->SetBool(art::kIntroIdleParam, true);
    if (tutorial)
        tutorial->StartTutorial();
    if (auto* deck = scene().Find<Deck>())
        deck->DealFakeCards();
    if (auto* text = scene().Find<InGameText>())
        text->SetText("TUTORIAL_STEP_1", 0.f);
    // player can't be null here, because that case returned above.
    player->CanSave = true;
    // Only card taps are allowed from here; dealing is left as the TutorialManager has it. This
    // comes after its StartTutorial call, so the value set here is the one that stands.
    if (tutorial)
        tutorial->CanTapCard = true;
    // The first bank is unlocked on this path alone; a returning player's unlocked banks are not
    // touched here.
    if (auto* banks = scene().Find<DialogueBankManager>())
        banks->UnlockBank(DialogueBankManager::BankName::EarlyGame);
}

} // namespace ms
