// Every text of every language, laid out by the renderer's own text layout at the size and in the
// face the game gives it, inside the box the scene gives the text that shows it: a word too long for
// its box, or lines that spill out of it, fail here rather than on a player's screen.
#include "backend/headless/HeadlessRunner.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/TextPainter.h"
#include "backend/sdl/TextureCache.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/boss/Boss.h"
#include "game/boss/BossCard.h"
#include "game/boss/BossHandType.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/DealNumberLine.h"
#include "game/flow/EndGameButton.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverBanner.h"
#include "game/flow/InGameText.h"
#include "game/input/DealButtonState.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/AchievementToast.h"
#include "game/progress/DealPad.h"
#include "game/progress/SaveNotice.h"
#include "game/progress/SettingsButton.h"
#include "game/progress/StatisticsBoard.h"
#include "game/scoring/HandScorer.h"
#include "rules/HandRules.h"
#include "scene/TableScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace ms {
namespace {

// An auto-sized text may shrink to fit, but not below this share of its own size: smaller than
// that and it is no longer readable at the table.
constexpr float kSmallestReadableShare = 0.6f;

std::vector<LocalizableTextMesh*> AllTexts(Scene& scene) {
    std::vector<LocalizableTextMesh*> out;
    for (GameObject* root : scene.Roots())
        for (auto* t : root->GetComponentsInChildren<LocalizableTextMesh>(true))
            out.push_back(t);
    return out;
}

template <class T> std::vector<T*> All(Scene& scene) {
    std::vector<T*> out;
    for (GameObject* root : scene.Roots())
        for (auto* t : root->GetComponentsInChildren<T>(true))
            out.push_back(t);
    return out;
}

// The texts that show the identifiers set at run time, by family. A family of identifiers the game
// starts showing somewhere new belongs here; an identifier no text shows fails the test below.
struct Family {
    std::string prefix; // or a whole identifier
    std::function<std::vector<LocalizableTextMesh*>(Scene&)> texts;
    std::vector<std::string> args; // none: numbers for whatever the text asks
};

// A boss hand as the fight spawns it, made once: its texts exist only while a demand is out.
BossHandType& BossHandSample(Scene& scene) {
    for (BossHandType* hand : All<BossHandType>(scene))
        return *hand;
    GameObject& obj =
        scene.Instantiate(scene.Get<Boss>().m_bossHandTypeTemplate, nullptr, "Boss Hand Sample");
    return *obj.GetComponent<BossHandType>();
}

std::vector<Family> Families() {
    auto one = [](auto get) {
        return [get](Scene& s) {
            std::vector<LocalizableTextMesh*> out;
            if (LocalizableTextMesh* t = get(s))
                out.push_back(t);
            return out;
        };
    };
    auto rows = [](Scene& s) {
        std::vector<LocalizableTextMesh*> out;
        for (HandScorer* row : All<HandScorer>(s))
            if (row->m_nameText)
                out.push_back(row->m_nameText);
        // The boss's demand names a hand type on its tablet too.
        out.push_back(BossHandSample(s).m_nameText);
        return out;
    };
    auto bossHandCaption = [](Scene& s) {
        std::vector<LocalizableTextMesh*> out;
        for (auto* t : BossHandSample(s).gameObject().GetComponentsInChildren<LocalizableTextMesh>(true))
            if (t != BossHandSample(s).m_nameText)
                out.push_back(t);
        return out;
    };
    auto board = [](std::vector<LocalizableTextMesh*> StatisticsBoard::*texts) {
        return [texts](Scene& s) { return s.Get<StatisticsBoard>().*texts; };
    };
    auto dialogue = one([](Scene& s) { return s.Get<DialogueManager>().m_text; });
    auto hint = one([](Scene& s) { return s.Get<InGameText>().m_inGameText; });
    const auto emphasis = LocalizableTextMesh::EmphasisArgs();
    std::vector<Family> out = {
        {"HAND_TYPE_", rows, {}},
        {"DEAL_BUTTON_", one([](Scene& s) { return All<DealButtonState>(s).front()->m_label; }), {}},
        {"DEALS_LEFT_FORMATTER", one([](Scene& s) { return s.Get<GameManager>().m_drawsLeftText; }), {"3"}},
        {"CARDS_LEFT_", one([](Scene& s) { return s.Get<GameManager>().m_cardsLeftText; }), {"88"}},
        {"RUNE_HINT_", hint, emphasis},
        {"TUTORIAL_STEP_", hint, emphasis},
        {"TUTORIAL_WRONG_", hint, emphasis},
        {"END_GAME_", one([](Scene& s) { return s.Get<EndGameButton>().m_text; }), {}},
        {"SETTINGS_",
         [](Scene& s) {
             std::vector<LocalizableTextMesh*> out;
             for (SettingsButton* b : All<SettingsButton>(s))
                 out.push_back(b->m_text);
             return out;
         },
         {}},
        {"SAVE_FAILED_", one([](Scene& s) { return All<SaveNotice>(s).front()->m_text; }), {}},
        {"GAME_OVER_REASON_", one([](Scene& s) { return All<GameOverBanner>(s).front()->m_reasonText; }), {}},
        {"BOSS_HAND_", bossHandCaption, {}},
        {"BOSS_CARD_TARGET_", one([](Scene& s) { return s.Get<BossCard>().m_targetText; }), emphasis},
        // The monster's lines stand in a box larger than the barkeep's, in a font a little larger.
        {"BOSS_MONSTER_", dialogue, {}},
        {"HINT_", hint, {}},
        // The statistics board: its summary lines, today's deal, the chart's caption, the last games and
        // each hand's figures, with the widest figures they show.
        {"STATS_GAMES", board(&StatisticsBoard::m_summary), {"88 888"}},
        {"STATS_BEST", board(&StatisticsBoard::m_summary), {"888"}},
        {"STATS_AVERAGE", board(&StatisticsBoard::m_summary), {"888"}},
        {"STATS_CHIPS_", board(&StatisticsBoard::m_summary), {"888 888"}},
        {"STATS_CHALLENGES", board(&StatisticsBoard::m_summary), {"88"}},
        {"STATS_RUNES", board(&StatisticsBoard::m_summary), {"8 888"}},
        {"STATS_DAILY_", one([](Scene& s) { return s.Get<StatisticsBoard>().m_daily; }), {"888, 888, 888"}},
        {"STATS_CHART_",
         one([](Scene& s) { return s.Get<StatisticsBoard>().m_chartCaption; }),
         {"50", "888"}},
        {"STATS_RECENT_", board(&StatisticsBoard::m_recent), {"2025-06-01", "888", "888 888 888"}},
        {"STATS_HAND_", board(&StatisticsBoard::m_handFigures), {"888", "888"}},
        {"GAME_OVER_DEAL",
         one([](Scene& s) { return All<DealNumberLine>(s).front()->m_text; }),
         {"888 888 888"}},
        {"GAME_OVER_DAILY_DEAL",
         one([](Scene& s) { return All<DealNumberLine>(s).front()->m_text; }),
         {"888 888 888", "2025-06-01"}},
        {"DEAL_PAD_TYPED", one([](Scene& s) { return s.Get<DealPad>().m_typedText; }), {"888 888 888"}},
        {"DEAL_PAD_CURRENT", one([](Scene& s) { return s.Get<DealPad>().m_currentText; }), {"888 888 888"}},
        {"DEAL_PAD_DEAL", one([](Scene& s) { return s.Get<DealPad>().m_dealLabel; }), {}},
        {"ACHIEVEMENT_TITLE_",
         [](Scene& s) {
             std::vector<LocalizableTextMesh*> out{s.Get<AchievementToast>().m_title};
             for (AchievementList* list : All<AchievementList>(s))
                 out.insert(out.end(), list->m_lines.begin(), list->m_lines.end());
             return out;
         },
         {}},
    };
    // Everything the barkeep says goes through the dialogue box.
    for (const char* prefix :
         {"DIALOGUE_", "BARKEEP_", "SHOP_ITEM_", "SHOPITEM_PURCHASED_", "TAROT_", "CASINO_INSUFFICIENT_FUNDS",
          "PRESTIGE_SCORECARD", "CHALLENGE_COMPLETE_UPGRADE", "BOSS_END_"})
        out.push_back({prefix, dialogue, emphasis});
    return out;
}

bool IsBankLine(const std::string& key) {
    return key.find("_BANK_") != std::string::npos && key.find("_LINE_") != std::string::npos;
}

// A text and the arguments it is shown with.
struct Showing {
    LocalizableTextMesh* text;
    std::vector<std::string> args;
    bool hasArgs;
};

// Numbers in place of whatever arguments the translation asks for: wide digits, the worst case.
std::vector<std::string> NumberArgs(const std::string& translation, bool* any) {
    std::vector<int> used;
    CompositeToFmt(translation, nullptr, &used);
    *any = !used.empty();
    const int count = used.empty() ? 0 : *std::max_element(used.begin(), used.end()) + 1;
    return std::vector<std::string>(static_cast<size_t>(count), "88");
}

class StringLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_platform = new HeadlessPlatform();
        s_runner = new HeadlessRunner(*s_platform, [](Platform& p) { return BuildTableScene(p); });
        s_runner->Advance(1.0);
    }
    static void TearDownTestSuite() {
        delete s_runner;
        delete s_platform;
        s_runner = nullptr;
        s_platform = nullptr;
    }
    Scene& GetScene() { return s_runner->GetScene(); }

    // Every identifier of English with the texts that can show it.
    std::map<std::string, std::vector<Showing>> Showings(std::vector<std::string>* unplaced) {
        const auto english = s_platform->GetResources().LoadText("Strings/English");
        LocalizationManager::StringTable table;
        EXPECT_TRUE(english && LocalizationManager::ParseStringFile(*english, &table));
        std::map<std::string, std::vector<LocalizableTextMesh*>> fixed;
        for (LocalizableTextMesh* t : AllTexts(GetScene()))
            if (!t->m_stringID.empty())
                fixed[t->m_stringID].push_back(t);
        std::set<std::string> captions;
        for (int32_t h = 0; h < kHandTypeCount; ++h)
            captions.insert(HandRules::GetHandName(static_cast<HandTypes>(h)));
        const auto families = Families();
        const auto emphasis = LocalizableTextMesh::EmphasisArgs();
        std::map<std::string, std::vector<Showing>> out;
        for (const auto& [key, text] : table) {
            std::vector<Showing>& shows = out[key];
            if (auto it = fixed.find(key); it != fixed.end()) {
                for (LocalizableTextMesh* t : it->second)
                    shows.push_back({t, {}, false});
            } else if (IsBankLine(key)) {
                shows.push_back({GetScene().Get<DialogueManager>().m_text, emphasis, true});
            } else {
                for (const Family& f : families)
                    if (key.rfind(f.prefix, 0) == 0 || (f.prefix == "HAND_TYPE_" && captions.count(key))) {
                        for (LocalizableTextMesh* t : f.texts(GetScene()))
                            shows.push_back({t, f.args, !f.args.empty()});
                        break;
                    }
            }
            if (shows.empty())
                unplaced->push_back(key);
        }
        return out;
    }

    static HeadlessPlatform* s_platform;
    static HeadlessRunner* s_runner;
    Log m_log;
    FontLibrary m_fonts{m_log};
    TextureCache m_cache{nullptr};
    TextPainter m_painter{m_fonts, m_cache};
};

