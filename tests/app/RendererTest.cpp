#include "AppTestSupport.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/cards/CardDisplay.h"
#include "game/dialogue/PortraitAnimator.h"
#include "game/input/CursorManager.h"
#include "play/TablePointer.h"
#include "scene/TableLayout.h"
#include "scene/TableScene.h"

#include <cstdio>
#include <set>

namespace ms::test {
namespace {

// Where a canvas point lands in the picture.
glm::vec2 OnScreen(SdlPlatform& p, glm::vec2 canvas) {
    return p.CurrentLetterbox().ToOutput(canvas);
}

// Share of a card-sized box around `canvas` that is card (cream face, dark-red back, ink).
double CardAt(const Picture& pic, SdlPlatform& p, glm::vec2 canvas) {
    const float s = p.CurrentLetterbox().Scale();
    const glm::vec2 c = OnScreen(p, canvas);
    const float w = layout::kCardSize.x * 108.f * s * 0.6f, h = layout::kCardSize.y * 108.f * s * 0.6f;
    return pic.CardShare(static_cast<int>(c.x - w * 0.5f), static_cast<int>(c.y - h * 0.5f),
                         static_cast<int>(w), static_cast<int>(h));
}

// Share of a card-sized box around `canvas` that is not the green cloth: a card of any face lies there.
double NotFelt(const Picture& pic, SdlPlatform& p, glm::vec2 canvas) {
    const float s = p.CurrentLetterbox().Scale();
    const glm::vec2 c = OnScreen(p, canvas);
    const int w = static_cast<int>(layout::kCardSize.x * 108.f * s * 0.6f);
    const int h = static_cast<int>(layout::kCardSize.y * 108.f * s * 0.6f);
    int cloth = 0, total = 0;
    for (int y = static_cast<int>(c.y) - h / 2; y < static_cast<int>(c.y) + h / 2; ++y)
        for (int x = static_cast<int>(c.x) - w / 2; x < static_cast<int>(c.x) + w / 2; ++x) {
            const SDL_Color px = pic.At(x, y);
            ++total;
            if (px.g > px.r + 20 && px.g > px.b + 10)
                ++cloth;
        }
    return total ? 1.0 - static_cast<double>(cloth) / total : 0.0;
}

// How many different colours a picture has, coarsely: a blank or flat picture has few.
size_t ColourCount(const Picture& pic) {
    std::set<uint32_t> colours;
    for (int y = 0; y < pic.Height(); y += 3)
        for (int x = 0; x < pic.Width(); x += 3) {
            const SDL_Color c = pic.At(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    return colours.size();
}

// A seed that deals a row of pip cards: CardAt reads a card by its cream, red and ink, which the
// blue trim of a court card's face dilutes.
constexpr uint64_t kPipRowSeed = 10;

TEST(Renderer, TheTableShowsACardInEverySlot) {
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); }, 1280, 720, kPipRowSeed);
    ASSERT_TRUE(a.app);
    a.PastTheWelcome();
    a.Seconds(3.0);
    TempFolder out;
    Picture pic(Shot(*a.app, out.path, "table.png"));
    ASSERT_TRUE(pic.Ok());
    EXPECT_EQ(pic.Width(), 1280);
    EXPECT_EQ(pic.Height(), 720);
    EXPECT_GT(ColourCount(pic), 300u) << "the picture is blank or flat";
    TablePointer pointer(a.app->GetScene());
    for (int slot = 0; slot < 5; ++slot) {
        auto p = pointer.CardPoint(slot);
        ASSERT_TRUE(p) << "no card dealt into slot " << slot;
        EXPECT_GT(CardAt(pic, *a.platform, *p), 0.8) << "slot " << slot << " shows no card";
    }
    // Between the row and the deal button lies green cloth.
    const glm::vec2 cloth = OnScreen(*a.platform, {700.f, 420.f});
    const SDL_Color c = pic.At(static_cast<int>(cloth.x), static_cast<int>(cloth.y));
    EXPECT_GT(c.g, c.r + 20) << "no felt";
    EXPECT_GT(c.g, c.b + 10) << "no felt";
}

TEST(Renderer, AResizeKeepsTheTableInsideTheWindow) {
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); }, 1280, 720, kPipRowSeed);
    ASSERT_TRUE(a.app);
    a.PastTheWelcome();
    a.Seconds(3.0);
    SDL_SetWindowSize(a.platform->Window(), 600, 900);
    // The resize arrives as an event; on a busy machine it may take a few frames more.
    auto resized = [&] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(a.platform->Renderer(), &w, &h);
        return a.platform->CurrentLetterbox().OutputHeight() == 900 && w == 600 && h == 900;
    };
    for (int i = 0; i < 240 && !resized(); ++i) {
        SDL_PumpEvents();
        a.Frames(1);
    }
    a.Frames(2);
    const Letterbox& lb = a.platform->CurrentLetterbox();
    ASSERT_EQ(lb.OutputWidth(), 600);
    ASSERT_EQ(lb.OutputHeight(), 900);
    // Taller than wide: the table is laid out upright and fills the window's height, not a strip
    // between bars above and below.
    EXPECT_EQ(a.app->GetScene().CanvasSize(), layout::kTallCanvas);
    EXPECT_EQ(lb.Height(), 900);
    EXPECT_EQ(lb.Y(), 0);
    EXPECT_GT(lb.Width(), 480);
    TempFolder out;
    Picture pic(Shot(*a.app, out.path, "tall.png"));
    ASSERT_TRUE(pic.Ok());
    ASSERT_EQ(pic.Width(), 600);
    ASSERT_EQ(pic.Height(), 900);
    // The score sheet's paper below the row.
    const glm::vec2 paper = OnScreen(*a.platform, {540.f, 1400.f});
    const SDL_Color c = pic.At(static_cast<int>(paper.x), static_cast<int>(paper.y));
    EXPECT_GT(c.r, 180) << "no sheet below the row";
    EXPECT_GT(c.g, 160) << "no sheet below the row";
    TablePointer pointer(a.app->GetScene());
    for (int slot = 0; slot < 5; ++slot) {
        auto p = pointer.CardPoint(slot);
        ASSERT_TRUE(p);
        const glm::vec2 q = OnScreen(*a.platform, *p);
        EXPECT_TRUE(q.x > 0 && q.x < 600 && q.y > lb.Y() && q.y < lb.Y() + lb.Height()) << "slot " << slot;
        EXPECT_GT(CardAt(pic, *a.platform, *p), 0.8) << "slot " << slot;
    }
    // A pointer at a card still finds it: the window's points map back onto the canvas.
    auto p0 = pointer.CardPoint(0);
    const glm::vec2 back = a.platform->WindowToCanvas(a.platform->CanvasToWindow(*p0));
    EXPECT_NEAR(back.x, p0->x, 2.f);
    EXPECT_NEAR(back.y, p0->y, 2.f);
}

