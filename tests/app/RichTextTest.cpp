/*
 * Covers text from tagged string to drawn pixels. The first tests feed strings to the parser and
 * compare the resulting runs of text, sprites and breaks, along with the style each run carries.
 * The fixture tests then build a font library and a renderer on top of it, and check face choice,
 * wrapping and rendered colour. Those depend on the fonts installed on the machine, whereas the
 * parsing tests do not.
 */
#include "backend/sdl/RichText.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/TextRenderer.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

// The sizes expected in the tests derive from the 30 set here: +10 gives 40 and 50% gives 15.
RichStyle Base() {
    RichStyle s;
    s.color = {1.f, 1.f, 1.f, 1.f};
    s.size = 30.f;
    s.font = "Default";
    return s;
}

// Flattens the items into one string so that a single comparison checks their number, order and
// kind. A break is written as a backslash and an n, two characters, so it can't be mistaken for a
// newline left inside a text item.
std::string Texts(const std::vector<RichItem>& items) {
    std::string out;
    for (const auto& i : items) {
        if (!out.empty())
            out += "|";
        out += i.kind == RichItem::Kind::Text     ? i.text
               : i.kind == RichItem::Kind::Sprite ? "[" + i.sprite + "]"
                                                  : "\\n";
    }
    return out;
}

TEST(RichText, TagsChangeTheStyleOfWhatFollows) {
    auto items = ParseRichText(
        "Deal <color=\"yellow\">two</color> more <size=50>big</size><font=\"Title\">T</font>", Base());
    // This must be fatal, because the checks below index into items. Item 2 being white again and
    // item 4 being back at size 30 show that the closing tags restore the earlier style.
    ASSERT_EQ(Texts(items), "Deal |two| more |big|T");
    EXPECT_EQ(items[0].style.color, glm::vec4(1.f));
    EXPECT_NE(items[1].style.color, glm::vec4(1.f));
    EXPECT_GT(items[1].style.color.r, 0.9f);
    EXPECT_LT(items[1].style.color.b, 0.5f);
    EXPECT_EQ(items[2].style.color, glm::vec4(1.f));
    EXPECT_FLOAT_EQ(items[3].style.size, 50.f);
    EXPECT_EQ(items[4].style.font, "Title");
    EXPECT_FLOAT_EQ(items[4].style.size, 30.f);
}

