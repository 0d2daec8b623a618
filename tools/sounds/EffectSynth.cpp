#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace ms::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kEffectRate;

// A fixed noise source per recipe, so every build makes the same file.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1) {}
    float White() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.f - 1.f;
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (White() * 0.5 + 0.5); }

private:
    uint32_t m_state;
};

// A two-pole band-pass (constant peak gain), from the audio EQ cookbook.
class BandPass {
public:
    BandPass(double centre, double q) { Tune(centre, q); }
    void Tune(double centre, double q) {
        const double w = 2 * kPi * std::clamp(centre, 20.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        m_b0 = alpha / a0;
        m_a1 = -2 * std::cos(w) / a0;
        m_a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const double y = m_b0 * x - m_b0 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return static_cast<float>(y);
    }

private:
    double m_b0 = 0, m_a1 = 0, m_a2 = 0, m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

class LowPass {
public:
    explicit LowPass(double cutoff) { Tune(cutoff); }
    void Tune(double cutoff) {
        m_k = 1 - std::exp(-2 * kPi * std::clamp(cutoff, 10.0, kRate * 0.45) / kRate);
    }
    float operator()(float x) {
        m_y += m_k * (x - m_y);
        return static_cast<float>(m_y);
    }

private:
    double m_k = 0, m_y = 0;
};

using Samples = std::vector<float>;

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.f);
}

size_t At(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

// Adds `part` into `into` from `seconds` on, scaled.
void Mix(Samples& into, const Samples& part, double seconds, float gain = 1.f) {
    const size_t from = At(seconds);
    if (into.size() < from + part.size())
        into.resize(from + part.size(), 0.f);
    for (size_t i = 0; i < part.size(); ++i)
        into[from + i] += part[i] * gain;
}

// Rises in `attack` seconds, then falls by e every `decay` seconds.
double Envelope(double t, double attack, double decay) {
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A struck body: decaying partials (frequency, level, decay seconds).
struct Partial {
    double frequency, level, decay;
};
Samples Modes(const std::vector<Partial>& partials, double seconds, double attack = 0.0005) {
    Samples s = Silence(seconds);
    for (const Partial& p : partials)
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[i] += static_cast<float>(p.level * Envelope(t, attack, p.decay) *
                                       std::sin(2 * kPi * p.frequency * t));
        }
    return s;
}

// Noise through a band-pass under an envelope.
Samples Burst(Noise& noise, double seconds, double centre, double q, double attack, double decay) {
    Samples s = Silence(seconds);
    BandPass band(centre, q);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(band(noise.White()) * Envelope(t, attack, decay));
    }
    return s;
}

// A plucked string (Karplus-Strong with a damping average): a hammered, slightly bright string.
Samples String(Noise& noise, double frequency, double seconds, double brightness) {
    Samples s = Silence(seconds);
    const auto period = static_cast<size_t>(std::max(2.0, kRate / frequency));
    std::vector<float> line(period);
    LowPass hammer(600 + 6000 * brightness);
    for (float& v : line)
        v = hammer(noise.White());
    size_t i = 0;
    for (float& out : s) {
        const size_t j = (i + 1) % period;
        const float v = line[i % period];
        out = v;
        line[i % period] = 0.4985f * (v + line[j]);
        i = (i + 1) % period;
    }
    return s;
}

void Normalise(Samples& s, double peak) {
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s)
            v = static_cast<float>(v * peak / top);
}

