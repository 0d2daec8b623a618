/*
 * Checks how the shop's stock file is read. Parse takes JSON text and either returns a stock or
 * gives a reason for refusing it, while Load never refuses: on bad text it logs a line and returns
 * the fallback stock. The tests run the shipped file, a row of spoilt copies of one good stock,
 * and the fallback itself through the same Parse, so all are held to the same rules.
 */
#include "game/economy/ShopStock.h"
#include "engine/Log.h"
#include "engine/Storage.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using I = ShopItem::ShopItems;
using Json = nlohmann::json;

// Derives the description key from the item's name by upper-casing it, so HeartLens gets
// SHOP_ITEM_HEARTLENS. The cast to unsigned char is needed because toupper is undefined for
// negative values.
Json Item(const char* kind, int cost) {
    std::string key = "SHOP_ITEM_";
    for (const char* p = kind; *p; ++p)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return {{"item", kind}, {"cost", cost}, {"descriptionKey", key}};
}

// A small stock that keeps every rule. The refusal cases each start from a fresh copy and spoil
// one thing, so slot contents and their order matter here: the cases reach for entries by index.
Json Valid() {
    return {{"slots",
             {{Item("Drink", 5)},
              {Item("CardCounterPencil", 15), Item("HeartLens", 30)},
              {Item("GoldChallengeTable", 25)},
              {Item("TarotInvite", 40), Item("BrokenRune", 75)}}}};
}

TEST(ShopStock, TheShippedStockKeepsToTheStockingRules) {
    // Reads the asset from the source tree, so the test does not depend on the directory it is run
    // from.
    const auto text =
        Storage::ReadFile(std::filesystem::path(MOONSTONE_SOURCE_DIR) / "assets" / ShopStock::kPath);
    ASSERT_TRUE(text.has_value());
    std::string error;
    const auto stock = ShopStock::Parse(*text, &error);
    ASSERT_TRUE(stock.has_value()) << error;
    // Slots 1 and 3 hold a list the player works through, so a lost entry would make an item
    // impossible to buy.
    EXPECT_EQ(stock->slots[1].size(), 6u);
    EXPECT_EQ(stock->slots[3].size(), 5u);
    // A new player can buy the first drink after the first game: a total of 100 pays 6 chips.
    EXPECT_LE(stock->slots[0][0].cost, 6);
}

TEST(ShopStock, AFileThatBreaksARuleIsRefusedWithItsReason) {
    // The edit is a plain function pointer, so the lambdas can capture nothing and must build
    // their own stock. The reason is a fragment to be found in the error, not the whole message.
    struct Case {
        const char* what;
        Json (*edit)();
        const char* reason;
    };
    const Case cases[] = {
        {"three slots",
         [] {
             Json j = Valid();
             j["slots"].erase(3);
             return j;
         },
         "four item lists"},
        {"an unknown item",
         [] {
             Json j = Valid();
             // The control character must not reach the message as it is; the expected reason
             // shows a question mark in its place.
             j["slots"][1][0]["item"] = "Pickaxe\x01";
             return j;
         },
         "unknown item \"Pickaxe?\""},
        {"a negative price",
         [] {
             Json j = Valid();
             j["slots"][1][0]["cost"] = -1;
             return j;
         },
         "cost"},
        {"a price in pieces",
         [] {
             Json j = Valid();
             j["slots"][1][0]["cost"] = 1.5;
             return j;
         },
         "cost"},
        {"a price beyond reason",
         [] {
             Json j = Valid();
             // Too large for 32 bits. Cut down to them it would become 705032704, a price that
             // looks ordinary, so the range has to be checked on the full number.
             j["slots"][1][0]["cost"] = 5000000000LL;
             return j;
         },
         "cost"},
        {"a key that is not a key",
         [] {
             Json j = Valid();
             j["slots"][0][0]["descriptionKey"] = "drink";
             return j;
         },
         "descriptionKey"},
        {"slot 0 without the drink",
         [] {
             Json j = Valid();
             j["slots"][0][0] = Item("Eraser", 1);
             return j;
         },
         "slot 0"},
        {"slot 2 without the challenge",
         [] {
             Json j = Valid();
             j["slots"][2] = Json::array();
             return j;
         },
         "slot 2"},
        {"the gold lens in slot 1",
         [] {
             Json j = Valid();
             j["slots"][1].push_back(Item("GoldLens", 9));
             return j;
         },
         "slot 1 cannot hold GoldLens"},
        {"a lens twice",
         [] {
             Json j = Valid();
             // HeartLens is already in this slot at 30; a different price does not make it a
             // different item.
             j["slots"][1].push_back(Item("HeartLens", 9));
             return j;
         },
         "twice"},
        {"slot 3 out of order",
         [] {
             Json j = Valid();
             // Puts BrokenRune before TarotInvite. The items are all right for the slot and only
             // their order is wrong.
             std::swap(j["slots"][3][0], j["slots"][3][1]);
             return j;
         },
         "must be TarotInvite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Dumping writes the control character as an escape, so each text is valid JSON and is
        // refused for its content, not its syntax.
        EXPECT_FALSE(ShopStock::Parse(c.edit().dump(), &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ShopStock::Parse("{\"slots\": [", &error).has_value());
    // Two hundred nested arrays are well-formed JSON, so this is refused for its depth or shape,
    // unlike the cut-off text above it.
    EXPECT_FALSE(ShopStock::Parse(std::string(200, '[') + std::string(200, ']'), &error).has_value());
    // The unspoilt stock must pass, which shows that each refusal above came from its edit.
    EXPECT_TRUE(ShopStock::Parse(Valid().dump(), &error).has_value()) << error;
}

TEST(ShopStock, AnUnusableFileGivesTheFallbackStockAndSaysWhy) {
    Log log;
    // Recording has to be on before the load, since the log's lines are what the test reads.
    log.SetRecording(true);
    const ShopStock stock = ShopStock::Load(std::string("not json"), log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("fallback"), std::string::npos);
    EXPECT_EQ(stock.slots[0][0].kind, I::Drink);
    EXPECT_EQ(stock.slots[1].size(), 6u);
    EXPECT_EQ(stock.slots[2][0].kind, I::GoldChallengeTable);
    EXPECT_EQ(stock.slots[3].back().kind, I::BarkeepsFavor);
    EXPECT_EQ(stock.slots[1][1].descriptionKey, "SHOP_ITEM_HEARTLENS");
    std::string error;
    // The fallback itself keeps to the rules.
    Json j;
    // Writes the fallback back out in the file's own form and parses it. This also proves that
    // ShopItemName gives the very names that Parse accepts.
    j["slots"] = Json::array();
    for (const auto& slot : stock.slots) {
        Json list = Json::array();
        for (const auto& item : slot)
            list.push_back({{"item", ShopItem::ShopItemName(item.kind)},
                            {"cost", item.cost},
                            {"descriptionKey", item.descriptionKey}});
        j["slots"].push_back(list);
    }
    EXPECT_TRUE(ShopStock::Parse(j.dump(), &error).has_value()) << error;
}

} // namespace
} // namespace ms