// A card built the way the table builds them: the root carries the animator, "Model" the face and
// "Back" the back just under it.
GameObject& MakeCard(Scene& s, const std::string& name, glm::vec3 at, const std::string& front,
                     const std::string& base = art::kPlainBase, const std::string& back = art::kTableBack) {
    auto& root = s.CreateObject(name);
    root.localPosition = at;
    root.AddComponent<Animator>();
    auto& model = s.CreateObject("Model", &root);
    auto& f = model.AddComponent<MeshRenderer>();
    f.mesh = art::kCardFront;
    f.size = layout::kCardSize;
    f.material->SetTexture(art::kCardFrontProp, front);
    f.material->SetTexture(art::kCardBaseProp, base);
    auto& b = s.CreateObject("Back", &model).AddComponent<MeshRenderer>();
    b.gameObject().localPosition = {0.f, -0.002f, 0.f};
    b.mesh = art::kCardBack;
    b.size = layout::kCardSize;
    b.material->SetTexture(art::kCardFrontProp, back);
    b.material->SetTexture(art::kCardBaseProp, back);
    return root;
}

// The table's camera looking down on bare felt.
void BuildCameraAndFelt(Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    cam.localPosition = layout::kCameraPosition;
    cam.AddComponent<Camera>().orthographicSize = layout::kCameraOrthographicSize;
    auto& felt = s.CreateObject("Felt");
    auto& fm = felt.AddComponent<MeshRenderer>();
    fm.mesh = art::kFelt;
    fm.size = layout::kFeltSize;
}

