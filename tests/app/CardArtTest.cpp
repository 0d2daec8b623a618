#include "backend/sdl/CardArt.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/sdl/OnceLog.h"
#include "backend/sdl/TextPainter.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "game/cards/Card.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/Player.h"
#include "rules/TarotReadings.h"
#include "scene/CardTemplates.h"
#include "scene/CardValues.h"
#include "scene/TableLayout.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

namespace ms::test {
namespace {

constexpr float kPixelsPerUnit = 108.f; // at the 1920x1080 canvas

// A box x, y, width, height in a card's pixels.
bool Inside(glm::vec4 inner, glm::vec4 outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.z <= outer.x + outer.z + slack && inner.y + inner.w <= outer.y + outer.w + slack;
}
bool Overlap(glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// The renderer's pieces for cards, with the fonts and the deck the game finds.
struct CardArtKit {
    Log log;
    OnceLog once{log};
    FontLibrary fonts{log};
    TextureCache cache{nullptr};
    TextPainter text{fonts, cache};
    CardArt art{fonts, once};
};

// A card of the table's own template in a scene of its own.
struct LoneCard {
    HeadlessPlatform platform;
    Scene scene{platform};
    Card* card = nullptr;
    LoneCard() {
        scene.Build([&] { card = scene.Instantiate(MakeUntappableCardTemplate()).GetComponent<Card>(); });
    }
};

int Px(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}

// Inked pixels: the dark or red of indices and pips, not gold, cream or shading.
bool IsInk(const Rgba& p) {
    if (p.a < 0.5f)
        return false;
    const bool dark = p.r < 0.35f && p.g < 0.35f && p.b < 0.35f;
    const bool red = p.r > 0.6f && p.g < 0.3f && p.b < 0.3f;
    return dark || red;
}

// Every face, gold, at table sizes from a small window to a large screen: the bonus bands are the
// same bare gold on all of them, so no index, pip or frame line of any face reaches into them.
TEST(CardArt, NoFaceReachesIntoAGoldCardsBonusBands) {
    CardArtKit kit;
    for (float boxScale : {0.667f, 1.5f}) {
        const int w = Px(layout::kCardSize.x * kPixelsPerUnit * boxScale);
        const int h = Px(layout::kCardSize.y * kPixelsPerUnit * boxScale);
        const CardArt::GoldLayout g = CardArt::GoldFace(static_cast<float>(w), static_cast<float>(h));
        ASSERT_FALSE(Overlap(g.topBand, g.panel));
        ASSERT_FALSE(Overlap(g.bottomBand, g.panel));
        for (bool casino : {false, boxScale < 1.f}) {
            std::vector<Rgba> first;
            for (int index = 0; index < 52; ++index) {
                CardLook look;
                look.kind = CardLook::Kind::Standard;
                look.index = index;
                look.gold = true;
                look.casino = casino;
                const Canvas c = kit.art.Paint(look, w, h);
                std::vector<Rgba> bands;
                for (const glm::vec4& b : {g.topBand, g.bottomBand})
                    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.w); ++y)
                        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.z); ++x) {
                            const Rgba p = c.Get(x, y);
                            ASSERT_FALSE(IsInk(p))
                                << "face " << index << " inks its band at " << x << "," << y << " (" << w
                                << "x" << h << (casino ? ", casino)" : ")");
                            bands.push_back(p);
                        }
                if (first.empty()) {
                    first = bands;
                    continue;
                }
                ASSERT_EQ(bands.size(), first.size());
                for (size_t i = 0; i < bands.size(); ++i)
                    ASSERT_NEAR(bands[i].r + bands[i].g + bands[i].b, first[i].r + first[i].g + first[i].b,
                                0.02f)
                        << "face " << index << " differs from face 0 in its bands (" << w << "x" << h << ")";
            }
        }
    }
}

