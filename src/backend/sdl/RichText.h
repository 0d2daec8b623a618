#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// The look of a stretch of text.
struct RichStyle {
    glm::vec4 color{1.f};
    float size = 36.f; // canvas pixels
    std::string font;  // font asset name
    bool bold = false;
    bool italic = false;
};

// One piece of parsed rich text: a run of characters, an inline picture, or a line break.
struct RichItem {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;   // UTF-8, for Text
    std::string sprite; // for Sprite
    RichStyle style;
};

// Tags: <color="yellow">, <color=#rrggbb[aa]>, </color>, <size=N|N%|+N|-N|Nem>, </size>,
// <font="name">, </font>, <sprite name="x">, <b>, <i>, <br>. A tag it does not know, or a
// malformed one, is shown as written so that a bad string is visible rather than lost.
std::vector<RichItem> ParseRichText(std::string_view text, const RichStyle& base, bool rich = true);

// "yellow", "#ffcc00", "#fc0", "#ffcc0080".
std::optional<glm::vec4> ParseRichColor(std::string_view value);

// UTF-8 to code points; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, uint32_t cp);

} // namespace ms
