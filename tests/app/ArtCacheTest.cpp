#include "AppTestSupport.h"

#include "backend/sdl/ArtCache.h"
#include "scene/TableScene.h"

#include <fstream>
#include <random>

namespace ms::test {
namespace {

// A texture of its own pattern, different for every `n`.
std::vector<uint32_t> Pattern(int n, int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = 0xff000000u | static_cast<uint32_t>(n * 7919 + static_cast<int>(i) * 31);
    return px;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Twelve textures written to a fresh cache folder.
void Fill(const std::filesystem::path& folder, const std::string& version) {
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
    EXPECT_FALSE(other.Stale());
    EXPECT_TRUE(other.Find("new"));
    EXPECT_FALSE(other.Find("texture 5"));
}

TEST(ArtCache, ALittleNewPaintingIsNotWorthWritingTheFileAgain) {
    TempFolder dir;
    Fill(dir.path, "v1");
    const auto file = dir.path / ArtCache::kFileName;
    const auto written = std::filesystem::last_write_time(file);
    {
        ArtCache cache(dir.path, "v1");
        const auto px = Pattern(50, 4, 4);
        cache.Add("a small text", px.data(), 4, 4, ArtCache::kWorthSaving / 10);
        cache.Save();
    }
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    ArtCache cache(dir.path, "v1");
    EXPECT_FALSE(cache.Find("a small text"));
    const auto px = Pattern(51, 64, 64);
    cache.Add("a big panel", px.data(), 64, 64, ArtCache::kWorthSaving * 2);
    cache.Save();
    cache.Wait();
    EXPECT_TRUE(cache.Find("a big panel"));
    EXPECT_EQ(cache.Loaded(), 13u);
}

TEST(ArtCache, DamagedPixelsAreNeverHandedOutAndTheNextSaveLeavesThemOut) {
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
    bytes[40] ^= 0x10;
    WriteAll(dir.path / ArtCache::kFileName, bytes);
    ArtCache cache(dir.path, "v1");
    EXPECT_TRUE(cache.Stale());
    EXPECT_EQ(cache.Loaded(), 0u);
}

// The table as the window shows it once the deal and the sheet's numbers have come to rest (how soon
// the save is read decides the frame they start on).
std::vector<uint32_t> TableShot(OffscreenApp& a) {
    a.Seconds(3.0);
    TempFolder out;
    Picture pic(Shot(*a.app, out.path, "table.png"));
    EXPECT_TRUE(pic.Ok());
    std::vector<uint32_t> px;
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) {
            const SDL_Color c = pic.At(x, y);
            px.push_back(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        }
    return px;
}

size_t PixelsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n;
}

std::unique_ptr<Scene> Table(Platform& p) {
    return BuildTableScene(p);
}

// A first-time player's window (a fresh data folder) that finds `cache` as its art cache; what it
// shows, and the art cache it leaves.
struct Start {
    std::vector<uint32_t> shown;
    int loaded = 0;
    std::string cacheAfter;
};
Start StartWith(const std::string& cache) {
    Start s;
    OffscreenApp a(Table, 480, 270, 3, RendererChoice::Software);
    if (!a.app)
        return s;
    const auto folder = a.data.path / "cache";
    if (!cache.empty()) {
        // The app reads its art cache when it is made: made again, it finds this one.
        a.app.reset();
        std::filesystem::create_directories(folder);
        WriteAll(folder / ArtCache::kFileName, cache);
        AppOptions options;
        options.dataDir = a.data.path;
        a.app = std::make_unique<App>(*a.platform, options, Table);
    }
    s.shown = TableShot(a);
    s.loaded = a.app->Renderer().GetStats().texturesLoaded;
    a.app.reset(); // saves the art cache
    s.cacheAfter = ReadAll(folder / ArtCache::kFileName);
    return s;
}

TEST(ArtCache, TheWindowNeverShowsADamagedOrStaleCacheAndWritesItAgain) {
    const Start first = StartWith("");
    ASSERT_FALSE(first.shown.empty());
    EXPECT_EQ(first.loaded, 0) << "nothing to load the first time";
    ASSERT_GT(first.cacheAfter.size(), 100000u) << "what was painted is kept";
    const Start second = StartWith(first.cacheAfter);
    EXPECT_EQ(PixelsApart(second.shown, first.shown), 0u);
    EXPECT_GT(second.loaded, 10) << "the second start paints little";

    const std::string& good = first.cacheAfter;
    std::string damaged = good, stale = good;
    // Every pixel after the first third of the file turned magenta; the index and checksums as they were.
    for (size_t i = good.size() / 3 / 4 * 4; i + 4 <= damaged.size(); i += 4)
        damaged.replace(i, 4, "\xff\x00\xff\xff", 4);
    // Another version's file, its pixels damaged as well: the painters' version in its header changed.
    const size_t v = stale.find("painters ");
    ASSERT_NE(v, std::string::npos);
    stale[v + 9] = stale[v + 9] == '9' ? '8' : '9';
    for (size_t i = good.size() / 3 / 4 * 4; i + 4 <= stale.size(); i += 4)
        stale.replace(i, 4, "\xff\x00\xff\xff", 4);
    for (const std::string* bad : {&damaged, &stale}) {
        SCOPED_TRACE(bad == &damaged ? "damaged" : "stale");
        const Start withBad = StartWith(*bad);
        EXPECT_EQ(PixelsApart(withBad.shown, first.shown), 0u) << "the bad cache showed";
        const Start after = StartWith(withBad.cacheAfter);
        EXPECT_EQ(PixelsApart(after.shown, first.shown), 0u);
        EXPECT_GT(after.loaded, 10) << "written again, and good";
    }
}

} // namespace
} // namespace ms::test