HeadlessPlatform* StringLayout::s_platform = nullptr;
HeadlessRunner* StringLayout::s_runner = nullptr;

// The box a text is laid out in, in canvas pixels, as the renderer sizes it.
glm::vec2 BoxOf(const LocalizableTextMesh& loc, bool* isUI) {
    const GameObject& obj = loc.gameObject();
    if (const auto* rect = obj.GetComponent<UIRect>()) {
        *isUI = true;
        const glm::vec4 r = rect->CanvasRect();
        return {r.z, r.w};
    }
    *isUI = false;
    const glm::vec3 s = obj.WorldScale();
    return glm::vec2(loc.m_text->worldSize.x * std::fabs(s.x), loc.m_text->worldSize.y * std::fabs(s.z)) *
           TextPainter::kDefaultPixelsPerUnit;
}

// Why a text laid out as `fit` in `box` does not fit it, or "" when it does.
std::string Overflow(const TextPainter::Fit& fit, glm::vec2 box, const TextMesh& mesh) {
    std::ostringstream why;
    if (fit.layout.brokeAWord)
        why << "a word is wider than the box; ";
    if (fit.layout.size.x > box.x + 0.5f)
        why << "wider than the box (" << fit.layout.size.x << "); ";
    if (fit.layout.size.y > box.y + 0.5f)
        why << fit.layout.lines << " lines are taller than the box (" << fit.layout.size.y << "); ";
    if (mesh.autoSize && fit.fontSize < mesh.fontSize * kSmallestReadableShare - 0.01f)
        why << "shrinks to " << fit.fontSize << " to fit; ";
    return why.str();
}

