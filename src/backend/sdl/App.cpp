#include "backend/sdl/App.h"

#include "backend/sdl/CardFaces.h"
#include "backend/sdl/InstallCheck.h"
#include "backend/sdl/ScriptDriver.h"
#include "engine/Routine.h"
#include "game/input/CursorManager.h"
#include "play/ScriptFile.h"

#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ms {

namespace {

// What the painted pixels depend on besides their names: the program that painted them (so a new
// build paints afresh), the font files its texts were set in and the card deck its faces were
// drawn from (with the library that draws it). Empty where the program cannot be told apart from
// another build: then nothing is kept.
std::string ArtVersion(FontLibrary& fonts) {
    std::error_code ec;
    const std::string program = ArtCache::FileIdentity(std::filesystem::read_symlink("/proc/self/exe", ec));
    if (program.empty())
        return "";
    std::string version = "program " + program + "; fonts";
    for (auto face :
         {FontLibrary::Face::Sans, FontLibrary::Face::SansBold, FontLibrary::Face::SansCondensedBold,
          FontLibrary::Face::Serif, FontLibrary::Face::SerifBold, FontLibrary::Face::SerifCondensedBold,
          FontLibrary::Face::SerifItalic, FontLibrary::Face::Cjk}) {
        const std::string& file = fonts.FileOf(face);
        version += " " + file + "=" + ArtCache::FileIdentity(file);
    }
    return version + "; cards " + CardFaces::Identity();
}

} // namespace

App::App(SdlPlatform& platform, const AppOptions& options, SceneFactory factory)
    : m_platform(platform), m_options(options), m_factory(std::move(factory)) {
    m_stats.Mark("window");
    m_stats.SetRenderer(m_platform.RendererName());
    const std::filesystem::path folder = ArtFolder(options);
    m_fonts = std::make_unique<FontLibrary>(m_platform.GetLog(),
                                            folder.empty() ? folder : folder / FontLibrary::kRememberedFile);
    const InstallCheck install(m_platform.GetResources(), m_fonts->Ok());
    if (!install.Ok()) {
        install.Report(m_platform.Window());
        m_incomplete = true;
    }
    if (const std::string version = ArtVersion(*m_fonts); !version.empty() && !folder.empty())
        m_art = std::make_unique<ArtCache>(folder, version);
    m_renderer =
        std::make_unique<SceneRenderer>(m_platform.Renderer(), *m_fonts, m_platform.GetLog(), m_art.get());
    m_stats.Mark("fonts");
    BuildScene();
    m_stats.Mark("scene");
}

App::~App() {
    // The scene goes first: its objects may still talk to the platform while they are destroyed.
    m_scene.reset();
    if (m_renderer)
        m_renderer->KeepBaseInArt();
    m_renderer.reset();
    if (m_fonts)
        m_fonts->Remember();
    m_fonts.reset();
    if (m_art)
        m_art->Save();
    m_art.reset();
}

std::filesystem::path App::ArtFolder(const AppOptions& options) {
    return options.dataDir.empty() ? ArtCache::DefaultFolder() : options.dataDir / "cache";
}

void App::BuildScene() {
    m_scene.reset();
    m_renderer->ForgetScene();
    m_scene = m_factory(m_platform);
    m_scene->SetRenderCallback([this] {
        if (m_build)
            m_renderer->Build(*m_scene, m_platform.CurrentLetterbox());
    });
}

std::filesystem::path App::SoundFolder() const {
    std::filesystem::path programDir;
    if (char* base = SDL_GetBasePath()) {
        programDir = base;
        SDL_free(base);
    }
    return SoundBank::FindFolder(m_platform.GetResources().Root(), programDir);
}

void App::FollowCanvas() {
    // The scene changed its layout (a tall window): pointer positions and the picture follow.
    if (m_scene->CanvasSize() != m_platform.CurrentLetterbox().Canvas()) {
        m_platform.SetCanvasSize(m_scene->CanvasSize());
        m_renderer->Invalidate();
    }
}

void App::HandleEffect(const SdlPlatform::EventEffect& fx) {
    if (fx.quit)
        m_quit = true;
    if (fx.renderReset)
        m_renderer->OnTexturesLost();
    if (fx.redraw)
        m_renderer->Invalidate();
}

bool App::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEffect(m_platform.HandleEvent(e));
    return !m_quit;
}

