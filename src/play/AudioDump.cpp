/*
 * Writes what is being heard into the state dump. Taking the effects uses them up, so a second
 * dump straight after the first does not repeat them.
 */
#include "play/AudioDump.h"

#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "game/audio/MusicManager.h"

#include <cmath>

namespace ms {

namespace {
// Thousandths keep the line the same across compilers' float printing.
double Rounded(float v) {
    // Widened before scaling: 0.1f is slightly more than 0.1, scales to just over 100, rounds to
    // 100 and comes out as 0.1.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}
} // namespace

void DumpAudio(Scene& scene, nlohmann::ordered_json& j) {
    j["sfx"] = scene.GetPlatform().Audio().TakeEffects();
    auto* music = scene.Find<MusicManager>();
    const AudioSource* source = music ? music->m_audioSource : nullptr;
    // The key is still written, as null, when there is no music source.
    if (!source) {
        j["music"] = nullptr;
        return;
    }
    j["music"] = {{"track", MusicManager::Name(music->GetMusicType())},
                  {"playing", source->IsPlaying()},
                  {"volume", Rounded(source->volume)},
                  {"pitch", Rounded(source->pitch)}};
}

} // namespace ms
