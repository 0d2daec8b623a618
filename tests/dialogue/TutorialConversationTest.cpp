// The tutorial's one-off conversations: what conversations.json gives them, the help on each hand
// type, and what a broken file leaves.

#include "EnglishLines.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "game/dialogue/ConversationAssets.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TapThroughTutorial.h"
#include "game/dialogue/TutorialManager.h"
#include "game/localisation/LocalizationManager.h"
#include "play/TablePointer.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace ms {
namespace {

namespace fs = std::filesystem;
using H = HandScorer::HandTypes;
using Ids = std::vector<std::string>;

std::string ShippedConversations() {
    return Storage::ReadFile(fs::path(MOONSTONE_ASSETS_DIR) / ConversationAssets::kPath).value_or("");
}

// The headless backend reading its data from a folder of the test's own, which holds
// data/conversations.json with the given text, or no such file.
class ConversationsPlatform : public HeadlessPlatform {
public:
    // The folder comes from mkdtemp, which makes a fresh one for each instance, so tests running
    // side by side never share a file. It overwrites the six X's in the string's own buffer, which
    // is why the pattern is a mutable std::string and not a literal. The path has to be absolute,
    // because everything else here is joined to it.
    explicit ConversationsPlatform(const std::optional<std::string>& conversations) {
        std::string pattern = (fs::temp_directory_path() / "ms-conversations-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        // Made even when no text is given, so the nullopt case is a missing file in a folder that
        // exists.
        fs::create_directories(m_root / "data");
        if (conversations)
            std::ofstream(m_root / ConversationAssets::kPath, std::ios::binary) << *conversations;
        // Built last, so the folder is complete before anything can read through it.
        m_resources = std::make_unique<Resources>(m_root);
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would end the whole test program.
    ~ConversationsPlatform() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    // This override is what steers the components to the test's folder: whatever they load through
    // the platform comes from m_root, not from the shipped assets. The reference is good for as
    // long as the platform lives.
    const Resources& GetResources() override { return *m_resources; }

private:
    fs::path m_root;
    // A pointer because the folder's path is known only inside the constructor body, too late for
    // the initialiser list.
    std::unique_ptr<Resources> m_resources;
};

// The tutorial and the dialogue box, nothing else.
struct TutorialScene {
    // Loading is over once this returns: the tests read TutorialLog() straight after construction,
    // before any frame has run. Called without an argument it uses the shipped file; std::nullopt
    // means no file at all, and an empty string means a file with nothing in it.
    explicit TutorialScene(const std::optional<std::string>& conversations = ShippedConversations())
        : platform(conversations) {
        scene = std::make_unique<Scene>(platform);
        scene->Build([&] {
            auto& game = scene->CreateObject("Game");
            tutorial = &game.AddComponent<TutorialManager>();
            dialogue = &game.AddComponent<DialogueManager>();
        });
    }
    // Rounds down and adds a frame, so at least the asked time passes: 0.5 s runs 31 frames of
    // 1/60 s, and 0 still runs one.
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i)
            scene->Frame(1.f / 60.f);
    }
    // Waits out every conversation under way, advancing each line as it comes up; the lines shown.
    Ids ReadAll(double maxSeconds = 30.0) {
        // The limit counts frames, 1800 for the default 30 s, so a box that never closes fails the
        // test instead of hanging it. Frames also run while no line is up, since the box needs
        // them to open, to close and to move on to the next conversation. With nothing under way
        // the loop is skipped, and the result is whatever has been shown since the last
        // TakeShown().
        for (int i = 0; dialogue->IsBusy() && i < static_cast<int>(maxSeconds * 60); ++i) {
            if (!dialogue->CurrentLine().empty())
                dialogue->AdvanceDialogue();
            scene->Frame(1.f / 60.f);
        }
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_FALSE(dialogue->IsBusy()) << "a conversation never ended";
        return dialogue->TakeShown();
    }
    // Keeps the lines that start with "Tutorial:"; rfind with position 0 matches at the start
    // only. Other components write to the same log, and the tests count these lines exactly.
    std::vector<std::string> TutorialLog() {
        std::vector<std::string> out;
        for (const auto& line : platform.GetLog().Lines())
            if (line.rfind("Tutorial:", 0) == 0)
                out.push_back(line);
        return out;
    }

