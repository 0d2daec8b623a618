/*
 * Checks what a LocalizableTextMesh makes its TextMesh show: the text, the font and the size. The
 * fixture writes small string files, names some fonts and switches to English, so its tests start
 * with a loaded table. A text is built with MakeText, then changed through SetText, its arguments
 * or the manager's language, and the result is read back through Mesh. The last test does without
 * the fixture, to cover a scene that has no manager.
 */
#include "game/localisation/LocalizableTextMesh.h"
#include "LocalisationTestSupport.h"
#include "engine/TextMesh.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

const std::vector<std::string> kYellow{"<color=\"yellow\">", "</color>"};

struct TextFixture : testing::Test {
    test::LocalisationScene s;

    TextFixture() {
        // TAKE needs two arguments and COUNT one, BAD opens a brace it never closes, and BRACES
        // shows its argument between literal braces. No line break follows the last entry, because
        // an empty last line makes the whole file fail to load.
        s.platform.WriteStrings("English",
                                "TAKE,take the {0}four{1}\r\nLABEL,Deal\r\nCOUNT,Deals left: {0}\r\n"
                                "BAD,{0} and { oops\r\nBRACES,{{{0}}}");
        s.platform.WriteStrings("French", "LABEL,Donne\r\nCOUNT,Donnes : {0}");
        s.platform.WriteStrings("Japanese", "LABEL,\xE9\x85\x8D\xE3\x82\x8B");
        s.platform.WriteStrings("ChineseSimplified", "LABEL,\xE5\x8F\x91\xE7\x89\x8C");
        // A language without a file falls back to English, so each language that the size table
        // switches to needs one, whatever it says.
        for (const char* l : {"Italian", "German", "Spanish", "Portuguese", "Chinese", "ChineseTraditional"})
            s.platform.WriteStrings(l, "LABEL,x");
        s.loc->m_English = "en";
        s.loc->m_EnglishUI = "en-ui";
        s.loc->m_French = "fr";
        s.loc->m_Japanese = "ja";
        s.loc->m_JapaneseUI = "ja-ui";
        s.loc->m_Chinese = "zh";
        // The manager reads no file until the first change of language, so this has to come after
        // English is written.
        s.loc->ChangeToEnglish();
    }

    // A text on the table as the scene builds one: size and fields set before it wakes.
    LocalizableTextMesh& MakeText(const std::string& id, float size = 40.f, float japaneseSize = 0.f) {
        // The component is created inside the callback, so its address leaves through this
        // pointer.
        LocalizableTextMesh* out = nullptr;
        s.scene->Build([&] {
            auto& obj = s.scene->CreateObject("text");
            obj.AddComponent<TextMesh>().fontSize = size;
            out = &obj.AddComponent<LocalizableTextMesh>();
            out->m_stringID = id;
            out->m_JapaneseFontSize = japaneseSize;
        });
        s.Step(); // the scene starts it
        return *out;
    }
    // Goes through the component's own pointer rather than a lookup on the object, so use it only
    // once the component has found its mesh.
    static TextMesh& Mesh(LocalizableTextMesh& t) { return *t.m_text; }
};

// Nothing is called on the text itself between the changes; the manager's event alone has to
// redraw it.
TEST_F(TextFixture, FixedLabelShowsAndFollowsTheLanguage) {
    auto& t = MakeText("LABEL");
    EXPECT_EQ(Mesh(t).text, "Deal");
    EXPECT_EQ(Mesh(t).font, "en");
    s.loc->ChangeToFrench();
    EXPECT_EQ(Mesh(t).text, "Donne");
    EXPECT_EQ(Mesh(t).font, "fr");
    s.loc->ChangeToEnglish();
    EXPECT_EQ(Mesh(t).text, "Deal");
}

// SetFormatterArgs keeps the identifier, while SetText replaces both. The last call passes
// arguments with an empty identifier, which must still show nothing.
TEST_F(TextFixture, SetTextAndArgumentsRedraw) {
    auto& t = MakeText("");
    EXPECT_EQ(Mesh(t).text, "");
    t.SetText("COUNT", std::vector<std::string>{"3"});
    EXPECT_EQ(Mesh(t).text, "Deals left: 3");
    EXPECT_EQ(t.GetStringID(), "COUNT");
    t.SetFormatterArgs(std::vector<std::string>{"2"});
    EXPECT_EQ(Mesh(t).text, "Deals left: 2");
    s.loc->ChangeToFrench(); // the arguments stay with the text
    EXPECT_EQ(Mesh(t).text, "Donnes : 2");
    t.SetText("", std::vector<std::string>{"2"});
    EXPECT_EQ(Mesh(t).text, "");
}

