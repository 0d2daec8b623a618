/*
 * Plays scripted visits to several places of the game and compares two drawings of the same frame:
 * the one the renderer makes by repainting parts, and one drawn whole. Places supplies a save and
 * a script, the test starts an app from that save, and "wait" lines step it through compared
 * frames while the other lines go to ScriptDriver. Apart measures how the two pictures differ.
 * Counters kept along the way show at the end that partial repainting really took place.
 */
#include "AppTestSupport.h"

#include "backend/sdl/ScriptDriver.h"
#include "scene/TableScene.h"

#include <sstream>

namespace ms::test {
namespace {

// How two pictures `width` pixels wide differ: the largest difference of a colour channel, how many
// pixels differ, and the box around those.
struct Apart {
    int most = 0;
    size_t over = 0;
    // The box starts inside out, with minimums at 2^30 and maximums at -1, so the first differing
    // pixel sets all four sides. It means something only when over is above zero.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;

    Apart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            int d = 0;
            // Shifts 0, 8 and 16 cover the three low bytes; the top byte is left out of the
            // comparison. For 0x102030 against 0x102533 the differences are 3, 5 and 0, so d is 5.
            for (int shift = 0; shift < 24; shift += 8)
                d = std::max(d, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                         static_cast<int>((b[i] >> shift) & 0xff)));
            most = std::max(most, d);
            if (d == 0)
                continue;
            ++over;
            // Pixels are stored row by row: at width 640, index 1290 is x 10, y 2.
            const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
};

std::string Card(int suit, int value) {
    return "{\"CardType\": 0, \"Suit\": " + std::to_string(suit) +
           ", \"Challenge\": -1, \"Value\": " + std::to_string(value) +
           ", \"DealModifier\": 0, \"ScoreModifier\": 0, \"RuneAffected\": false}";
}

// A place in the game reached by a play script from a save, where the picture keeps changing in ways
// of its own: the riffle and the deal, cards held and dealt again, a row written and crossed off; the
// barkeep's box and portrait, the cursor's marker, the slot machine's wheels, the tarot reader's table,
// the boss fight's effects.
struct Place {
    const char* name;
    std::string save;
    const char* script; // "wait" lines run checked frames; the other lines run as a script's do
};

// Built anew on each call. The test parameters are indices into this list, and the test and its
// name both look the place up again, so the order must not vary between calls.
std::vector<Place> Places() {
    const std::string casino = R"({"HasSeenIntro": true, "HasSeenShopIntro": true, "HasSeenCasinoIntro": true,
        "HasFinishedFirstGame": true, "HasUnlockedCasino": true, "UnlockedDialogueBanks": [0], "Bank": 180,
        "TrackedChallenge": -1,
        "TrackedTarotChallenge": -1})";
    const std::string tarot = R"({"HasSeenIntro": true, "HasSeenShopIntro": true,
        "HasSeenTarotChallengeTutorial": true, "HasFinishedFirstGame": true, "HasUnlockedTarot": true,
        "HasPendingTarotUnlock": true, "CompletedChallenges": [5], "UnlockedDialogueBanks": [0],
        "Bank": 120, "TrackedChallenge": -1, "TrackedTarotChallenge": -1})";
    const std::string boss = R"({"HasSeenIntro": true, "HasFinishedFirstGame": true, "DisplayedCards": [)" +
                             Card(3, 14) + "," + Card(2, 14) + "," + Card(1, 14) + "," + Card(0, 14) + "," +
                             Card(3, 2) + R"(], "DeckCards": [)" + Card(2, 13) + "," + Card(2, 12) + "," +
                             Card(2, 11) + "," + Card(2, 10) + "," + Card(2, 9) + "," + Card(2, 8) +
                             R"(], "DealCount": 2, "CardsDealtThisGame": 5,
        "UnlockedRunes": [true, true, true, true, true, true],
        "HasSeenRuneTutorial": [true, true, true, true, true, true],
        "RuneCharges": [true, true, true, true, true, true], "HasBossKey": true,
        "UnlockedDialogueBanks": [0], "TrackedChallenge": -1, "TrackedTarotChallenge": -1})";
    return {
        {"a played hand", ReturningPlayerSave(),
         "wait 0.6\ntap dialogue\nwait 2\ntap card 1\ntap card 3\ndeal\nwait 1.5\ntap row Varnel\nwait 2"},
        {"welcome and cursor", ReturningPlayerSave(),
         "wait 0.6\ntap dialogue\nwait 1.5\npad connect xbox\nwait 0.3\npad dpright\nwait 0.3\npad dpright\n"
         "wait 0.3\npad a\nwait 0.3\npad dpdown\nwait 0.3\npad dpup\nwait 0.3\npad b\nwait 0.5\npad x\nwait "
         "1.5"},
        {"casino slot machine", casino,
         "wait 1\nread\nwait 1\ntap sign Shop\nwait 1.1\ntap sign Casino\nwait 1.1\ntap end-game\ntap "
         "end-game\nwait 1.5\n"
         "deal\nwait 2\ntap slot\nwait 4.5"},
        {"tarot reader", tarot, "wait 1\nread\nwait 1\ntap sign Shop\nwait 1.1\ntap sign Tarot\nwait 3"},
        {"boss fight", boss,
         "wait 1\nread\nwait 1.5\nrune Split\ntap card 4\nwait 1.5\ntap elder-flush\nwait 5\nread\nwait 4"},
    };
}

