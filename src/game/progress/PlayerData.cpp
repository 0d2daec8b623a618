// player.json: writing the save record, and reading it back with every value checked before use.
#include "game/progress/Player.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ms {

namespace {

// Written with the members in file order; read into sorted maps, whose lookups stay logarithmic
// however many members a hostile file holds.
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;
using PlayerData = Player::PlayerData;

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// ---- Writing ----

OrderedJson CardToJson(const CardRef& card) {
    if (!card)
        return nullptr;
    OrderedJson j = OrderedJson::object();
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

OrderedJson CardsToJson(const std::vector<CardRef>& cards) {
    OrderedJson j = OrderedJson::array();
    for (const auto& c : cards)
        j.push_back(CardToJson(c));
    return j;
}

template <size_t N> OrderedJson BoolsToJson(const std::array<bool, N>& flags) {
    OrderedJson j = OrderedJson::array();
    for (bool b : flags)
        j.push_back(b);
    return j;
}

template <class T> OrderedJson IntsToJson(const std::vector<T>& values) {
    OrderedJson j = OrderedJson::array();
    for (T v : values)
        j.push_back(static_cast<int32_t>(v));
    return j;
}

template <class V> OrderedJson HandMapToJson(const std::map<HandScorer::HandTypes, V>& map) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [hand, value] : map)
        if (HandScorer::IsValidHandType(hand))
            j[HandScorer::HandTypeName(hand)] = value;
    return j;
}

// ---- Reading ----

// Builds the document from the parser's events, dropping every value nested deeper than the limit as
// it goes. (The library's own callback filter rescans a list for each object in it, which a hostile
// file turns into hours of work; this stays linear.)
class DepthLimitedBuilder final : public nlohmann::json_sax<Json> {
public:
    DepthLimitedBuilder(Json& root, size_t maxDepth) : m_root(root), m_maxDepth(maxDepth) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(number_integer_t v) override { return Add(v); }
    bool number_unsigned(number_unsigned_t v) override { return Add(v); }
    bool number_float(number_float_t v, const string_t&) override { return Add(v); }
    bool string(string_t& v) override { return Add(std::move(v)); }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        if (m_skipping == 0)
            m_key = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        m_error = e.what();
        return false;
    }

    bool TooDeep() const { return m_tooDeep; }
    const std::string& Error() const { return m_error; }

private:
    Json* Place(Json&& v) {
        if (m_open.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        // Only the innermost open container grows, so pointers to the ones around it stay valid.
        Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        Json& slot = parent[m_key];
        slot = std::move(v);
        return &slot;
    }
    bool Add(Json&& v) {
        if (m_skipping == 0)
            Place(std::move(v));
        return true;
    }
    bool Open(Json&& container) {
        if (m_skipping > 0 || m_open.size() >= m_maxDepth) {
            ++m_skipping;
            m_tooDeep = true;
            return true;
        }
        m_open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        if (m_skipping > 0)
            --m_skipping;
        else if (!m_open.empty())
            m_open.pop_back();
        return true;
    }

    Json& m_root;
    size_t m_maxDepth;
    std::vector<Json*> m_open;
    std::string m_key;
    size_t m_skipping = 0;
    bool m_tooDeep = false;
    std::string m_error;
};

// Integral JSON numbers as 64-bit values, saturating; anything else (fractions, strings...) is no integer.
std::optional<int64_t> AsInteger(const Json& v) {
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
        if (!std::isfinite(d) || d != std::floor(d))
            return std::nullopt;
        if (d >= 9.2e18)
            return std::numeric_limits<int64_t>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

int32_t Clamp32(int64_t v, int32_t lo = kInt32Min, int32_t hi = kInt32Max) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

const char* TypeName(const Json& v) {
    return v.type_name();
}

// A value as it stood in the file, cut short for a log line.
std::string Brief(const Json& v) {
    constexpr size_t kMax = 40;
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMax)
        text = text.substr(0, kMax) + "...";
    return text;
}

