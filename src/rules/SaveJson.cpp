/*
 * Turns player.json text into JSON trees, and cards into JSON and back. Parse wraps the
 * depth-limited parser, and ParseObject builds on it to accept nothing but an object at the root.
 * AsInteger is the one gate for numbers: CardInt and the card reader both range-check its 64-bit
 * result before narrowing. Damaged input costs as little as possible: a bad secondary field gets a
 * replacement value, a bad suit or value drops the card, and SaveNotes records what was changed.
 */
#include "rules/SaveJson.h"

#include "rules/DepthLimitedJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ms {

namespace {

using Json = SaveJson::Read;

// A card's integer field: missing reads as `absent`; outside lo..hi it reads as `outside`, or is
// clamped into the range when `outside` is not given.
int32_t CardInt(const Json& card, const char* key, int32_t lo, int32_t hi, int32_t absent,
                std::optional<int32_t> outside, const std::string& where, SaveNotes& notes) {
    auto it = card.find(key);
    if (it == card.end())
        return absent;
    // AsInteger saturates instead of failing on huge numbers, so they still reach the range check
    // below and are not reported as a wrong type.
    const auto i = SaveJson::AsInteger(*it);
    if (!i) {
        notes.Add(where + "." + key,
                  SaveJson::Kind(*it) + ", not an integer; read as " + std::to_string(absent));
        return absent;
    }
    if (*i >= lo && *i <= hi)
        return static_cast<int32_t>(*i);
    // Clamp in 64 bits first and narrow afterwards: 4294967297 cast straight to 32 bits would wrap
    // to 1 and pass for a real value. With the range 0..64 and no `outside`, 100 reads as 64 and
    // -3 as 0.
    const int32_t reading = outside ? *outside : static_cast<int32_t>(std::clamp<int64_t>(*i, lo, hi));
    notes.Add(where + "." + key, std::to_string(*i) + " is outside " + std::to_string(lo) + ".." +
                                     std::to_string(hi) + "; read as " + std::to_string(reading));
    return reading;
}

} // namespace

SaveJson::Parsed SaveJson::Parse(std::string_view text, size_t maxDepth) {
    // A value too deep to read is left out: its member reads as missing.
    DepthLimitedJson parsed = DepthLimitedJson::Parse(text, maxDepth, DepthLimitedJson::TooDeep::LeftOut);
    Parsed out;
    // The parser's error is moved from here, so the test below has to look at out.error. On
    // failure the root stays empty, which is what ParseObject checks.
    out.error = std::move(parsed.error);
    if (out.error.empty()) {
        out.tooDeep = parsed.tooDeep;
        out.root = std::move(parsed.value);
    }
    return out;
}

// `error` may be null when the caller does not want the reason, and it is left untouched on
// success.
std::optional<SaveJson::Read> SaveJson::ParseObject(std::string_view text, size_t maxDepth, SaveNotes& notes,
                                                    std::string* error) {
    Parsed parsed = Parse(text, maxDepth);
    if (!parsed.root) {
        if (error)
            *error = "not valid JSON (" + parsed.error + ")";
        return std::nullopt;
    }
    if (!parsed.root->is_object()) {
        if (error)
            *error = std::string("holds ") + parsed.root->type_name() + ", not an object";
        return std::nullopt;
    }
    // Noted after both rejections, so a text that yields no object adds no line to the notes.
    if (parsed.tooDeep)
        notes.AddLine("values nested deeper than " + std::to_string(maxDepth) + " levels were dropped");
    // A member of a local is not moved implicitly on return; without std::move the whole tree
    // would be copied.
    return std::move(parsed.root);
}

