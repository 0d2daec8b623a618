/*
 * Tests the language manager: loading a string file, falling back when it fails, raising
 * LanguageChanged, cycling through the languages and choosing fonts. Apart from the checks on
 * language names and on the shipped English file, the tests write string files to a temporary
 * folder, change the language and compare the current language, texts, fonts, recorded events or
 * log lines. A language whose file fails ends in English, and if English fails too, texts show
 * their identifiers.
 */
#include "LocalisationTestSupport.h"
#include "backend/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using test::LocalisationScene;

// Every language of the cycle plus one outside it gets a file naming itself.
void WriteEveryLanguage(test::StringsPlatform& p) {
    for (Language l : kSupportedLanguages)
        p.WriteStrings(LanguageName(l),
                       "NAME," + LanguageName(l) + "\r\nGREETING,hello in " + LanguageName(l));
    // Chinese has a file but is not part of the cycle, so a test can start outside the cycle
    // without being sent back to English first.
    p.WriteStrings("Chinese", "NAME,Chinese");
}

// Collects the LanguageChanged events raised after its construction, so earlier changes are not
// counted. The callback captures this, so a Recorder must not be copied or moved. The tests
// declare it after the scene, which means it is destroyed before the manager it listens to.
struct Recorder {
    std::vector<LanguageChangedEventArgs> events;
    std::vector<void*> senders;
    // Declared last, so it is destroyed before the vectors that the callback writes to.
    Subscription sub;
    explicit Recorder(LocalizationManager& loc) {
        sub = loc.LanguageChanged.Subscribe([this](void* sender, const LanguageChangedEventArgs& a) {
            events.push_back(a);
            senders.push_back(sender);
        });
    }
};

// Creating the manager reads no file, even though an English one exists. English is already
// reported as the current language, so only HasStringTable tells this state from a loaded one.
TEST(LocalizationManager, BeforeAnyChangeEveryTextShowsItsIdentifier) {
    LocalisationScene s;
    s.platform.WriteStrings("English", "GREETING,Howdy");
    EXPECT_FALSE(s.loc->HasStringTable());
    EXPECT_EQ(s.loc->GetCurrentLanguage(), Language::English);
    EXPECT_EQ(s.loc->GetString("GREETING"), "GREETING");
    EXPECT_EQ(s.scene->Find<LocalizationManager>(), s.loc);
}

TEST(LocalizationManager, ChangeLoadsTheFileAndRaisesTheEvent) {
    LocalisationScene s;
    s.platform.WriteStrings("English", "GREETING,Howdy\r\nFAREWELL,So long");
    s.platform.WriteStrings("French", "GREETING,Bonjour");
    Recorder r(*s.loc);
    s.loc->ChangeLanguage(Language::French);
    EXPECT_EQ(s.loc->GetCurrentLanguage(), Language::French);
    EXPECT_EQ(s.loc->GetString("GREETING"), "Bonjour");
    // No mixing with English: an identifier the file lacks shows itself.
    EXPECT_EQ(s.loc->GetString("FAREWELL"), "FAREWELL");
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].OldLanguage, Language::English);
    EXPECT_EQ(r.events[0].NewLanguage, Language::French);
    EXPECT_EQ(r.senders[0], s.loc);
    // The arguments of the latest change can still be read from the manager after the event is
    // over.
    EXPECT_EQ(s.loc->GetLanguageChangedEventArgs().NewLanguage, Language::French);

    s.loc->ChangeToEnglish();
    EXPECT_EQ(s.loc->GetString("FAREWELL"), "So long");
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1].OldLanguage, Language::French);
    EXPECT_EQ(r.events[1].NewLanguage, Language::English);
}

// Contents for a German file that must fail to load. The name ends up in the test's name, so it
// may hold only letters, digits and underscores. The text in why is what the log line must say
// straight after "Strings/German: ".
struct BadFile {
    const char* name;
    std::optional<std::string> bytes; // nothing: no file at all
    std::string why;
};

// Without this, gtest would print the raw bytes of the struct when a case fails.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLanguageFallsBackToEnglish : public testing::TestWithParam<BadFile> {};

