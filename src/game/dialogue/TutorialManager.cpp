#include "game/dialogue/TutorialManager.h"

#include "engine/TextCase.h"

#include "game/dialogue/ConversationAssets.h"
#include "game/dialogue/DialogueManager.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"

#include <algorithm>
#include <cctype>

namespace ms {

namespace {

using T = TutorialManager;
constexpr T::ConversationField kConversationFields[] = {
    {"m_postFirstGameTutorial", &T::m_postFirstGameTutorial},
    {"m_runeGameOverTutorial", &T::m_runeGameOverTutorial},
    {"m_shopTutorial", &T::m_shopTutorial},
    {"m_casinoTutorial", &T::m_casinoTutorial},
    {"m_tarotChallengeTutorial", &T::m_tarotChallengeTutorial},
    {"m_redrawRuneTutorial", &T::m_redrawRuneTutorial},
    {"m_incrementRuneTutorial", &T::m_incrementRuneTutorial},
    {"m_decrementRuneTutorial", &T::m_decrementRuneTutorial},
    {"m_joinRuneTutorial", &T::m_joinRuneTutorial},
    {"m_splitRuneTutorial", &T::m_splitRuneTutorial},
    {"m_suitRuneTutorial", &T::m_suitRuneTutorial},
    {"m_varnelTutorial", &T::m_varnelTutorial},
    {"m_peasantsTutorial", &T::m_peasantsTutorial},
    {"m_aceHighTutorial", &T::m_aceHighTutorial},
    {"m_royalsTutorial", &T::m_royalsTutorial},
    {"m_smallStraightTutorial", &T::m_smallStraightTutorial},
    {"m_twoPairsTutorial", &T::m_twoPairsTutorial},
    {"m_threeOfAKindTutorial", &T::m_threeOfAKindTutorial},
    {"m_largeStraightTutorial", &T::m_largeStraightTutorial},
    {"m_flushTutorial", &T::m_flushTutorial},
    {"m_fullHouseTutorial", &T::m_fullHouseTutorial},
    {"m_fourOfAKindTutorial", &T::m_fourOfAKindTutorial},
    {"m_straightFlushTutorial", &T::m_straightFlushTutorial},
    {"m_royalFlushTutorial", &T::m_royalFlushTutorial},
    {"m_allEvensOddsTutorial", &T::m_allEvensOddsTutorial},
    {"m_allBlackAllRedTutorial", &T::m_allBlackAllRedTutorial},
    {"m_fiveOfAKindTutorial", &T::m_fiveOfAKindTutorial},
    {"m_sixOfAKindTutorial", &T::m_sixOfAKindTutorial},
    {"m_fullCitadelTutorial", &T::m_fullCitadelTutorial},
    {"m_underTenTutorial", &T::m_underTenTutorial},
    {"m_evenFullHouseTutorial", &T::m_evenFullHouseTutorial},
    {"m_oddFullHouseTutorial", &T::m_oddFullHouseTutorial},
    {"m_greatFlushTutorial", &T::m_greatFlushTutorial},
    {"m_varnelRewardDialogue", &T::m_varnelRewardDialogue},
    {"m_straightFlushRewardDialogue", &T::m_straightFlushRewardDialogue},
    {"m_royalFlushRewardDialogue", &T::m_royalFlushRewardDialogue},
};

} // namespace

std::span<const TutorialManager::ConversationField> TutorialManager::ConversationFields() {
    return kConversationFields;
}

void TutorialManager::OnAwake() {
    LoadConversations(scene().GetPlatform().GetResources().LoadFile(ConversationAssets::kPath));
}

void TutorialManager::LoadConversations(const std::optional<std::string>& text) {
    const std::string where = std::string("Tutorial: ") + ConversationAssets::kPath;
    if (!text) {
        scene().LogLine(where + " is missing; the tutorial conversations say nothing");
        return;
    }
    std::string error;
    const auto assets = ConversationAssets::Parse(*text, &error);
    if (!assets) {
        scene().LogLine(where + " is unusable (" + error + "); the tutorial conversations say nothing");
        return;
    }
    auto isField = [](const std::string& name) {
        return std::any_of(std::begin(kConversationFields), std::end(kConversationFields),
                           [&](const ConversationField& f) { return name == f.field; });
    };
    for (const auto& problem : assets->problems) {
        const bool dropped = isField(problem.field) && !assets->entries.count(problem.field);
        scene().LogLine(where + ": " + problem.what + (dropped ? "; that conversation says nothing" : ""));
    }
    for (const auto& [field, entry] : assets->entries)
        if (!isField(field))
            scene().LogLine(where + ": " + ConversationAssets::Printable(field) +
                            " is no tutorial conversation; ignored");
    for (const ConversationField& f : kConversationFields) {
        auto it = assets->entries.find(f.field);
        if (it == assets->entries.end()) {
            const bool reported = std::any_of(assets->problems.begin(), assets->problems.end(),
                                              [&](const auto& problem) { return problem.field == f.field; });
            if (!reported)
                scene().LogLine(where + " has no " + f.field + "; that conversation says nothing");
            continue;
        }
        DialogueSCROB& scrob = this->*f.scrob;
        scrob.name = it->second.name;
        scrob.Lines.assign(static_cast<size_t>(it->second.lines), std::string());
    }
}

std::vector<std::string> TutorialManager::ConvertSCROBToStringIDs(const DialogueSCROB& scrob) {
    const std::string name = AsciiUpper(scrob.name);
    std::vector<std::string> ids;
    ids.reserve(scrob.Lines.size());
    for (size_t i = 0; i < scrob.Lines.size(); ++i)
        ids.push_back("DIALOGUE_" + name + "_LINE_" + std::to_string(i + 1));
    return ids;
}

void TutorialManager::ShowConversation(const DialogueSCROB& scrob) {
    // A conversation without lines (its asset missing or broken) opens no box at all.
    if (scrob.Lines.empty())
        return;
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText(ConvertSCROBToStringIDs(scrob));
}

Routine TutorialManager::ShowConversationAfterDelay(DialogueSCROB scrob, double delay) {
    co_await WaitSeconds{delay};
    ShowConversation(scrob);
}

void TutorialManager::ShowShopTutorial() {
    StartRoutine(ShowConversationAfterDelay(m_shopTutorial, kConversationDelay));
}

void TutorialManager::ShowCasinoTutorial() {
    if (auto* player = scene().Find<Player>())
        player->FreeCasinoCredit = true;
    StartRoutine(ShowConversationAfterDelay(m_casinoTutorial, kConversationDelay));
}

Routine TutorialManager::ShowTarotChallengeTutorial() {
    co_await WaitSeconds{kConversationDelay};
    ShowConversation(m_tarotChallengeTutorial);
    DialogueManager* dialogue = scene().Find<DialogueManager>();
    if (dialogue) {
        auto ended = [dialogue] { return !dialogue->IsActive; };
        co_await WaitUntil{ended};
    }
    if (auto* player = scene().Find<Player>())
        player->CompleteTarotChallengeTutorial();
}

void TutorialManager::ShowPostFirstGameTutorial() {
    ShowConversation(m_postFirstGameTutorial);
}

void TutorialManager::ShowRuneGameOverTutorial() {
    ShowConversation(m_runeGameOverTutorial);
}

void TutorialManager::ShowRuneTutorial(int32_t runeType) {
    // In the order of the rune kinds: redraw, raise, lower, join, split, change suit.
    const DialogueSCROB* byRune[] = {&m_redrawRuneTutorial,    &m_incrementRuneTutorial,
                                     &m_decrementRuneTutorial, &m_joinRuneTutorial,
                                     &m_splitRuneTutorial,     &m_suitRuneTutorial};
    if (runeType >= 0 && runeType < static_cast<int32_t>(std::size(byRune)))
        ShowConversation(*byRune[runeType]);
}

void TutorialManager::ShowHandDialogue(HandScorer::HandTypes handType) {
    using H = HandScorer::HandTypes;
    using A = AchievementManager::Achievement;
    switch (handType) {
    case H::Varnel:
        ShowConversation(m_varnelRewardDialogue);
        break;
    case H::StraightFlush:
        ShowConversation(m_straightFlushRewardDialogue);
        AchievementManager::Unlock(scene(), A::STRAIGHT_FLUSH);
        break;
    case H::RoyalFlush:
        ShowConversation(m_royalFlushRewardDialogue);
        AchievementManager::Unlock(scene(), A::ROYAL_FLUSH);
        break;
    case H::SixOfAKind:
        AchievementManager::Unlock(scene(), A::SIX_OF_A_KIND);
        break;
    default:
        break;
    }
}

const DialogueSCROB* TutorialManager::HandHelp(HandScorer::HandTypes handType) const {
    using H = HandScorer::HandTypes;
    switch (handType) {
    case H::Varnel:
        return &m_varnelTutorial;
    case H::AceHigh:
        return &m_aceHighTutorial;
    case H::Peasant:
        return &m_peasantsTutorial;
    case H::Royal:
        return &m_royalsTutorial;
    case H::SmallStraight:
        return &m_smallStraightTutorial;
    case H::TwoPairs:
        return &m_twoPairsTutorial;
    case H::ThreeOfAKind:
        return &m_threeOfAKindTutorial;
    case H::LargeStraight:
        return &m_largeStraightTutorial;
    case H::Flush:
        return &m_flushTutorial;
    case H::FullHouse:
        return &m_fullHouseTutorial;
    case H::FourOfAKind:
        return &m_fourOfAKindTutorial;
    case H::StraightFlush:
        return &m_straightFlushTutorial;
    case H::RoyalFlush:
        return &m_royalFlushTutorial;
    case H::AllOdds:
    case H::AllEvens:
        return &m_allEvensOddsTutorial;
    case H::AllRed:
    case H::AllBlack:
        return &m_allBlackAllRedTutorial;
    case H::UnderTen:
        return &m_underTenTutorial;
    case H::FiveOfAKind:
        return &m_fiveOfAKindTutorial;
    case H::SixOfAKind:
        return &m_sixOfAKindTutorial;
    case H::FullerHouse:
        return &m_fullCitadelTutorial;
    case H::GreaterFlush:
        return &m_greatFlushTutorial;
    case H::EvenFullHouse:
        return &m_evenFullHouseTutorial;
    case H::OddFullHouse:
        return &m_oddFullHouseTutorial;
    // These two rows have no help conversation.
    case H::LargerStraight:
    case H::ElderFlush:
        return nullptr;
    }
    return nullptr;
}

void TutorialManager::ShowHandHelpText(HandScorer::HandTypes handType) {
    if (const DialogueSCROB* help = HandHelp(handType))
        ShowConversation(*help);
}

} // namespace ms