TEST(RichText, ColoursByNameAndHex) {
    struct Case {
        const char* value;
        bool ok;
        glm::vec4 c;
    };
    // Eight digits carry alpha last, so 80 becomes 128/255, about 0.502. Three digits are a short
    // form, and quotes around a name are dropped. The failures are a wrong length, a digit that is
    // not hex, an unknown name and an empty value.
    const Case cases[] = {
        {"#ff0000", true, {1.f, 0.f, 0.f, 1.f}},
        {"#00FF0080", true, {0.f, 1.f, 0.f, 128.f / 255.f}},
        {"#fff", true, {1.f, 1.f, 1.f, 1.f}},
        {"\"black\"", true, {0.f, 0.f, 0.f, 1.f}},
        {"#12345", false, {}},
        {"#gg0000", false, {}},
        {"chartreuse", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto col = ParseRichColor(c.value);
        EXPECT_EQ(col.has_value(), c.ok) << c.value;
        // A wrong success or failure is already reported above; this keeps an empty result from
        // being dereferenced.
        if (col && c.ok)
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR((*col)[i], c.c[i], 1e-4f) << c.value;
    }
}

TEST(RichText, SpritesBreaksAndRelativeSizes) {
    auto items =
        ParseRichText("Pay 5 <sprite name=\"chip\"><br>then<size=+10>up</size><size=50%>half", Base());
    ASSERT_EQ(Texts(items), "Pay 5 |[chip]|\\n|then|up|half");
    EXPECT_FLOAT_EQ(items[4].style.size, 40.f);
    // Half of the base 30, not of the 40 that the closing tag ended, which would give 20.
    EXPECT_FLOAT_EQ(items[5].style.size, 15.f);
    EXPECT_EQ(Texts(ParseRichText("<sprite=\"coin\">", Base())), "[coin]");
    EXPECT_EQ(Texts(ParseRichText("a\nb", Base())), "a|\\n|b");
}

TEST(RichText, BadTagsStayVisibleAndPlainTextIgnoresTags) {
    // A tag the game does not know, an unclosed bracket, a bad colour and stray closers never vanish
    // silently nor crash.
    EXPECT_EQ(Texts(ParseRichText("<wave>hi", Base())), "<wave>hi");
    EXPECT_EQ(Texts(ParseRichText("a < b", Base())), "a < b");
    // A refused tag stays in the same item as the text after it, so no separator appears between
    // them.
    EXPECT_EQ(Texts(ParseRichText("<color=#zzz>x", Base())), "<color=#zzz>x");
    // Closers with nothing open are the exception: they are recognised and leave no text behind.
    EXPECT_EQ(Texts(ParseRichText("</color></size></font>x", Base())), "x");
    EXPECT_EQ(Texts(ParseRichText("<size=-999>x", Base())), "<size=-999>x");
    // With false as the last argument the tags are plain characters.
    EXPECT_EQ(Texts(ParseRichText("<b>x</b>", Base(), false)), "<b>x</b>");
}

TEST(RichText, Utf8DecodingReplacesBrokenBytes) {
    // The low bits of the two bytes join up: 3 << 6 | 0x29 is 0xE9.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9"), (std::vector<uint32_t>{'a', 0xE9}));
    EXPECT_EQ(DecodeUtf8("\xe6\xbc\xa2"), (std::vector<uint32_t>{0x6F22}));
    EXPECT_EQ(DecodeUtf8("\xff"), (std::vector<uint32_t>{0xFFFD}));
    // Each byte of a broken sequence gives its own U+FFFD, so two bad bytes give two.
    EXPECT_EQ(DecodeUtf8("\xc0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})); // overlong
    EXPECT_EQ(DecodeUtf8("\xe6\xbc"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})); // cut short
    std::string s;
    // These take one, two, three and four bytes in UTF-8, so the round trip covers every encoded
    // length.
    for (uint32_t cp : {0x41u, 0xE9u, 0x6F22u, 0x1F0A1u})
        AppendUtf8(s, cp);
    EXPECT_EQ(DecodeUtf8(s), (std::vector<uint32_t>{0x41, 0xE9, 0x6F22, 0x1F0A1}));
}

class TextLayout : public ::testing::Test {
protected:
    // Keep this order: members are built as declared, and each one below is constructed from the
    // one before it.
    Log log;
    FontLibrary fonts{log};
    TextRenderer text{fonts};
};

TEST_F(TextLayout, FontsAreFoundAndCjkComesFromTheFallbackFace) {
    ASSERT_TRUE(fonts.Ok());
    // These two checks name the font files expected on the machine, so another set of installed
    // fonts fails here even if the glyphs exist.
    EXPECT_NE(fonts.FileOf(FontLibrary::Face::Sans).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(fonts.FileOf(FontLibrary::Face::Cjk).find("wqy"), std::string::npos);
    EXPECT_EQ(fonts.FaceFor(FontLibrary::Face::Sans, 'A', 30), FontLibrary::Face::Sans);
    EXPECT_EQ(fonts.FaceFor(FontLibrary::Face::Sans, 0x6F22, 30), FontLibrary::Face::Cjk); // 漢
    EXPECT_EQ(fonts.FaceFor(FontLibrary::Face::Sans, 0x3042, 30), FontLibrary::Face::Cjk); // あ
    EXPECT_EQ(fonts.FaceFor(FontLibrary::Face::Sans, 0xE9, 30), FontLibrary::Face::Sans);  // é
}

TEST_F(TextLayout, WrapsToTheBoxAndBreaksCjkAnywhere) {
    TextBlock one;
    one.text = "Three deals to a hand, then write it down";
    one.fontSize = 30.f;
    // With no wrap width set this is the height of one line, the yardstick below: more than 2.5
    // times that height means the text took at least three lines.
    const glm::vec2 line = text.Measure(one);
    TextBlock wrapped = one;
    wrapped.wrapWidth = 200.f;
    const glm::vec2 box = text.Measure(wrapped);
    EXPECT_LE(box.x, 200.f);
    EXPECT_GT(box.y, line.y * 2.5f);

    TextBlock cjk;
    // Nine characters without a space, so a width of 100 at size 30 can only be kept by breaking
    // between characters. The escaped bytes keep the test independent of the source file's
    // encoding.
    cjk.text = "\xe4\xb8\x89\xe5\x9b\x9e\xe9\x85\x8d\xe3\x82\x8b\xe3\x81\xa8\xe4\xb8\x80\xe8\xa1\x8c\xe6\x9b"
               "\xb8\xe3\x81\x8f"; // 三回配ると一行書く
    cjk.fontSize = 30.f;
    cjk.wrapWidth = 100.f;
    const glm::vec2 c = text.Measure(cjk);
    EXPECT_LE(c.x, 100.f);
    EXPECT_GT(c.y, 60.f);

    // A word longer than the box breaks between letters instead of overflowing.
    TextBlock word;
    word.text = "Supercalifragilistic";
    word.fontSize = 30.f;
    word.wrapWidth = 120.f;
    EXPECT_LE(text.Measure(word).x, 120.f);
}

TEST_F(TextLayout, RendersInkScaledToTheScreen) {
    TextBlock b;
    b.text = "Varnel <color=#ff0000>41</color>";
    b.fontSize = 30.f;
    Canvas small = text.Render(b);
    b.scale = 2.f;
    Canvas big = text.Render(b);
    ASSERT_FALSE(small.Empty());
    // The tolerance accepts ratios from 1.75 to 2.25, since canvas widths are whole pixels and
    // need not double exactly.
    EXPECT_NEAR(static_cast<float>(big.Width()) / static_cast<float>(small.Width()), 2.f, 0.25f);
    // The tagged number is red, the word is white.
    bool red = false, white = false;
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            const Rgba p = small.Get(x, y);
            if (p.a > 0.9f && p.r > 0.9f && p.g < 0.2f)
                red = true;
            if (p.a > 0.9f && p.r > 0.9f && p.g > 0.9f && p.b > 0.9f)
                white = true;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
}

} // namespace
} // namespace ms
