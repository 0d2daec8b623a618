#pragma once
#include "engine/Storage.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocalizationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ms::test {

inline LocalizationManager::StringTable EnglishTable() {
    LocalizationManager::StringTable english;
    std::string error;
    EXPECT_TRUE(LocalizationManager::ParseStringFile(
        Storage::ReadFile(std::filesystem::path(MOONSTONE_ASSETS_DIR) / "Strings" / "English.txt")
            .value_or(""),
        &english, &error))
        << error;
    return english;
}

// Every identifier of a conversation has its English, which marks emphasis with {0} ... {1} only
// (the box fills in the colour tags; any other argument would show raw); `next`, the identifier one
// past its last line, has none, or the conversation's line count in the data is short.
inline void ExpectConversationInEnglish(const LocalizationManager::StringTable& english,
                                        const std::vector<std::string>& ids, const std::string& next,
                                        const std::string& what) {
    for (const std::string& id : ids) {
        auto it = english.find(id);
        ASSERT_NE(it, english.end()) << id;
        std::vector<int> used;
        std::string why;
        ASSERT_TRUE(CompositeToFmt(it->second, &why, &used)) << id << ": " << why;
        for (int index : used)
            EXPECT_TRUE(index == 0 || index == 1) << id << " uses {" << index << "}";
        const auto opens = std::count(used.begin(), used.end(), 0);
        EXPECT_EQ(opens, std::count(used.begin(), used.end(), 1)) << id << " leaves a colour open";
    }
    EXPECT_FALSE(english.count(next)) << next << " exists, but " << what << " stops before it";
}

} // namespace ms::test