std::unique_ptr<Scene> ShowcaseScene(Platform& p) {
    auto scene = std::make_unique<Scene>(p, "Showcase");
    Scene& s = *scene;
    s.Build([&] {
        BuildCameraAndFelt(s);
        auto& pile = s.CreateObject(art::kDrawPileName);
        pile.localPosition = {-7.f, 0.05f, 3.5f};
        const float y = 1.2f;
        MakeCard(s, "Gold", {-6.f, 0.02f, y}, art::CardFrontTexture(12), art::kGoldBacker);
        auto& casino = MakeCard(s, "Casino", {-4.f, 0.02f, y}, art::CardFrontTexture(38), art::kPlainBase,
                                art::kCasinoCardBacker);
        casino.GetComponentInChildren<MeshRenderer>()->material->SetTexture(art::kCardMaskProp,
                                                                            art::kCasinoCardMask);
        MakeCard(s, "Challenge", {-2.f, 0.02f, y}, art::ChallengeFrontTexture(2), art::kGoldBacker);
        MakeCard(s, "Tarot", {0.f, 0.02f, y}, art::TarotFrontTexture(17), art::kPlainBase, art::kTarotBacker);
        auto& rune = MakeCard(s, "Rune", {2.f, 0.02f, y}, art::CardFrontTexture(45));
        rune.GetComponentInChildren<MeshRenderer>()->material->SetFloat(art::kParallaxBlendProp, 1.f);
        MakeCard(s, "Face down", {4.f, 0.02f, y}, art::CardFrontTexture(3));
        MakeCard(s, "Burning", {-4.f, 0.02f, -2.f}, art::CardFrontTexture(20));
        MakeCard(s, "Fading", {-2.f, 0.02f, -2.f}, art::CardFrontTexture(21));
        MakeCard(s, "Selected", {0.f, 0.02f, -2.f}, art::CardFrontTexture(22));
        auto& text = s.CreateObject("Caption");
        text.localPosition = {0.f, 0.01f, -4.f};
        auto& tm = text.AddComponent<TextMesh>();
        tm.text = "Gold <color=\"yellow\">cards</color> \xe9\x87\x91";
        tm.worldSize = {6.f, 0.6f};
        auto& sheet = s.CreateObject("Sheet");
        auto& rect = sheet.AddComponent<UIRect>();
        rect.position = {1700.f, 540.f};
        rect.size = {360.f, 500.f};
        sheet.AddComponent<Image>().sprite = art::kSheetPaper;
        auto& row = s.CreateObject("Row", &sheet);
        auto& rr = row.AddComponent<UIRect>();
        rr.size = {320.f, 60.f};
        row.AddComponent<Image>().sprite = art::kSheetRow;
        row.AddComponent<Animator>();
        auto& label = row.AddComponent<TextMesh>();
        label.text = "FULL HOUSE";
        label.color = {0.1f, 0.1f, 0.1f, 1.f};
        auto& button = s.CreateObject("Button", &sheet);
        auto& br = button.AddComponent<UIRect>();
        br.position = {0.f, 180.f};
        br.size = {240.f, 70.f};
        button.AddComponent<Image>().sprite = art::kButton;
        button.AddComponent<Button>().interactable = false;
    });
    for (const char* revealed :
         {"Gold", "Casino", "Challenge", "Tarot", "Rune", "Burning", "Fading", "Selected"})
        s.FindObject(revealed)->GetComponent<Animator>()->SetTrigger("Reveal");
    return scene;
}

Animator& AnimatorOf(Scene& s, const char* name) {
    return *s.FindObject(name)->GetComponent<Animator>();
}