// Arguments of std::nullopt mean no formatting at all. That differs from an empty list, which does
// format and is refused for COUNT because {0} has no argument.
struct ShownCase {
    std::string id;
    LocalizableTextMesh::FormatterArgs args;
    std::string shown;
};

class TextContent : public TextFixture, public testing::WithParamInterface<ShownCase> {};

TEST_P(TextContent, Shows) {
    auto& t = MakeText("");
    t.SetText(GetParam().id, GetParam().args);
    EXPECT_EQ(Mesh(t).text, GetParam().shown);
    // An identifier that the file lacks is shown without any complaint in the log. The call to
    // front() is reached only when the check fails, which means there is a line to print.
    EXPECT_TRUE(s.LogLines().empty()) << s.LogLines().front();
}

// Arguments beyond those the format uses are ignored. For BRACES, {{{0}}} becomes {x} with an
// argument but stays exactly as written without one, so doubled braces are reduced only by
// formatting.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextContent,
    testing::Values(ShownCase{"", kYellow, ""}, // empty id: nothing
                    ShownCase{"TAKE", kYellow, "take the <color=\"yellow\">four</color>"}, // emphasis
                    ShownCase{"TAKE", std::nullopt, "take the {0}four{1}"}, // no args: as written
                    ShownCase{"NOT_IN_FILE", std::nullopt, "NOT_IN_FILE"},
                    ShownCase{"NOT_IN_FILE", kYellow, "NOT_IN_FILE"},
                    ShownCase{"MISSING {0}", std::vector<std::string>{"7"},
                              "MISSING 7"}, // the identifier is formatted
                    ShownCase{"BRACES", std::vector<std::string>{"x"}, "{x}"},
                    ShownCase{"BRACES", std::nullopt, "{{{0}}}"},
                    ShownCase{"COUNT", std::vector<std::string>{"3", "unused"}, "Deals left: 3"}));

// Each case carries arguments, even if the list is empty, because a text without them is not
// formatted and so cannot be refused.
struct BadFormatCase {
    std::string id;
    LocalizableTextMesh::FormatterArgs args;
};

class InvalidFormat : public TextFixture, public testing::WithParamInterface<BadFormatCase> {};

TEST_P(InvalidFormat, ShownUnformattedWithOneLogLine) {
    auto& t = MakeText("");
    // Cleared so that the single line counted below belongs to SetText alone.
    s.platform.GetLog().ClearLines();
    EXPECT_NO_THROW(t.SetText(GetParam().id, GetParam().args));
    EXPECT_EQ(Mesh(t).text, s.loc->GetString(GetParam().id));
    ASSERT_EQ(s.LogLines().size(), 1u);
    EXPECT_NE(s.LogLines()[0].find(GetParam().id), std::string::npos) << s.LogLines()[0];
}

// The FMT_ONLY identifiers are in no file, so they serve as the format themselves. The fmt library
// would accept their braces, but they carry no index and must be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidFormat,
    testing::Values(BadFormatCase{"BAD", kYellow},                        // a lone brace
                    BadFormatCase{"TAKE", std::vector<std::string>{"x"}}, // {1} not given
                    BadFormatCase{"COUNT", std::vector<std::string>{}}, BadFormatCase{"FMT_ONLY {}", kYellow},
                    BadFormatCase{"FMT_ONLY {:>4}", kYellow}));

// overrideApplies is false where the language's own font has to win over m_overrideFont.
struct SizeFontCase {
    Language language;
    float japaneseSize;
    float expectedSize;
    bool overrideApplies;
};

class SizesAndOverrideFont : public TextFixture, public testing::WithParamInterface<SizeFontCase> {};

TEST_P(SizesAndOverrideFont, PerLanguage) {
    auto& t = MakeText("LABEL", 40.f, GetParam().japaneseSize);
    t.m_overrideFont = "Wanted Poster";
    // In the English row this goes from English to English. It still has to refresh the text, or
    // the override set just above would not show.
    s.loc->ChangeLanguage(GetParam().language);
    ASSERT_EQ(s.loc->GetCurrentLanguage(), GetParam().language);
    EXPECT_FLOAT_EQ(Mesh(t).fontSize, GetParam().expectedSize);
    EXPECT_EQ(Mesh(t).font, GetParam().overrideApplies ? "Wanted Poster" : s.loc->GetFont(false));
    // Back in English the default size returns.
    s.loc->ChangeToEnglish();
    EXPECT_FLOAT_EQ(Mesh(t).fontSize, 40.f);
    EXPECT_EQ(Mesh(t).font, "Wanted Poster");
}

