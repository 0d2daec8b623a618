/*
 * Turns a TextBlock into lines of measured runs, each in one font face, and paints them onto a
 * Canvas. Tokenize cuts the parsed rich text into words, spaces, sprites and breaks, Layout
 * measures these and wraps them into lines, and Render paints the result. Measuring and painting
 * both go through Layout, so a measured size agrees with the picture apart from its padding.
 * Layout also leaves behind whether it had to cut a word, which Inspect must read before the next
 * layout resets it.
 */
#include "backend/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ms {

namespace {

// Text in these ranges may break between any two characters unless a rule below forbids it. Hangul
// syllables are included, so Korean does not wait for a space either.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Characters that must not start a line: closing punctuation and brackets, small kana, the
// prolonged-sound mark, iteration marks, ellipses (Japanese and Chinese line-breaking rules).
bool NoBreakBefore(uint32_t cp) {
    switch (cp) {
    case 0x3001: // 、
    case 0x3002: // 。
    case 0xFF0C: // ，
    case 0xFF0E: // ．
    case 0xFF01: // ！
    case 0xFF1F: // ？
    case 0xFF09: // ）
    case 0xFF3D: // ］
    case 0xFF5D: // ｝
    case 0x3009: // 〉
    case 0x300B: // 》
    case 0x300D: // 」
    case 0x300F: // 』
    case 0x3011: // 】
    case 0x3015: // 〕
    case 0xFF1A: // ：
    case 0xFF1B: // ；
    case 0x30FC: // ー
    case 0x30FB: // ・
    case 0x3005: // 々
    case 0x309D: // ゝ
    case 0x309E: // ゞ
    case 0x30FD: // ヽ
    case 0x30FE: // ヾ
    case 0x301C: // 〜
    case 0xFF5E: // ～
    case 0x2026: // …
    case 0x2025: // ‥
    case 0x201D: // ”
    case 0x2019: // ’
    case 0xFF0F: // ／
        return true;
    // The first five vowels alternate small and full size, the small ones on odd code points:
    // 0x3041 is ぁ, 0x3042 is あ.
    default:
        // Small kana: ぁぃぅぇぉっゃゅょゎゕゖ and their katakana.
        return (cp >= 0x3041 && cp <= 0x3049 && cp % 2 == 1) || cp == 0x3063 || cp == 0x3083 ||
               cp == 0x3085 || cp == 0x3087 || cp == 0x308E || cp == 0x3095 || cp == 0x3096 ||
               (cp >= 0x30A1 && cp <= 0x30A9 && cp % 2 == 1) || cp == 0x30C3 || cp == 0x30E3 ||
               cp == 0x30E5 || cp == 0x30E7 || cp == 0x30EE || cp == 0x30F5 || cp == 0x30F6;
    }
}

// Opening brackets and quotes, which must not end a line.
bool NoBreakAfter(uint32_t cp) {
    switch (cp) {
    case 0x300C: // 「
    case 0x300E: // 『
    case 0x3010: // 【
    case 0x3014: // 〔
    case 0x3008: // 〈
    case 0x300A: // 《
    case 0xFF08: // （
    case 0xFF3B: // ［
    case 0xFF5B: // ｛
    case 0x201C: // “
    case 0x2018: // ‘
        return true;
    default:
        return false;
    }
}

// A number keeps the counter or unit written after it ("3枚", "50分").
bool IsDigit(uint32_t cp) {
    // Works one way only: "第3枚" becomes "第" and "3枚", since a digit does not join the CJK
    // character before it. Full-width digits do not count.
    return cp >= '0' && cp <= '9';
}

// 0x3000 also lies in IsCjk's first range, so Tokenize has to ask this first. A no-break space is
// not listed and stays inside its word.
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// The kind decides what is filled: cps for Word and Space, sprite for Sprite, neither for Break. A
// Word holds at least one code point, which Tokenize relies on when it looks at the last one.
struct Token {
    enum class Kind { Word, Space, Sprite, Break };
    Kind kind;
    std::vector<uint32_t> cps;
    std::string sprite;
    RichStyle style;
    bool glued = false; // continues the previous word: no line break before it
};

// Decides for each character whether it joins the word before it; where it does not, a line may
// break. "「3枚」" stays one word: the bracket holds the 3, the digit holds 枚, and the closing
// bracket may not start a line.
std::vector<Token> Tokenize(const std::vector<RichItem>& items) {
    std::vector<Token> out;
    for (const RichItem& it : items) {
        if (it.kind == RichItem::Kind::LineBreak) {
            out.push_back({Token::Kind::Break, {}, "", it.style});
            continue;
        }
        if (it.kind == RichItem::Kind::Sprite) {
            out.push_back({Token::Kind::Sprite, {}, it.sprite, it.style});
            continue;
        }
        for (uint32_t cp : DecodeUtf8(it.text)) {
            if (IsSpace(cp)) {
                if (out.empty() || out.back().kind != Token::Kind::Space ||
                    out.back().style.size != it.style.size)
                    out.push_back({Token::Kind::Space, {}, "", it.style});
                out.back().cps.push_back(cp == '\t' ? ' ' : cp);
                continue;
            }
            const bool cjk = IsCjk(cp);
            // A word continues across style changes ("<color>5</color>x" stays together).
            const bool joinPrev =
                !out.empty() && out.back().kind == Token::Kind::Word &&
                ((!cjk && !IsCjk(out.back().cps.back())) || NoBreakBefore(cp) ||
                 NoBreakAfter(out.back().cps.back()) || (cjk && IsDigit(out.back().cps.back())));
            // A token has a single style, from which its face, size and colour are taken, so a
            // joined character in another style needs its own token. That token is marked glued to
            // keep the word whole when wrapping.
            if (joinPrev && out.back().style.size == it.style.size &&
                out.back().style.font == it.style.font && out.back().style.color == it.style.color &&
                out.back().style.bold == it.style.bold && out.back().style.italic == it.style.italic) {
                out.back().cps.push_back(cp);
            } else {
                out.push_back({Token::Kind::Word, {cp}, "", it.style, joinPrev});
            }
        }
    }
    return out;
}

} // namespace

