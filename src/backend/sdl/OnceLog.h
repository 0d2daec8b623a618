#pragma once
#include "engine/Log.h"

#include <string>
#include <unordered_set>

namespace ms {

// Writes each distinct line once: art that is missing is reported when first met, not every frame.
class OnceLog {
public:
    explicit OnceLog(Log& log) : m_log(log) {}
    void Write(const std::string& line) {
        if (m_written.insert(line).second)
            m_log.Write(line);
    }

private:
    Log& m_log;
    std::unordered_set<std::string> m_written;
};

} // namespace ms