bool App::Step(float dt) {
    if (!Pump())
        return false;
    m_scene->SetViewAspect(m_platform.OutputAspect());
    m_scene->Input() = m_platform.Input().TakeFrame();
    m_scene->Frame(dt);
    // While the pad or the keyboard drives the cursor, the mouse's pointer keeps out of the way.
    const auto* cursor = m_scene->Find<CursorManager>();
    const int pointer = cursor && cursor->InUse() ? SDL_DISABLE : SDL_ENABLE;
    if (SDL_ShowCursor(SDL_QUERY) != pointer)
        SDL_ShowCursor(pointer);
    // The game's own Quit, from the settings table.
    if (m_platform.QuitRequested()) {
        m_quit = true;
        return false;
    }
    FollowCanvas();
    std::string name;
    if (m_platform.TakeReloadRequest(&name)) {
        if (!name.empty() && name != m_scene->Name())
            m_platform.GetLog().Write("Reloading '" + name + "' as the table scene, the only scene there is");
        BuildScene();
    }
    return true;
}

bool App::Present() {
    m_presented = false;
    if (!m_renderer->Changed()) {
        m_renderer->Rest();
        return false;
    }
    if (!m_firstPresented)
        m_stats.Mark("built");
    m_renderer->Draw();
    if (!m_firstPresented)
        m_stats.Mark("drawn");
    SDL_RenderPresent(m_platform.Renderer());
    m_platform.FinishFrame();
    m_presented = true;
    if (!m_firstPresented) {
        FirstPresented();
        // Slow to start and unneeded for the first picture.
        m_platform.EnableGamepads();
        m_platform.EnableAudio(SoundFolder());
    }
    return true;
}

void App::FirstPresented() {
    m_firstPresented = true;
    m_stats.FirstPresent();
    if (m_art)
        m_art->Started();
    m_renderer->FirstPictureShown();
}

bool App::Frame(float dt) {
    m_stats.BeginFrame();
    if (!Step(dt))
        return false;
    m_stats.GameDone();
    const bool presented = Present();
    m_stats.EndFrame(presented, presented || m_renderer->Animating());
    return true;
}

bool App::WaitForEvent(int timeoutMs) {
    SDL_Event e;
    // Drivers without a window system (offscreen, dummy) cannot block on events: SDL would poll them
    // every millisecond. Nothing but our own pushed events reaches them, so a coarser poll will do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool polled =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!polled) {
        const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
        if (got)
            HandleEffect(m_platform.HandleEvent(e));
        return got != 0;
    }
    const Uint64 start = SDL_GetTicks64();
    for (;;) {
        if (SDL_PollEvent(&e)) {
            HandleEffect(m_platform.HandleEvent(e));
            return true;
        }
        const Uint64 waited = SDL_GetTicks64() - start;
        if (timeoutMs >= 0 && waited >= static_cast<Uint64>(timeoutMs))
            return false;
        const Uint64 left = timeoutMs < 0 ? 20 : static_cast<Uint64>(timeoutMs) - waited;
        SDL_Delay(static_cast<Uint32>(std::min<Uint64>(20, left)));
    }
}

bool App::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    SDL_Renderer* r = m_platform.Renderer();
    m_renderer->DrawWhole();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        // The picture is opaque; alpha left by blending must not make the file see-through.
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x)
                row[x] |= 0xff000000u;
        }
        SDL_UnlockSurface(s);
        ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    }
    if (!ok && error)
        *error = SDL_GetError();
    if (s)
        SDL_FreeSurface(s);
    SDL_RenderPresent(r);
    m_platform.FinishFrame();
    if (!m_firstPresented)
        FirstPresented();
    return ok;
}