// Ends with a short fade so no effect stops on a click.
void FadeTail(Samples& s, double seconds = 0.01) {
    const size_t n = std::min(s.size(), At(seconds));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// ---- The recipes ----

// A fingertip on wood: a knock and its brief ring.
Samples Tap() {
    Noise n(11);
    Samples s = Modes({{1180, 0.6, 0.018}, {2390, 0.3, 0.01}, {3720, 0.15, 0.006}}, 0.09);
    Mix(s, Burst(n, 0.02, 2600, 1.2, 0.0003, 0.003), 0, 0.5f);
    return s;
}

// A card landing on the felt: a short swish and a soft slap.
Samples CardPlace(uint32_t variant) {
    Noise n(100 + variant);
    const double pitch = 1.0 + 0.08 * variant;
    Samples s = Burst(n, 0.07, 3200 * pitch, 0.7, 0.03, 0.015);
    Samples slap = Burst(n, 0.12, 900 * pitch, 0.9, 0.001, 0.02);
    Mix(slap, Modes({{210 * pitch, 0.5, 0.025}}, 0.08), 0, 1.f);
    Mix(s, slap, 0.035, 1.4f);
    return s;
}

// A card lifted and slid: a quick rising swish with a tick.
Samples CardSelect(uint32_t variant) {
    Noise n(200 + variant);
    const double pitch = 1.0 + 0.1 * variant;
    Samples s = Silence(0.1);
    BandPass band(2000, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        band.Tune((2000 + 30000 * t) * pitch, 1.5);
        s[i] = static_cast<float>(band(n.White()) * Envelope(t, 0.02, 0.025));
    }
    Mix(s, Modes({{2900 * pitch, 0.25, 0.004}}, 0.02), 0.018);
    return s;
}

// A riffle: the cards' edges flapping past a thumb, quicker and quicker, then squared up.
Samples Shuffle() {
    Noise n(300);
    Samples s = Silence(1.2);
    double t = 0.05;
    for (int i = 0; i < 52 && t < 0.95; ++i) {
        Mix(s, Burst(n, 0.012, n.Uniform(2500, 4500), 1.4, 0.0004, 0.0025), t,
            static_cast<float>(n.Uniform(0.5, 1.0)));
        t += 0.028 - 0.012 * (i / 52.0) + n.Uniform(-0.003, 0.003);
    }
    Mix(s, Burst(n, 0.2, 1400, 0.8, 0.02, 0.05), 0.98, 1.2f);
    Mix(s, Burst(n, 0.08, 700, 1.0, 0.002, 0.015), 1.08, 1.5f);
    return s;
}

// A pencil line across paper: rough, scratchy, with the lead's grain.
Samples PencilScratch() {
    Noise n(400);
    Samples s = Silence(0.42);
    BandPass band(4200, 2.0);
    LowPass grain(30);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double stroke = std::sin(kPi * std::min(1.0, t / 0.4));
        const double rough = 0.6 + 4.0 * std::fabs(grain(n.White()));
        band.Tune(3600 + 1400 * std::sin(2 * kPi * 2.5 * t), 2.0);
        s[i] = static_cast<float>(band(n.White()) * stroke * rough);
    }
    return s;
}

// A clay chip on a stack: a hard clack with a short, bright ring.
Samples ChipClack(Noise& n, double pitch) {
    Samples s =
        Modes({{2150 * pitch, 0.5, 0.02}, {3480 * pitch, 0.35, 0.014}, {5230 * pitch, 0.2, 0.008}}, 0.1);
    Mix(s, Burst(n, 0.01, 4000 * pitch, 1.0, 0.0002, 0.0015), 0, 0.6f);
    return s;
}

Samples Chip() {
    Noise n(500);
    Samples s = ChipClack(n, 1.0);
    Mix(s, ChipClack(n, 1.07), 0.045, 0.55f);
    return s;
}

// A handful of chips dropped on a stack.
Samples ChipPickup() {
    Noise n(510);
    Samples s = Silence(0.5);
    double t = 0;
    for (int i = 0; i < 6; ++i) {
        Mix(s, ChipClack(n, n.Uniform(0.9, 1.15)), t, static_cast<float>(1.0 - 0.1 * i));
        t += n.Uniform(0.035, 0.075);
    }
    return s;
}

