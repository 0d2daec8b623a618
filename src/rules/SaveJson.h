#pragma once
#include "rules/CardData.h"
#include "rules/SaveNotes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

// The JSON of player.json: parsing a file's text with a depth limit, integers read without narrowing
// surprises, and the card object every card list of the file is made of.
class SaveJson {
public:
    // Written with the members in file order; read into sorted maps, whose lookups stay logarithmic
    // however many members a hostile file holds.
    using Written = nlohmann::ordered_json;
    using Read = nlohmann::json;

    struct Parsed {
        std::optional<Read> root; // nothing when the text is not JSON
        bool tooDeep = false;     // values nested deeper than the limit were dropped
        std::string error;
    };
    static Parsed Parse(std::string_view text, size_t maxDepth);
    // A record file's text as one JSON object: nothing, with why in `error`, when it is not JSON or not
    // an object; values nested deeper than the limit are dropped with a line in `notes`.
    static std::optional<Read> ParseObject(std::string_view text, size_t maxDepth, SaveNotes& notes,
                                           std::string* error);

    // Integral JSON numbers as 64-bit values, saturating; anything else (fractions, strings...) is no
    // integer.
    static std::optional<int64_t> AsInteger(const Read& v);
    // A value as it stood in the file, cut short for a note.
    static std::string Brief(const Read& v);
    // "is string, not true or false" and the like.
    static std::string Kind(const Read& v);

    // A card object: the seven fields in order, then the derived CardValue and HumanValue; none is null.
    static Written CardToJson(const CardRef& card);
    // A card object as the game writes it: nothing when it is null, not an object, or shows no card
    // face (a value 2..14 and a suit Clubs..Spades); the other fields are read into their range.
    // `where` names it in the notes ("DeckCards[3]").
    static CardRef CardFromJson(const Read& v, const std::string& where, SaveNotes& notes);

    // A card's modifiers above this are read as this: no play gets near it, and a deal grants one extra
    // deal per point.
    static constexpr int32_t kMaxModifier = 64;
};

} // namespace ms