// Reads the members of one object and collects, per member, what had to be read differently from the
// file. The readings, for values the game itself never writes:
//  - a member of the wrong JSON type reads as if it were missing (false, 0, none, empty);
//  - an integer beyond 32 bits saturates at the nearest 32-bit value before any other check;
//  - counts, scores and indices that cannot be negative read a negative value as 0;
//  - an enumeration value outside its range reads as "none" (-1) where the enumeration has one, and
//    is dropped from a list otherwise;
//  - a card whose value (2..14) or suit (Clubs..Spades) no card face can show is dropped;
//  - a fixed-length array that is too short reads its missing elements as false; extra elements
//    are ignored.
class Reader {
public:
    Reader(const Json& object, std::vector<std::string>& notes, std::string prefix = "")
        : m_object(object), m_notes(notes), m_prefix(std::move(prefix)) {}

    const Json* Find(const char* key) const {
        auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }

    void Note(const std::string& member, const std::string& what) {
        m_notes.push_back(m_prefix + member + " " + what);
    }

    bool Bool(const char* key) {
        const Json* v = Find(key);
        if (!v)
            return false;
        if (!v->is_boolean()) {
            Note(key, std::string("is ") + TypeName(*v) + ", not true or false; read as false");
            return false;
        }
        return v->get<bool>();
    }

    // An integer member; `lo`..`hi` is the range the game can write. Outside it the value is clamped
    // into the range, or, with `outside` given, replaced by `outside`.
    int32_t Int(const char* key, int32_t lo = kInt32Min, int32_t hi = kInt32Max,
                std::optional<int32_t> outside = std::nullopt) {
        const Json* v = Find(key);
        if (!v)
            return 0;
        const auto i = AsInteger(*v);
        if (!i) {
            Note(key, std::string("is ") + (v->is_number() ? "a fraction" : TypeName(*v)) +
                          ", not an integer; read as 0");
            return 0;
        }
        if (*i >= lo && *i <= hi)
            return static_cast<int32_t>(*i);
        const int32_t reading = outside ? *outside : Clamp32(*i, lo, hi);
        Note(key, std::to_string(*i) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                      "; read as " + std::to_string(reading));
        return reading;
    }

    std::string String(const char* key) {
        const Json* v = Find(key);
        if (!v)
            return {};
        if (!v->is_string()) {
            Note(key, std::string("is ") + TypeName(*v) + ", not a string; read as empty");
            return {};
        }
        return v->get<std::string>();
    }

    // The array of a member, or none (noted when the member has another type).
    const Json* Array(const char* key) {
        const Json* v = Find(key);
        if (!v || v->is_null())
            return nullptr;
        if (!v->is_array()) {
            Note(key, std::string("is ") + TypeName(*v) + ", not an array; read as empty");
            return nullptr;
        }
        return v;
    }

    const Json* Object(const char* key) {
        const Json* v = Find(key);
        if (!v || v->is_null())
            return nullptr;
        if (!v->is_object()) {
            Note(key, std::string("is ") + TypeName(*v) + ", not an object; read as empty");
            return nullptr;
        }
        return v;
    }

    template <size_t N> std::array<bool, N> Bools(const char* key) {
        std::array<bool, N> out{};
        const Json* a = Array(key);
        if (!a)
            return out;
        if (a->size() != N)
            Note(key,
                 "has " + std::to_string(a->size()) + " elements, not " + std::to_string(N) +
                     (a->size() < N ? "; the missing ones read as false" : "; the extra ones are ignored"));
        size_t wrong = 0;
        for (size_t i = 0; i < N && i < a->size(); ++i) {
            const Json& e = (*a)[i];
            if (e.is_boolean())
                out[i] = e.get<bool>();
            else
                ++wrong;
        }
        if (wrong)
            Note(key, "has " + std::to_string(wrong) + " elements that are not true or false; read as false");
        return out;
    }

private:
    const Json& m_object;
    std::vector<std::string>& m_notes;
    std::string m_prefix;
};

