/*
 * Turns tagged text into a flat list of styled items, and converts between UTF-8 and code points.
 * ParseRichText walks the string once, holding the current style in three stacks (colour, size,
 * font) and two counters (bold, italic). Plain characters gather in a buffer, which is emitted as
 * one item with the style in force just before a tag changes that style. Tag values go through the
 * small parsers at the top, which report bad input by an empty result or false rather than by
 * throwing, and the walk then shows such a tag as text.
 */
#include "backend/sdl/RichText.h"

#include "engine/TextCase.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace ms {

namespace {

// The cast to unsigned char is needed because std::isspace is undefined for negative values, which
// bytes of UTF-8 text can be. The result is a view into the caller's characters and lives no
// longer than they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Strips one pair of quotes, and only when both ends carry the same mark. Spaces inside the quotes
// stay. The length test keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The whole of `s` must be consumed, so "12abc" fails, and the finite test turns away "inf" and
// "nan", which from_chars accepts. `out` is meaningful only when the result is true.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty())
        return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A size tag's value against the current size; nullopt when malformed.
std::optional<float> ParseSize(std::string_view v, float current, float base) {
    // Percent and em are taken from the base size, a signed number from the current one. With base
    // 36 and current 54, "150%" and "1.5em" both give 54, while "+4" gives 58. The range of the
    // result is left to the caller.
    v = Unquote(v);
    float n = 0;
    if (v.empty())
        return std::nullopt;
    if (v.back() == '%') {
        if (!ParseFloat(v.substr(0, v.size() - 1), n))
            return std::nullopt;
        return base * n / 100.f;
    }
    if (v.size() > 2 && AsciiLower(v.substr(v.size() - 2)) == "em") {
        if (!ParseFloat(v.substr(0, v.size() - 2), n))
            return std::nullopt;
        return base * n;
    }
    // The suffix is cut only when something stands before it, so `v` still has a first character
    // for the sign test below.
    if (v.size() > 2 && AsciiLower(v.substr(v.size() - 2)) == "px")
        v = v.substr(0, v.size() - 2);
    if (v.front() == '+' || v.front() == '-') {
        if (!ParseFloat(v.substr(1), n))
            return std::nullopt;
        return current + (v.front() == '+' ? n : -n);
    }
    if (!ParseFloat(v, n))
        return std::nullopt;
    return n;
}

} // namespace

