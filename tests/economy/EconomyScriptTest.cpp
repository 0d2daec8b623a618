/*
 * Runs whole scripts through the play tool and judges it by its exit status, its error text and
 * the JSON it dumps. The first test plays one visit to the shop, from an empty purse through a
 * loan to two purchases, and compares a dump from before with one from after. The second feeds the
 * tool targets it must refuse and looks for the message that names the fault.
 */
#include "support/ReturningRun.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using test::Lines;
using test::RunTool;

// The economy's script targets and dump fields, through the play tool as a bug report would use them.
TEST(EconomyScript, TheCounterLoansAndCoinsAnswerToTheirNames) {
    const char* script = "wait 1\n"
                         "dump\n"
                         "tap sign Shop\n"
                         "wait 1.1\n"
                         "read\n"       // the barkeep's welcome at the counter
                         "tap shop 0\n" // no chips yet
                         "read\n"
                         "tap loan Cash\n"
                         "read\n"
                         "hold shop 1 0.8\n" // described, not bought
                         "read\n"
                         "tap shop 0\n" // the drink
                         "read\n"
                         "tap shop 1\n" // the pencil
                         "read\n"
                         "dump\n";
    auto r = test::RunReturning("--seed 3 -", script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // Each dump command writes one line of JSON and the other commands write nothing to the
    // output, so two dumps must give exactly two lines.
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    for (const char* key : {"shop", "drink", "items", "coins", "goldCards"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_EQ(first["shop"][0]["item"], "Drink");
    EXPECT_EQ(first["shop"][1]["item"], "CardCounterPencil");
    EXPECT_EQ(first["drink"], false);
    EXPECT_EQ(first["items"], nlohmann::json::array());
    EXPECT_EQ(first["coins"], 0);
    const auto after = nlohmann::json::parse(lines[1]);
    const auto& said = after["dialogue"];
    // Looks anywhere in the dialogue list, so the test proves that a line was said, not when.
    auto saidLine = [&](const char* key) { return std::find(said.begin(), said.end(), key) != said.end(); };
    EXPECT_TRUE(saidLine("SHOP_ITEM_INSUFFICIENT_FUNDS"));
    EXPECT_TRUE(saidLine("SHOP_ITEM_CARDCOUNTERPENCIL"));
    EXPECT_TRUE(saidLine("SHOPITEM_PURCHASED_PENCIL"));
    EXPECT_EQ(after["drink"], true);
    EXPECT_EQ(after["items"], nlohmann::json::array({"Pencil"}));
    EXPECT_EQ(after["shop"][1], nullptr);
    // The loan brings 500 chips and both prices come off it. With prices of 5 and 15 the bank
    // would end at 480. The prices are taken from the first dump, so a change of stock prices does
    // not break the test.
    EXPECT_EQ(after["bank"], 500 - first["shop"][0]["cost"].get<int>() - first["shop"][1]["cost"].get<int>());
}

TEST(EconomyScript, BadTargetsStopWithTheLineNamed) {
    struct Case {
        const char* script;
        const char* fragment;
    };
    const Case cases[] = {
        {"tap shop 4\n", "bad shop slot '4'"},
        {"tap loan Gold\n", "unknown loan 'Gold'"},
        {"tap item Hat\n", "unknown table item 'Hat'"},
        {"tap coin 2\n", "expected 'coin'"},
        {"tap wagon\n", "unknown target 'wagon'"},
        {"hold shop 1\n", "hold shop <slot 0-3> <seconds>"},
        {"wait 1\ntap coin\n", "line 5: no coin in view now"},
        {"wait 1\ntap item Pencil\n", "line 5: no item Pencil in view now"},
    };
    for (const auto& c : cases) {
        auto r = test::RunReturning("-", c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.script << " -> " << r.err;
    }
}

} // namespace
} // namespace ms