TEST_P(BrokenLanguageFallsBackToEnglish, OneEventForEnglishAndALogLine) {
    LocalisationScene s;
    s.platform.WriteStrings("English", "GREETING,Howdy");
    if (GetParam().bytes)
        s.platform.WriteStrings("German", *GetParam().bytes);
    s.platform.WriteStrings("French", "GREETING,Bonjour");
    s.loc->ChangeLanguage(Language::French); // something other than English to come from
    // The recorder and the cleared log both start after the change to French, so the one event and
    // the one line counted below come from the German attempt.
    Recorder r(*s.loc);
    s.platform.GetLog().ClearLines();

    s.loc->ChangeToGerman();
    EXPECT_EQ(s.loc->GetCurrentLanguage(), Language::English);
    EXPECT_EQ(s.loc->GetString("GREETING"), "Howdy");
    // Two languages were tried, but listeners hear only once, when the outcome is settled.
    ASSERT_EQ(r.events.size(), 1u);
    // The failed language counts as the one left behind.
    EXPECT_EQ(r.events[0].OldLanguage, Language::German);
    EXPECT_EQ(r.events[0].NewLanguage, Language::English);
    ASSERT_EQ(s.LogLines().size(), 1u);
    EXPECT_NE(s.LogLines()[0].find("Strings/German: " + GetParam().why), std::string::npos)
        << s.LogLines()[0];
    EXPECT_NE(s.LogLines()[0].find("using English"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLanguageFallsBackToEnglish,
    testing::Values(BadFile{"Missing", std::nullopt, "no such string file"},
                    BadFile{"EndsWithLineBreak", "GREETING,Hallo\r\n", "line 2 is empty"},
                    BadFile{"EmptyLine", "GREETING,Hallo\r\n\r\nBYE,Tschuess", "line 2 is empty"},
                    BadFile{"NoComma", "GREETING,Hallo\r\nTschuess", "line 2 has no comma"},
                    BadFile{"RepeatedIdentifier", "GREETING,Hallo\r\nGREETING,Servus",
                            "line 2 repeats the identifier"}),
    [](const testing::TestParamInfo<BadFile>& c) { return std::string(c.param.name); });

TEST(LocalizationManager, BrokenEnglishStopsThereAndShowsIdentifiers) {
    LocalisationScene s;
    s.platform.WriteStrings("English", "GREETING,Howdy\r\nBROKEN LINE");
    Recorder r(*s.loc);
    s.loc->ChangeLanguage(Language::Italian); // no Italian file either
    EXPECT_EQ(s.loc->GetCurrentLanguage(), Language::English);
    // The lines English read before its bad line are not used: the file failed as a whole.
    EXPECT_EQ(s.loc->GetString("GREETING"), "GREETING");
    // Both files failed, yet a single event leads from Italian straight to English.
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].OldLanguage, Language::Italian);
    EXPECT_EQ(r.events[0].NewLanguage, Language::English);
    // One line for each failed file, in the order they were tried.
    ASSERT_EQ(s.LogLines().size(), 2u);
    EXPECT_NE(s.LogLines()[0].find("Strings/Italian: no such string file; using English"), std::string::npos);
    EXPECT_NE(s.LogLines()[1].find("Strings/English: line 2 has no comma"), std::string::npos);
    EXPECT_NE(s.LogLines()[1].find("texts show their identifiers"), std::string::npos);

    // Asking for English directly does not loop either.
    s.platform.RemoveStrings("English");
    s.loc->ChangeToEnglish();
    // A failed load of English still raises an event, so the count goes from 1 to 2 and listeners
    // are told although no table was loaded.
    EXPECT_EQ(r.events.size(), 2u);
    EXPECT_EQ(s.loc->GetString("GREETING"), "GREETING");
}

struct CycleCase {
    Language from;
    Language next;
};

class LanguageCycle : public testing::TestWithParam<CycleCase> {};

// Names are compared, so a failure prints a readable language. The lookup of NAME shows that the
// table was swapped together with the current language.
TEST_P(LanguageCycle, NextLanguage) {
    LocalisationScene s;
    WriteEveryLanguage(s.platform);
    s.loc->ChangeLanguage(GetParam().from);
    s.loc->ChangeToNextLanguage();
    EXPECT_EQ(LanguageName(s.loc->GetCurrentLanguage()), LanguageName(GetParam().next));
    EXPECT_EQ(s.loc->GetString("NAME"), LanguageName(GetParam().next));
}