TEST(Renderer, EveryKindOfCardAndItsMotion) {
    OffscreenApp a(ShowcaseScene, 1920, 1080);
    ASSERT_TRUE(a.app);
    a.Seconds(0.5);
    Scene& s = a.app->GetScene();
    AnimatorOf(s, "Burning").SetTrigger("Destroy");
    AnimatorOf(s, "Fading").SetTrigger("Disappear");
    AnimatorOf(s, "Selected").SetBool("IsSelected", true);
    s.FindObject("Row")->GetComponent<Animator>()->SetBool("CrossOff", true);
    a.Frames(3);
    EXPECT_TRUE(a.app->Renderer().Animating()) << "burn, fade, lift and pencil are under way";
    a.Seconds(1.5);
    // The rune finish keeps moving for as long as the card lies there.
    EXPECT_TRUE(a.app->Renderer().Animating());

    TempFolder out;
    Picture pic(Shot(*a.app, out.path, "cards.png"));
    ASSERT_TRUE(pic.Ok());
    Camera* cam = s.MainCamera();
    auto at = [&](const char* name) {
        const glm::vec3 p = cam->WorldToScreenPoint(s.FindObject(name)->WorldPosition());
        return glm::vec2(p.x, p.y);
    };
    for (const char* shown : {"Gold", "Casino", "Challenge", "Tarot", "Rune", "Face down"})
        EXPECT_GT(CardAt(pic, *a.platform, at(shown)), 0.5) << shown;
    // Burnt and faded away: cloth where the cards were.
    for (const char* gone : {"Burning", "Fading"})
        EXPECT_LT(CardAt(pic, *a.platform, at(gone)), 0.2) << gone;
    // The gold card's face is gold: warm, bright pixels near its edge.
    const glm::vec2 g =
        OnScreen(*a.platform, at("Gold") + glm::vec2(0.f, layout::kCardSize.y * 108.f * 0.42f));
    const SDL_Color gold = pic.At(static_cast<int>(g.x), static_cast<int>(g.y));
    EXPECT_GT(gold.r, gold.b + 60) << int(gold.r) << "," << int(gold.g) << "," << int(gold.b);
    // The face-down card shows its dark-red back.
    const glm::vec2 fd = OnScreen(*a.platform, at("Face down") + glm::vec2(20.f, 30.f));
    const SDL_Color back = pic.At(static_cast<int>(fd.x), static_cast<int>(fd.y));
    EXPECT_GT(back.r, back.g + 30);
}

// Four rune stones of the raise rune, one per look, across the middle of the table.
std::unique_ptr<Scene> RuneScene(Platform& p) {
    auto scene = std::make_unique<Scene>(p, "Runes");
    Scene& s = *scene;
    s.Build([&] {
        BuildCameraAndFelt(s);
        float x = -3.f;
        for (const char* name : {"Charged", "Red", "Spent", "Armed"}) {
            auto& obj = s.CreateObject(name);
            obj.localPosition = {x, 0.03f, 0.f};
            x += 2.f;
            auto& mesh = obj.AddComponent<MeshRenderer>();
            mesh.mesh = art::kRune;
            mesh.size = {0.74f, 0.74f};
            mesh.material->SetTexture(art::kMainTexProp, art::RuneTexture(1));
            obj.AddComponent<Animator>();
        }
    });
    return scene;
}

