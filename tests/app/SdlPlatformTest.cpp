/*
 * Drives a real SdlPlatform from outside and checks what the game would see. Most input tests hand
 * made-up SDL events straight to HandleEvent and then read the result one frame at a time with
 * TakeFrame, so the place of each TakeFrame call decides which events share a frame. The gamepad
 * test goes through SDL's own queue with a virtual device instead. The rest cover web links,
 * audio, controller mapping files and the system language, some of them by changing the process
 * environment for a while.
 */
#include "AppTestSupport.h"

#include <cstdlib>

namespace ms::test {
namespace {

class SdlInput : public ::testing::Test {
protected:
    // Each test gets a new platform and data folder. The window is 1280x720 while positions are
    // reported in a 1920x1080 space, so window pixels are multiplied by 1.5 in the checks. A
    // failed assertion here keeps the test body from running on a null platform.
    void SetUp() override {
        SdlPlatform::Options o;
        o.dataDir = data.path;
        o.windowWidth = 1280;
        o.windowHeight = 720;
        o.vsync = false;
        std::string error;
        platform = SdlPlatform::Create(o, &error);
        ASSERT_TRUE(platform) << error;
    }
    // The platform goes first, while its data folder still exists.
    void TearDown() override { platform.reset(); }

    void Send(const SDL_Event& e) { platform->HandleEvent(e); }
    // Takes window pixels, unlike Finger. The default which of 0 stands for an ordinary mouse;
    // SDL_TOUCH_MOUSEID marks a press that SDL made from a touch.
    SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1. The touch device is the
    // same for all, so only the finger id tells two touches apart.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The event starts zeroed, so its repeat count is 0 and it reads as a fresh press.
    SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        return e;
    }

    TempFolder data;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlInput, MouseGoesThroughTheLetterboxAndIsAlsoATouch) {
    Send(Button(SDL_MOUSEBUTTONDOWN, 640, 360));
    InputState s = platform->Input().TakeFrame();
    EXPECT_TRUE(s.pointerDown);
    // 640 * 1.5 is 960 and 360 * 1.5 is 540. The window has the same shape as the game's space, so
    // no bars shift the result.
    EXPECT_NEAR(s.pointerPosition.x, 960.f, 1.f);
    EXPECT_NEAR(s.pointerPosition.y, 540.f, 1.f);
    ASSERT_EQ(s.touches.size(), 1u);
    Send(Button(SDL_MOUSEBUTTONUP, 0, 0));
    // A click quicker than two frames is held for one more, so that the game sees it as a tap.
    s = platform->Input().TakeFrame();
    EXPECT_FALSE(s.pointerUp);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, Touch::Phase::Stationary);
    s = platform->Input().TakeFrame();
    EXPECT_TRUE(s.pointerUp);
    // The release was sent at (0,0), and that position arrives together with the delayed
    // pointerUp.
    EXPECT_NEAR(s.pointerPosition.x, 0.f, 1.f);
}

TEST_F(SdlInput, TouchIsNotCountedTwice) {
    // SDL mirrors a touch as a mouse press from SDL_TOUCH_MOUSEID; only the finger counts.
    Send(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f));
    // The same spot as the finger, in pixels: 0.25 * 1280 is 320 and 0.5 * 720 is 360. Counting
    // both events would give two touches here.
    Send(Button(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_TOUCH_MOUSEID));
    InputState s = platform->Input().TakeFrame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, Touch::Phase::Began);
    EXPECT_NEAR(s.touches[0].position.x, 480.f, 1.f);
    EXPECT_NEAR(s.touches[0].position.y, 540.f, 1.f);
    EXPECT_TRUE(s.pointerDown);
}