    // The order of these members matters. The scene is built on the platform, so the platform is
    // declared first and destroyed last. The two raw pointers belong to the scene and are good
    // only while it lives.
    ConversationsPlatform platform;
    std::unique_ptr<Scene> scene;
    TutorialManager* tutorial = nullptr;
    DialogueManager* dialogue = nullptr;
};

// ---- The shipped conversations --------------------------------------------------------------------

TEST(TutorialConversations, TheShippedFileGivesEveryConversationItsLines) {
    TutorialScene t;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(t.TutorialLog().empty()) << t.TutorialLog().front();
    std::set<std::string> names;
    for (const auto& f : TutorialManager::ConversationFields()) {
        const DialogueSCROB& scrob = t.tutorial->*f.scrob;
        EXPECT_FALSE(scrob.Lines.empty()) << f.field;
        // Two conversations under one name would say each other's lines.
        EXPECT_TRUE(names.insert(scrob.name).second) << f.field << " shares the name " << scrob.name;
    }
}

TEST(TutorialConversations, EnglishLinesMatchTheCountsAndMarkOnlyEmphasis) {
    TutorialScene t;
    const auto english = test::EnglishTable();
    for (const auto& f : TutorialManager::ConversationFields()) {
        // A copy, because a line is added to it below; the tutorial's own conversation stays as
        // loaded.
        DialogueSCROB scrob = t.tutorial->*f.scrob;
        const Ids ids = TutorialManager::ConvertSCROBToStringIDs(scrob);
        // One empty line more makes ConvertSCROBToStringIDs produce one identifier more. Its last
        // is then the first one past the real end, built by the same code and not spelled out
        // again here.
        scrob.Lines.emplace_back();
        test::ExpectConversationInEnglish(english, ids,
                                          TutorialManager::ConvertSCROBToStringIDs(scrob).back(), f.field);
    }
}

// ---- The opening's part of the file ---------------------------------------------------------------

// The opening alone, awake but not started, on a conversations file; its log lines.
struct OpeningScene {
    // No frame is run, so the log and the opening's fields hold just what loading left in them.
    explicit OpeningScene(const std::optional<std::string>& conversations) : platform(conversations) {
        scene = std::make_unique<Scene>(platform);
        scene->Build([&] { opening = &scene->CreateObject("Opening").AddComponent<TapThroughTutorial>(); });
    }
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (const auto& line : platform.GetLog().Lines())
            if (line.rfind("Opening:", 0) == 0)
                out.push_back(line);
        return out;
    }
    ConversationsPlatform platform;
    std::unique_ptr<Scene> scene;
    TapThroughTutorial* opening = nullptr;
};

TEST(OpeningConversations, TheShippedFileGivesTheIntroductionAndTheWelcomeLines) {
    OpeningScene o(ShippedConversations());
    EXPECT_TRUE(o.Log().empty()) << o.Log().front();
    const Ids intro = TutorialManager::ConvertSCROBToStringIDs(o.opening->m_introTutorial);
    ASSERT_FALSE(intro.empty());
    EXPECT_EQ(intro.front(), "DIALOGUE_INTRO_LINE_1");
    // With a single welcome line every returning player would be greeted the same way each time.
    EXPECT_GE(o.opening->m_welcomeMessages.size(), 2u);
    const auto english = test::EnglishTable();
    for (const auto& line : o.opening->m_welcomeMessages)
        EXPECT_TRUE(english.count(line)) << line;
    // The tutorial knows the opening's entries for the opening's, and says nothing of them.
    TutorialScene t;
    // Both components read the same file, so the tutorial must pass over m_introTutorial and
    // welcomeLines without calling them unknown.
    EXPECT_TRUE(t.TutorialLog().empty());
}