TEST(Renderer, RunesShowTheirChargeAndWhetherTheyAreArmed) {
    OffscreenApp a(RuneScene, 1920, 1080);
    ASSERT_TRUE(a.app);
    Scene& s = a.app->GetScene();
    AnimatorOf(s, "Charged").SetBool(art::kChargedParam, true);
    AnimatorOf(s, "Red").SetBool(art::kChargeRedParam, true);
    AnimatorOf(s, "Armed").SetBool(art::kChargedParam, true);
    AnimatorOf(s, "Armed").SetBool(art::kSelectedParam, true);
    a.Seconds(1.0);
    EXPECT_TRUE(a.app->Renderer().Animating()) << "an armed rune's halo pulses";

    TempFolder out;
    Picture pic(Shot(*a.app, out.path, "runes.png"));
    ASSERT_TRUE(pic.Ok());
    Camera* cam = s.MainCamera();
    auto centre = [&](const char* name) {
        const glm::vec3 p = cam->WorldToScreenPoint(s.FindObject(name)->WorldPosition());
        return OnScreen(*a.platform, {p.x, p.y});
    };
    auto pixel = [&](glm::vec2 q) { return pic.At(static_cast<int>(q.x), static_cast<int>(q.y)); };
    // The raise glyph's stem runs through the stone's middle: its colour there, averaged over a few pixels.
    auto glyph = [&](const char* name) {
        glm::ivec3 sum{0};
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const SDL_Color c = pixel(centre(name) + glm::vec2(dx, dy));
                sum += glm::ivec3(c.r, c.g, c.b);
            }
        return sum / 81;
    };
    const glm::ivec3 charged = glyph("Charged");
    EXPECT_GT(charged.r, 180) << "a charged glyph glows";
    EXPECT_GT(charged.r, charged.b + 60) << "amber";
    const glm::ivec3 red = glyph("Red");
    EXPECT_GT(red.r, red.g + 60) << "the red look";
    const glm::ivec3 spent = glyph("Spent");
    EXPECT_LT(spent.r + spent.g + spent.b, 300) << "a spent glyph is a cold groove";
    EXPECT_LT(std::abs(spent.r - spent.b), 30) << "without colour";
    // Beside the stone: an armed rune's halo, plain felt beside the others.
    auto brightestBeside = [&](const char* name) {
        int best = 0;
        const float ppu = 108.f * a.platform->CurrentLetterbox().Scale();
        for (float dx = 0.4f; dx <= 0.56f; dx += 0.02f) {
            const SDL_Color c = pixel(centre(name) + glm::vec2(dx * ppu, 0.f));
            best = std::max(best, c.r + c.g + c.b);
        }
        return best;
    };
    EXPECT_GT(brightestBeside("Armed"), brightestBeside("Charged") + 150);

    // Spent and disarmed, the picture comes to rest once the glow has faded.
    AnimatorOf(s, "Armed").SetBool(art::kSelectedParam, false);
    AnimatorOf(s, "Armed").SetBool(art::kChargedParam, false);
    a.Frames(2);
    EXPECT_TRUE(a.app->Renderer().Animating());
    a.Seconds(1.0);
    EXPECT_FALSE(a.app->Renderer().Animating());
}

TEST(Renderer, DrawsOnlyWhenThePictureChanges) {
    OffscreenApp a(ShowcaseScene, 960, 540);
    ASSERT_TRUE(a.app);
    // Without the moving rune finish the showcase comes to rest.
    a.app->GetScene().FindObject("Rune")->GetComponentInChildren<MeshRenderer>()->material->SetFloat(
        art::kParallaxBlendProp, 0.f);
    a.Seconds(1.0);
    a.app->Step(App::kFixedStep);
    a.app->Present();
    a.app->Step(App::kFixedStep);
    EXPECT_FALSE(a.app->Renderer().Changed());
    EXPECT_FALSE(a.app->Present());
    EXPECT_FALSE(a.app->Renderer().Animating());
    // Something moves: the next frame draws.
    a.app->GetScene().FindObject("Gold")->localPosition.x += 0.5f;
    a.app->Step(App::kFixedStep);
    EXPECT_TRUE(a.app->Renderer().Changed());
    EXPECT_TRUE(a.app->Present());
    // Lost textures are made again (painted, or taken from the art cache's memory of what this run
    // painted) and the picture is drawn again.
    SDL_Event e{};
    e.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&e);
    a.app->Step(App::kFixedStep);
    EXPECT_TRUE(a.app->Present());
    EXPECT_GT(a.app->Renderer().GetStats().texturesMade, 0);
}

// Waits, then moves an object: a timed routine the idle loop must wake for.
class Timer : public Component {
public:
    double fired = -1.0;
    int frames = 0;
    float longest = 0.f;
    void Start() override { StartRoutine(Wait()); }
    void Update(float dt) override {
        ++frames;
        longest = std::max(longest, dt);
    }
    Routine Wait() {
        co_await WaitSeconds{1.5};
        fired = scene().Time();
        gameObject().localPosition.x += 1.f;
    }
};

class FrameWaiter : public Component {
public:
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;)
            co_await WaitNextFrame{};
    }
};

