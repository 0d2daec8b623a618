#include "MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fluidsynth.h>
#include <memory>

namespace ms::sound {

namespace {

constexpr int64_t kBlock = 64; // FluidSynth's own block: events take effect on its edges
constexpr int kPercussionChannel = 9;
constexpr int kPasses = 3;

struct Event {
    int64_t frame;
    bool on;
    int channel, key, velocity;
};

struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};

void Quiet(int, const char*, void*) {}

// A small wooden room (four damped combs into two all-passes, after Schroeder and Moorer), fed the
// loop three times round: the second time holds the echoes of the end of the first, as the loop does
// when it starts again, and is kept; its largest difference from the third goes into `difference`.
std::vector<float> AddRoom(const std::vector<float>& loop, int rate, double& difference) {
    constexpr float kWet = 0.16f, kFeedback = 0.8f, kDamping = 0.25f, kAllPass = 0.5f;
    const double scale = rate / 44100.0;
    const auto delay = [scale](int frames) {
        return std::max<size_t>(1, static_cast<size_t>(frames * scale));
    };
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float low = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::vector<Comb> combs;
    for (int frames : {1116, 1188, 1277, 1356})
        combs.push_back({std::vector<float>(delay(frames)), 0, 0});
    std::vector<AllPass> passes;
    for (int frames : {556, 441})
        passes.push_back({std::vector<float>(delay(frames)), 0});
    const size_t n = loop.size();
    std::vector<float> kept(n);
    for (size_t round = 0; round < 3; ++round)
        for (size_t i = 0; i < n; ++i) {
            const float x = loop[i];
            float wet = 0;
            for (Comb& c : combs) {
                const float y = c.line[c.at];
                c.low = y * (1 - kDamping) + c.low * kDamping;
                c.line[c.at] = x + c.low * kFeedback;
                c.at = (c.at + 1) % c.line.size();
                wet += y;
            }
            wet *= 0.25f;
            for (AllPass& a : passes) {
                const float y = a.line[a.at];
                a.line[a.at] = wet + y * kAllPass;
                a.at = (a.at + 1) % a.line.size();
                wet = y - wet;
            }
            const float v = x + kWet * wet;
            if (round == 1)
                kept[i] = v;
            else if (round == 2)
                difference = std::max(difference, static_cast<double>(std::fabs(v - kept[i])));
        }
    return kept;
}

} // namespace

bool RenderLoop(const Piece& piece, const std::filesystem::path& soundfont, int rate, RenderedLoop& out,
                std::string& error) {
    // FluidSynth's warnings (a preset's missing sample, for one) are not ours to print.
    fluid_set_log_function(FLUID_WARN, Quiet, nullptr);
    fluid_set_log_function(FLUID_INFO, Quiet, nullptr);
    fluid_set_log_function(FLUID_DBG, Quiet, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    // FluidSynth's chorus and reverb move on clocks of their own, so no two times round would match:
    // the room is added afterwards by our own reverb, which only echoes what is played.
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.polyphony", 512);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) {
        error = "FluidSynth could not start";
        return false;
    }
    const int font = fluid_synth_sfload(synth.get(), soundfont.string().c_str(), 1);
    if (font == FLUID_FAILED) {
        error = "cannot load the soundfont " + soundfont.string();
        return false;
    }

    // Voices take channels in order, skipping the percussion channel.
    std::vector<int> channels;
    int next = 0;
    for (const Voice& v : piece.voices) {
        if (next == kPercussionChannel)
            ++next;
        const int ch = v.percussion ? kPercussionChannel : next++;
        channels.push_back(ch);
        if (v.percussion)
            fluid_synth_bank_select(synth.get(), ch, 128);
        fluid_synth_program_select(synth.get(), ch, font, v.percussion ? 128 : 0,
                                   v.percussion ? 0 : v.program);
        fluid_synth_cc(synth.get(), ch, 7, v.volume);
        fluid_synth_cc(synth.get(), ch, 10, std::clamp(64 + v.pan, 0, 127));
    }

    const double exactBeat = static_cast<double>(rate) * 60.0 / piece.tempo;
    const int64_t beat =
        std::max<int64_t>(kBlock, static_cast<int64_t>(std::llround(exactBeat / kBlock)) * kBlock);
    const auto frameOf = [&](double beats) {
        return static_cast<int64_t>(std::llround(beats * static_cast<double>(beat) / kBlock)) * kBlock;
    };
    const int64_t period = frameOf(piece.beats);
    std::vector<Event> events;
    for (int pass = 0; pass < kPasses; ++pass)
        for (const Note& n : piece.notes) {
            const int ch = channels[static_cast<size_t>(n.voice)];
            const int64_t on = pass * period + frameOf(n.start);
            const int64_t off = std::max<int64_t>(on + kBlock, pass * period + frameOf(n.start + n.length));
            events.push_back({on, true, ch, n.key, n.velocity});
            events.push_back({off, false, ch, n.key, 0});
        }
    // A note ending where the same key strikes again ends first.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame < b.frame || (a.frame == b.frame && !a.on && b.on);
    });

    const int64_t total = kPasses * period;
    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    int64_t at = 0;
    size_t e = 0;
    while (at < total) {
        while (e < events.size() && events[e].frame <= at) {
            const Event& ev = events[e++];
            if (ev.on)
                fluid_synth_noteon(synth.get(), ev.channel, ev.key, ev.velocity);
            else
                fluid_synth_noteoff(synth.get(), ev.channel, ev.key);
        }
        const int64_t until = e < events.size() ? std::min(total, events[e].frame) : total;
        const int64_t n = std::max<int64_t>(until - at, 0);
        if (n > 0 && fluid_synth_write_float(synth.get(), static_cast<int>(n), left.data() + at, 0, 1,
                                             right.data() + at, 0, 1) != FLUID_OK) {
            error = "FluidSynth could not render";
            return false;
        }
        at += n;
    }

    // The loop is the second time round, except that it opens as the third does: what follows its last
    // frame is then exactly what the synthesizer played after it. Two times round can differ by a hair
    // where FluidSynth reuses its voices in another order, so the third's opening hands over to the
    // second within a moment, through a short cross-fade; `difference` is the most they differ there.
    const auto hold = std::min<int64_t>(period / 4, rate / 4), fade = std::min<int64_t>(period / 4, rate / 2);
    std::vector<float> dry(static_cast<size_t>(period));
    double difference = 0;
    for (int64_t i = 0; i < period; ++i) {
        const auto kept = static_cast<size_t>(period + i), after = static_cast<size_t>(2 * period + i);
        const float second = 0.5f * (left[kept] + right[kept]), third = 0.5f * (left[after] + right[after]);
        const float w = i < hold          ? 1.f
                        : i < hold + fade ? 1.f - static_cast<float>(i - hold) / static_cast<float>(fade)
                                          : 0.f;
        dry[static_cast<size_t>(i)] = third * w + second * (1.f - w);
        if (i < hold + fade)
            difference = std::max(difference, static_cast<double>(std::fabs(third - second)));
    }
    out.rate = rate;
    out.samples = AddRoom(dry, rate, difference);
    // To 1 dB below full scale.
    float peak = 0;
    for (float s : out.samples)
        peak = std::max(peak, std::fabs(s));
    if (peak <= 0) {
        error = "the piece is silent";
        return false;
    }
    const float scale = 0.891f / peak;
    for (float& s : out.samples)
        s *= scale;
    out.seamDifference = difference * scale;
    return true;
}

} // namespace ms::sound