TEST(OpeningConversations, BadWelcomeLinesAreLeftOutAndAMissingIntroductionSaysNothing) {
    auto j = nlohmann::json::parse(ShippedConversations());
    j["conversations"].erase("m_introTutorial");
    // Four entries, of which one is kept: the second has small letters and a space, the third is a
    // number, the fourth has a doubled underscore. That gives the 3 in the log line. They are
    // reported together in one line, not one each.
    j["welcomeLines"] = {"BARKEEP_WELCOME_1", "lower case", 3, "BARKEEP__TWICE"};
    OpeningScene o(j.dump());
    const auto log = o.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("welcomeLines holds 3 entries that are no string identifier; left out"),
              std::string::npos)
        << log[0];
    // The order is part of the check: the welcome lines are reported before the missing
    // introduction.
    EXPECT_NE(log[1].find("has no m_introTutorial; the introduction says nothing"), std::string::npos)
        << log[1];
    EXPECT_EQ(o.opening->m_welcomeMessages, (Ids{"BARKEEP_WELCOME_1"}));
    EXPECT_TRUE(o.opening->m_introTutorial.Lines.empty());

    // A valid identifier, but bare text where a list belongs; it is not taken as a list of one.
    // The introduction is still missing from j, so the log holds more than this complaint, and
    // only its first line is looked at.
    j["welcomeLines"] = "BARKEEP_WELCOME_1";
    OpeningScene notAList(j.dump());
    ASSERT_FALSE(notAList.Log().empty());
    EXPECT_NE(notAList.Log()[0].find("is not a list of string identifiers"), std::string::npos);
    EXPECT_TRUE(notAList.opening->m_welcomeMessages.empty());
}

// ---- Help on hand types ---------------------------------------------------------------------------

struct HelpCase {
    H handType;
    DialogueSCROB TutorialManager::*help; // nullptr: no help
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HelpCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << HandScorer::HandTypeName(c.handType);
}

class HandHelp : public testing::TestWithParam<HelpCase> {};

// The request goes in as a hand type, and what comes out is compared by identifier, so a hand type
// wired to another's conversation fails here.
TEST_P(HandHelp, ShowsTheConversationOfItsHandType) {
    TutorialScene t;
    t.tutorial->ShowHandHelpText(GetParam().handType);
    const Ids shown = t.ReadAll();
    if (!GetParam().help) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    const Ids expected = TutorialManager::ConvertSCROBToStringIDs(t.tutorial->*GetParam().help);
    // Two empty lists would compare equal, so a conversation that lost its lines must be stopped
    // before the comparison.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(shown, expected);
}

using T = TutorialManager;
// Some conversations serve two hand types: AllOdds with AllEvens, and AllRed with AllBlack.
// LargerStraight and ElderFlush have none, and the raw numbers 26 and -1 must likewise bring
// nothing. The cases are named by index, so one inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    EveryHandType, HandHelp,
    testing::Values(
        HelpCase{H::Varnel, &T::m_varnelTutorial}, HelpCase{H::AceHigh, &T::m_aceHighTutorial},
        HelpCase{H::Peasant, &T::m_peasantsTutorial}, HelpCase{H::Royal, &T::m_royalsTutorial},
        HelpCase{H::SmallStraight, &T::m_smallStraightTutorial},
        HelpCase{H::TwoPairs, &T::m_twoPairsTutorial}, HelpCase{H::ThreeOfAKind, &T::m_threeOfAKindTutorial},
        HelpCase{H::LargeStraight, &T::m_largeStraightTutorial}, HelpCase{H::Flush, &T::m_flushTutorial},
        HelpCase{H::FullHouse, &T::m_fullHouseTutorial}, HelpCase{H::FourOfAKind, &T::m_fourOfAKindTutorial},
        HelpCase{H::StraightFlush, &T::m_straightFlushTutorial},
        HelpCase{H::RoyalFlush, &T::m_royalFlushTutorial}, HelpCase{H::AllOdds, &T::m_allEvensOddsTutorial},
        HelpCase{H::AllEvens, &T::m_allEvensOddsTutorial}, HelpCase{H::AllRed, &T::m_allBlackAllRedTutorial},
        HelpCase{H::AllBlack, &T::m_allBlackAllRedTutorial}, HelpCase{H::UnderTen, &T::m_underTenTutorial},
        HelpCase{H::FiveOfAKind, &T::m_fiveOfAKindTutorial},
        HelpCase{H::SixOfAKind, &T::m_sixOfAKindTutorial},
        HelpCase{H::FullerHouse, &T::m_fullCitadelTutorial},
        HelpCase{H::GreaterFlush, &T::m_greatFlushTutorial}, HelpCase{H::LargerStraight, nullptr},
        HelpCase{H::ElderFlush, nullptr}, HelpCase{H::EvenFullHouse, &T::m_evenFullHouseTutorial},
        HelpCase{H::OddFullHouse, &T::m_oddFullHouseTutorial}, HelpCase{static_cast<H>(26), nullptr},
        HelpCase{static_cast<H>(-1), nullptr}),
    [](const testing::TestParamInfo<HelpCase>& c) { return std::to_string(c.index); });