// Measures the string in one piece, so kerning between its letters counts. A missing font, an
// empty string or a failed measurement gives zero width.
float TextRenderer::RunWidth(FontLibrary::Face face, int pixels, const std::string& text) {
    TTF_Font* f = m_fonts.Get(face, pixels);
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        return 0.f;
    return static_cast<float>(w);
}

// Fills lines greedily, in output pixels, and returns at least one line even for empty text. A
// wrap width of zero or less turns wrapping off, leaving only the explicit breaks.
std::vector<TextRenderer::Line> TextRenderer::Layout(const TextBlock& block) {
    m_brokeAWord = false;
    RichStyle base;
    // The block's own alpha is left out because TextPainter::Place applies it when drawing the
    // quad. Painted in here as well, 0.5 would show as 0.25.
    base.color = glm::vec4(glm::vec3(block.color), 1.f);
    base.size = block.fontSize;
    base.font = block.font;
    const auto tokens = Tokenize(ParseRichText(block.text, base, block.rich));
    const float maxWidth = block.wrapWidth > 0.f ? block.wrapWidth * block.scale : 0.f;

    auto faceOf = [&](const RichStyle& s) {
        FontLibrary::Face f = FontLibrary::FaceForAsset(s.font);
        if (s.bold)
            f = FontLibrary::Bold(f);
        if (s.italic)
            f = FontLibrary::Italic(f);
        return f;
    };
    // Fonts come in whole pixel sizes: 18 at scale 1.25 is 22.5 and becomes 23. The scaled size
    // therefore does not grow smoothly.
    auto pixelsOf = [&](const RichStyle& s) {
        return std::clamp(static_cast<int>(std::lround(s.size * block.scale)), 4, 512);
    };
    // A token as runs of one face each, measured.
    auto runsOf = [&](const Token& t) {
        std::vector<Run> runs;
        const int px = pixelsOf(t.style);
        const FontLibrary::Face pref = faceOf(t.style);
        if (t.kind == Token::Kind::Sprite) {
            TTF_Font* f = m_fonts.Get(pref, px);
            // A sprite is sized by the ascent of the font around it, plus 5% for a margin: an
            // ascent of 40 gives a width of 42.
            const float size = f ? static_cast<float>(TTF_FontAscent(f)) : static_cast<float>(px);
            runs.push_back({pref, px, "", t.sprite, t.style.color, 0, size * 1.05f});
            return runs;
        }
        for (uint32_t cp : t.cps) {
            // The face can change within a word when FaceFor picks another one for a character,
            // and each change starts a new run.
            const FontLibrary::Face face = m_fonts.FaceFor(pref, cp, px);
            if (runs.empty() || runs.back().face != face)
                runs.push_back({face, px, "", "", t.style.color, 0, 0});
            AppendUtf8(runs.back().text, cp);
        }
        for (Run& r : runs)
            r.width = RunWidth(r.face, r.pixels, r.text);
        return runs;
    };

    std::vector<Line> lines(1);
    // Keeps the largest values seen, so the tallest run sets the line's height. SDL_ttf gives the
    // descent as a negative number, hence the sign change.
    auto metrics = [&](Line& l, FontLibrary::Face face, int px) {
        if (TTF_Font* f = m_fonts.Get(face, px)) {
            l.ascent = std::max(l.ascent, static_cast<float>(TTF_FontAscent(f)));
            l.descent = std::max(l.descent, static_cast<float>(-TTF_FontDescent(f)));
            l.skip = std::max(l.skip, static_cast<float>(TTF_FontLineSkip(f)));
        }
    };
    auto place = [&](Line& l, std::vector<Run> runs) {
        for (Run& r : runs) {
            r.x = l.width;
            l.width += r.width;
            metrics(l, r.face, r.pixels);
            l.runs.push_back(std::move(r));
        }
    };
    // Spaces at a line's end must not count in its width, or centred and right-aligned lines would
    // sit too far left. A sprite run also has empty text, so it is checked for first.
    auto trimTrailingSpace = [&](Line& l) {
        while (!l.runs.empty() && l.runs.back().sprite.empty() && !l.runs.back().text.empty() &&
               l.runs.back().text.find_first_not_of(' ') == std::string::npos) {
            l.width -= l.runs.back().width;
            l.runs.pop_back();
        }
    };

    // Where on the last line the word being laid out began: a piece glued to it (a comma after a
    // coloured word, closing punctuation after CJK) that runs past the box takes the word along.
    size_t wordStart = 0;
    // Splits the last line at run `from`. Both halves are placed afresh, so positions, width and
    // height no longer reflect runs that left.
    auto carryWordOver = [&](size_t from) {
        Line& old = lines.back();
        std::vector<Run> moved(std::make_move_iterator(old.runs.begin() + static_cast<std::ptrdiff_t>(from)),
                               std::make_move_iterator(old.runs.end()));
        std::vector<Run> kept(std::make_move_iterator(old.runs.begin()),
                              std::make_move_iterator(old.runs.begin() + static_cast<std::ptrdiff_t>(from)));
        old = Line{};
        place(old, std::move(kept));
        trimTrailingSpace(old);
        // Adding a line may move the whole vector, so `old` must not be used from here on.
        lines.emplace_back();
        place(lines.back(), std::move(moved));
    };
    for (size_t ti = 0; ti < tokens.size(); ++ti) {
        const Token& t = tokens[ti];
        if (t.kind == Token::Kind::Break) {
            // Gives an empty line the height of the text style at its break.
            metrics(lines.back(), faceOf(t.style), pixelsOf(t.style));
            trimTrailingSpace(lines.back());
            lines.emplace_back();
            wordStart = 0;
            continue;
        }
        auto runs = runsOf(t);
        float w = 0;
        for (auto& r : runs)
            w += r.width;
        Line& line = lines.back();
        if (t.kind == Token::Kind::Space) {
            // Spaces at the start of a line are dropped. Elsewhere they are placed even past the
            // edge, and trimmed if the next word wraps.
            if (!line.runs.empty())
                place(line, std::move(runs));
            continue;
        }
        const bool glued = t.glued;
        if (glued) {
            // With a box of 100, "foo " taking 60 and "bar" 30, a glued comma of 15 would reach
            // 105, so "bar" moves down and the comma follows it. A word that already starts its
            // line gains nothing by moving, so the piece is placed there even if it overruns.
            if (maxWidth > 0.f && line.width + w > maxWidth && wordStart > 0 &&
                wordStart < line.runs.size()) {
                carryWordOver(wordStart);
                wordStart = 0;
            }
            place(lines.back(), std::move(runs));
            continue;
        }
        if (maxWidth > 0.f && !line.runs.empty() && line.width + w > maxWidth) {
            trimTrailingSpace(line);
            lines.emplace_back();
        }
        // Taken anew because the line added above may have invalidated `line`.
        Line& target = lines.back();
        if (maxWidth > 0.f && target.runs.empty() && w > maxWidth && t.kind == Token::Kind::Word) {
            // A word wider than the box: break it between characters.
            m_brokeAWord = true;
            // Every line takes at least one character, even one wider than the box, so this cannot
            // produce empty lines. Later tokens carry on after the last piece.
            for (uint32_t cp : t.cps) {
                Token one{Token::Kind::Word, {cp}, "", t.style};
                auto r1 = runsOf(one);
                const float w1 = r1.empty() ? 0.f : r1[0].width;
                if (!lines.back().runs.empty() && lines.back().width + w1 > maxWidth)
                    lines.emplace_back();
                place(lines.back(), std::move(r1));
            }
            wordStart = 0;
            continue;
        }
        // Recorded after any wrap and before placing, so it is the index of the word's first run
        // on its final line.
        wordStart = target.runs.size();
        place(target, std::move(runs));
    }
    trimTrailingSpace(lines.back());
    // Lines with nothing on them keep the height of the block's font.
    for (Line& l : lines)
        if (l.skip <= 0.f)
            metrics(l, FontLibrary::FaceForAsset(block.font), pixelsOf(base));
    return lines;
}