// A glass pushed along the wooden bar, and its ring as it stops.
Samples GlassSlide() {
    Noise n(600);
    Samples s = Silence(0.9);
    BandPass band(700, 1.2);
    LowPass wobble(8);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = t < 0.7 ? std::sin(kPi * t / 0.7) : 0.0;
        band.Tune(650 + 250 * t + 400 * wobble(n.White()), 1.2);
        s[i] = static_cast<float>(band(n.White()) * env * 0.8);
    }
    Mix(s, Modes({{2640, 0.25, 0.12}, {5930, 0.12, 0.07}, {8410, 0.05, 0.04}}, 0.25), 0.66);
    Mix(s, Burst(n, 0.05, 500, 1.0, 0.001, 0.01), 0.66, 0.8f);
    return s;
}

// Boots on old boards: heel and toe, each with the floor's hollow thud.
Samples Steps() {
    Noise n(700);
    Samples s = Silence(1.9);
    for (int i = 0; i < 4; ++i) {
        const double t = 0.05 + 0.45 * i + n.Uniform(-0.02, 0.02);
        const double pitch = n.Uniform(0.92, 1.08);
        Samples heel =
            Modes({{95 * pitch, 0.8, 0.05}, {190 * pitch, 0.35, 0.03}, {410 * pitch, 0.2, 0.02}}, 0.2);
        Mix(heel, Burst(n, 0.05, 1100 * pitch, 0.9, 0.0005, 0.008), 0, 0.6f);
        Mix(s, heel, t, i % 2 ? 0.85f : 1.f);
        Samples toe = Burst(n, 0.05, 1800 * pitch, 0.8, 0.001, 0.01);
        Mix(toe, Modes({{140 * pitch, 0.3, 0.03}}, 0.06), 0);
        Mix(s, toe, t + 0.09, 0.45f);
    }
    return s;
}

// The little wooden cube knocked over on the felt.
Samples Cube() {
    Noise n(800);
    Samples s = Modes({{1650, 0.6, 0.02}, {2980, 0.3, 0.012}, {4410, 0.12, 0.007}}, 0.08);
    Mix(s, Modes({{1720, 0.35, 0.015}, {3100, 0.15, 0.01}}, 0.06), 0.055, 0.6f);
    Mix(s, Burst(n, 0.01, 3500, 1.2, 0.0002, 0.002), 0, 0.4f);
    return s;
}

// A ratchet's tooth.
Samples Click(Noise& n, double pitch) {
    Samples s = Modes({{3100 * pitch, 0.4, 0.004}, {5400 * pitch, 0.25, 0.003}}, 0.02);
    Mix(s, Burst(n, 0.006, 6000 * pitch, 1.5, 0.0001, 0.001), 0, 0.5f);
    return s;
}

// A slot machine's wheel coming to rest: a last click and the stop's clunk.
Samples WheelClick() {
    Noise n(900);
    Samples s = Click(n, 1.0);
    Samples clunk = Modes({{320, 0.6, 0.03}, {780, 0.3, 0.02}}, 0.09);
    Mix(clunk, Burst(n, 0.03, 1500, 1.0, 0.0005, 0.006), 0, 0.5f);
    Mix(s, clunk, 0.012, 1.f);
    return s;
}

// The lever: ratchet teeth as it goes down, a clunk at the bottom, a spring back.
Samples SlotLever() {
    Noise n(950);
    Samples s = Silence(0.6);
    for (int i = 0; i < 9; ++i)
        Mix(s, Click(n, 0.8 + 0.02 * i), 0.03 + 0.035 * i, 0.8f);
    Samples clunk = Modes({{180, 0.7, 0.06}, {440, 0.35, 0.04}, {1210, 0.15, 0.02}}, 0.25);
    Mix(clunk, Burst(n, 0.05, 900, 0.8, 0.0005, 0.01), 0, 0.7f);
    Mix(s, clunk, 0.34, 1.f);
    Mix(s, Modes({{260, 0.2, 0.08}, {620, 0.1, 0.05}}, 0.2), 0.42, 0.6f);
    return s;
}