// A long press on a score row of the real table, through the real input path, brings that row's help.
class TableHandHelp : public test::TableFixture {};

TEST_F(TableHandHelp, APressHeldPastThreeQuartersOfASecondShowsTheRowsHelp) {
    Settle();
    TutorialManager& tutorial = S().Get<TutorialManager>();
    DialogueManager& dialogue = S().Get<DialogueManager>();
    struct RowCase {
        const char* row;
        DialogueSCROB TutorialManager::*help;
    };
    const RowCase rows[] = {{"Varnel", &T::m_varnelTutorial},
                            {"Flush", &T::m_flushTutorial},
                            {"AllRed", &T::m_allBlackAllRedTutorial}};
    for (const RowCase& c : rows) {
        const std::string row = c.row;
        SCOPED_TRACE(row);
        std::string why;
        const auto at = TablePointer(S()).RowPoint(row, why);
        ASSERT_TRUE(at.has_value()) << why;
        const H type = *HandScorer::ParseHandTypeName(row);
        // Empties the record, so that lines shown before this press do not count as its help.
        dialogue.TakeShown();
        runner->Press(*at);
        // The two steps stand on either side of the threshold: at about 0.7 s nothing may have
        // come, and at about 0.8 s, with the finger still down, the help must be there. It is the
        // holding that asks, not the release.
        Advance(0.7);
        EXPECT_FALSE(dialogue.IsBusy()) << "help before the press was long";
        Advance(0.1);
        EXPECT_TRUE(dialogue.IsBusy());
        runner->Release(*at);
        Advance(0.2);
        // The long press asked for help; it wrote nothing, and once is all it asks.
        EXPECT_EQ(Sheet().CheckIfHandScored(type), 0);
        const Ids expected = TutorialManager::ConvertSCROBToStringIDs(tutorial.*c.help);
        ASSERT_FALSE(expected.empty());
        ReadDialogue();
        EXPECT_EQ(dialogue.TakeShown(), expected);
        // Time for a second request to show itself, had the release or the long hold asked again.
        Advance(1.0);
        EXPECT_FALSE(dialogue.IsBusy());
        EXPECT_TRUE(dialogue.TakeShown().empty());
    }
}

// ---- A broken conversations file ------------------------------------------------------------------

// The shipped file with the shop conversation's entry replaced by `entry` as written.
std::string WithShopEntry(const std::string& entry) {
    // Works on text and not on the parsed tree, so that an entry can be spliced in exactly as
    // written. BrokenUnknownEntry relies on this: its text closes the shop entry and brings a
    // second key along. The splice point is found by the head check, which holds because dump()
    // writes no spaces and sorts the keys, so "conversations" has to come first. The comma after
    // the entry needs at least one other conversation left in the file.
    auto j = nlohmann::json::parse(ShippedConversations());
    j["conversations"].erase("m_shopTutorial");
    std::string text = j.dump();
    const std::string head = R"({"conversations":{)";
    EXPECT_EQ(text.rfind(head, 0), 0u);
    return head + R"("m_shopTutorial":)" + entry + "," + text.substr(head.size());
}