glm::vec2 TextRenderer::Measure(const TextBlock& block) {
    return Inspect(block).size;
}

TextRenderer::Inspection TextRenderer::Inspect(const TextBlock& block) {
    const auto lines = Layout(block);
    Inspection out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out.size.x = std::max(out.size.x, lines[i].width);
        // The last line counts only its ascent and descent, not the gap to a following line: three
        // lines with skip 30, ascent 22 and descent 6 are 88 high.
        out.size.y += i + 1 < lines.size() ? lines[i].skip : lines[i].ascent + lines[i].descent;
    }
    out.lines = static_cast<int>(lines.size());
    out.brokeAWord = m_brokeAWord;
    return out;
}

Canvas TextRenderer::Render(const TextBlock& block) {
    const auto lines = Layout(block);
    float width = 0, height = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        width = std::max(width, lines[i].width);
        height += i + 1 < lines.size() ? lines[i].skip : lines[i].ascent + lines[i].descent;
    }
    // TextPainter computes the same padding to position the picture and report its size, so the
    // formulas must change together. At 40 pixels a shadowed text gets 5 on each side.
    const int pad =
        block.shadow ? std::max(2, static_cast<int>(std::ceil(block.fontSize * block.scale * 0.12f))) : 1;
    Canvas canvas(static_cast<int>(std::ceil(width)) + pad * 2,
                  static_cast<int>(std::ceil(height)) + pad * 2);
    float y = static_cast<float>(pad);
    const float boxWidth = std::max(width, block.wrapWidth > 0.f ? 0.f : width);
    for (const Line& line : lines) {
        float x0 = static_cast<float>(pad);
        // Lines are aligned to the widest one, not to the wrap width: beside a line of 200, a
        // centred one of 140 starts 30 in. Place then aligns the picture in its box.
        if (block.align == TextBlock::Align::Center)
            x0 += (boxWidth - line.width) * 0.5f;
        else if (block.align == TextBlock::Align::Right)
            x0 += boxWidth - line.width;
        // Runs of different sizes share the baseline set by the line's largest ascent.
        const float baseline = y + line.ascent;
        for (const Run& r : line.runs) {
            const Rgba col{r.color.r, r.color.g, r.color.b, r.color.a};
            if (!r.sprite.empty()) {
                // Without a sprite painter the sprite's space stays blank. A run 42 wide is
                // painted about 40 wide, with roughly 36 above the baseline and 4 below.
                if (m_sprites)
                    m_sprites(canvas, r.sprite, x0 + r.x + r.width * 0.025f, baseline - r.width * 0.86f,
                              r.width * 0.95f);
                continue;
            }
            TTF_Font* f = m_fonts.Get(r.face, r.pixels);
            if (!f || r.text.empty())
                continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s)
                continue;
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            // The rendered surface starts one ascent of its own font above the baseline, so that
            // run's ascent is subtracted, not the line's.
            canvas.DrawMask(argb, static_cast<int>(std::lround(x0 + r.x)),
                            static_cast<int>(std::lround(baseline - static_cast<float>(TTF_FontAscent(f)))),
                            col);
            // When no conversion was needed both pointers name the same surface, which must be
            // freed only once.
            if (argb != s)
                SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
        }
        y += line.skip;
    }
    if (block.shadow) {
        Canvas shadow = canvas;
        shadow.Tint({0.f, 0.f, 0.f, 1.f});
        // The blur radius is tied to the padding, which leaves the shadow room to spread. It is
        // drawn first and slightly lower, 3 pixels for a padding of 9, with the sharp text on top.
        shadow.Blur(std::max(2, pad));
        Canvas out(canvas.Width(), canvas.Height());
        out.Draw(shadow, 0, std::max(1, pad / 3), 0.85f);
        out.Draw(canvas, 0, 0);
        return out;
    }
    return canvas;
}

} // namespace ms