std::optional<int64_t> SaveJson::AsInteger(const Json& v) {
    // The library's is_number_integer is also true for unsigned numbers, so those are excluded
    // here and saturated in the next branch.
    if (v.is_number_integer() && !v.is_number_unsigned())
        return v.get<int64_t>();
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : static_cast<int64_t>(u);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole number written as a float counts as an integer: 3.0 gives 3, while 3.5 gives
        // nothing.
        if (!std::isfinite(d) || d != std::floor(d))
            return std::nullopt;
        // Casting a double outside the 64-bit range is undefined. The cut-off lies a little inside
        // the limit of about 9.223e18, so whatever passes both tests can be cast.
        if (d >= 9.2e18)
            return std::numeric_limits<int64_t>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

std::string SaveJson::Brief(const Json& v) {
    constexpr size_t kMax = 40;
    // The default handler throws on invalid UTF-8; replacing the bad bytes lets a note be made
    // from any string. Indent -1 keeps the text on one line.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMax)
        text = text.substr(0, kMax) + "...";
    return text;
}

std::string SaveJson::Kind(const Json& v) {
    return std::string("is ") + (v.is_number_float() ? "a fraction" : v.type_name());
}

// A null card becomes JSON null, which CardFromJson reads back as null without a note, so an empty
// place in a list survives saving and loading.
SaveJson::Written SaveJson::CardToJson(const CardRef& card) {
    if (!card)
        return nullptr;
    Written j = Written::object();
    j["CardType"] = static_cast<int32_t>(card->CardType);
    j["Suit"] = static_cast<int32_t>(card->Suit);
    j["Challenge"] = static_cast<int32_t>(card->Challenge);
    j["Value"] = card->Value;
    j["DealModifier"] = card->DealModifier;
    j["ScoreModifier"] = card->ScoreModifier;
    j["RuneAffected"] = card->RuneAffected;
    // Derived members, written for people reading the file; ignored when reading.
    j["CardValue"] = card->CardValue();
    j["HumanValue"] = card->HumanValue();
    return j;
}

CardRef SaveJson::CardFromJson(const Json& v, const std::string& where, SaveNotes& notes) {
    if (v.is_null())
        return nullptr;
    if (!v.is_object()) {
        notes.Add(where, Kind(v) + ", not a card; dropped");
        return nullptr;
    }
    // Reads a member the card cannot do without; no result means the caller drops the card, with
    // the note already added. A missing member counts as 0: that is within the suit range, but
    // below the lowest card value, so a card without a Value is dropped with "none" in the note.
    const auto face = [&](const char* key, int32_t lo, int32_t hi,
                          const char* what) -> std::optional<int32_t> {
        auto it = v.find(key);
        const auto i = it == v.end() ? std::optional<int64_t>(0) : AsInteger(*it);
        if (i && *i >= lo && *i <= hi)
            return static_cast<int32_t>(*i);
        notes.Add(where, std::string("has a ") + what + " no card shows (" +
                             (it == v.end() ? "none" : Brief(*it)) + "); dropped");
        return std::nullopt;
    };
    const auto suit = face("Suit", 0, static_cast<int32_t>(CardData::Suits::Spades), "suit");
    if (!suit)
        return nullptr;
    const auto value = face("Value", CardData::MinValue, CardData::MaxValue, "value");
    if (!value)
        return nullptr;
    // A card read from the file starts as a new record and takes each member present.
    auto card = std::make_shared<CardData>();
    card->Suit = static_cast<CardData::Suits>(*suit);
    card->Value = *value;
    // The cards the game saves are playing cards; an unknown kind is read as one.
    card->CardType = static_cast<CardData::CardTypes>(
        CardInt(v, "CardType", 0, static_cast<int32_t>(CardData::CardTypes::Rune), 0, 0, where, notes));
    // The range check comes before the cast, so the enum never receives a number beyond its last
    // challenge; -1 stands for both a missing and an unknown one.
    card->Challenge = static_cast<CardData::Challenges>(CardInt(
        v, "Challenge", -1, static_cast<int32_t>(CardData::Challenges::TheHierophant), -1, -1, where, notes));
    card->DealModifier = CardInt(v, "DealModifier", 0, kMaxModifier, 0, std::nullopt, where, notes);
    card->ScoreModifier = CardInt(v, "ScoreModifier", 0, kMaxModifier, 0, std::nullopt, where, notes);
    // When the member is missing or not a boolean, the new record's own initial value stays.
    if (auto it = v.find("RuneAffected"); it != v.end()) {
        if (it->is_boolean())
            card->RuneAffected = it->get<bool>();
        else
            notes.Add(where + ".RuneAffected", Kind(*it) + ", not true or false; read as false");
    }
    return card;
}

} // namespace ms
