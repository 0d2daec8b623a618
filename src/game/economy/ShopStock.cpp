/*
 * Turns the shop's JSON text into four checked lists of items, or into a built-in stock when that
 * fails. Load hands the text to Parse, which checks the outer shape, reads each entry through
 * ParseItem and finally applies CheckRules to the whole. The first problem ends the parse, and its
 * reason travels back as a string into the log line, so a partly read stock is never returned. The
 * fallback is built from the same two kind tables that CheckRules tests against.
 */
#include "game/economy/ShopStock.h"

#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace ms {

namespace {

using I = ShopItem::ShopItems;
using json = nlohmann::json;

// The format needs only five levels: root object, slots array, slot list, item and field. The
// parse callback drops whatever is nested deeper than this limit.
constexpr int kMaxDepth = 8;

const std::array<I, 6> kSlotOneKinds = {I::CardCounterPencil, I::HeartLens, I::DiamondLens,
                                        I::SpadeLens,         I::ClubLens,  I::TopCardLens};
// Position matters here: CheckRules compares slot 3 with this table index by index.
const std::array<I, 5> kSlotThreeOrder = {I::TarotInvite, I::BrokenRune, I::CasinoInvite, I::BossKey,
                                          I::BarkeepsFavor};

bool IsKey(const std::string& s) {
    // The casts to unsigned char matter, as the cctype functions are undefined for negative char
    // values. HEART_2 passes, while 2_HEART, Heart and an empty string fail.
    if (s.empty() || s.size() > ShopStock::kMaxKeyLength || !std::isupper(static_cast<unsigned char>(s[0])))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
               c == '_';
    });
}

// Fields are checked in the order item, cost, descriptionKey; the first bad one fills why and ends
// the work, and Parse puts the slot number in front.
std::optional<ShopStock::Item> ParseItem(const json& j, std::string& why) {
    if (!j.is_object()) {
        why = "an item is not an object";
        return std::nullopt;
    }
    ShopStock::Item item;
    const auto name = j.find("item");
    if (name == j.end() || !name->is_string()) {
        why = "an item has no \"item\" name";
        return std::nullopt;
    }
    const auto kind = ShopItem::ShopItemFromName(name->get<std::string>());
    if (!kind) {
        std::string shown;
        // The name comes from the file, so at most 40 bytes of it are shown and unprintable ones
        // become '?', which keeps the log to one short line.
        for (char c : name->get<std::string>().substr(0, 40))
            shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
        why = "unknown item \"" + shown + "\"";
        return std::nullopt;
    }
    item.kind = *kind;
    const auto cost = j.find("cost");
    // The range is tested in 64 bits, before the narrowing to int32_t below, so 5000000000 is
    // refused rather than wrapped. A cost written as 5.0 or "5" is refused too.
    if (cost == j.end() || !cost->is_number_integer() || cost->get<int64_t>() < 0 ||
        cost->get<int64_t>() > ShopStock::kMaxCost) {
        why = std::string(ShopItem::ShopItemName(item.kind)) + " needs a whole \"cost\" from 0 to " +
              std::to_string(ShopStock::kMaxCost);
        return std::nullopt;
    }
    item.cost = static_cast<int32_t>(cost->get<int64_t>());
    const auto key = j.find("descriptionKey");
    if (key == j.end() || !key->is_string() || !IsKey(key->get<std::string>())) {
        why = std::string(ShopItem::ShopItemName(item.kind)) +
              " needs a \"descriptionKey\" of capitals, digits and underscores";
        return std::nullopt;
    }
    item.descriptionKey = key->get<std::string>();
    return item;
}

// An empty string means every rule holds. Slots 1 and 3 may be empty; for slots 0 and 2 only the
// first entry is tested, and what follows it is free.
std::string CheckRules(const ShopStock& s) {
    if (s.slots[0].empty() || s.slots[0][0].kind != I::Drink)
        return "slot 0 must start with the Drink";
    if (s.slots[2].empty() || s.slots[2][0].kind != I::GoldChallengeTable)
        return "slot 2 must start with GoldChallengeTable";
    std::vector<I> seen;
    for (const auto& item : s.slots[1]) {
        if (std::find(kSlotOneKinds.begin(), kSlotOneKinds.end(), item.kind) == kSlotOneKinds.end())
            return std::string("slot 1 cannot hold ") + ShopItem::ShopItemName(item.kind) +
                   " (only the pencil and the five lenses it counts)";
        if (std::find(seen.begin(), seen.end(), item.kind) != seen.end())
            return std::string("slot 1 holds ") + ShopItem::ShopItemName(item.kind) + " twice";
        seen.push_back(item.kind);
    }
    // Checked before the loop, which would otherwise index past the end of kSlotThreeOrder.
    if (s.slots[3].size() > kSlotThreeOrder.size())
        return "slot 3 holds more than its five items";
    for (size_t i = 0; i < s.slots[3].size(); ++i)
        if (s.slots[3][i].kind != kSlotThreeOrder[i])
            return "slot 3 item " + std::to_string(i) + " must be " +
                   ShopItem::ShopItemName(kSlotThreeOrder[i]);
    return "";
}

} // namespace

std::string ShopStock::DefaultDescriptionKey(ShopItem::ShopItems kind) {
    std::string key = "SHOP_ITEM_";
    for (const char* p = ShopItem::ShopItemName(kind); *p; ++p)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return key;
}

std::optional<ShopStock> ShopStock::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ShopStock> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const json::parser_callback_t depthLimit = [](int depth, json::parse_event_t, json&) {
        return depth <= kMaxDepth;
    };
    // With exceptions switched off by the last argument, malformed text gives a discarded value
    // instead of a throw.
    json root = json::parse(text.begin(), text.end(), depthLimit, false);
    if (root.is_discarded())
        return fail("not valid JSON");
    if (!root.is_object())
        return fail("not a JSON object");
    const auto slots = root.find("slots");
    if (slots == root.end() || !slots->is_array() || slots->size() != static_cast<size_t>(kSlotCount))
        return fail("needs \"slots\": an array of four item lists");
    ShopStock stock;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const json& list = (*slots)[static_cast<size_t>(i)];
        if (!list.is_array())
            return fail("slot " + std::to_string(i) + " is not a list");
        for (const json& j : list) {
            std::string why;
            auto item = ParseItem(j, why);
            if (!item)
                return fail("slot " + std::to_string(i) + ": " + why);
            stock.slots[static_cast<size_t>(i)].push_back(std::move(*item));
        }
    }
    if (const std::string why = CheckRules(stock); !why.empty())
        return fail(why);
    return stock;
}

ShopStock ShopStock::Fallback() {
    ShopStock s;
    auto item = [](I kind, int32_t cost) { return Item{kind, cost, DefaultDescriptionKey(kind)}; };
    s.slots[0] = {item(I::Drink, kFallbackDrinkCost)};
    for (I k : kSlotOneKinds)
        s.slots[1].push_back(item(k, kFallbackCost));
    s.slots[2] = {item(I::GoldChallengeTable, kFallbackCost)};
    for (I k : kSlotThreeOrder)
        s.slots[3].push_back(item(k, kFallbackCost));
    return s;
}

ShopStock ShopStock::Load(const std::optional<std::string>& text, Log& log) {
    if (!text) {
        log.Write(std::string(kPath) + " is missing; the shop sells its fallback stock at flat prices");
        return Fallback();
    }
    std::string error;
    if (auto stock = Parse(*text, &error))
        return *stock;
    log.Write(std::string(kPath) + " cannot be used (" + error +
              "); the shop sells its fallback stock at flat prices");
    return Fallback();
}

} // namespace ms
