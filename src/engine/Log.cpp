/*
 * Sends a written line first to the kept list, while recording is on, then to the sink, if set.
 */
#include "engine/Log.h"

namespace ms {

void Log::Write(const std::string& line) {
    if (m_recording)
        m_lines.push_back(line);
    if (m_sink)
        m_sink(line);
}

bool Log::Contains(const std::string& fragment) const {
    for (const auto& l : m_lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace ms