TEST(Renderer, IdleWaitsForTheNextTimedRoutineAndGameTimeCatchesUp) {
    Timer* timer = nullptr;
    OffscreenApp a([&](Platform& p) {
        auto scene = ShowcaseScene(p);
        scene->FindObject("Rune")->GetComponentInChildren<MeshRenderer>()->material->SetFloat(
            art::kParallaxBlendProp, 0.f);
        timer = &scene->FindObject("Gold")->AddComponent<Timer>();
        return scene;
    });
    ASSERT_TRUE(a.app);
    a.Seconds(0.5); // the flips are done
    a.Frames(2);
    Scene& s = a.app->GetScene();
    const double before = s.Time();
    EXPECT_TRUE(a.app->WouldIdle()) << "nothing moves and the routine is not due for a second";
    EXPECT_NEAR(s.Routines().NextDeadline(), 1.5 + 1.0 / 60.0, 0.05);
    // A long sleep: game time runs on in frames no longer than the scene allows.
    const int framesBefore = timer->frames;
    const double rest = a.app->CatchUp(1.25);
    EXPECT_LT(rest, Scene::kMaxFrameTime + 1e-6);
    a.app->Step(static_cast<float>(rest));
    EXPECT_NEAR(s.Time() - before, 1.25, 1e-3);
    EXPECT_GE(timer->frames - framesBefore, 12);
    EXPECT_LE(timer->longest, Scene::kMaxFrameTime + 1e-6f);
    EXPECT_GT(timer->fired, 0.0) << "the routine ran when its time came";
    EXPECT_TRUE(a.app->Renderer().Changed()) << "and what it moved is drawn";
    EXPECT_TRUE(a.app->Present());
    a.Frames(1);
    EXPECT_TRUE(a.app->WouldIdle());

    // Input waiting, or a routine that wants every frame, keeps the loop awake.
    a.platform->Input().KeyPressed(Key::A);
    EXPECT_FALSE(a.app->WouldIdle());
    a.Frames(1);
    a.platform->Input().KeyReleased(Key::A);
    s.FindObject("Tarot")->AddComponent<FrameWaiter>();
    a.Frames(2);
    EXPECT_FALSE(a.app->WouldIdle());
}

// The barkeep's line waiting for a press needs no frames of its own: once the box has settled the loop
// may sleep, waking for his next blink or glance; a press carries the talk on as before.
TEST(Renderer, ALineWaitingForAPressLetsTheLoopSleep) {
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); });
    ASSERT_TRUE(a.app);
    Scene& s = a.app->GetScene();
    auto& dialogue = s.Get<DialogueManager>();
    bool idle = false;
    for (int i = 0; i < 600 && !idle; ++i) {
        a.Frames(1);
        idle = !dialogue.CurrentLine().empty() && a.app->WouldIdle();
    }
    ASSERT_TRUE(idle) << "the welcome line never let the loop rest";
    const double next = s.Routines().NextDeadline();
    EXPECT_GT(next, s.Time()) << "his next blink or glance is due";
    EXPECT_LT(next, s.Time() + 4.5);
    // The sleep ends at that moment: game time catches up, his face moves on and asks for the next.
    const double rest = a.app->CatchUp(next - s.Time() + Scene::kMaxFrameTime);
    a.app->Step(static_cast<float>(rest));
    a.app->Present();
    EXPECT_GT(s.Routines().NextDeadline(), next);
    ASSERT_FALSE(dialogue.CurrentLine().empty()) << "the line still waits for the press";
    const std::string line = dialogue.CurrentLine();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    a.Frames(1);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    a.Seconds(1.0);
    EXPECT_NE(dialogue.CurrentLine(), line) << "the press carried the talk on";
}

