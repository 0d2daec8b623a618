/*
 * Keeps audio in memory as numbered sources plus a list of calls, and sets up the storage, date
 * and log of a run without devices. Starting, pausing and stopping change a source's state and
 * join the call list, while volume and pitch changes touch the state alone. The constructor
 * settles the data folder first, because the storage is built on that path, and the destructor
 * removes the folder only if the constructor chose a temporary one.
 */
#include "backend/headless/HeadlessPlatform.h"

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace ms {

int RecordingAudio::CreateSource(bool music) {
    // Numbers start at 1 and are not reused after DestroySource, so an old number finds nothing
    // rather than a newer source.
    m_sources[++m_next] = Source{};
    m_sources[m_next].music = music;
    return m_next;
}

void RecordingAudio::DestroySource(int source) {
    m_sources.erase(source);
}

void RecordingAudio::Play(int source, const std::string& clip, float volume, float pitch, bool loop) {
    auto it = m_sources.find(source);
    // An unknown source returns before the call is recorded, unlike Pause and Stop, which record
    // it either way.
    if (it == m_sources.end())
        return;
    it->second.clip = clip;
    it->second.playing = true;
    it->second.loop = loop;
    it->second.volume = volume;
    it->second.pitch = pitch;
    m_calls.push_back({"play", source, clip, volume, pitch});
}

void RecordingAudio::Pause(int source) {
    if (auto it = m_sources.find(source); it != m_sources.end())
        it->second.playing = false;
    m_calls.push_back({"pause", source, "", 0, 0});
}

void RecordingAudio::Stop(int source) {
    if (auto it = m_sources.find(source); it != m_sources.end())
        it->second.playing = false;
    m_calls.push_back({"stop", source, "", 0, 0});
}

bool RecordingAudio::IsPlaying(int source) const {
    const Source* s = Find(source);
    return s && s->playing;
}

void RecordingAudio::SetVolume(int source, float volume) {
    if (auto it = m_sources.find(source); it != m_sources.end())
        it->second.volume = volume;
}

void RecordingAudio::SetPitch(int source, float pitch) {
    if (auto it = m_sources.find(source); it != m_sources.end())
        it->second.pitch = pitch;
}

void RecordingAudio::PlayOneShot(int source, const std::string& clip, float volume, float pitch) {
    // The source is not looked up and its state stays as it was, so IsPlaying does not report
    // one-shots.
    m_calls.push_back({"oneshot", source, clip, volume, pitch});
}

const RecordingAudio::Source* RecordingAudio::Find(int source) const {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? nullptr : &it->second;
}

size_t RecordingAudio::CountClip(const std::string& clip) const {
    size_t n = 0;
    for (const auto& c : m_calls)
        if (c.clip == clip)
            ++n;
    return n;
}

HeadlessPlatform::HeadlessPlatform(Options options) : m_options(std::move(options)) {
    namespace fs = std::filesystem;
    fs::path dir = m_options.dataDir;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "moonstone-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder, so pattern then holds the real
        // path. If it fails, the process id makes the name instead.
        if (::mkdtemp(pattern.data()))
            m_tempDir = pattern;
        else
            m_tempDir = fs::temp_directory_path() / ("moonstone-" + std::to_string(::getpid()));
        dir = m_tempDir;
    }
    m_storage = std::make_unique<Storage>(dir);
    m_storage->SetDeterministicIO(true);
    FixToday(m_options.today);
    m_log.SetRecording(true);
    if (m_options.echoLog)
        m_log.SetSink([](const std::string& line) { std::cerr << line << '\n'; });
}

HeadlessPlatform::~HeadlessPlatform() {
    if (!m_tempDir.empty()) {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, which is ignored, instead
        // of throwing from the destructor.
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

} // namespace ms