// The first eight rows go once round the cycle, each starting where the one before ended.
INSTANTIATE_TEST_SUITE_P(
    Order, LanguageCycle,
    testing::Values(CycleCase{Language::English, Language::French},
                    CycleCase{Language::French, Language::Italian},
                    CycleCase{Language::Italian, Language::German},
                    CycleCase{Language::German, Language::Spanish},
                    CycleCase{Language::Spanish, Language::Portuguese},
                    CycleCase{Language::Portuguese, Language::Japanese},
                    CycleCase{Language::Japanese, Language::ChineseSimplified},
                    CycleCase{Language::ChineseSimplified, Language::English},
                    // Outside the cycle, with a file of its own: back to the start.
                    CycleCase{Language::Chinese, Language::English},
                    // No file: the change itself ends in English, so the next one is French.
                    CycleCase{Language::Russian, Language::French}));

TEST(LocalizationManager, DeviceLanguageWithoutAFileStartsInEnglishThenCyclesToFrench) {
    LocalisationScene s;
    WriteEveryLanguage(s.platform);
    // From the second name on, a round begins in the French left by the one before, so arriving in
    // English is a real change and not just the starting state.
    for (const char* device : {"Korean", "", "Klingon"}) {
        s.platform.SetSystemLanguage(device);
        s.loc->ChangeLanguage(s.loc->DeviceLanguage());
        EXPECT_EQ(s.loc->GetCurrentLanguage(), Language::English) << device;
        s.loc->ChangeToNextLanguage();
        EXPECT_EQ(s.loc->GetCurrentLanguage(), Language::French) << device;
    }
    s.platform.SetSystemLanguage("Japanese");
    EXPECT_EQ(s.loc->DeviceLanguage(), Language::Japanese);
    // A name that no language has is reported as Unknown. The step to English happens in
    // ChangeLanguage, not here.
    s.platform.SetSystemLanguage("Klingon");
    EXPECT_EQ(s.loc->DeviceLanguage(), Language::Unknown);
}

TEST(LocalizationManager, LKeyAdvancesTheLanguageOnceOnItsRelease) {
    test::StringsPlatform platform;
    WriteEveryLanguage(platform);
    // The callback hands a finished scene to the runner, so the manager is fetched back from that
    // scene by type afterwards.
    HeadlessRunner runner(platform, [](Platform& p) {
        auto scene = std::make_unique<Scene>(p);
        scene->CreateObject("Localization").AddComponent<LocalizationManager>();
        return scene;
    });
    auto& loc = runner.GetScene().Get<LocalizationManager>();
    loc.ChangeToEnglish();
    runner.KeyPress(Key::L); // the change comes with the release
    EXPECT_EQ(loc.GetCurrentLanguage(), Language::English);
    runner.KeyRelease(Key::L);
    EXPECT_EQ(loc.GetCurrentLanguage(), Language::French);
    runner.StepFrames(5); // released: nothing more
    EXPECT_EQ(loc.GetCurrentLanguage(), Language::French);
    // The key goes down here and comes up only after ten frames. If the change followed the held
    // state instead of the release, the language would already have moved on by then.
    runner.Input().KeyPressed(Key::L);
    runner.StepFrames(10); // held down across frames: one step only, at the release
    EXPECT_EQ(loc.GetCurrentLanguage(), Language::French);
    runner.Input().KeyReleased(Key::L);
    runner.Step();
    EXPECT_EQ(loc.GetCurrentLanguage(), Language::Italian);
    // A full press and release of another key must leave the language alone.
    runner.KeyTap(Key::A);
    EXPECT_EQ(loc.GetCurrentLanguage(), Language::Italian);
}

// The fonts expected for one language: scene is the answer to GetFont(false) and ui the answer to
// GetFont(true).
struct FontCase {
    Language language;
    const char* scene;
    const char* ui;
};