std::optional<glm::vec4> ParseRichColor(std::string_view value) {
    // Quotes go and case is folded before the lookup, so "Yellow" in quotes and yellow name the
    // same colour.
    std::string v = AsciiLower(Unquote(value));
    struct Named {
        const char* name;
        glm::vec4 c;
    };
    // Warm takes on the usual names, so emphasis reads on felt, wood and paper alike.
    static const Named kNamed[] = {
        {"black", {0.f, 0.f, 0.f, 1.f}},      {"white", {1.f, 1.f, 1.f, 1.f}},
        {"red", {0.85f, 0.16f, 0.14f, 1.f}},  {"green", {0.30f, 0.78f, 0.36f, 1.f}},
        {"blue", {0.30f, 0.52f, 0.95f, 1.f}}, {"yellow", {1.f, 0.84f, 0.29f, 1.f}},
        {"orange", {1.f, 0.58f, 0.16f, 1.f}}, {"purple", {0.67f, 0.40f, 0.90f, 1.f}},
        {"grey", {0.55f, 0.55f, 0.55f, 1.f}}, {"gray", {0.55f, 0.55f, 0.55f, 1.f}},
        {"gold", {0.93f, 0.76f, 0.33f, 1.f}},
    };
    for (const auto& n : kNamed)
        if (v == n.name)
            return n.c;
    if (v.size() < 2 || v[0] != '#')
        return std::nullopt;
    const std::string_view hex(v.data() + 1, v.size() - 1);
    // Checking every digit first lets the two lambdas below use HexDigit without meeting its -1.
    for (char c : hex)
        if (HexDigit(c) < 0)
            return std::nullopt;
    auto byte = [&](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.f; };
    // One digit stands for itself doubled, and multiplying by 17 does that: in "#fc0" the c is 12,
    // and 12 * 17 = 204 = 0xCC.
    auto nib = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.f; };
    switch (hex.size()) {
    case 3:
        return glm::vec4(nib(0), nib(1), nib(2), 1.f);
    case 4:
        return glm::vec4(nib(0), nib(1), nib(2), nib(3));
    case 6:
        return glm::vec4(byte(0), byte(2), byte(4), 1.f);
    case 8:
        return glm::vec4(byte(0), byte(2), byte(4), byte(6));
    default:
        return std::nullopt;
    }
}

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte; each continuation byte then adds six more. For
        // E2 82 AC that runs 0x2, 0x82, 0x20AC.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        const bool overlong =
            (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        // Overlong forms, surrogates and values past the Unicode range are refused even if their
        // bits are well formed. Only one byte is skipped, so a good character after a broken start
        // survives: E2 41 yields U+FFFD and then 'A'.
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// Expects a code point up to 0x10FFFF, as DecodeUtf8 yields; the value is not checked here.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

std::vector<RichItem> ParseRichText(std::string_view text, const RichStyle& base, bool rich) {
    std::vector<RichItem> items;
    // The bottom entry of each stack is the base style and is never popped, so back() is valid
    // even after surplus closing tags.
    std::vector<glm::vec4> colors{base.color};
    std::vector<float> sizes{base.size};
    std::vector<std::string> fonts{base.font};
    int bold = base.bold ? 1 : 0, italic = base.italic ? 1 : 0;
    // Captures by reference, so each call reads the stacks and counters as they stand at that
    // moment.
    auto style = [&] {
        RichStyle s = base;
        s.color = colors.back();
        s.size = sizes.back();
        s.font = fonts.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        return s;
    };
    std::string pending;
    // Has to run before a tag alters the style, or the characters already gathered would take on
    // the new look. An empty buffer adds no item.
    auto flush = [&] {
        if (!pending.empty()) {
            items.push_back({RichItem::Kind::Text, pending, "", style()});
            pending.clear();
        }
    };
    auto lineBreak = [&] {
        flush();
        items.push_back({RichItem::Kind::LineBreak, "", "", style()});
    };

    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        // Dropped so that "\r\n" makes one line break. This and the newline above apply even when
        // `rich` is false.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (!rich || c != '<') {
            pending += c;
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            pending += c;
            ++i;
            continue;
        }
        const std::string_view tag = Trim(text.substr(i + 1, close - i - 1));
        const std::string lower = AsciiLower(tag);
        bool handled = true;
        auto valueOf = [&](std::string_view t) -> std::string_view {
            const size_t eq = t.find('=');
            return eq == std::string_view::npos ? std::string_view() : t.substr(eq + 1);
        };
        // The name must end there or be followed by '=' or a space, so "colorful" is not taken for
        // "color".
        auto nameIs = [&](const char* name) {
            const size_t n = std::char_traits<char>::length(name);
            return lower.size() >= n && lower.compare(0, n, name) == 0 &&
                   (lower.size() == n || lower[n] == '=' || lower[n] == ' ');
        };
        if (lower == "/color") {
            flush();
            if (colors.size() > 1)
                colors.pop_back();
        } else if (nameIs("color")) {
            // The tag's alpha is multiplied by the base alpha, not by that of an enclosing tag, so
            // faded text stays faded and nesting does not fade it further.
            if (auto col = ParseRichColor(valueOf(tag))) {
                flush();
                colors.push_back(glm::vec4(glm::vec3(*col), col->a * base.color.a));
            } else {
                handled = false;
            }
        } else if (lower == "/size") {
            flush();
            if (sizes.size() > 1)
                sizes.pop_back();
        } else if (nameIs("size")) {
            if (auto sz = ParseSize(valueOf(tag), sizes.back(), base.size); sz && *sz > 0.f && *sz < 1000.f) {
                flush();
                sizes.push_back(*sz);
            } else {
                handled = false;
            }
        } else if (lower == "/font") {
            flush();
            if (fonts.size() > 1)
                fonts.pop_back();
        } else if (nameIs("font")) {
            const std::string_view name = Unquote(valueOf(tag));
            if (!name.empty()) {
                flush();
                fonts.emplace_back(name);
            } else {
                handled = false;
            }
        } else if (nameIs("sprite")) {
            // <sprite name="x">, <sprite="x">, <sprite name=x index=3>
            std::string_view rest = Trim(tag.substr(6));
            std::string name;
            if (!rest.empty() && rest.front() == '=') {
                name = std::string(Unquote(rest.substr(1)));
            } else {
                // Used only to find the attribute whatever its case. The offset is then applied to
                // `rest`, so both strings must have the same length, and the sprite name keeps its
                // own case.
                const std::string restLower = AsciiLower(rest);
                const size_t at = restLower.find("name");
                if (at != std::string::npos) {
                    std::string_view v = Trim(rest.substr(at + 4));
                    if (!v.empty() && v.front() == '=') {
                        v = Trim(v.substr(1));
                        if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
                            const size_t end = v.find(v.front(), 1);
                            name =
                                std::string(v.substr(1, end == std::string_view::npos ? v.size() : end - 1));
                        } else {
                            name = std::string(v.substr(0, v.find(' ')));
                        }
                    }
                }
            }
            if (!name.empty()) {
                flush();
                items.push_back({RichItem::Kind::Sprite, "", name, style()});
            } else {
                handled = false;
            }
        } else if (lower == "b") {
            flush();
            ++bold;
        } else if (lower == "/b") {
            flush();
            // Tags nest by counting, so one closing tag after two opening ones leaves the text
            // bold. A base style that is bold starts at 1 and can be switched off by a closing
            // tag.
            bold = std::max(0, bold - 1);
        } else if (lower == "i") {
            flush();
            ++italic;
        } else if (lower == "/i") {
            flush();
            italic = std::max(0, italic - 1);
        } else if (lower == "br" || lower == "br/" || lower == "br /") {
            lineBreak();
        } else {
            handled = false;
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text and the scan resumes right behind it, so a good tag
            // inside a bad one still works: in "<foo <b>" the "<foo " is shown and bold begins.
            pending += c;
            ++i;
        }
    }
    // Emits what follows the last tag; tags left open simply hold to the end of the text.
    flush();
    return items;
}

} // namespace ms