TEST_F(SdlInput, SeveralFingersAreSeveralTouches) {
    Send(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    InputState s = platform->Input().TakeFrame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_NE(s.touches[0].fingerId, s.touches[1].fingerId);
    // The ids the game sees are never the mouse's.
    for (const Touch& t : s.touches)
        EXPECT_GT(t.fingerId, 0);
    // Both events fall in one frame. The lifted finger is still listed in that frame as Ended, and
    // only the next one drops to a single touch.
    Send(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
    Send(Finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
    s = platform->Input().TakeFrame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_TRUE(s.pointerUp); // the first finger was the primary pointer
    for (const Touch& t : s.touches)
        EXPECT_TRUE(t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Moved);
    s = platform->Input().TakeFrame();
    ASSERT_EQ(s.touches.size(), 1u);
    // 0.8 * 1920 is 1536: the remaining finger keeps its last position though no new event came.
    EXPECT_NEAR(s.touches[0].position.x, 0.8f * 1920.f, 2.f);
}

TEST_F(SdlInput, KeysTheGameUses) {
    // Two codes may lead to one key: Escape and Android's back button both give Escape. The
    // keypad's 7 counts as the digit.
    const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_a, Key::A},           {SDLK_l, Key::L},
                                                {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
                                                {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
                                                {SDLK_RETURN, Key::Enter},  {SDLK_SPACE, Key::Space},
                                                {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                                                {SDLK_h, Key::H},           {SDLK_KP_7, Key::Digit7}};
    for (auto [code, key] : keys) {
        Send(KeyEvent(SDL_KEYDOWN, code));
        InputState s = platform->Input().TakeFrame();
        EXPECT_TRUE(s.KeyDown(key)) << SDL_GetKeyName(code);
        Send(KeyEvent(SDL_KEYUP, code));
        // Takes the release out of the way, so that the next key starts from a clean frame.
        platform->Input().TakeFrame();
    }
    // Alt+Enter belongs to the window (full screen), not to the game.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(platform->Input().TakeFrame().KeyDown(Key::Enter));
    // A key with no mapping must not even leave input waiting, which HasPending would show.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_z));
    EXPECT_FALSE(platform->Input().HasPending());
}

TEST_F(SdlInput, RenderResetAsksForTexturesAgain) {
    SDL_Event e{};
    e.type = SDL_RENDER_TARGETS_RESET;
    // Losing the render targets and losing the whole device are separate SDL events, and both must
    // ask for a texture reload.
    auto fx = platform->HandleEvent(e);
    EXPECT_TRUE(fx.renderReset);
    EXPECT_TRUE(fx.redraw);
    e.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_TRUE(platform->HandleEvent(e).renderReset);
    e.type = SDL_QUIT;
    EXPECT_TRUE(platform->HandleEvent(e).quit);
}

TEST_F(SdlInput, OpenUrlRefusesWhatIsNotAWebAddressAndReportsAMissingBrowser) {
    // Besides the wrong schemes, an address that starts properly but holds a line break is
    // refused, and so is an empty one.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "https://a\nb", ""})
        EXPECT_FALSE(platform->OpenURL(bad)) << bad;
    const char* oldPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", data.path.c_str(), 1);
    // Recording has to be on before the call whose message is looked for. With PATH pointing at
    // the temporary folder no browser program can be found, so a valid address fails at that later
    // step.
    platform->GetLog().SetRecording(true);
    EXPECT_FALSE(platform->OpenURL("https://example.com/"));
    EXPECT_TRUE(platform->GetLog().Contains("no web browser"));
    ::setenv("PATH", saved.c_str(), 1);
}

TEST_F(SdlInput, ServicesOfThePlatform) {
    EXPECT_EQ(platform->GetStorage().DataDir(), data.path);
    EXPECT_EQ(platform->VersionText(), MOONSTONE_VERSION);
    platform->HapticPulse(0.5f, 0.5f); // no device: nothing happens, nothing fails
    AudioBackend& audio = platform->Audio();
    // The source goes through play, stop, one-shot and destruction. Asking about a destroyed
    // source, or about a number that was never handed out, answers false instead of failing.
    const int src = audio.CreateSource(false);
    audio.Play(src, "card_place_1", 1.f, 1.f, false);
    EXPECT_TRUE(audio.IsPlaying(src));
    audio.Stop(src);
    EXPECT_FALSE(audio.IsPlaying(src));
    audio.PlayOneShot(src, "chip", 1.f, 1.f);
    audio.DestroySource(src);
    EXPECT_FALSE(audio.IsPlaying(src));
    EXPECT_FALSE(audio.IsPlaying(12345));
}

// A pad arrives as a virtual SDL controller would from a USB port: its coming and going, its maker
// (by the ids SDL knows it by) and its buttons reach the game's input through SDL's controller events.
TEST_F(SdlInput, APadPluggedInAndPulledOutReachesTheGameThroughSdlsControllerEvents) {
    platform->GetLog().SetRecording(true);
    platform->EnableGamepads();
    // The offscreen window never has the focus, without which SDL holds a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Runs one frame of the event loop: SDL turns device changes into events, all queued ones go
    // to the platform, and one input frame is taken. Changes to the virtual pad reach the game
    // only through this.
    const auto pump = [&] {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e))
            platform->HandleEvent(e);
        return platform->Input().TakeFrame();
    };
    SDL_VirtualJoystickDesc desc{};
    // SDL checks the version field to know the layout of the structure.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.vendor_id = 0x054c; // a PlayStation pad's ids
    desc.product_id = 0x09cc;
    desc.name = "Test Pad";
    // Returns a device index, or a negative number on failure. The index is needed again to detach
    // the pad.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, through which it presses the virtual buttons and moves the axes.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    InputState s = pump();
    EXPECT_TRUE(s.gamepadConnected);
    EXPECT_TRUE(s.gamepadPresent);
    EXPECT_EQ(s.gamepadType, GamepadType::PlayStation);
    EXPECT_TRUE(platform->GetLog().Contains("Gamepad connected: Test Pad (PlayStation buttons)"));
    // The bottom face button, and the stick past half way as a direction.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's vertical axis is negative upwards, so the minimum is the stick pushed fully up.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    s = pump();
    EXPECT_TRUE(s.ButtonDown(GamepadButton::South));
    EXPECT_TRUE(s.ButtonHeld(GamepadButton::StickUp));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    s = pump();
    EXPECT_TRUE(s.ButtonUp(GamepadButton::South));
    EXPECT_TRUE(s.ButtonUp(GamepadButton::StickUp));
    // Pulled out while a button is held: gone, and nothing it held is released into the game.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
    // This frame delivers the press, so the button really is held when the pad goes away.
    pump();
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    s = pump();
    EXPECT_TRUE(s.gamepadDisconnected);
    EXPECT_FALSE(s.gamepadPresent);
    EXPECT_FALSE(s.ButtonUp(GamepadButton::West));
    EXPECT_TRUE(s.buttonsHeld.empty());
}

// gamecontrollerdb.txt beside the save: a good one gives SDL its mappings, a malformed one is left
// aside with a line in the log saying where and why.
TEST(SdlMappings, AGoodFileIsReadAndAMalformedOneLeftAsideWithALogLine) {
    // The two ids differ so that the lookup in the second case can't be answered by the mapping
    // the first one added.
    constexpr const char* kGood = "0300000012ab000034cd000001010000";
    constexpr const char* kBad = "0300000056ef000078ab000001010000";
    struct Case {
        std::string text;
        const char* guid;
        bool used;
        const char* logged;
    };
    const Case cases[] = {
        {std::string("# mine\n") + kGood + ",Saloon Pad,a:b0,b:b1,leftx:a0,platform:Linux,\n", kGood, true,
         "Controller mappings: 1 of 1 in "},
        {std::string(kBad) + ",Saloon Pad,a:b0,platform:Linux,\n" + kBad + ",Broken,a:k9,platform:Linux,\n",
         kBad, false, "gamecontrollerdb.txt not used: line 2: binding 'a:k9' names no joystick button"},
    };
    for (const Case& c : cases) {
        TempFolder data;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the platform starts.
        std::ofstream(data.path / "gamecontrollerdb.txt") << c.text;
        SdlPlatform::Options o;
        o.dataDir = data.path;
        o.vsync = false;
        std::string error;
        auto platform = SdlPlatform::Create(o, &error);
        ASSERT_TRUE(platform) << error;
        // Set before EnableGamepads, during which the message about the mapping file is logged.
        platform->GetLog().SetRecording(true);
        platform->EnableGamepads();
        EXPECT_TRUE(platform->GetLog().Contains(c.logged)) << c.logged;
        // SDL allocates the returned string, so the test frees it; a null result is fine for
        // SDL_free.
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(c.guid));
        EXPECT_EQ(mapping != nullptr, c.used) << c.guid;
        SDL_free(mapping);
    }
}

TEST(SdlLanguage, PreferredLocalesFromTheEnvironment) {
    struct Case {
        const char* language;
        const char* lang;
        const char* expect;
    };
    // LANGUAGE may hold a list, and its first entry wins. When it is empty LANG decides, and the C
    // locale names no language, so the answer is empty.
    const Case cases[] = {
        {"de_DE:en", "de_DE.UTF-8", "German"}, {"", "ja_JP.UTF-8", "Japanese"}, {"", "C.UTF-8", ""}};
    const char* oldLanguage = std::getenv("LANGUAGE");
    const char* oldLang = std::getenv("LANG");
    // Copied now because the loop overwrites both variables.
    const std::string keepLanguage = oldLanguage ? oldLanguage : "", keepLang = oldLang ? oldLang : "";
    // The variables are set before Create so that each new platform sees them. LC_ALL and
    // LC_MESSAGES are removed because they take precedence over LANG.
    for (const Case& c : cases) {
        TempFolder data;
        ::setenv("LANGUAGE", c.language, 1);
        ::setenv("LANG", c.lang, 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        SdlPlatform::Options o;
        o.dataDir = data.path;
        // The error argument may be null when the caller does not want the text.
        auto p = SdlPlatform::Create(o, nullptr);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->SystemLanguage(), c.expect) << c.language << " / " << c.lang;
    }
    ::setenv("LANGUAGE", keepLanguage.c_str(), 1);
    // An unset LANG is unset again, not left as an empty string, so later tests in this process
    // find it as it was.
    if (oldLang)
        ::setenv("LANG", keepLang.c_str(), 1);
    else
        ::unsetenv("LANG");
}

} // namespace
} // namespace ms::test
