#pragma once
#include "engine/Platform.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ms {

// Sound calls recorded, not played, so tests can assert what the game asked to hear. Each source keeps
// what a player would report: its clip, whether it plays, its volume and pitch.
class RecordingAudio : public AudioBackend {
public:
    struct Call {
        std::string what; // "play", "oneshot", "stop", "pause"
        int source;
        std::string clip;
        float volume;
        float pitch;
    };
    struct Source {
        std::string clip;
        bool music = false;
        bool playing = false;
        bool loop = false;
        float volume = 1, pitch = 1;
    };

    int CreateSource(bool music) override;
    void DestroySource(int source) override;
    void Play(int source, const std::string& clip, float volume, float pitch, bool loop) override;
    void Pause(int source) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;
    void SetVolume(int source, float volume) override;
    void SetPitch(int source, float pitch) override;
    void PlayOneShot(int source, const std::string& clip, float volume, float pitch) override;
    void SetEffectsVolume(float volume) override { m_effectsVolume = volume; }

    const std::vector<Call>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    size_t CountClip(const std::string& clip) const;
    // A source's state, or null when there is none by that number.
    const Source* Find(int source) const;
    float EffectsVolume() const { return m_effectsVolume; }

private:
    std::map<int, Source> m_sources;
    std::vector<Call> m_calls;
    int m_next = 0;
    float m_effectsVolume = 1.f;
};

// The headless backend's services: a data folder (a fresh temporary one unless given), recorded log,
// audio and haptics, a fixed seed and a fixed system language.
class HeadlessPlatform : public Platform {
public:
    struct Options {
        std::filesystem::path dataDir; // empty: a new temporary folder, removed at the end
        uint64_t seed = 1;
        std::string systemLanguage = "English";
        bool echoLog = false; // also print log lines to stderr
        bool canVibrate = false;
        // The date the run plays on: fixed, so a script's daily deal is the same every day.
        std::string today = Platform::kScriptedToday;
    };
    explicit HeadlessPlatform(Options options);
    HeadlessPlatform() : HeadlessPlatform(Options{}) {}
    ~HeadlessPlatform() override;

    Log& GetLog() override { return m_log; }
    Storage& GetStorage() override { return *m_storage; }
    const Resources& GetResources() override { return m_resources; }
    AudioBackend& Audio() override { return m_audio; }
    void HapticPulse(float intensity, float sharpness) override {
        m_haptics.push_back({intensity, sharpness});
    }
    std::string SystemLanguage() override { return m_options.systemLanguage; }
    bool OpenURL(const std::string& url) override {
        m_openedUrls.push_back(url);
        return true;
    }
    uint64_t Seed() override { return m_options.seed; }
    bool CanVibrate() const override { return m_options.canVibrate; }
    void SetCanVibrate(bool can) { m_options.canVibrate = can; }
    void SetSeed(uint64_t seed) { m_options.seed = seed; }
    void SetSystemLanguage(std::string language) { m_options.systemLanguage = std::move(language); }

    RecordingAudio& RecordedAudio() { return m_audio; }
    const std::vector<std::pair<float, float>>& Haptics() const { return m_haptics; }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }

private:
    Options m_options;
    std::filesystem::path m_tempDir;
    Log m_log;
    std::unique_ptr<Storage> m_storage;
    Resources m_resources;
    RecordingAudio m_audio;
    std::vector<std::pair<float, float>> m_haptics;
    std::vector<std::string> m_openedUrls;
};

} // namespace ms