// The wheels running: a whirr and the ratchets' even clicking, one second that repeats seamlessly.
Samples SlotWheels() {
    Noise n(960);
    const size_t length = static_cast<size_t>(kRate);
    Samples s(length, 0.f);
    // Clicks at a whole number a second, wrapped into the loop at its end.
    for (int i = 0; i < 16; ++i) {
        Samples c = Click(n, n.Uniform(0.95, 1.05));
        const size_t from = static_cast<size_t>(i) * length / 16;
        for (size_t k = 0; k < c.size(); ++k)
            s[(from + k) % length] += c[k] * 0.6f;
    }
    // A whirr whose wobble has a whole number of cycles a second.
    BandPass band(900, 1.0);
    Samples whirr(length * 2, 0.f);
    for (size_t i = 0; i < whirr.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        band.Tune(900 + 150 * std::sin(2 * kPi * 4 * t), 1.0);
        whirr[i] = band(n.White()) * static_cast<float>(0.25 + 0.05 * std::sin(2 * kPi * 16 * t));
    }
    // Noise has no seam of its own to keep: cross-fade the second second into the first.
    for (size_t i = 0; i < length; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(length);
        s[i] += whirr[i + length] * (1.f - w) + whirr[i] * w;
    }
    return s;
}

// The boss key's stones: a low hum with slow beating, two seconds that repeat seamlessly (every
// partial has a whole number of cycles in them).
Samples BossKeyHum() {
    const size_t length = static_cast<size_t>(2 * kRate);
    Samples s(length, 0.f);
    const std::vector<Partial> partials{
        {110, 0.6, 0}, {110.5, 0.4, 0}, {220, 0.25, 0}, {330.5, 0.12, 0}, {55, 0.3, 0}};
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.level * std::sin(2 * kPi * p.frequency * t);
        s[i] = static_cast<float>(v * (0.85 + 0.15 * std::sin(2 * kPi * 1.5 * t)));
    }
    return s;
}

// The boss struck: a heavy low blow, a crack and a rumbling tail.
Samples BossDamage() {
    Noise n(1000);
    Samples s = Silence(0.9);
    double phase = 0;
    LowPass rumble(180);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 40 + 90 * std::exp(-t / 0.08);
        phase += 2 * kPi * f / kRate;
        const double body = std::tanh(2.5 * std::sin(phase)) * Envelope(t, 0.002, 0.18);
        s[i] = static_cast<float>(body * 0.8 + rumble(n.White()) * 3.0 * Envelope(t, 0.01, 0.25));
    }
    Mix(s, Burst(n, 0.12, 2500, 0.7, 0.0005, 0.02), 0, 0.9f);
    return s;
}

// The player hurt: a sharp sting falling away, sour and short.
Samples PlayerDamage() {
    Noise n(1100);
    Samples s = Silence(0.55);
    double a = 0, b = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 520 * std::exp(-t / 0.35);
        a += 2 * kPi * f / kRate;
        b += 2 * kPi * f * 1.06 / kRate; // a sour second voice a semitone up
        const double square = std::tanh(4 * std::sin(a)) + 0.7 * std::tanh(4 * std::sin(b));
        s[i] = static_cast<float>(square * 0.35 * Envelope(t, 0.003, 0.14));
    }
    Mix(s, Burst(n, 0.1, 1800, 0.6, 0.0005, 0.02), 0, 0.8f);
    Mix(s, Modes({{70, 0.6, 0.08}}, 0.25), 0, 1.f);
    return s;
}

