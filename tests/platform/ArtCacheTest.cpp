/*
 * Checks the file that keeps painted textures from one run to the next. A filled cache is closed,
 * its file is reopened, aged by version or damaged, and a second cache shows what it will still
 * hand out. Pixels come from a formula, so a texture read back can be compared with a fresh copy.
 * Saving depends on how much painting has been added, and a test waits after saving before it asks
 * the same cache for what was written.
 */
#include "engine/ArtCache.h"
#include "support/ToolRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace ms::test {
namespace {

// A texture of its own pattern, different for every `n`.
std::vector<uint32_t> Pattern(int n, int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    // The top byte is fixed and the rest moves by 31 a pixel and 7919 a texture. For the sizes
    // used here the sum stays below the top byte, so the two parts do not mix.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = 0xff000000u | static_cast<uint32_t>(n * 7919 + static_cast<int>(i) * 31);
    return px;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file when the function returns.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Twelve textures written to a fresh cache folder.
void Fill(const std::filesystem::path& folder, const std::string& version) {
    // Each texture has its own size, so number 5 is 25 by 15. There is no wait after the save: the
    // callers open the file straight away and rely on it being complete once this cache is
    // destroyed.
    ArtCache cache(folder, version);
    for (int n = 0; n < 12; ++n) {
        const auto px = Pattern(n, 20 + n, 10 + n);
        cache.Add("texture " + std::to_string(n), px.data(), 20 + n, 10 + n, 1.0);
    }
    cache.Save();
}

TEST(ArtCache, WhatWasSavedIsFoundAgainForTheSameVersionOnly) {
    TempFolder dir;
    Fill(dir.path, "v1");
    {
        ArtCache cache(dir.path, "v1");
        EXPECT_FALSE(cache.Stale());
        EXPECT_EQ(cache.Loaded(), 12u);
        const auto found = cache.Find("texture 5");
        ASSERT_TRUE(found);
        ASSERT_EQ(found->width, 25);
        ASSERT_EQ(found->height, 15);
        EXPECT_TRUE(std::equal(found->data, found->data + 25 * 15, Pattern(5, 25, 15).begin()));
        EXPECT_FALSE(cache.Find("never painted"));
    }
    // Another version's file is not read; the next save replaces it with this version's textures.
    ArtCache other(dir.path, "v2");
    EXPECT_TRUE(other.Stale());
    EXPECT_FALSE(other.Find("texture 5"));
    const auto px = Pattern(99, 8, 8);
    other.Add("new", px.data(), 8, 8, 1.0);
    other.Save();
    other.Wait();
    // The same cache object must now answer from the file it has just written, without being
    // opened again.
    EXPECT_FALSE(other.Stale());
    EXPECT_TRUE(other.Find("new"));
    EXPECT_FALSE(other.Find("texture 5"));
}

TEST(ArtCache, ALittleNewPaintingIsNotWorthWritingTheFileAgain) {
    TempFolder dir;
    Fill(dir.path, "v1");
    const auto file = dir.path / ArtCache::kFileName;
    // An unchanged write time is the proof that the small additions did not cause the file to be
    // written.
    const auto written = std::filesystem::last_write_time(file);
    {
        // A little before the first picture, a little more after it.
        ArtCache cache(dir.path, "v1");
        const auto px = Pattern(50, 4, 4);
        // Each addition stays at half the limit that applies to it, one before Started and one
        // after, so neither is enough for a save.
        cache.Add("a small text", px.data(), 4, 4, ArtCache::kWorthSavingAtStart / 2);
        cache.Started();
        cache.Add("another small text", px.data(), 4, 4, ArtCache::kWorthSaving / 2);
        cache.Save();
    }
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    {
        ArtCache cache(dir.path, "v1");
        EXPECT_FALSE(cache.Find("a small text"));
        const auto px = Pattern(51, 64, 64);
        cache.Add("a big panel", px.data(), 64, 64, ArtCache::kWorthSaving * 2);
        cache.Save();
        cache.Wait();
        EXPECT_TRUE(cache.Find("a big panel"));
        // The twelve from Fill and the big panel; the small text of the block before was never
        // written.
        EXPECT_EQ(cache.Loaded(), 13u);
    }
    // What every start paints before its first picture is worth a save sooner.
    ArtCache cache(dir.path, "v1");
    // Started is not called here, so the limit for the time before the first picture applies.
    const auto px = Pattern(52, 8, 8);
    cache.Add("the first picture's", px.data(), 8, 8, ArtCache::kWorthSavingAtStart * 2);
    cache.Save();
    cache.Wait();
    EXPECT_EQ(cache.Loaded(), 14u);
}

TEST(ArtCache, DamagedPixelsAreNeverHandedOutAndTheNextSaveLeavesThemOut) {
    // A fixed seed damages the same bytes on every run, so a failing round can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TempFolder dir;
        Fill(dir.path, "v1");
        const auto file = dir.path / ArtCache::kFileName;
        std::string bytes = ReadAll(file);
        ASSERT_GT(bytes.size(), 4096u);
        // Bytes flipped somewhere in the second half, where the pixels are.
        for (int k = 0; k < 3; ++k)
            bytes[bytes.size() / 2 + rng() % (bytes.size() / 2)] ^= static_cast<char>(1 + rng() % 255);
        // Each flip uses a value from 1 to 255, so no single flip leaves its byte as it was.
        WriteAll(file, bytes);
        ArtCache cache(dir.path, "v1");
        int found = 0;
        for (int n = 0; n < 12; ++n)
            if (const auto f = cache.Find("texture " + std::to_string(n))) {
                ++found;
                EXPECT_TRUE(
                    std::equal(f->data, f->data + (20 + n) * (10 + n), Pattern(n, 20 + n, 10 + n).begin()))
                    << "texture " << n << " came back changed";
            }
        // Each texture is either found intact or counted as rejected, with no third outcome. With
        // two rejected, ten are found, and the cache opened after the save must load ten.
        EXPECT_EQ(found + static_cast<int>(cache.Rejected()), 12);
        cache.Save();
        cache.Wait();
        ArtCache again(dir.path, "v1");
        EXPECT_EQ(again.Loaded(), static_cast<size_t>(found)) << "the damaged ones are left out";
        EXPECT_EQ(again.Rejected(), 0u);
    }
}

TEST(ArtCache, AFileThatIsNotOneIsNotRead) {
    const std::vector<std::string> junk = {"", "MSART", std::string(5000, '\xff'), "MSART\x01\0\0garbage"};
    for (const std::string& bytes : junk) {
        TempFolder dir;
        Fill(dir.path, "v1");
        WriteAll(dir.path / ArtCache::kFileName, bytes);
        ArtCache cache(dir.path, "v1");
        EXPECT_FALSE(cache.Find("texture 0"));
        EXPECT_EQ(cache.Loaded(), 0u);
    }
    // A damaged index: the whole file is passed over.
    TempFolder dir;
    Fill(dir.path, "v1");
    std::string bytes = ReadAll(dir.path / ArtCache::kFileName);
    // Changes one bit near the front of the file. Damaged pixels cost only their own texture, but
    // a damaged index makes the whole file unusable, since nothing in it can be located reliably.
    bytes[40] ^= 0x10;
    WriteAll(dir.path / ArtCache::kFileName, bytes);
    ArtCache cache(dir.path, "v1");
    EXPECT_TRUE(cache.Stale());
    EXPECT_EQ(cache.Loaded(), 0u);
}

} // namespace
} // namespace ms::test
