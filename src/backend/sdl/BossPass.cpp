/*
 * Turns the boss's scene objects into quads for the frame's draw list, painting them with BossArt.
 * Motion is worked out afresh each frame from the time since an event: an animator's trigger, a
 * changed flag, or the moment an object was first seen. The pass itself remembers just those first
 * sightings and the last change between light and dark. Code that is still moving sets
 * m_frame.animating. EndFrame has to follow the frame's draws, since it forgets objects that were
 * not drawn.
 */
#include "backend/sdl/BossPass.h"

#include "backend/sdl/BossArt.h"
#include "backend/sdl/PassKit.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"

#include <algorithm>
#include <cmath>

namespace ms {

using namespace passkit;

namespace {

constexpr float kSteps = 8.f; // idle motion moves in steps a second: a picture a frame costs too much
constexpr double kRiseSeconds = 1.2;
constexpr double kFlinchSeconds = 0.45;
constexpr double kDeathSeconds = 3.6;
constexpr double kPlateRiseSeconds = 0.35;
constexpr double kCardShowSeconds = 0.6;
constexpr double kBurnSeconds = 0.9;
constexpr double kReturnSeconds = 0.5;
constexpr double kDarkenSeconds = 1.2;
constexpr double kLightenSeconds = 1.5;
// A whole blink takes 0.35 + 0.15 + 0.5 = 1 second.
constexpr double kBlinkClose = 0.35, kBlinkHold = 0.15, kBlinkOpen = 0.5;
constexpr double kLidsClose = 0.6, kLidsOpen = 0.8;
constexpr float kFlinchPixels = 10.f;

// Seconds since the animator's trigger last fired; none (negative) without one.
double SinceTrigger(const Animator* a, const char* name, double now) {
    // A missing animator and a trigger that never fired both give -1, so callers test for >= 0
    // before using the time. A trigger that fires again restarts its motion.
    const Animator::TriggerEvent* e = a ? a->LastTrigger(name) : nullptr;
    return e ? now - e->time : -1.0;
}

// Null in gives null out, so the result can go straight to SinceTrigger.
const Animator* AnimatorOf(const GameObject* obj) {
    return obj ? obj->GetComponent<Animator>() : nullptr;
}

} // namespace

// Draw treats any mesh that is not the figure or the plate as a card part, so ask here first.
bool BossPass::Draws(const std::string& mesh) {
    return mesh == art::kBossFigure || mesh == art::kBossPlate || mesh == art::kBossCardFace ||
           mesh == art::kBossCardLayer;
}

// Drawing an object has to pass through here each frame, since this also marks it as present for
// EndFrame. The insertion does nothing for a known id, so the first time stands.
double BossPass::FirstSeen(uint64_t id) {
    m_seen.insert(id);
    auto [it, added] = m_firstSeen.emplace(id, m_frame.now);
    // The scene's first picture shows what is already there, as it stands.
    if (added && m_frame.first)
        it->second = -1e9;
    return it->second;
}

// Forgets objects that were not drawn this frame, so one that comes back later makes its entrance
// again and the map does not grow without end. The marks are cleared last, ready for the next
// frame.
void BossPass::EndFrame() {
    for (auto it = m_firstSeen.begin(); it != m_firstSeen.end();)
        it = m_seen.count(it->first) ? std::next(it) : m_firstSeen.erase(it);
    m_seen.clear();
}

float BossPass::Pulse(float period) const {
    // Time is rounded down to eighths of a second: 1.30 becomes floor(10.4) / 8 = 1.25. The result
    // swings between 0 and 1 and changes at most eight times a second.
    const float t = std::floor(static_cast<float>(m_frame.now) * kSteps) / kSteps;
    return 0.5f + 0.5f * std::sin(t / period * 2.f * kPi);
}

void BossPass::Quad(const std::string& key, std::function<Canvas()> paint, glm::vec2 centre, glm::vec2 size,
                    glm::vec4 color, SDL_BlendMode blend, float angle) {
    // Nearly invisible quads are dropped here, so callers can let a fade run to zero without
    // checking for it.
    if (color.a <= 0.003f)
        return;
    m_frame.list.Quad(key, std::move(paint), centre, size, angle, color, {0, 0, 0, 0}, blend);
}

void BossPass::Draw(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size) {
    if (mr.mesh == art::kBossFigure)
        DrawFigure(mr, centre, size);
    else if (mr.mesh == art::kBossPlate)
        DrawPlate(mr, centre, size);
    else
        DrawCardPart(mr, centre, size);
}

void BossPass::DrawFigure(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size) {
    const GameObject& obj = mr.gameObject();
    const Animator* a = AnimatorOf(&obj);
    const double now = m_frame.now;
    const float rise = EaseOut(static_cast<float>((now - FirstSeen(obj.Id())) / kRiseSeconds));
    float alpha = rise;
    // Reduced motion fades it in and out where it stands, still: no rise, breath, flinch or sinking.
    const float moves = m_frame.reducedMotion ? 0.f : 1.f;
    // Starts 12% of its height too low and comes up as `rise` nears 1.
    glm::vec2 at = centre + glm::vec2(0.f, (1.f - rise) * size.y * 0.12f * moves);
    // It breathes, slowly.
    float scale = 1.f + 0.012f * Pulse(3.2f) * moves;
    float eyes = 0.7f + 0.3f * Pulse(1.9f);
    if (rise < 1.f)
        m_frame.animating = true;
    const double dead = SinceTrigger(a, art::kDeathParam, now);
    // Death fades the figure while it sinks by a quarter of its height and shrinks by 12%. The
    // eyes go out first, within 0.3 * 3.6 = 1.08 seconds.
    if (dead >= 0.0) {
        const float d = EaseInOut(static_cast<float>(dead / kDeathSeconds));
        alpha *= 1.f - d;
        at.y += d * size.y * 0.25f * moves;
        scale *= 1.f - 0.12f * d * moves;
        eyes *= 1.f - Clamp01(static_cast<float>(dead / (kDeathSeconds * 0.3)));
        if (dead < kDeathSeconds)
            m_frame.animating = true;
    }
    float flash = 0.f;
    const double hit = SinceTrigger(a, art::kDamageParam, now);
    // Once the death trigger has fired, hits no longer shake or flash the figure.
    if (hit >= 0.0 && hit < kFlinchSeconds && dead < 0.0) {
        const float f = 1.f - static_cast<float>(hit / kFlinchSeconds);
        flash = f;
        // The shake dies away with `f`, swinging about 11 times a second (70 / 2 pi). Reduced
        // motion stops the shake but keeps the flash.
        at.x += std::sin(static_cast<float>(hit) * 70.f) * kFlinchPixels * m_frame.box.Scale() * f * moves;
        m_frame.animating = true;
    }
    m_frame.animating = true; // the idle breath
    // Pictures are painted at the unscaled size and only the quad is scaled. Otherwise each breath
    // would change the key and call for a new painting.
    const int w = Px(size.x), h = Px(size.y);
    const glm::vec2 drawn = size * scale;
    const std::string dims = Size(w, h);
    Quad("bossfigure:" + dims, [w, h] { return BossArt::Figure(w, h); }, at, drawn, {1.f, 1.f, 1.f, alpha});
    // Added to what lies beneath, at the same place and size as the figure, so the eyes stay in
    // their sockets and only brighten.
    Quad(
        "bosseyes:" + dims, [w, h] { return BossArt::FigureEyes(w, h); }, at, drawn,
        {1.f, 1.f, 1.f, alpha * eyes}, SDL_BLENDMODE_ADD);
    // No painter is passed, because the figure's quad above has just queued the same key with one.
    // It uses the same alpha too, so Quad keeps or drops both together.
    if (flash > 0.f)
        Quad("bossfigure:" + dims, nullptr, at, drawn, {0.55f * flash, 0.2f * flash, 0.25f * flash, alpha},
             SDL_BLENDMODE_ADD);
}

void BossPass::DrawPlate(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size) {
    const GameObject& obj = mr.gameObject();
    // A plate without a material counts as uncorrupted and not ready.
    const float glitch = mr.material ? mr.material->GetFloat(art::kGlitchProp, 0.f) : 0.f;
    const bool ready = mr.material && mr.material->GetFloat(art::kReadyProp, 0.f) >= 0.5f;
    const float t = Clamp01(static_cast<float>((m_frame.now - FirstSeen(obj.Id())) / kPlateRiseSeconds));
    if (t < 1.f)
        m_frame.animating = true;
    const float rise = EaseOut(t);
    const glm::vec2 drawn = size * (0.9f + 0.1f * rise);
    const int w = Px(size.x), h = Px(size.y);
    // The added 0.01 keeps a value a hair under a step from losing a crack: 0.7499 * 4 + 0.01 =
    // 3.0096, which gives 3 and not 2.
    const int cracks = std::clamp(static_cast<int>(std::floor(glitch * 4.f + 0.01f)), 0, 4);
    const int pad = std::max(6, h / 5);
    // Grows by the same `pad` that Halo paints beyond the rectangle, on both sides, so the glow
    // starts at the plate's edge.
    const glm::vec2 haloSize = drawn + glm::vec2(2.f * static_cast<float>(pad));
    // Fully corrupted, the next deal burns the row: it smoulders red.
    if (glitch > 0.01f) {
        // Partial corruption gives a steady glow, 0.3 at half; full corruption pulses between 0.65
        // and 1. Only the pulse needs further frames, hence the test on `animating` below.
        const float heat = glitch >= 0.999f ? 0.65f + 0.35f * Pulse(0.9f) : glitch * 0.6f;
        Quad("bosshalo:ember:" + Size(w, h),
             [w, h, pad] { return BossArt::Halo(w, h, pad, Rgba::Hex(0xFF4A2A)); }, centre, haloSize,
             {1.f, 1.f, 1.f, rise * heat});
        m_frame.animating |= glitch >= 0.999f;
    }
    if (ready) {
        Quad("bosshalo:ready:" + Size(w, h),
             [w, h, pad] { return BossArt::Halo(w, h, pad, Rgba::Hex(0x9FE6FF)); }, centre, haloSize,
             {1.f, 1.f, 1.f, rise * (0.6f + 0.4f * Pulse(1.2f))});
        m_frame.animating = true;
    }
    // Drawn after both halos so that it covers their middles. The crack count is part of the key
    // because it changes the picture.
    Quad("bossplate:" + Size(w, h) + ":" + std::to_string(cracks),
         [w, h, cracks] { return BossArt::Plate(w, h, cracks); }, centre, drawn, {1.f, 1.f, 1.f, rise});
}

void BossPass::DrawCardPart(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size) {
    const GameObject& obj = mr.gameObject();
    // The card rises into the boss's grip when its holder is told to show it.
    const GameObject* card = obj.Parent();
    // The trigger sits two levels up, on the card's holder, so the face and the layers read the
    // same time and rise together. With no parent or animator the card simply stands fully shown.
    const GameObject* holder = card ? card->Parent() : nullptr;
    const double shown = SinceTrigger(AnimatorOf(holder), art::kShowParam, m_frame.now);
    float show = 1.f;
    if (shown >= 0.0 && shown < kCardShowSeconds) {
        show = EaseOut(static_cast<float>(shown / kCardShowSeconds));
        m_frame.animating = true;
    }
    // Reduced motion only fades the card in.
    const float grows = m_frame.reducedMotion ? 1.f : show;
    const glm::vec2 at = centre + glm::vec2(0.f, (1.f - grows) * size.y * 0.2f);
    // Grows from 0.7 of its size to the whole while it moves up by a fifth of its height.
    const glm::vec2 drawn = size * (0.7f + 0.3f * grows);
    const int w = Px(size.x), h = Px(size.y);
    if (mr.mesh == art::kBossCardFace) {
        Quad("bosscardface:" + Size(w, h), [w, h] { return BossArt::CardFace(w, h); }, at, drawn,
             {1.f, 1.f, 1.f, show});
        return;
    }
    // The number is stored as a float, so it is rounded, not cut, to avoid 1.9999 turning into
    // layer 1.
    const int layer =
        mr.material ? static_cast<int>(std::lround(mr.material->GetFloat(art::kLayerProp, 0.f))) : 0;
    const Animator* a = AnimatorOf(&obj);
    const bool dissolved = a && a->GetBool(art::kDissolvedParam);
    // Without an animator the large value means any change is long past, so the layer is drawn at
    // rest.
    const double since = a ? m_frame.now - a->BoolChangedAt(art::kDissolvedParam) : 1e9;
    float alpha = dissolved ? 0.f : 1.f;
    float flare = 0.f;
    glm::vec2 layerSize = drawn;
    // A burning layer swells by 8% and fades while its flare dies down. After that alpha stays 0
    // and Quad drops it.
    if (dissolved && since < kBurnSeconds) {
        const float b = static_cast<float>(since / kBurnSeconds);
        alpha = 1.f - EaseInOut(b);
        flare = 1.f - b;
        layerSize *= 1.f + 0.08f * b;
        m_frame.animating = true;
    } else if (!dissolved && since < kReturnSeconds) {
        // A returning layer runs the other way, settling from 1.06 of its size to 1 with a weaker
        // flare.
        const float r = static_cast<float>(since / kReturnSeconds);
        alpha = EaseOut(r);
        flare = (1.f - r) * 0.6f;
        layerSize *= 1.06f - 0.06f * r;
        m_frame.animating = true;
    }
    const std::string key = "bosscardlayer:" + Size(w, h) + ":" + std::to_string(layer);
    auto paint = [w, h, layer] { return BossArt::CardLayer(w, h, layer); };
    Quad(key, paint, at, layerSize, {1.f, 1.f, 1.f, alpha * show});
    // The same picture is added over itself in orange, so the glow keeps the ring's shape.
    if (flare > 0.f)
        Quad(key, paint, at, layerSize, {0.9f * flare, 0.45f * flare, 0.15f * flare, alpha * show},
             SDL_BLENDMODE_ADD);
}

float BossPass::Darkness(const Scene& scene) {
    // It counts as dark when Fog() is false. The result runs from 0 for light to 1 for dark, the
    // range DrawGloom takes as its opacity.
    const bool dark = !scene.GetPlatform().Fog();
    if (!m_knowsFog || dark != m_dark) {
        // A change is timed from the frame that notices it. On the first look, or in a scene's
        // first frame, the start is put far in the past so the state shows at once without a fade.
        m_darkSince = m_knowsFog && !m_frame.first ? m_frame.now : -1e9;
        m_dark = dark;
        m_knowsFog = true;
    }
    const double since = m_frame.now - m_darkSince;
    const float t = static_cast<float>(since / (dark ? kDarkenSeconds : kLightenSeconds));
    if (t < 1.f)
        m_frame.animating = true;
    return dark ? EaseInOut(t) : 1.f - EaseInOut(t);
}

void BossPass::DrawGloom(float darkness) {
    if (darkness <= 0.003f)
        return;
    const Letterbox& lb = m_frame.box;
    // A quarter of the window's pixels is plenty for a gradient this soft.
    const int w = std::max(8, lb.Width() / 4), h = std::max(8, lb.Height() / 4);
    // The small picture is stretched over the whole letterbox area, so a width of 1280 is painted
    // at 320.
    Quad("bossgloom:" + Size(w, h), [w, h] { return BossArt::Gloom(w, h); },
         {static_cast<float>(lb.X()) + static_cast<float>(lb.Width()) * 0.5f,
          static_cast<float>(lb.Y()) + static_cast<float>(lb.Height()) * 0.5f},
         {static_cast<float>(lb.Width()), static_cast<float>(lb.Height())}, {1.f, 1.f, 1.f, darkness});
}

void BossPass::DrawEyelids(const Camera& camera) {
    const Animator* a = camera.gameObject().GetComponent<Animator>();
    if (!a)
        return;
    const double now = m_frame.now;
    float closed = 0.f;
    // The blink plays by itself once triggered. At 0.75 seconds it is (0.75 - 0.5) / 0.5 = halfway
    // through opening.
    const double blink = SinceTrigger(a, art::kBlinkParam, now);
    if (blink >= 0.0 && blink < kBlinkClose + kBlinkHold + kBlinkOpen) {
        if (blink < kBlinkClose)
            closed = EaseInOut(static_cast<float>(blink / kBlinkClose));
        else if (blink < kBlinkClose + kBlinkHold)
            closed = 1.f;
        else
            closed = 1.f - EaseInOut(static_cast<float>((blink - kBlinkClose - kBlinkHold) / kBlinkOpen));
        m_frame.animating = true;
    }
    // A flag that was never set has no change to measure from, so it is left out instead of being
    // read as lids that have just opened.
    if (a->Bools().count(art::kBlinkCloseParam)) {
        const double since = now - a->BoolChangedAt(art::kBlinkCloseParam);
        if (a->GetBool(art::kBlinkCloseParam)) {
            // The larger of the two closings wins, so a blink that ends cannot open lids that are
            // held shut. They stay shut while the flag is true, but ask for new frames only until
            // they have closed.
            closed = std::max(closed, EaseInOut(static_cast<float>(since / kLidsClose)));
            m_frame.animating |= since < kLidsClose;
        } else if (since < kLidsOpen) {
            closed = std::max(closed, 1.f - EaseInOut(static_cast<float>(since / kLidsOpen)));
            m_frame.animating = true;
        }
    }
    if (closed <= 0.003f)
        return;
    const Letterbox& lb = m_frame.box;
    const float W = static_cast<float>(lb.Width()), H = static_cast<float>(lb.Height());
    const float x0 = static_cast<float>(lb.X()), y0 = static_cast<float>(lb.Y());
    // With H = 1000 a lid is 620 high, and `top` runs from -620 when open to 500 - 0.62 * 620 =
    // 115.6 when shut.
    const float L = H * 0.62f;
    const int w = std::max(8, lb.Width() / 4), h = std::max(8, static_cast<int>(L / 4.f));
    const std::string key = "bosslid:" + Size(w, h);
    auto paint = [w, h] { return BossArt::Eyelid(w, h); };
    // The lid's top edge, from above the window (open) to where its edges meet the other's (shut).
    // Shut, the edges pass the middle a little, so no line of light is left between them.
    const float top = -L + closed * (H * 0.5f - 0.62f * L + L);
    // A tint of all ones leaves the picture as painted; the black comes from Eyelid itself.
    const glm::vec4 black{1.f, 1.f, 1.f, 1.f};
    Quad(key, paint, {x0 + W * 0.5f, y0 + top + L * 0.5f}, {W, L}, black);
    // The lower lid is the same picture turned half round, its centre mirrored about the middle of
    // the window. The lid is the same left and right, so the turn does not show.
    Quad(key, paint, {x0 + W * 0.5f, y0 + H - top - L * 0.5f}, {W, L}, black, SDL_BLENDMODE_BLEND, 180.f);
    // Nearly shut, the lids have moved away from the window's edges, so the strips behind them are
    // filled with black. The extra pixel overlaps the lid and hides the seam.
    if (top > 0.f) {
        m_frame.list.Fill({x0, y0}, {W, top + 1.f}, {0.f, 0.f, 0.f, 1.f});
        m_frame.list.Fill({x0, y0 + H - top - 1.f}, {W, top + 1.f}, {0.f, 0.f, 0.f, 1.f});
    }
}

} // namespace ms