// Cards catching fire: a swelling whoosh and crackling.
Samples Flame() {
    Noise n(1200);
    Samples s = Silence(1.2);
    LowPass whoosh(400);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        whoosh.Tune(300 + 1500 * Envelope(t, 0.25, 0.35));
        s[i] = static_cast<float>(whoosh(n.White()) * 2.2 * Envelope(t, 0.22, 0.4));
    }
    for (int i = 0; i < 30; ++i) {
        const double t = n.Uniform(0.05, 1.0);
        Mix(s, Burst(n, 0.008, n.Uniform(1500, 5000), 2.0, 0.0002, 0.0012), t,
            static_cast<float>(n.Uniform(0.3, 0.9) * Envelope(t, 0.2, 0.5)));
    }
    return s;
}

// A saloon piano's chord that sticks and slows down like a worn roll.
Samples PianoGlitch() {
    Noise n(1300);
    Samples chord = Silence(0.8);
    for (double f : {261.63, 329.63, 392.0, 523.25})
        Mix(chord, String(n, f, 0.8, 0.6), 0, 0.3f);
    Samples s = Silence(1.2);
    // Fragments of the chord's start, repeated, each a little slower and lower.
    double t = 0, speed = 1.0;
    const size_t fragment = At(0.07);
    for (int i = 0; i < 9; ++i) {
        Samples piece(static_cast<size_t>(static_cast<double>(fragment) / speed));
        for (size_t k = 0; k < piece.size(); ++k) {
            const double from = static_cast<double>(k) * speed;
            const auto j = static_cast<size_t>(from);
            piece[k] = j + 1 < chord.size() ? chord[j] : 0.f;
        }
        FadeTail(piece, 0.004);
        Mix(s, piece, t);
        t += static_cast<double>(piece.size()) / kRate;
        speed *= 0.9;
    }
    Samples tail(chord.begin() + static_cast<long>(fragment), chord.end());
    for (size_t k = 0; k < tail.size(); ++k)
        tail[k] *= static_cast<float>(std::exp(-static_cast<double>(k) / kRate / 0.15));
    Mix(s, tail, t, 0.8f);
    return s;
}

struct Recipe {
    std::function<Samples()> make;
    double peak; // how loud, against full scale
    bool loops;
};

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes{
        {"tap", {Tap, 0.5, false}},
        {"card_place_1", {[] { return CardPlace(0); }, 0.45, false}},
        {"card_place_2", {[] { return CardPlace(1); }, 0.45, false}},
        {"card_place_3", {[] { return CardPlace(2); }, 0.45, false}},
        {"card_select_1", {[] { return CardSelect(0); }, 0.35, false}},
        {"card_select_2", {[] { return CardSelect(1); }, 0.35, false}},
        {"card_select_3", {[] { return CardSelect(2); }, 0.35, false}},
        {"shuffle", {Shuffle, 0.5, false}},
        {"pencil_scratch", {PencilScratch, 0.4, false}},
        {"chip", {Chip, 0.5, false}},
        {"chip_pickup", {ChipPickup, 0.55, false}},
        {"glass_slide", {GlassSlide, 0.5, false}},
        {"steps", {Steps, 0.6, false}},
        {"cube", {Cube, 0.5, false}},
        {"wheel_click", {WheelClick, 0.5, false}},
        {"slot_lever", {SlotLever, 0.55, false}},
        {"slot_wheels", {SlotWheels, 0.35, true}},
        {"boss_key_hum", {BossKeyHum, 0.4, true}},
        {"boss_damage", {BossDamage, 0.8, false}},
        {"player_damage", {PlayerDamage, 0.7, false}},
        {"flame", {Flame, 0.6, false}},
        {"piano_glitch", {PianoGlitch, 0.6, false}},
    };
    return recipes;
}

} // namespace

std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes())
        names.push_back(name);
    return names;
}

Effect MakeEffect(const std::string& name) {
    Effect e;
    auto it = Recipes().find(name);
    if (it == Recipes().end())
        return e;
    e.name = name;
    e.samples = it->second.make();
    e.loops = it->second.loops;
    Normalise(e.samples, it->second.peak);
    if (!e.loops)
        FadeTail(e.samples);
    return e;
}

} // namespace ms::sound