// The dialogue box over the table: the barkeep's board with his portrait and line, gone once closed,
// and the monster's larger slab.
TEST(Renderer, TheDialogueBoxStandsOverTheTableWhileItIsOpen) {
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); }, 1280, 720, kPipRowSeed);
    ASSERT_TRUE(a.app);
    a.PastTheWelcome();
    a.Seconds(2.0);
    TempFolder out;
    auto& dialogue = a.app->GetScene().Get<DialogueManager>();
    const glm::vec4 box = dialogue.m_box->GetComponent<UIRect>()->CanvasRect();
    const glm::vec2 board{box.x + box.z * 0.75f, box.y + box.w * 0.85f}; // below the line's text
    const glm::vec2 portrait =
        dialogue.m_portraitAnimator->gameObject().GetComponent<UIRect>()->CanvasPivot(); // the face's middle
    const glm::vec2 beyond{box.x + box.z * 0.5f, box.y - 20.f}; // felt above the box, inside the monster's
    auto at = [&](const Picture& pic, glm::vec2 canvas) {
        const glm::vec2 q = OnScreen(*a.platform, canvas);
        return pic.At(static_cast<int>(q.x), static_cast<int>(q.y));
    };
    auto felt = [](SDL_Color c) { return c.g > c.r + 15 && c.g > c.b + 5; };
    {
        Picture closed(Shot(*a.app, out.path, "dialogue-closed.png"));
        ASSERT_TRUE(closed.Ok());
        EXPECT_TRUE(felt(at(closed, board))) << "the box is drawn while closed";
    }
    dialogue.DisplayText({"CHALLENGE_COMPLETE_UPGRADE"});
    a.Seconds(1.0);
    {
        Picture open(Shot(*a.app, out.path, "dialogue-barkeep.png"));
        ASSERT_TRUE(open.Ok());
        const SDL_Color wood = at(open, board);
        EXPECT_FALSE(felt(wood)) << "no board under the line";
        EXPECT_GT(wood.r, wood.b) << "the board is not wood";
        const SDL_Color face = at(open, portrait);
        EXPECT_GT(face.r, 150) << "no face in the portrait";
        EXPECT_TRUE(felt(at(open, beyond))) << "the barkeep's box reaches too high";
    }
    dialogue.AdvanceDialogue();
    a.Seconds(1.0);
    dialogue.DisplayText({"forever have i slept."}, false, false, 0.f, true);
    a.Seconds(1.0);
    {
        Picture monster(Shot(*a.app, out.path, "dialogue-monster.png"));
        ASSERT_TRUE(monster.Ok());
        const SDL_Color slab = at(monster, beyond);
        EXPECT_FALSE(felt(slab)) << "the monster's slab is no bigger than the barkeep's board";
        EXPECT_GT(slab.b, slab.g) << "the slab is not the monster's violet stone";
        // Grown, the slab still keeps inside the table's canvas on the left.
        const SDL_Color edge = at(monster, {12.f, box.y + box.w * 0.5f});
        EXPECT_FALSE(edge.b > edge.g && edge.b > 40) << "the slab runs off the canvas";
    }
    dialogue.AdvanceDialogue();
    a.Seconds(1.0);
    Picture after(Shot(*a.app, out.path, "dialogue-after.png"));
    ASSERT_TRUE(after.Ok());
    EXPECT_TRUE(felt(at(after, board))) << "the box stays after it closed";
}

// The cursor's marker: brass brackets at the corners of what it marks, and nothing once it is put away.
TEST(Renderer, TheCursorFramesWhatItMarksAndGoesWhenPutAway) {
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); }, 1280, 720, kPipRowSeed);
    ASSERT_TRUE(a.app);
    a.PastTheWelcome();
    a.Seconds(2.0);
    TempFolder out;
    auto& cursor = a.app->GetScene().Get<CursorManager>();
    a.platform->Input().KeyPressed(Key::Down);
    a.Frames(1);
    a.platform->Input().KeyReleased(Key::Down);
    a.Frames(2);
    ASSERT_TRUE(cursor.IsShown());
    const glm::vec4 frame = cursor.m_cursor->GetComponent<UIRect>()->CanvasRect();
    // Along the top of the upper left bracket, and in the middle of the frame's top edge.
    const glm::vec2 bracket{frame.x + 18.f, frame.y + 6.f}, gap{frame.x + frame.z * 0.5f, frame.y + 6.f};
    auto at = [&](const Picture& pic, glm::vec2 canvas) {
        const glm::vec2 q = OnScreen(*a.platform, canvas);
        return pic.At(static_cast<int>(q.x), static_cast<int>(q.y));
    };
    auto brass = [](SDL_Color c) { return c.r > 150 && c.r > c.b + 60; };
    {
        Picture shown(Shot(*a.app, out.path, "cursor-shown.png"));
        ASSERT_TRUE(shown.Ok());
        EXPECT_TRUE(brass(at(shown, bracket))) << "no bracket at the frame's corner";
        EXPECT_FALSE(brass(at(shown, gap))) << "the brackets close into a box";
    }
    cursor.StopUsingCursor();
    a.Frames(2);
    Picture away(Shot(*a.app, out.path, "cursor-away.png"));
    ASSERT_TRUE(away.Ok());
    EXPECT_FALSE(brass(at(away, bracket))) << "the marker stays once put away";
}