std::string Describe(const GameObject& obj) {
    std::string path = obj.name;
    for (const GameObject* p = obj.Parent(); p; p = p->Parent())
        path = p->name + "/" + path;
    return path;
}

TEST_F(StringLayout, EveryTextOfEveryLanguageFitsItsBox) {
    ASSERT_TRUE(m_fonts.Ok());
    std::vector<std::string> unplaced;
    const auto showings = Showings(&unplaced);
    for (const auto& key : unplaced)
        ADD_FAILURE() << key << ": no text of the scene shows it; give its family a text in Families()";
    ASSERT_GT(showings.size(), 100u);

    auto& loc = GetScene().Get<LocalizationManager>();
    for (Language language : kSupportedLanguages) {
        loc.ChangeLanguage(language);
        ASSERT_EQ(loc.GetCurrentLanguage(), language) << LanguageName(language) << " did not load";
        const std::string name = LanguageName(language);
        for (const auto& [key, shows] : showings) {
            const std::string translation = loc.GetString(key);
            for (const Showing& show : shows) {
                LocalizableTextMesh& t = *show.text;
                bool numbers = false;
                std::vector<std::string> args = show.hasArgs ? show.args : NumberArgs(translation, &numbers);
                t.SetText(key,
                          show.hasArgs || numbers ? LocalizableTextMesh::FormatterArgs(args) : std::nullopt);
                bool isUI = false;
                const glm::vec2 box = BoxOf(t, &isUI);
                const TextMesh& mesh = *t.m_text;
                const float luma = mesh.color.r * 0.3f + mesh.color.g * 0.59f + mesh.color.b * 0.11f;
                const auto fit = m_painter.FitInBox(mesh, box, 1.f, isUI ? luma > 0.6f : true);
                std::ostringstream where;
                where << name << " " << key << " in " << Describe(t.gameObject()) << " (box " << box.x << "x"
                      << box.y << ", " << mesh.font << " " << mesh.fontSize << "): \"" << mesh.text << "\"";
                const std::string why = Overflow(fit, box, mesh);
                EXPECT_EQ(why, "") << where.str();
            }
        }
    }
    loc.ChangeLanguage(Language::English);
}