struct BadFileCase {
    const char* name;
    // nullopt leaves the file out; an empty string writes a file of no bytes. The two are logged
    // differently.
    std::optional<std::string> file;
    std::string logSays; // the one log line holds this
    size_t shopLines;    // what the shop conversation shows then
    bool othersSpeak;    // the other conversations are untouched
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BadConversationsFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadConversationsFile, LogsOneLineAndLosesOnlyWhatItMust) {
    const BadFileCase& c = GetParam();
    TutorialScene t(c.file);
    const auto log = t.TutorialLog();
    // Fatal, because log[0] is read next. Exactly one line also means that a bad entry is not
    // reported a second time as missing.
    ASSERT_EQ(log.size(), 1u) << (log.empty() ? "no line" : log.back());
    EXPECT_NE(log[0].find(c.logSays), std::string::npos) << log[0];

    // The shop conversation is read to its end first, so its lines are out of the record before
    // the others are asked to speak.
    t.tutorial->ShowShopTutorial();
    const Ids shop = t.ReadAll();
    EXPECT_EQ(shop.size(), c.shopLines);
    for (size_t i = 0; i < shop.size(); ++i)
        EXPECT_EQ(shop[i], "DIALOGUE_SHOP_LINE_" + std::to_string(i + 1));

    t.tutorial->ShowHandHelpText(H::Varnel);
    t.tutorial->ShowRuneTutorial(0);
    // Tells the two kinds of damage apart: an unusable file silences every conversation, while a
    // bad entry costs only its own.
    EXPECT_EQ(!t.ReadAll().empty(), c.othersSpeak);
    // Nothing breaks later either: every way in still runs.
    for (int32_t h = 0; h < HandScorer::kHandTypeCount; ++h) {
        t.tutorial->ShowHandDialogue(static_cast<H>(h));
        t.tutorial->ShowHandHelpText(static_cast<H>(h));
    }
    t.tutorial->ShowPostFirstGameTutorial();
    t.tutorial->ShowRuneGameOverTutorial();
    // All the requests above were made without a frame between them, so they are played out here
    // one after another; hence 600 s, or 36000 frames, in place of the usual 30 s.
    t.ReadAll(600.0);
}