TEST(Renderer, ASceneReloadBuildsAFreshTable) {
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); });
    ASSERT_TRUE(a.app);
    a.Seconds(2.0);
    EXPECT_GT(a.app->GetScene().Time(), 1.9);
    a.platform->RequestSceneReload("Table");
    a.Frames(1);
    EXPECT_LT(a.app->GetScene().Time(), 0.1) << "the scene was built anew";
    a.PastTheWelcome();
    a.Seconds(3.0);
    EXPECT_TRUE(TablePointer(a.app->GetScene()).CardPoint(0).has_value());
}

// A card dealt away does not vanish in one frame: for a moment it is still drawn where it lay, on its
// way off the table, before its replacement arrives; then the slot shows the new card.
TEST(Renderer, ADiscardedCardSlidesOffInsteadOfVanishing) {
    OffscreenApp a([](Platform& p) { return BuildTableScene(p); });
    ASSERT_TRUE(a.app);
    a.PastTheWelcome();
    a.Seconds(3.0);
    Scene& scene = a.app->GetScene();
    TablePointer pointer(scene);
    const auto last = pointer.CardPoint(4);
    const auto deal = pointer.DealPoint();
    ASSERT_TRUE(last && deal);
    Card* before = scene.Get<CardDisplay>().GetCard(4);
    // The deal button pressed and let go, as the mouse would.
    a.platform->Input().MouseDown(*deal);
    a.Frames(2);
    a.platform->Input().MouseUp(*deal);
    a.Frames(3);
    ASSERT_NE(scene.Get<CardDisplay>().GetCard(4), before) << "the deal did not discard";
    EXPECT_TRUE(a.app->Renderer().Animating());
    TempFolder out;
    {
        Picture leaving(Shot(*a.app, out.path, "discard.png"));
        ASSERT_TRUE(leaving.Ok());
        EXPECT_GT(NotFelt(leaving, *a.platform, *last), 0.8) << "the discarded card vanished at once";
    }
    a.Seconds(2.0);
    EXPECT_FALSE(a.app->Renderer().Animating());
    Picture dealt(Shot(*a.app, out.path, "dealt.png"));
    EXPECT_GT(NotFelt(dealt, *a.platform, *pointer.CardPoint(4)), 0.8) << "no card dealt in its place";
}

// An opaque texture blended over a picture is copied instead (SDL_BLENDMODE_NONE), which SDL's
// software renderer does many times faster: it must leave the same pixels, tinted or not.
TEST(Renderer, CopyingAnOpaqueTextureIsBlendingIt) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    std::vector<uint32_t> opaque(40 * 30), under(64 * 48);
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (uint32_t& p : opaque)
        p = next() | 0xff000000u;
    for (uint32_t& p : under)
        p = next();
    SDL_Texture* background =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 48);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 40, 30);
    ASSERT_TRUE(background && t);
    SDL_UpdateTexture(background, nullptr, under.data(), 64 * 4);
    SDL_UpdateTexture(t, nullptr, opaque.data(), 40 * 4);
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    for (const SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 120, 40, 255}}) {
        std::vector<uint32_t> drawn[2];
        for (int i = 0; i < 2; ++i) {
            SDL_RenderCopy(r, background, nullptr, nullptr);
            SDL_SetTextureBlendMode(t, i == 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
            const SDL_Rect at{7, 9, 40, 30};
            SDL_RenderCopy(r, t, nullptr, &at);
            drawn[i] = ReadWindow(r, 64, 48);
        }
        EXPECT_EQ(drawn[0], drawn[1]) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b);
    }
    SDL_DestroyTexture(t);
    SDL_DestroyTexture(background);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace ms::test