class FontsPerLanguage : public testing::TestWithParam<FontCase> {};

TEST_P(FontsPerLanguage, GetFont) {
    LocalisationScene s;
    WriteEveryLanguage(s.platform);
    // WriteEveryLanguage covers neither this language nor Russian. Without files both would fall
    // back to English, and the assertion on the current language would stop the test.
    s.platform.WriteStrings("ChineseTraditional", "NAME,x");
    s.platform.WriteStrings("Russian", "NAME,x");
    auto& l = *s.loc;
    // Each font gets a name of its own, so a mix-up between two languages, or between scene and
    // interface text, shows in the result.
    l.m_English = "en";
    l.m_EnglishUI = "en-ui";
    l.m_French = "fr";
    l.m_FrenchUI = "fr-ui";
    l.m_Italian = "it";
    l.m_ItalianUI = "it-ui";
    l.m_German = "de";
    l.m_GermanUI = "de-ui";
    l.m_Spanish = "es";
    l.m_SpanishUI = "es-ui";
    l.m_Portuguese = "pt";
    l.m_PortugueseUI = "pt-ui";
    l.m_Japanese = "ja";
    l.m_JapaneseUI = "ja-ui";
    l.m_Chinese = "zh";
    l.m_ChineseUI = "zh-ui";
    l.ChangeLanguage(GetParam().language);
    ASSERT_EQ(l.GetCurrentLanguage(), GetParam().language);
    EXPECT_EQ(l.GetFont(false), GetParam().scene);
    EXPECT_EQ(l.GetFont(true), GetParam().ui);
}

// The three Chinese variants share one pair of fonts. Russian has none of its own and takes the
// English pair.
INSTANTIATE_TEST_SUITE_P(
    Table, FontsPerLanguage,
    testing::Values(FontCase{Language::English, "en", "en-ui"}, FontCase{Language::French, "fr", "fr-ui"},
                    FontCase{Language::Italian, "it", "it-ui"}, FontCase{Language::German, "de", "de-ui"},
                    FontCase{Language::Spanish, "es", "es-ui"}, FontCase{Language::Portuguese, "pt", "pt-ui"},
                    FontCase{Language::Japanese, "ja", "ja-ui"},
                    FontCase{Language::ChineseSimplified, "zh", "zh-ui"},
                    FontCase{Language::Chinese, "zh", "zh-ui"},
                    FontCase{Language::ChineseTraditional, "zh", "zh-ui"},
                    FontCase{Language::Russian, "en", "en-ui"}));

TEST(Language, NamesRoundTripAndTheCycleIsTheEightTranslations) {
    // Relies on the enum counting up from 0 to Unknown without gaps. Unknown is included, so its
    // name has to convert back as well.
    for (int i = 0; i <= static_cast<int>(Language::Unknown); ++i) {
        const auto l = static_cast<Language>(i);
        EXPECT_EQ(LanguageFromName(LanguageName(l)), l) << LanguageName(l);
    }
    // Matching is case-sensitive, and an empty name gives no language rather than Unknown.
    EXPECT_FALSE(LanguageFromName("english"));
    EXPECT_FALSE(LanguageFromName(""));
    std::vector<std::string> names;
    for (Language l : kSupportedLanguages)
        names.push_back(LanguageName(l));
    EXPECT_EQ(names, (std::vector<std::string>{"English", "French", "Italian", "German", "Spanish",
                                               "Portuguese", "Japanese", "ChineseSimplified"}));
    EXPECT_FALSE(IsSupportedLanguage(Language::Chinese));
    EXPECT_TRUE(IsSupportedLanguage(Language::ChineseSimplified));
}

TEST(LocalizationManager, ShippedEnglishLoads) {
    // The real assets, through the real resource path.
    HeadlessPlatform platform;
    Scene scene(platform);
    auto& loc = scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    loc.ChangeToEnglish();
    // A file that failed to load would have left a line here, and the lookup below would return
    // the identifier instead of the text.
    EXPECT_TRUE(platform.GetLog().Lines().empty());
    EXPECT_EQ(loc.GetString("END_GAME_BUTTON_TEXT"), "End Game");
}

} // namespace
} // namespace ms