bool App::EventWaiting() {
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

bool App::IdleNow() const {
    if (m_presented || m_renderer->Animating() || m_renderer->Changed() || m_platform.Input().HasPending())
        return false;
    Scheduler& routines = m_scene->Routines();
    if (routines.HasFrameWaiters())
        return false;
    const double next = routines.NextDeadline();
    const double frame = 1.0 / std::max(1, m_platform.TargetFrameRate());
    return next < 0.0 || m_scene->RealSecondsUntil(next) > frame;
}

void App::Finish() {
    if (m_options.benchReport) {
        std::fputs(m_stats.Report().c_str(), stdout);
        // What the painted art holds at the end, of the memory the report gives.
        const SceneRenderer::Stats st = m_renderer->GetStats();
        std::printf("bench art textures=%zu texture_kib=%zu base=%d deck_held=%d\n", st.textures,
                    st.textureBytes / 1024, st.baseCommands > 0 ? 1 : 0, st.deckHeld ? 1 : 0);
        std::fflush(stdout);
    }
}

int App::RunFixed() {
    for (int i = 0; i + 1 < m_options.frames; ++i)
        if (!Frame(kFixedStep)) {
            Finish();
            return 0;
        }
    if (m_options.screenshot.empty()) {
        Frame(kFixedStep);
    } else if (Step(kFixedStep)) {
        std::string error;
        if (!SaveScreenshot(m_options.screenshot, &error)) {
            std::fprintf(stderr, "moonstone: cannot save the screenshot %s: %s\n",
                         m_options.screenshot.string().c_str(), error.c_str());
            Finish();
            return 1;
        }
    }
    Finish();
    return 0;
}

double App::CatchUp(double seconds) {
    const double maxDt = Scene::kMaxFrameTime;
    m_build = false;
    InputCollector none; // the events that woke us belong to the frame after the catch-up
    while (seconds > maxDt) {
        m_scene->Input() = none.TakeFrame();
        m_scene->Frame(static_cast<float>(maxDt));
        seconds -= maxDt;
    }
    m_build = true;
    return seconds;
}

int App::RunInteractive() {
    const float maxDt = Scene::kMaxFrameTime;
    double last = FrameStats::WallSeconds();
    bool idle = false;
    while (!m_quit) {
        double catchUp = 0.0;
        if (idle) {
            // Nothing moves: sleep until an event arrives or the next timed routine is due.
            const double next = m_scene->Routines().NextDeadline();
            const double t0 = FrameStats::WallSeconds();
            if (next < 0.0)
                WaitForEvent(-1);
            else
                WaitForEvent(static_cast<int>(std::ceil(m_scene->RealSecondsUntil(next) * 1000.0)) + 1);
            m_stats.Slept(FrameStats::WallSeconds() - t0);
            // Game time covers the sleep, in frames no longer than the scene allows; with nothing timed
            // pending, the exact length of a long sleep does not matter.
            const double slept = FrameStats::WallSeconds() - last;
            catchUp = next < 0.0 ? 0.0 : std::min(slept, m_scene->RealSecondsUntil(next) + maxDt);
        }
        const double now = FrameStats::WallSeconds();
        double dt = std::min(now - last, static_cast<double>(maxDt));
        last = now;
        m_stats.BeginFrame();
        if (idle)
            dt = CatchUp(std::max(catchUp, 0.0));
        if (!Step(static_cast<float>(dt)))
            break;
        m_stats.GameDone();
        const bool presented = Present();
        m_stats.EndFrame(presented, presented || m_renderer->Animating());
        idle = IdleNow();
        if (idle) {
            // Work the renderer left for quiet moments, a piece at a time while no event waits.
            while (m_renderer->HasRestWork() && !EventWaiting())
                m_renderer->Rest();
            // The first quiet moment with that done writes what start-up painted, while nothing
            // waits for it.
            if (m_art && !m_artSaved && !m_renderer->HasRestWork()) {
                m_renderer->KeepBaseInArt();
                m_art->Save();
                m_fonts->Remember();
                m_artSaved = true;
            }
        }
        if (!idle) {
            // Keep to the target frame rate. A vsynced present already waited for the screen; some
            // drivers claim vsync and do not wait, so the time spent decides.
            const double frame = 1.0 / std::max(1, m_platform.TargetFrameRate());
            const double spent = FrameStats::WallSeconds() - now;
            if (spent < frame * 0.9)
                SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
        }
    }
    Finish();
    return 0;
}

int App::RunScript(ScriptFile& script) {
    ScriptDriver driver(*this, m_platform);
    const int status = driver.Run(script);
    Finish();
    return status;
}

int App::Run() {
    if (m_incomplete)
        return 1;
    if (!m_options.script.empty()) {
        ScriptFile file;
        std::string error;
        if (!file.Open(m_options.script.string(), error)) {
            std::fprintf(stderr, "moonstone: %s\n", error.c_str());
            return 2;
        }
        return RunScript(file);
    }
    if (m_options.frames > 0)
        return RunFixed();
    return RunInteractive();
}

} // namespace ms