// The override font holds for the six European languages and gives way for Japanese and the three
// Chinese ones. The Japanese size changes 40 to 30 in Japanese alone.
INSTANTIATE_TEST_SUITE_P(Table, SizesAndOverrideFont,
                         testing::Values(SizeFontCase{Language::English, 30.f, 40.f, true},
                                         SizeFontCase{Language::French, 30.f, 40.f, true},
                                         SizeFontCase{Language::Italian, 30.f, 40.f, true},
                                         SizeFontCase{Language::German, 30.f, 40.f, true},
                                         SizeFontCase{Language::Spanish, 30.f, 40.f, true},
                                         SizeFontCase{Language::Portuguese, 30.f, 40.f, true},
                                         SizeFontCase{Language::Japanese, 30.f, 30.f, false},
                                         SizeFontCase{Language::Japanese, 0.f, 40.f,
                                                      false}, // no Japanese size: unchanged
                                         SizeFontCase{Language::ChineseSimplified, 30.f, 40.f, false},
                                         SizeFontCase{Language::Chinese, 30.f, 40.f, false},
                                         SizeFontCase{Language::ChineseTraditional, 30.f, 40.f, false}));

TEST_F(TextFixture, InterfaceTextTakesTheInterfaceFont) {
    auto& t = MakeText("LABEL");
    t.m_isUIText = true;
    // Setting the field redraws nothing, so the refresh is asked for by hand. The later change to
    // Japanese picks the interface font without help.
    t.UpdateLanguage();
    EXPECT_EQ(Mesh(t).font, "en-ui");
    s.loc->ChangeToJapanese();
    EXPECT_EQ(Mesh(t).font, "ja-ui");
}

// The default size has to be remembered before the Japanese one is applied. Otherwise 28 would be
// taken for the default, and English would show 28 instead of 40.
TEST_F(TextFixture, ATextCreatedInJapaneseKeepsItsOwnDefaultSize) {
    s.loc->ChangeToJapanese();
    // Shown (Japanese size applied) before the scene starts it.
    auto& t = MakeText("LABEL", 40.f, 28.f);
    EXPECT_FLOAT_EQ(Mesh(t).fontSize, 28.f);
    s.loc->ChangeToEnglish();
    EXPECT_FLOAT_EQ(Mesh(t).fontSize, 40.f);
    EXPECT_EQ(Mesh(t).text, "Deal");
}

TEST_F(TextFixture, ShowingAgainCatchesUpAndADestroyedTextIsLeftAlone) {
    auto& t = MakeText("LABEL");
    GameObject& obj = t.gameObject();
    obj.SetActive(false);
    s.loc->ChangeToFrench();
    // No frame runs before the next check, so the text has to catch up within SetActive itself.
    obj.SetActive(true);
    EXPECT_EQ(Mesh(t).text, "Donne");
    // Still one subscription: hiding and showing the object must not leave a second one behind.
    EXPECT_EQ(s.loc->LanguageChanged.SubscriberCount(), 1u);
    s.scene->Destroy(&obj);
    s.Step();
    EXPECT_EQ(s.loc->LanguageChanged.SubscriberCount(), 0u);
    s.loc->ChangeToEnglish(); // would touch freed memory if still subscribed
}

// With no manager in the scene the identifier serves as the text, but it is still formatted: {0}
// LEFT with 2 gives 2 LEFT.
TEST(LocalizableTextMesh, WithoutAManagerShowsTheIdentifier) {
    test::StringsPlatform platform;
    Scene scene(platform);
    auto& obj = scene.CreateObject("text");
    // Added before its TextMesh, outside a template build: it finds the text when it needs it.
    auto& t = obj.AddComponent<LocalizableTextMesh>();
    auto& mesh = obj.AddComponent<TextMesh>();
    mesh.font = "Hand";
    scene.Frame(1.f / 60.f);
    t.SetText("HAND_TYPE_FLUSH");
    EXPECT_EQ(mesh.text, "HAND_TYPE_FLUSH");
    t.SetText("{0} LEFT", std::vector<std::string>{"2"});
    EXPECT_EQ(mesh.text, "2 LEFT");
    EXPECT_EQ(mesh.font, "Hand"); // no language, no font change
}

} // namespace
} // namespace ms
