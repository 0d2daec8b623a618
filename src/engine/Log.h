#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ms {

// Diagnostic log: one plain line per message. The backend decides where lines go.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    void SetSink(Sink sink) { m_sink = std::move(sink); }
    void Write(const std::string& line);
    // Headless runs keep every line so tests can assert them.
    void SetRecording(bool on) { m_recording = on; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }
    bool Contains(const std::string& fragment) const;

private:
    Sink m_sink;
    bool m_recording = false;
    std::vector<std::string> m_lines;
};

} // namespace ms