// A card object as the game writes it: nothing when it is not an object or shows no card face.
CardRef CardFromJson(const Json& v, const std::string& where, std::vector<std::string>& notes) {
    if (v.is_null())
        return nullptr;
    if (!v.is_object()) {
        notes.push_back(where + " is " + TypeName(v) + ", not a card; dropped");
        return nullptr;
    }
    Reader r(v, notes, where + ".");
    // A card read from the file starts as a new record and takes each member present.
    auto card = std::make_shared<CardData>();
    const Json* type = r.Find("CardType");
    if (type) {
        // The cards the game saves are playing cards; an unknown kind is read as one.
        card->CardType = static_cast<CardData::CardTypes>(
            r.Int("CardType", 0, static_cast<int32_t>(CardData::CardTypes::Rune), 0));
    }
    const Json* suit = r.Find("Suit");
    const auto suitValue = suit ? AsInteger(*suit) : std::optional<int64_t>(0);
    const Json* value = r.Find("Value");
    const auto valueValue = value ? AsInteger(*value) : std::optional<int64_t>(0);
    if (!suitValue || *suitValue < 0 || *suitValue > static_cast<int32_t>(CardData::Suits::Spades)) {
        notes.push_back(where + " has a suit no card shows (" + (suit ? Brief(*suit) : "none") +
                        "); dropped");
        return nullptr;
    }
    if (!valueValue || *valueValue < CardData::MinValue || *valueValue > CardData::MaxValue) {
        notes.push_back(where + " has a value no card shows (" + (value ? Brief(*value) : "none") +
                        "); dropped");
        return nullptr;
    }
    card->Suit = static_cast<CardData::Suits>(*suitValue);
    card->Value = static_cast<int32_t>(*valueValue);
    if (r.Find("Challenge"))
        card->Challenge = static_cast<CardData::Challenges>(
            r.Int("Challenge", -1, static_cast<int32_t>(CardData::Challenges::TheHierophant), -1));
    card->DealModifier = r.Int("DealModifier", 0, PlayerData::kMaxModifier);
    card->ScoreModifier = r.Int("ScoreModifier", 0, PlayerData::kMaxModifier);
    card->RuneAffected = r.Bool("RuneAffected");
    return card;
}

// A list of cards; entries that are no card are dropped.
std::vector<CardRef> CardListFromJson(Reader& r, const char* key, std::vector<std::string>& notes) {
    // A few lines say what was wrong; a hostile file must not flood the log with one per entry.
    constexpr size_t kNotesPerList = 3;
    std::vector<CardRef> out;
    const Json* a = r.Array(key);
    if (!a)
        return out;
    size_t dropped = 0, kept = 0, more = 0;
    std::vector<std::string> cardNotes;
    for (size_t i = 0; i < a->size(); ++i) {
        cardNotes.clear();
        CardRef c = CardFromJson((*a)[i], std::string(key) + "[" + std::to_string(i) + "]", cardNotes);
        for (auto& n : cardNotes) {
            if (kept < kNotesPerList) {
                notes.push_back(std::move(n));
                ++kept;
            } else {
                ++more;
            }
        }
        if (c)
            out.push_back(std::move(c));
        else
            ++dropped;
    }
    if (more)
        notes.push_back(std::string(key) + ": " + std::to_string(more) + " more problems like these");
    if (dropped)
        notes.push_back(std::string(key) + ": " + std::to_string(dropped) + " entries are no card; dropped");
    return out;
}

std::vector<int32_t> IntListFromJson(Reader& r, const char* key, int32_t lo, int32_t hi, const char* what) {
    std::vector<int32_t> out;
    const Json* a = r.Array(key);
    if (!a)
        return out;
    size_t dropped = 0;
    for (const Json& e : *a) {
        const auto i = AsInteger(e);
        if (i && *i >= lo && *i <= hi)
            out.push_back(static_cast<int32_t>(*i));
        else
            ++dropped;
    }
    if (dropped)
        r.Note(key, "has " + std::to_string(dropped) + " entries that are not " + what + "; dropped");
    return out;
}