class KeptPicture : public testing::TestWithParam<std::tuple<RendererChoice, size_t>> {};

// Wherever the game goes, what the renderer keeps and repaints in part, frame after frame, is what
// drawing every command of the frame shows, on both renderers: nothing the new picture lacks stays on
// the screen.
TEST_P(KeptPicture, EveryPlaceShowsTheWholePicture) {
    const auto [choice, index] = GetParam();
    const Place place = Places()[index];
    SCOPED_TRACE(place.name);
    constexpr int kWidth = 640, kHeight = 360;
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); }, kWidth, kHeight, 7, choice);
    ASSERT_TRUE(a.app);
    const std::string used = a.platform->RendererName();
    // A prefix test, so "opengles2" counts as OpenGL too. If another renderer was used instead,
    // the case is skipped rather than passed under the wrong name.
    if (choice == RendererChoice::OpenGL && used.rfind("opengl", 0) != 0)
        GTEST_SKIP() << "no GL renderer here (" << used << ")";
    // The first app was built before the save existed. It is taken down, player.json is written,
    // and a second app is built on the same platform to start from it.
    a.app.reset();
    std::ofstream(a.data.path / "player.json", std::ios::trunc) << place.save;
    AppOptions options;
    options.dataDir = a.data.path;
    a.app = std::make_unique<App>(*a.platform, options, [](Platform& p) { return BuildTableScene(p); });

    // Taken from the second app; a reference got before the reset would dangle.
    SceneRenderer& r = a.app->Renderer();
    SDL_Renderer* sdl = a.platform->Renderer();
    size_t compared = 0, partial = 0, withBase = 0, failures = 0;
    auto frame = [&] {
        a.app->Step(App::kFixedStep);
        if (!r.Changed())
            return;
        r.Draw();
        // The picture is read before SDL_RenderPresent, after which the back buffer's contents
        // can't be relied on. The stats are taken before DrawWhole so that they describe the
        // partial draw.
        const auto kept = ReadWindow(sdl, kWidth, kHeight);
        const SceneRenderer::Stats st = r.GetStats();
        partial += st.paintedPixels < kWidth * kHeight;
        withBase += st.baseCommands > 0;
        r.DrawWhole();
        const auto whole = ReadWindow(sdl, kWidth, kHeight);
        const Apart apart(kept, whole, kWidth);
        // Only frames that differ raise the count, and the first three of them are reported, which
        // keeps one lasting fault from flooding the log.
        if (apart.over > 0 && failures++ < 3)
            ADD_FAILURE() << "frame " << compared << ": " << apart.over << " pixels off, by up to "
                          << apart.most << ", within " << apart.x0 << "," << apart.y0 << " to " << apart.x1
                          << "," << apart.y1;
        ++compared;
        SDL_RenderPresent(sdl);
        a.platform->FinishFrame();
    };
    ScriptDriver driver(*a.app, *a.platform);
    std::istringstream lines(place.script);
    std::string line, error;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.rfind("wait ", 0) == 0) {
            // Sixty frames to the second, rounded to the nearest: "wait 0.3" gives 18 and "wait
            // 1.5" gives 90.
            for (int i = 0; i < static_cast<int>(std::stod(line.substr(5)) * 60.0 + 0.5); ++i)
                frame();
            continue;
        }
        // Frames stepped inside the driver do not pass through the lambda above, so they are not
        // compared; a wait has to follow an action for its effect to be checked.
        ASSERT_TRUE(driver.RunLine(line, number, error)) << line << ": " << error;
    }
    // Without these bounds the test could pass on a still picture or on a renderer that repainted
    // everything. With 201 frames compared, at least 101 must be partial and 51 must use the base.
    EXPECT_GT(compared, 100u);
    EXPECT_GT(partial, compared / 2) << "most frames repaint a part of the picture";
    EXPECT_GT(withBase, compared / 4) << "the settled layers come from the base texture";
}

INSTANTIATE_TEST_SUITE_P(Places, KeptPicture,
                         testing::Combine(testing::Values(RendererChoice::Software, RendererChoice::OpenGL),
                                          testing::Range(size_t{0}, Places().size())),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the space in "boss fight" becomes an underscore.
                             std::string name = std::string(RendererChoiceName(std::get<0>(info.param))) +
                                                "_" + Places()[std::get<1>(info.param)].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace ms::test