// The check itself, on texts of the scene given lines that cannot fit: a long German word on a rune's
// name, a Japanese hint many lines long, a dialogue line too long for the box.
TEST_F(StringLayout, ALineThatCannotFitIsCaught) {
    auto& loc = GetScene().Get<LocalizationManager>();
    struct Case {
        Language language;
        LocalizableTextMesh* text;
        std::string line;
    };
    LocalizableTextMesh* runeName = nullptr;
    for (LocalizableTextMesh* t : AllTexts(GetScene()))
        if (t->m_stringID == "RUNE_NAME_JOIN")
            runeName = t;
    ASSERT_NE(runeName, nullptr);
    const std::string japanese = "\xe3\x83\x87\xe3\x82\xa3\xe3\x83\xbc\xe3\x83\xab"; // ディール
    std::string longJapanese;
    for (int i = 0; i < 100; ++i)
        longJapanese += japanese;
    const Case cases[] = {
        {Language::German, runeName, "Kartenzusammenlegung"},
        {Language::Japanese, GetScene().Get<InGameText>().m_inGameText, longJapanese},
        {Language::English, GetScene().Get<DialogueManager>().m_text,
         std::string(60, 'x') + " " + std::string(400, 'y')},
    };
    for (const Case& c : cases) {
        loc.ChangeLanguage(c.language);
        // An identifier missing from the file shows itself: here, the line under test.
        c.text->SetText(c.line);
        bool isUI = false;
        const glm::vec2 box = BoxOf(*c.text, &isUI);
        const auto fit = m_painter.FitInBox(*c.text->m_text, box, 1.f, !isUI);
        EXPECT_NE(Overflow(fit, box, *c.text->m_text), "") << c.line;
    }
    loc.ChangeLanguage(Language::English);
}

// Each language's every character is drawn by a face that has it: the language's own, or a fallback
// chosen glyph by glyph; Japanese never takes a glyph from the Chinese face, nor Chinese from the
// Japanese one.
TEST_F(StringLayout, EveryCharacterHasAGlyphInTheLanguagesFaces) {
    ASSERT_TRUE(m_fonts.Ok());
    const FontLibrary::Face faces[] = {FontLibrary::Face::Sans, FontLibrary::Face::SansBold,
                                       FontLibrary::Face::SerifCondensedBold, FontLibrary::Face::SerifItalic};
    for (Language language : kSupportedLanguages) {
        const auto text = s_platform->GetResources().LoadText("Strings/" + LanguageName(language));
        ASSERT_TRUE(text) << LanguageName(language);
        std::set<uint32_t> seen;
        for (uint32_t cp : DecodeUtf8(*text))
            if (cp >= 0x80)
                seen.insert(cp);
        for (uint32_t cp : seen) {
            if (language == Language::Japanese || language == Language::ChineseSimplified) {
                const auto own =
                    language == Language::Japanese ? FontLibrary::Face::Japanese : FontLibrary::Face::Cjk;
                EXPECT_EQ(m_fonts.FaceFor(own, cp, 30), own)
                    << LanguageName(language) << ": U+" << std::hex << cp << " is not in its own face";
                continue;
            }
            for (FontLibrary::Face face : faces) {
                const FontLibrary::Face drawn = m_fonts.FaceFor(face, cp, 30);
                TTF_Font* f = m_fonts.Get(drawn, 30);
                EXPECT_TRUE(f && TTF_GlyphIsProvided32(f, cp))
                    << LanguageName(language) << ": no face draws U+" << std::hex << cp;
                EXPECT_FALSE(FontLibrary::IsCjk(drawn))
                    << LanguageName(language) << ": U+" << std::hex << cp << " comes from a CJK face";
            }
        }
    }
}

} // namespace
} // namespace ms
