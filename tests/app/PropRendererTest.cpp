/*
 * Lays out props on felt, renders the scene off screen and measures in the saved picture how much
 * of each prop's place is no longer green. Props is the one table behind both halves: PropScene
 * builds objects from it, and the test walks it again to find where each should appear. A new row
 * is therefore drawn and checked without further code, as long as it lies in view, clear of its
 * neighbours, and is not mostly cloth-green.
 */
#include "AppTestSupport.h"

#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include "scene/TableLayout.h"

#include <string>
#include <vector>

namespace ms::test {
namespace {

struct Prop {
    const char* name;
    const char* mesh;
    std::string texture;
    glm::vec3 at;
    glm::vec2 size;
    // Left out in most rows, which then lie unturned.
    glm::vec3 euler{0.f};
};

// Every kind of prop on plain felt, a coin lying flat beside one standing on its edge.
std::vector<Prop> Props() {
    // The coin on edge sits at height 0.25, half its size of 0.5, so that its rim meets the cloth;
    // the others lie just above it at 0.03.
    return {
        {"coin flat", art::kWoodenCoin, "", {-7.f, 0.03f, 3.5f}, {0.5f, 0.5f}},
        {"coin on edge", art::kWoodenCoin, "", {-5.5f, 0.25f, 3.5f}, {0.5f, 0.5f}, {0.f, 0.f, 90.f}},
        {"casino chip", art::kCasinoChip, "", {-4.f, 0.03f, 3.5f}, {0.5f, 0.5f}},
        {"lens", art::kLens, art::LensTexture("hearts"), {-2.5f, 0.03f, 3.5f}, {1.1f, 1.1f}},
        {"gold lens", art::kLens, art::LensTexture("gold"), {-1.f, 0.03f, 3.5f}, {1.1f, 1.1f}},
        {"loupe", art::kLoupe, "", {0.5f, 0.03f, 3.5f}, {0.8f, 0.8f}},
        {"pencil", art::kPencil, "", {2.5f, 0.03f, 3.5f}, {1.4f, 0.2f}},
        {"tally strip", art::kTallyStrip, "", {-6.f, 0.03f, 1.5f}, {3.f, 0.45f}},
        {"tally mark", art::kTallyMark, "", {-3.8f, 0.03f, 1.5f}, {0.1f, 0.5f}},
        {"favour", art::kFavorBadge, "", {-2.5f, 0.03f, 1.5f}, {1.f, 1.f}},
        {"moon key", art::kMoonKey, "", {-0.5f, 0.03f, 1.5f}, {1.4f, 0.6f}},
        {"price tag", art::kPriceTag, "", {1.5f, 0.03f, 1.5f}, {1.1f, 0.5f}},
        {"drink", art::kDrink, "", {3.f, 0.03f, 1.5f}, {0.9f, 0.9f}},
        {"tip jar", art::kTipJar, "", {-7.f, 0.03f, -1.f}, {1.f, 1.f}},
        {"strongbox", art::kStrongBox, "", {-5.f, 0.03f, -1.f}, {1.2f, 0.8f}},
        {"shop drink", art::kShopItem, art::ShopItemTexture("Drink"), {-3.f, 0.03f, -1.f}, {1.6f, 1.6f}},
        {"shop invitation",
         art::kShopItem,
         art::ShopItemTexture("TarotInvite"),
         {-1.f, 0.03f, -1.f},
         {1.6f, 1.6f}},
        {"shop rune", art::kShopItem, art::ShopItemTexture("BrokenRune"), {1.f, 0.03f, -1.f}, {1.6f, 1.6f}},
        {"shop challenge",
         art::kShopItem,
         art::ShopItemTexture("GoldChallengeTable"),
         {3.f, 0.03f, -1.f},
         {1.6f, 1.6f}},
        {"bar counter", art::kBarCounter, "", {0.f, 0.03f, -3.7f}, {16.f, 2.2f}},
    };
}

std::unique_ptr<Scene> PropScene(Platform& p) {
    auto scene = std::make_unique<Scene>(p, "Props");
    Scene& s = *scene;
    s.Build([&] {
        auto& cam = s.CreateObject("Main Camera");
        cam.localPosition = layout::kCameraPosition;
        cam.AddComponent<Camera>().orthographicSize = layout::kCameraOrthographicSize;
        auto& felt = s.CreateObject("Felt");
        auto& fm = felt.AddComponent<MeshRenderer>();
        fm.mesh = art::kFelt;
        fm.size = layout::kFeltSize;
        for (const Prop& prop : Props()) {
            auto& obj = s.CreateObject(prop.name);
            obj.localPosition = prop.at;
            obj.SetLocalEuler(prop.euler);
            auto& mr = obj.AddComponent<MeshRenderer>();
            mr.mesh = prop.mesh;
            mr.size = prop.size;
            // An empty name means the prop has no texture to choose, and its material is left as
            // it was made.
            if (!prop.texture.empty())
                mr.material->SetTexture(art::kMainTexProp, prop.texture);
        }
    });
    return scene;
}

// Share of the pixels in a prop's footprint that are not green cloth.
double NotFelt(const Picture& pic, SdlPlatform& p, const Camera& cam, const Prop& prop) {
    const glm::vec3 c = cam.WorldToScreenPoint(prop.at);
    // Output pixels for one world unit: 108 on the canvas, times the letterbox scale. The centre
    // takes the same road, from world to canvas to output.
    const float k = 108.f * p.CurrentLetterbox().Scale();
    const glm::vec2 centre = p.CurrentLetterbox().ToOutput({c.x, c.y});
    // Only the middle 80 % is sampled, which keeps the cloth around the prop out of the count. At
    // a scale of 1, a coin of 0.5 gives a box of 43 pixels.
    const int w = static_cast<int>(prop.size.x * k * 0.8f), h = static_cast<int>(prop.size.y * k * 0.8f);
    int hits = 0, total = 0;
    for (int y = static_cast<int>(centre.y) - h / 2; y < static_cast<int>(centre.y) + h / 2; ++y)
        for (int x = static_cast<int>(centre.x) - w / 2; x < static_cast<int>(centre.x) + w / 2; ++x) {
            // Pixels outside the picture are left out of the total as well, so a prop cut off by
            // the border is judged by the part that shows.
            if (x < 0 || y < 0 || x >= pic.Width() || y >= pic.Height())
                continue;
            const SDL_Color col = pic.At(x, y);
            ++total;
            // Cloth is green by a clear margin: (60, 100, 60) is cloth, while (90, 100, 60) counts
            // as prop because green leads red by only 10.
            if (!(col.g > col.r + 15 && col.g > col.b + 5))
                ++hits;
        }
    // With no pixel inside the picture the share is 0, which fails the test as a prop not drawn.
    return total ? static_cast<double>(hits) / total : 0.0;
}

TEST(PropRenderer, EveryPropIsDrawnAndACoinOnItsEdgeShowsOnlyItsRim) {
    OffscreenApp a(PropScene, 1280, 720);
    ASSERT_TRUE(a.app);
    a.Seconds(0.2);
    TempFolder out;
    Picture pic(Shot(*a.app, out.path, "props.png"));
    ASSERT_TRUE(pic.Ok());
    const Camera& cam = *a.app->GetScene().MainCamera();
    // Both start at 0, so if a coin's row were renamed the checks after the loop would fail
    // instead of passing unseen.
    double flat = 0.0, edge = 0.0;
    for (const Prop& prop : Props()) {
        const double share = NotFelt(pic, *a.platform, cam, prop);
        if (std::string(prop.name) == "coin flat")
            flat = share;
        else if (std::string(prop.name) == "coin on edge")
            edge = share;
        else
            EXPECT_GT(share, 0.2) << prop.name << " is not drawn";
    }
    EXPECT_GT(flat, 0.5);
    // Both coins have the same size and the box ignores rotation, so the shares compare directly.
    // The upright coin must leave most of its box as cloth, yet the next line still wants a trace
    // of it.
    EXPECT_LT(edge, flat * 0.5);
    EXPECT_GT(edge, 0.02);
    // A mesh name the renderer does not know would leave this message in the log.
    EXPECT_FALSE(a.platform->GetLog().Contains("unknown mesh kind"));
}

} // namespace
} // namespace ms::test