template <class V, class Convert>
std::map<HandScorer::HandTypes, V> HandMapFromJson(Reader& r, const char* key, Convert convert) {
    std::map<HandScorer::HandTypes, V> out;
    const Json* o = r.Object(key);
    if (!o)
        return out;
    size_t unknown = 0, wrong = 0;
    for (auto it = o->begin(); it != o->end(); ++it) {
        const auto hand = HandScorer::ParseHandTypeName(it.key());
        if (!hand) {
            ++unknown;
            continue;
        }
        std::optional<V> value = convert(it.value());
        if (!value) {
            ++wrong;
            continue;
        }
        out[*hand] = *value;
    }
    if (unknown)
        r.Note(key, "names " + std::to_string(unknown) + " hand types the game does not have; ignored");
    if (wrong)
        r.Note(key, "has " + std::to_string(wrong) + " values of the wrong kind; ignored");
    return out;
}

} // namespace

std::string PlayerData::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["HasSeenIntro"] = HasSeenIntro;
    j["HasSeenShopIntro"] = HasSeenShopIntro;
    j["HasSeenCasinoIntro"] = HasSeenCasinoIntro;
    j["HasSeenTarotChallengeTutorial"] = HasSeenTarotChallengeTutorial;
    j["HasFinishedFirstGame"] = HasFinishedFirstGame;
    j["HasSeenRuneGameOverTutorial"] = HasSeenRuneGameOverTutorial;
    j["DisplayedCards"] = CardsToJson(DisplayedCards);
    j["DeckCards"] = CardsToJson(DeckCards);
    j["GoldCards"] = CardsToJson(GoldCards);
    j["ScoredHands"] = HandMapToJson(ScoredHands);
    j["TutorializedHands"] = HandMapToJson(TutorializedHands);
    j["BaseScore"] = BaseScore;
    j["DealCount"] = DealCount;
    j["CardsDealt"] = CardsDealt;
    j["MusicOn"] = MusicOn;
    j["SFXOn"] = SFXOn;
    j["VibrationOn"] = VibrationOn;
    j["CompletedChallenges"] = IntsToJson(CompletedChallenges);
    j["GamesPlayed"] = GamesPlayed;
    j["TrackedChallenge"] = TrackedChallenge;
    j["TrackedTarotChallenge"] = TrackedTarotChallenge;
    j["HasUnlockedCasino"] = HasUnlockedCasino;
    j["HasUnlockedTarot"] = HasUnlockedTarot;
    j["HasUnlockedTarotChallenges"] = HasUnlockedTarotChallenges;
    j["HasPendingTarotUnlock"] = HasPendingTarotUnlock;
    j["HasSuitLensClub"] = HasSuitLensClub;
    j["HasSuitLensDiamond"] = HasSuitLensDiamond;
    j["HasSuitLensSpade"] = HasSuitLensSpade;
    j["HasSuitLensHeart"] = HasSuitLensHeart;
    j["HasGoldLens"] = HasGoldLens;
    j["HasCardLens"] = HasCardLens;
    j["HasCardCounter"] = HasCardCounter;
    j["HasBarkeepsFavor"] = HasBarkeepsFavor;
    j["UnlockedRunes"] = BoolsToJson(UnlockedRunes);
    j["HasSeenRuneTutorial"] = BoolsToJson(HasSeenRuneTutorial);
    j["HasTopCardLens"] = HasTopCardLens;
    j["HasBossKey"] = HasBossKey;
    j["HasBeatBoss"] = HasBeatBoss;
    j["Bank"] = Bank;
    j["CardsDealtThisGame"] = CardsDealtThisGame;
    j["GameOver"] = GameOver;
    j["RuneCharges"] = BoolsToJson(RuneCharges);
    j["AdditionalCardIndex"] = AdditionalCardIndex;
    j["AdditionalCardData"] = CardToJson(AdditionalCardData);
    j["DialogueIndex"] = DialogueIndex;
    j["UnlockedDialogueBanks"] = IntsToJson(UnlockedDialogueBanks);
    j["AtCasino"] = AtCasino;
    j["TopScores"] = IntsToJson(TopScores);
    j["PreferredLanguage"] = PreferredLanguage;
    j["CardsUpgraded"] = CardsUpgraded;
    j["SlotMachineCoinsSpent"] = SlotMachineCoinsSpent;
    j["FirstDrinkBought"] = FirstDrinkBought;
    // A language name read from a damaged file may not be UTF-8: write replacement characters
    // rather than fail the save.
    return j.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, Log& log, std::string* error) {
    Json root;
    DepthLimitedBuilder builder(root, kMaxDepth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                         /*strict=*/true)) {
        if (error)
            *error = "not valid JSON (" + builder.Error() + ")";
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error)
            *error = std::string("holds ") + TypeName(root) + ", not an object";
        return std::nullopt;
    }

    std::vector<std::string> notes;
    if (builder.TooDeep())
        notes.push_back("values nested deeper than " + std::to_string(kMaxDepth) + " levels were dropped");
    Reader r(root, notes);
    PlayerData d;
    d.HasSeenIntro = r.Bool("HasSeenIntro");
    d.HasSeenShopIntro = r.Bool("HasSeenShopIntro");
    d.HasSeenCasinoIntro = r.Bool("HasSeenCasinoIntro");
    d.HasSeenTarotChallengeTutorial = r.Bool("HasSeenTarotChallengeTutorial");
    d.HasFinishedFirstGame = r.Bool("HasFinishedFirstGame");
    d.HasSeenRuneGameOverTutorial = r.Bool("HasSeenRuneGameOverTutorial");

    // The row: five slots, cards first, the way the game writes it. A card that cannot be read leaves
    // its slot empty; the cards after an empty slot move up and the additional card follows its card.
    std::vector<CardRef> slots;
    std::vector<int32_t> movedTo; // original index -> packed index, -1 for an empty slot
    if (const Json* a = r.Array("DisplayedCards")) {
        if (a->size() != kDisplayedCardCount)
            r.Note("DisplayedCards", "has " + std::to_string(a->size()) + " slots, not 5" +
                                         (a->size() > kDisplayedCardCount ? "; the extra ones are ignored"
                                                                          : "; the missing ones are empty"));
        for (size_t i = 0; i < a->size() && i < kDisplayedCardCount; ++i) {
            CardRef c = CardFromJson((*a)[i], "DisplayedCards[" + std::to_string(i) + "]", notes);
            movedTo.push_back(c ? static_cast<int32_t>(slots.size()) : -1);
            if (c)
                slots.push_back(std::move(c));
        }
    }
    d.DisplayedCards = slots;
    d.DisplayedCards.resize(kDisplayedCardCount);

    d.DeckCards = CardListFromJson(r, "DeckCards", notes);
    d.GoldCards = CardListFromJson(r, "GoldCards", notes);
    d.ScoredHands = HandMapFromJson<int32_t>(r, "ScoredHands", [](const Json& v) -> std::optional<int32_t> {
        const auto i = AsInteger(v);
        if (!i)
            return std::nullopt;
        // A written score is never negative; 0 is the sheet's "looked up, not written".
        return Clamp32(*i, 0, kInt32Max);
    });
    d.TutorializedHands =
        HandMapFromJson<bool>(r, "TutorializedHands", [](const Json& v) -> std::optional<bool> {
            if (!v.is_boolean())
                return std::nullopt;
            return v.get<bool>();
        });
    d.BaseScore = r.Int("BaseScore", 0);
    d.DealCount = r.Int("DealCount", 0);
    // CardsDealt is never filled by the game and is ignored.
    d.MusicOn = r.Bool("MusicOn");
    d.SFXOn = r.Bool("SFXOn");
    d.VibrationOn = r.Bool("VibrationOn");
    d.CompletedChallenges = IntListFromJson(
        r, "CompletedChallenges", 0, static_cast<int32_t>(CardData::Challenges::TheHierophant), "challenges");
    d.GamesPlayed = r.Int("GamesPlayed", 0);
    constexpr int32_t kLastChallenge = static_cast<int32_t>(CardData::Challenges::TheHierophant);
    d.TrackedChallenge = r.Int("TrackedChallenge", -1, kLastChallenge, -1);
    d.TrackedTarotChallenge = r.Int("TrackedTarotChallenge", -1, kLastChallenge, -1);
    d.HasUnlockedCasino = r.Bool("HasUnlockedCasino");
    d.HasUnlockedTarot = r.Bool("HasUnlockedTarot");
    d.HasUnlockedTarotChallenges = r.Bool("HasUnlockedTarotChallenges");
    d.HasPendingTarotUnlock = r.Bool("HasPendingTarotUnlock");
    d.HasSuitLensClub = r.Bool("HasSuitLensClub");
    d.HasSuitLensDiamond = r.Bool("HasSuitLensDiamond");
    d.HasSuitLensSpade = r.Bool("HasSuitLensSpade");
    d.HasSuitLensHeart = r.Bool("HasSuitLensHeart");
    d.HasGoldLens = r.Bool("HasGoldLens");
    d.HasCardLens = r.Bool("HasCardLens");
    d.HasCardCounter = r.Bool("HasCardCounter");
    d.HasBarkeepsFavor = r.Bool("HasBarkeepsFavor");
    d.UnlockedRunes = r.Bools<kRuneCount>("UnlockedRunes");
    d.HasSeenRuneTutorial = r.Bools<kRuneCount>("HasSeenRuneTutorial");
    d.HasTopCardLens = r.Bool("HasTopCardLens");
    d.HasBossKey = r.Bool("HasBossKey");
    d.HasBeatBoss = r.Bool("HasBeatBoss");
    d.Bank = r.Int("Bank");
    d.CardsDealtThisGame = r.Int("CardsDealtThisGame", 0);
    d.GameOver = r.Bool("GameOver");
    d.RuneCharges = r.Bools<kRuneCount>("RuneCharges");

    // The additional card needs the card of its slot.
    const int32_t savedIndex =
        r.Int("AdditionalCardIndex", -1, static_cast<int32_t>(kDisplayedCardCount) - 1, -1);
    CardRef additional;
    if (const Json* v = r.Find("AdditionalCardData"))
        additional = CardFromJson(*v, "AdditionalCardData", notes);
    d.AdditionalCardIndex = -1;
    if (additional && savedIndex >= 0) {
        const int32_t packed =
            static_cast<size_t>(savedIndex) < movedTo.size() ? movedTo[static_cast<size_t>(savedIndex)] : -1;
        if (packed >= 0) {
            d.AdditionalCardIndex = packed;
            d.AdditionalCardData = additional;
        } else {
            notes.push_back("AdditionalCardIndex " + std::to_string(savedIndex) +
                            " names an empty slot; the additional card is dropped");
        }
    } else if (additional) {
        notes.push_back("AdditionalCardData has no slot (AdditionalCardIndex -1); dropped");
    }

    d.DialogueIndex = r.Int("DialogueIndex", 0);
    {
        const auto banks = IntListFromJson(r, "UnlockedDialogueBanks", DialogueBankManager::kFirstBank,
                                           DialogueBankManager::kLastBank, "dialogue banks");
        size_t repeated = 0;
        for (int32_t b : banks) {
            const auto bank = static_cast<DialogueBankManager::BankName>(b);
            if (std::find(d.UnlockedDialogueBanks.begin(), d.UnlockedDialogueBanks.end(), bank) !=
                d.UnlockedDialogueBanks.end())
                ++repeated;
            else
                d.UnlockedDialogueBanks.push_back(bank);
        }
        if (repeated)
            r.Note("UnlockedDialogueBanks", "lists " + std::to_string(repeated) + " banks twice; read once");
    }
    d.AtCasino = r.Bool("AtCasino");
    {
        // Only positive totals enter the list, highest first, at most four.
        d.TopScores = IntListFromJson(r, "TopScores", 1, kInt32Max, "positive scores");
        std::vector<int32_t> sorted = d.TopScores;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        if (sorted.size() > kTopScoreCount)
            sorted.resize(kTopScoreCount);
        if (sorted != d.TopScores)
            r.Note("TopScores", "is not the best four, highest first; read as the highest four");
        d.TopScores = std::move(sorted);
    }
    d.PreferredLanguage = r.String("PreferredLanguage");
    d.CardsUpgraded = r.Int("CardsUpgraded", 0);
    d.SlotMachineCoinsSpent = r.Int("SlotMachineCoinsSpent", 0);
    d.FirstDrinkBought = r.Bool("FirstDrinkBought");

    for (const auto& n : notes)
        log.Write("Save file: " + n);
    return d;
}

} // namespace ms