// Every value, suit and pair of bonuses a card can carry: its texts, as the renderer sizes them,
// lie inside their bands, clear of the picture's panel.
TEST(CardArt, BonusTextsFitTheirBandsOnEveryCard) {
    CardArtKit kit;
    LoneCard lone;
    Card& card = *lone.card;
    ASSERT_NE(card.m_dealTextMesh, nullptr);
    ASSERT_NE(card.m_scoreTextMesh, nullptr);
    std::vector<int32_t> modifiers;
    for (int32_t m = 0; m <= Player::PlayerData::kMaxModifier; ++m)
        modifiers.push_back(m);
    // Joined cards add their bonuses up, saturating.
    modifiers.push_back(1000);
    modifiers.push_back(std::numeric_limits<int32_t>::max());

    for (float boxScale : {0.667f, 1.f, 2.f}) {
        const float ppu = kPixelsPerUnit * boxScale;
        const int w = Px(layout::kCardSize.x * ppu), h = Px(layout::kCardSize.y * ppu);
        const CardArt::GoldLayout g = CardArt::GoldFace(static_cast<float>(w), static_cast<float>(h));
        // The box a text takes on its card, measured once per text.
        std::map<std::string, glm::vec4> measured;
        auto boxOf = [&](const TextMesh& t) {
            auto [it, fresh] = measured.try_emplace(t.text);
            if (fresh) {
                const glm::vec2 box = t.worldSize * ppu;
                const float size = kit.text.FittedFontSize(t, box.x, box.y, boxScale, false);
                const glm::vec2 pic = kit.text.PictureSize(t, size, 0.f, boxScale, false);
                const glm::vec3 at = t.gameObject().localPosition;
                const glm::vec2 centre{w * 0.5f + at.x * ppu, h * 0.5f - at.z * ppu};
                it->second = {centre.x - pic.x * 0.5f, centre.y - pic.y * 0.5f, pic.x, pic.y};
            }
            return it->second;
        };
        for (int suit = 0; suit < 4; ++suit)
            for (int32_t value = CardData::MinValue; value <= CardData::MaxValue; ++value)
                for (int32_t deals : modifiers)
                    for (int32_t score : modifiers) {
                        card.SetCardData(MakeCard(static_cast<CardData::Suits>(suit), value, deals, score));
                        const CardLook look = CardLook::FromFront(*card.m_meshRenderer->material);
                        ASSERT_EQ(look.index, suit * 13 + value - 2);
                        ASSERT_EQ(look.gold, deals > 0 || score > 0);
                        const std::string what = card.GetCardData()->HumanReadableCardString(true) + " at " +
                                                 std::to_string(w) + "x" + std::to_string(h);
                        if (deals > 0) {
                            const glm::vec4 b = boxOf(*card.m_dealTextMesh);
                            ASSERT_TRUE(Inside(b, g.topBand)) << what;
                            ASSERT_FALSE(Overlap(b, g.panel)) << what;
                        } else {
                            ASSERT_TRUE(card.m_dealTextMesh->text.empty()) << what;
                        }
                        if (score > 0) {
                            const glm::vec4 b = boxOf(*card.m_scoreTextMesh);
                            ASSERT_TRUE(Inside(b, g.bottomBand)) << what;
                            ASSERT_FALSE(Overlap(b, g.panel)) << what;
                        } else {
                            ASSERT_TRUE(card.m_scoreTextMesh->text.empty()) << what;
                        }
                    }
    }
}

// The deck is read element by element: every face exists, and a face drawn from it is a picture
// (not blank) that stays inside the box it was given.
TEST(CardArt, TheDeckDrawsEveryFaceInsideItsBox) {
    Log log;
    OnceLog once(log);
    CardFaces faces(once);
    if (!faces.Available())
        GTEST_SKIP() << "the Dondorf deck (kdegames-card-data-kf5) is not installed";
    for (int index = 0; index < 52; ++index) {
        Canvas c(120, 170);
        const glm::vec4 box{10.f, 12.f, 90.f, 140.f};
        ASSERT_TRUE(faces.Paint(c, index, box)) << CardFaces::ElementId(index);
        int inked = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (c.Get(x, y).a > 0.05f) {
                    ++inked;
                    ASSERT_TRUE(x >= 10 && x < 100 && y >= 12 && y < 152)
                        << CardFaces::ElementId(index) << " spills to " << x << "," << y;
                }
        EXPECT_GT(inked, 200) << CardFaces::ElementId(index) << " drew nothing";
    }
    EXPECT_EQ(CardFaces::ElementId(51), "#1_spade");
    EXPECT_EQ(CardFaces::ElementId(13 + 11 - 2), "#jack_diamond");
    EXPECT_EQ(CardFaces::ElementId(52), "");
    EXPECT_FALSE(faces.Paint(*std::make_unique<Canvas>(10, 10), 99, {0.f, 0.f, 10.f, 10.f}));
}

// A card of the tarot reader's deck, in a scene that speaks English.
struct LoneTarotCard {
    HeadlessPlatform platform;
    Scene scene{platform};
    Card* card = nullptr;
    LoneTarotCard() {
        LocalizationManager* strings = nullptr;
        scene.Build([&] {
            strings = &scene.CreateObject("Game").AddComponent<LocalizationManager>();
            CardTemplateOptions options;
            options.printedName = true;
            card = scene.Instantiate([options](GameObject& root) { BuildTableCard(root, options, false); })
                       .GetComponent<Card>();
        });
        strings->ChangeToEnglish();
        scene.Frame(1.f / 60.f);
    }
};

