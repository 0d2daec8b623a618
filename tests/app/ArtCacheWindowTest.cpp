#include "AppTestSupport.h"

#include "backend/sdl/CardFaces.h"
#include "engine/ArtCache.h"
#include "scene/TableScene.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>

namespace ms::test {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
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

TEST(ArtCacheWindow, NeverShowsADamagedOrStaleCacheAndWritesItAgain) {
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

// A first start reads the card deck for the faces it deals, paints the rest of them ahead while the
// table rests and then lets the deck go. A later start finds every face in the art cache and never
// reads the deck, and its first picture, drawn over the settled layers the first start kept, is the
// whole picture.
TEST(ArtCacheWindow, ALaterStartNeedsNeitherTheDeckNorTheLayersBeneath) {
    if (CardFaces::FindDeck().empty())
        GTEST_SKIP() << "no card deck installed";
    OffscreenApp a(Table, 640, 360, 3, RendererChoice::Software);
    ASSERT_TRUE(a.app);
    a.PastTheWelcome();
    a.Seconds(3.0);
    for (int i = 0; i < 300 && a.app->Renderer().HasRestWork(); ++i)
        a.Frames(1);
    EXPECT_FALSE(a.app->Renderer().HasRestWork());
    EXPECT_FALSE(a.app->Renderer().GetStats().deckHeld) << "let go once the faces were painted";

    auto restart = [&] {
        a.app.reset(); // keeps the base texture and saves the art cache
        AppOptions options;
        options.dataDir = a.data.path;
        a.app = std::make_unique<App>(*a.platform, options, Table);
    };
    restart();
    std::set<std::string> faces;
    for (const std::string& key : a.app->Art()->Keys())
        if (key.rfind("card:s", 0) == 0 && key.find("@turned") == std::string::npos)
            faces.insert(key);
    EXPECT_EQ(faces.size(), 52u) << "every face at the size shown";

    SceneRenderer& r = a.app->Renderer();
    a.app->Step(App::kFixedStep);
    r.Draw();
    const auto kept = ReadWindow(a.platform->Renderer(), 640, 360);
    EXPECT_GT(r.GetStats().baseCommands, 50u) << "the settled layers came from the art cache";
    r.DrawWhole();
    EXPECT_EQ(PixelsApart(kept, ReadWindow(a.platform->Renderer(), 640, 360)), 0u);
    a.Seconds(3.0);
    EXPECT_FALSE(a.app->Renderer().GetStats().deckHeld) << "the deck was read again";
}

// The card faces are drawn from the installed deck: a changed deck file (an update, a reinstall) makes
// the art kept from the old one stale, so its faces are painted afresh; the same deck finds it good.
TEST(ArtCacheWindow, AChangedCardDeckPaintsTheArtAgain) {
    const std::filesystem::path installed = CardFaces::FindDeck();
    if (installed.empty())
        GTEST_SKIP() << "no card deck installed";
    TempFolder share;
    const std::filesystem::path deck =
        share.path /
        std::filesystem::relative(installed, installed.parent_path().parent_path().parent_path());
    std::filesystem::create_directories(deck.parent_path());
    std::filesystem::copy_file(installed, deck);
    const char* was = std::getenv("XDG_DATA_DIRS");
    const std::string saved = was ? was : "";
    ::setenv("XDG_DATA_DIRS", share.path.c_str(), 1);
    ASSERT_EQ(CardFaces::FindDeck(), deck);

    OffscreenApp a(Table, 480, 270, 3, RendererChoice::Software);
    ASSERT_TRUE(a.app);
    auto restart = [&] {
        a.app.reset(); // saves the art cache
        AppOptions options;
        options.dataDir = a.data.path;
        a.app = std::make_unique<App>(*a.platform, options, Table);
    };
    a.Seconds(3.0);
    restart();
    ASSERT_TRUE(a.app->Art());
    EXPECT_FALSE(a.app->Art()->Stale()) << "the same deck";
    EXPECT_GT(a.app->Art()->Loaded(), 10u);
    std::filesystem::last_write_time(deck, std::filesystem::last_write_time(deck) - std::chrono::hours(24));
    restart();
    EXPECT_TRUE(a.app->Art()->Stale()) << "the deck changed";
    a.Seconds(3.0);
    restart();
    EXPECT_FALSE(a.app->Art()->Stale()) << "written again for the deck as it is now";

    a.app.reset();
    if (was)
        ::setenv("XDG_DATA_DIRS", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_DIRS");
}

} // namespace
} // namespace ms::test