// The first six cases spoil the file as a whole, the rest one entry. A count that is text, a
// fraction or below zero is refused and leaves no lines, whereas one above 32 is cut to 32: 33
// loses a single line. LinesHuge is the largest unsigned 64-bit number, which would turn into -1
// if it were narrowed to a signed type before the comparison; it must end at 32 as well. In the
// last case the shop entry is sound and keeps its 3 lines, since the complaint is about its
// neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConversationsFile,
    testing::Values(
        BadFileCase{"Missing", std::nullopt, "is missing", 0, false},
        BadFileCase{"Empty", std::string(), "is unusable (not JSON", 0, false},
        BadFileCase{"NotJson", std::string(R"({"conversations": {"m_shopTutorial": )"),
                    "is unusable (not JSON", 0, false},
        BadFileCase{"NotAnObject", std::string("[1, 2, 3]"), "is unusable (not a JSON object)", 0, false},
        BadFileCase{"NoConversations", std::string(R"({"Conversations": {}})"), "\"conversations\" must be",
                    0, false},
        BadFileCase{"ConversationsNotAnObject", std::string(R"({"conversations": [1]})"),
                    "\"conversations\" must be", 0, false},
        BadFileCase{"EntryNotAnObject", WithShopEntry("3"), "m_shopTutorial is not an object", 0, true},
        BadFileCase{"EntryTooDeep", WithShopEntry("[[[[[[[[[[[[1]]]]]]]]]]]]"),
                    "m_shopTutorial is not an object", 0, true},
        BadFileCase{"NoName", WithShopEntry(R"({"lines": 3})"), "m_shopTutorial needs a \"name\"", 0, true},
        BadFileCase{"NameNotText", WithShopEntry(R"({"name": 5, "lines": 3})"), "needs a \"name\"", 0, true},
        BadFileCase{"NameWithUnderscore", WithShopEntry(R"({"name": "Sh_op", "lines": 3})"),
                    "needs a \"name\"", 0, true},
        BadFileCase{"NameWithComma", WithShopEntry(R"({"name": "Shop,X", "lines": 3})"), "needs a \"name\"",
                    0, true},
        BadFileCase{"NameTooLong",
                    WithShopEntry(R"({"name": ")" + std::string(49, 'A') + R"(", "lines": 3})"),
                    "needs a \"name\"", 0, true},
        BadFileCase{"NoLines", WithShopEntry(R"({"name": "Shop"})"), "m_shopTutorial needs \"lines\"", 0,
                    true},
        BadFileCase{"LinesAsText", WithShopEntry(R"({"name": "Shop", "lines": "3"})"), "needs \"lines\"", 0,
                    true},
        BadFileCase{"LinesFractional", WithShopEntry(R"({"name": "Shop", "lines": 2.5})"), "needs \"lines\"",
                    0, true},
        BadFileCase{"LinesNegative", WithShopEntry(R"({"name": "Shop", "lines": -2})"), "needs \"lines\"", 0,
                    true},
        BadFileCase{"LinesHuge", WithShopEntry(R"({"name": "Shop", "lines": 18446744073709551615})"),
                    "asks for more than 32 lines; it keeps 32", 32, true},
        BadFileCase{"LinesPastTheCap", WithShopEntry(R"({"name": "Shop", "lines": 33})"), "it keeps 32", 32,
                    true},
        BadFileCase{"BrokenUnknownEntry",
                    WithShopEntry(R"({"name": "Shop", "lines": 3}, "m_shopTutorial2": 1)"),
                    "m_shopTutorial2 is not an object", 3, true}),
    [](const testing::TestParamInfo<BadFileCase>& c) { return std::string(c.param.name); });

TEST(BadConversationsFile, AnEntryMissingOrUnknownIsNamedInTheLog) {
    auto j = nlohmann::json::parse(ShippedConversations());
    j["conversations"].erase("m_casinoTutorial");
    // A braced list in which each element is a pair starting with a string becomes a JSON object,
    // so this is a well-formed entry whose only fault is its key. One slip in a key thus gives two
    // log lines: the unknown entry first, then the missing one.
    j["conversations"]["m_casinoTutorail"] = {{"name", "Casino"}, {"lines", 3}};
    TutorialScene t(j.dump());
    const auto log = t.TutorialLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("m_casinoTutorail is no tutorial conversation; ignored"), std::string::npos)
        << log[0];
    EXPECT_NE(log[1].find("has no m_casinoTutorial; that conversation says nothing"), std::string::npos)
        << log[1];
    t.tutorial->ShowCasinoTutorial();
    EXPECT_TRUE(t.ReadAll().empty());
}

TEST(BadConversationsFile, AConversationWithNoLinesOpensTheBoxAndClosesItUnasked) {
    auto j = nlohmann::json::parse(ShippedConversations());
    // Zero is a valid count: unlike -2 or 2.5 it is loaded without a word in the log.
    j["conversations"]["m_flushTutorial"]["lines"] = 0;
    TutorialScene t(j.dump());
    EXPECT_TRUE(t.TutorialLog().empty());
    t.tutorial->ShowHandHelpText(H::Flush);
    EXPECT_TRUE(t.dialogue->IsBusy());
    // Open, then closed again, with no advance asked for.
    t.Advance(2 * DialogueManager::kOpenCloseSeconds + 0.1);
    EXPECT_FALSE(t.dialogue->IsBusy());
    EXPECT_TRUE(t.dialogue->TakeShown().empty());
}

} // namespace
} // namespace ms