// Each of the 22 faces is a picture of its own, and the name printed on it lies inside its ribbon,
// where the picture leaves the ribbon bare, at sizes from a small window to a large screen.
TEST(CardArt, EveryTarotFaceIsItsOwnAndItsNameFitsItsRibbon) {
    CardArtKit kit;
    LoneTarotCard lone;
    Card& card = *lone.card;
    ASSERT_NE(card.m_nameText, nullptr);
    const TextMesh& name = *card.m_nameText->m_text;
    for (float boxScale : {0.667f, 1.4f, 2.f}) {
        const float ppu = kPixelsPerUnit * boxScale;
        const int w = Px(layout::kCardSize.x * ppu), h = Px(layout::kCardSize.y * ppu);
        const glm::vec4 ribbon{
            w * (0.5f - cardvalues::kTarotRibbonWidthShare * 0.5f),
            h * (cardvalues::kTarotRibbonCentreShare - cardvalues::kTarotRibbonHeightShare * 0.5f),
            w * cardvalues::kTarotRibbonWidthShare, h * cardvalues::kTarotRibbonHeightShare};
        std::vector<std::vector<Rgba>> medallions;
        for (int32_t face = 0; face < TarotReadings::kFaceCount; ++face) {
            const std::string what =
                "face " + std::to_string(face) + " at " + std::to_string(w) + "x" + std::to_string(h);
            if (face < TarotReadings::kPlainReadingCount)
                card.SetCardData(std::make_shared<CardData>(CardData::Suits::Clubs, face, true));
            else
                card.SetCardData(std::make_shared<CardData>(
                    static_cast<CardData::Challenges>(face - TarotReadings::kChallengeFaceOffset)));
            const CardLook look = CardLook::FromFront(*card.m_meshRenderer->material);
            ASSERT_EQ(look.kind, CardLook::Kind::Tarot) << what;
            ASSERT_EQ(look.index, face) << what;
            ASSERT_FALSE(name.text.empty()) << what;
            ASSERT_NE(name.text, TarotReadings::FaceAt(face)->nameKey) << what << ": no English name";

            const glm::vec2 box = name.worldSize * ppu;
            // The ink of the name, without the picture's padding around it.
            const glm::vec2 pic = kit.text.FitInBox(name, box, boxScale, false).layout.size;
            const glm::vec3 at = name.gameObject().localPosition;
            const glm::vec2 centre{w * 0.5f + at.x * ppu, h * 0.5f - at.z * ppu};
            const glm::vec4 printed{centre.x - pic.x * 0.5f, centre.y - pic.y * 0.5f, pic.x, pic.y};
            EXPECT_TRUE(Inside(printed, ribbon, 1.f)) << what << ": \"" << name.text << "\"";

            const Canvas c = kit.art.Paint(look, w, h);
            // Under the name, inside the ribbon's gold edge, the ribbon is one colour: nothing of the
            // picture reaches into it.
            const Rgba first = c.Get(static_cast<int>(centre.x), static_cast<int>(centre.y));
            const float edge = 2.5f;
            const int x0 = static_cast<int>(std::max(printed.x, ribbon.x + edge));
            const int x1 = static_cast<int>(std::min(printed.x + printed.z, ribbon.x + ribbon.z - edge));
            const int y0 = static_cast<int>(std::max(printed.y, ribbon.y + edge));
            const int y1 = static_cast<int>(std::min(printed.y + printed.w, ribbon.y + ribbon.w - edge));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Rgba p = c.Get(x, y);
                    ASSERT_NEAR(p.r + p.g + p.b, first.r + first.g + first.b, 0.05f)
                        << what << " at " << x << "," << y;
                }
            std::vector<Rgba> medallion;
            for (int y = h / 4; y < h * 3 / 4; y += 2)
                for (int x = w / 4; x < w * 3 / 4; x += 2)
                    medallion.push_back(c.Get(x, y));
            for (size_t other = 0; other < medallions.size(); ++other) {
                float diff = 0.f;
                for (size_t i = 0; i < medallion.size(); ++i)
                    diff += std::fabs(medallion[i].r - medallions[other][i].r) +
                            std::fabs(medallion[i].g - medallions[other][i].g) +
                            std::fabs(medallion[i].b - medallions[other][i].b);
                EXPECT_GT(diff / static_cast<float>(medallion.size()), 0.03f)
                    << what << " looks like face " << other;
            }
            medallions.push_back(std::move(medallion));
        }
    }
}

} // namespace
} // namespace ms::test
