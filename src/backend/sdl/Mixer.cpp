/*
 * Mixes a set of playing voices into interleaved stereo floats. The setters only store targets and
 * flags; Render does the work, moving each voice's gain and pitch towards them, resampling its
 * clip, adding it to the sum and finally dropping finished voices. Position and gain live in the
 * voice and carry over from one block to the next, so a fade can span several Render calls.
 */
#include "backend/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

namespace ms {

namespace {
constexpr float kGainSeconds = 0.008f;    // volume changes settle in a few milliseconds
constexpr float kPitchSeconds = 0.03f;    // spreads the game's frame-by-frame pitch over the frame
constexpr float kReleaseSeconds = 0.012f; // a stop or pause fades this long, never a click
constexpr float kSilent = 1e-4f;
constexpr float kMinPitch = 0.125f, kMaxPitch = 8.f;

// The fallback catches NaN as well as infinities; a clamp alone would let NaN through, and it
// would then stick in the smoothed values.
float Clean(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Loud moments pass a soft knee rather than wrapping or clipping hard.
float SoftLimit(float x) {
    // Up to 0.8 the sample is unchanged; above it tanh bends the rest towards 1. A sum of 1.0
    // becomes 0.8 + 0.2 * tanh(1), about 0.95.
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee)
        return x;
    const float over = kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee));
    return x < 0 ? -over : over;
}

// Share of the remaining gap closed per frame, so about 63% of a change is done after `seconds`,
// whatever the output rate.
float Smoothing(int rate, float seconds) {
    return 1.f - std::exp(-1.f / (static_cast<float>(rate) * seconds));
}
} // namespace

Mixer::Mixer(int outputRate)
    : m_rate(std::max(outputRate, 1000)), m_gainSmoothing(Smoothing(m_rate, kGainSeconds)),
      m_pitchSmoothing(Smoothing(m_rate, kPitchSeconds)) {}

Mixer::Voice* Mixer::Find(VoiceId id) {
    for (Voice& v : m_voices)
        if (v.id == id)
            return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (const Voice& v : m_voices)
        if (v.id == id)
            return &v;
    return nullptr;
}

Mixer::VoiceId Mixer::Start(std::shared_ptr<const SoundClip> clip, float volume, float pitch, bool loop,
                            bool music) {
    // 0 means no voice. Real ids start at 1, because the counter is raised before it is used.
    if (!clip || clip->Frames() == 0 || clip->channels < 1 || clip->channels > 2 || clip->rate <= 0)
        return 0;
    if (m_voices.size() >= kMaxVoices) {
        // Voices are appended and erasing keeps their order, so the first non-looping one is the
        // oldest. It is cut at once, without a release fade.
        auto oldest = std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == m_voices.end())
            return 0;
        m_voices.erase(oldest);
    }
    Voice v;
    v.id = ++m_next;
    v.clip = std::move(clip);
    // Gain and pitch start on their targets, so a new voice doesn't fade or glide in.
    v.gain = v.targetGain = Clean(volume, 0.f, 1.f, 0.f);
    v.pitch = v.targetPitch = Clean(pitch, kMinPitch, kMaxPitch, 1.f);
    v.loop = loop;
    v.music = music;
    m_voices.push_back(std::move(v));
    return m_next;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id))
        v->targetGain = Clean(volume, 0.f, 1.f, 0.f);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id))
        v->targetPitch = Clean(pitch, kMinPitch, kMaxPitch, 1.f);
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id))
        v->paused = paused;
}

void Mixer::Release(VoiceId id) {
    // Only marks the voice; Render fades it and then erases it. IsAlive turns false straight away.
    if (Voice* v = Find(id))
        v->releasing = true;
}

bool Mixer::IsAlive(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->releasing;
}

void Mixer::SetEffectsVolume(float volume) {
    m_effectsTarget = Clean(volume, 0.f, 1.f, 0.f);
}

