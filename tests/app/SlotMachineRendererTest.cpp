#include "AppTestSupport.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/Spinner.h"
#include "scene/SaloonLayout.h"
#include "scene/SlotMachineBuilder.h"
#include "scene/TableLayout.h"

#include <algorithm>

namespace ms::test {
namespace {

// The slot machine alone on the casino's cloth, under the table's camera.
std::unique_ptr<Scene> SlotScene(Platform& p) {
    auto scene = std::make_unique<Scene>(p, "Slot");
    Scene& s = *scene;
    s.Build([&] {
        auto& cam = s.CreateObject("Main Camera");
        cam.localPosition = layout::kCameraPosition;
        cam.AddComponent<Camera>().orthographicSize = layout::kCameraOrthographicSize;
        auto& casino = s.CreateObject("Casino Table");
        auto& felt = casino.AddComponent<MeshRenderer>();
        felt.mesh = art::kCasinoFelt;
        felt.size = layout::kFeltSize;
        BuildSlotMachine(s, casino);
    });
    return scene;
}

enum class Ink { Red, Orange, Gold };

// Share of a box round the middle of wheel `i`'s window in that symbol's colour.
double InkInWindow(const Picture& pic, SdlPlatform& p, Scene& s, int i, Ink ink) {
    const Spinner& wheel = *s.Get<SlotMachine>().m_wheels[static_cast<size_t>(i)];
    const glm::vec3 c = s.MainCamera()->WorldToScreenPoint(wheel.gameObject().WorldPosition());
    const glm::vec2 at = p.CurrentLetterbox().ToOutput({c.x, c.y});
    const float k = 108.f * p.CurrentLetterbox().Scale();
    const int half = static_cast<int>(saloon::kSlotWheelSize.x * k * 0.25f);
    int hits = 0, total = 0;
    for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
            const SDL_Color px = pic.At(x, y);
            ++total;
            const bool red = px.r > 150 && px.g < 70 && px.b < 80;
            const bool orange = px.r > 190 && px.g > 90 && px.g < 170 && px.b < 80;
            const bool gold = px.r > 200 && px.g > 170 && px.b < 160;
            hits += ink == Ink::Red ? red : ink == Ink::Orange ? orange : gold;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

TEST(SlotMachineRenderer, EachWindowShowsTheFaceItsWheelRestsOnAndAPullMovesThePicture) {
    OffscreenApp a(SlotScene, 1920, 1080);
    ASSERT_TRUE(a.app);
    Scene& s = a.app->GetScene();
    a.Frames(3);
    TempFolder out;
    {
        // Before the first pull the wheels show a Seven, an Orange and a Bell.
        Picture pic(Shot(*a.app, out.path, "slot-rest.png"));
        ASSERT_TRUE(pic.Ok());
        EXPECT_GT(InkInWindow(pic, *a.platform, s, 0, Ink::Red), 0.15);
        EXPECT_GT(InkInWindow(pic, *a.platform, s, 1, Ink::Orange), 0.3);
        EXPECT_GT(InkInWindow(pic, *a.platform, s, 2, Ink::Gold), 0.15);
        EXPECT_LT(InkInWindow(pic, *a.platform, s, 1, Ink::Red), 0.05);
    }
    EXPECT_FALSE(a.app->Renderer().Animating()) << "a machine at rest is a still picture";
    const auto& lines = a.platform->GetLog().Lines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("unknown mesh") != std::string::npos;
    }));

    // The picture follows the wheel: turned on to the next face, the first window shows an Orange.
    SlotMachine& machine = s.Get<SlotMachine>();
    machine.m_wheels[0]->RestAt(Spinner::kFaceDegrees);
    a.Frames(1);
    {
        Picture pic(Shot(*a.app, out.path, "slot-turned.png"));
        ASSERT_TRUE(pic.Ok());
        EXPECT_GT(InkInWindow(pic, *a.platform, s, 0, Ink::Orange), 0.3);
    }

    // The lever's pull and a turning wheel keep the picture moving until they are done.
    machine.m_animator->SetTrigger(SlotMachine::kSpinTrigger);
    a.Frames(2);
    EXPECT_TRUE(a.app->Renderer().Animating());
    a.Seconds(1.0);
    EXPECT_FALSE(a.app->Renderer().Animating());
    machine.m_wheels[2]->Spin();
    a.Frames(2);
    EXPECT_TRUE(a.app->Renderer().Animating());
    machine.m_wheels[2]->Stop();
    a.Seconds(3.0);
    EXPECT_TRUE(machine.m_wheels[2]->m_IsStopped);
    a.Frames(2);
    EXPECT_FALSE(a.app->Renderer().Animating());
}

} // namespace
} // namespace ms::test