void Mixer::Sample(const Voice& v, float& left, float& right) {
    const SoundClip& c = *v.clip;
    const auto frames = static_cast<long long>(c.Frames());
    const auto base = static_cast<long long>(std::floor(v.position));
    const float t = static_cast<float>(v.position - static_cast<double>(base));
    // Four neighbours for a cubic (Catmull-Rom) curve; a loop reads across its seam, a one-shot reads
    // silence past its ends.
    const auto at = [&](long long i, int ch) -> float {
        // The second modulo handles the neighbour before the start: with 100 frames, index -1
        // becomes 99.
        if (v.loop)
            i = ((i % frames) + frames) % frames;
        else if (i < 0 || i >= frames)
            return 0.f;
        return static_cast<float>(c.samples[static_cast<size_t>(i) * static_cast<size_t>(c.channels) +
                                            static_cast<size_t>(ch)]) /
               32768.f;
    };
    // Passes exactly through the samples: t = 0 gives p1 and t = 1 gives p2, so neighbouring
    // segments meet without a jump.
    const auto curve = [t](float p0, float p1, float p2, float p3) {
        return p1 +
               0.5f * t *
                   (p2 - p0 + t * (2.f * p0 - 5.f * p1 + 4.f * p2 - p3 + t * (3.f * (p1 - p2) + p3 - p0)));
    };
    left = curve(at(base - 1, 0), at(base, 0), at(base + 1, 0), at(base + 2, 0));
    if (c.channels == 2)
        right = curve(at(base - 1, 1), at(base, 1), at(base + 1, 1), at(base + 2, 1));
    else
        right = left;
}

void Mixer::Render(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.f);
    // The effects' volume, frame by frame through this block (sized once, then reused).
    m_effectsRamp.resize(std::max(m_effectsRamp.size(), frames));
    for (size_t i = 0; i < frames; ++i) {
        // Advanced once per frame ahead of the voice loop, so that all effects share the same ramp
        // and the number of voices doesn't alter its speed.
        m_effectsGain += (m_effectsTarget - m_effectsGain) * m_gainSmoothing;
        m_effectsRamp[i] = m_effectsGain;
    }
    // A straight line, unlike the smoothed volume: at 48000 Hz the step is 1/576, so full gain
    // reaches zero in 576 frames and a quieter voice sooner.
    const float releaseStep = 1.f / (static_cast<float>(m_rate) * kReleaseSeconds);
    for (Voice& v : m_voices) {
        const double rateRatio = static_cast<double>(v.clip->rate) / static_cast<double>(m_rate);
        const double length = static_cast<double>(v.clip->Frames());
        const bool fading = v.paused || v.releasing;
        for (size_t i = 0; i < frames; ++i) {
            if (fading)
                v.gain = std::max(0.f, v.gain - releaseStep);
            else
                v.gain += (v.targetGain - v.gain) * m_gainSmoothing;
            if (fading && v.gain <= kSilent)
                break; // holds its place (paused) or is dropped below (released)
            if (Ended(v))
                break;
            v.pitch += (v.targetPitch - v.pitch) * m_pitchSmoothing;
            float l = 0, r = 0;
            Sample(v, l, r);
            const float g = v.gain * (v.music ? 1.f : m_effectsRamp[i]);
            out[2 * i] += l * g;
            out[2 * i + 1] += r * g;
            // A 22050 Hz clip on a 44100 Hz device moves half a frame per output frame at pitch 1,
            // and a whole one at pitch 2.
            v.position += rateRatio * static_cast<double>(v.pitch);
            // The remainder keeps the overshoot, so the loop stays in time, and it copes with a
            // step longer than a very short clip.
            if (v.loop && v.position >= length)
                v.position = std::fmod(v.position, length);
        }
    }
    // Done after the loop, as erasing inside it would upset the iteration. A silent paused voice
    // stays unless it is also releasing.
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(),
                       [](const Voice& v) { return Ended(v) || (v.releasing && v.gain <= kSilent); }),
        m_voices.end());
    // The limiter has to see the full sum, so it runs after every voice has been added.
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = SoftLimit(out[i]);
}

// The curve reads one frame back, so a position just past the last frame can still sound; two
// frames past, all four neighbours are silence. A looping voice ends only through Release.
bool Mixer::Ended(const Voice& v) {
    // Past the last frame by the curve's reach, a one-shot has nothing more to say.
    return !v.loop && v.position >= static_cast<double>(v.clip->Frames()) + 2.0;
}

} // namespace ms
