/*
 * Stores named values for animations to read, with unset names reading as false or 0. A trigger is
 * recorded twice: as a pending flag, which ResetTrigger clears, and as a timed log entry, which it
 * leaves in place.
 */
#include "engine/Animator.h"

#include "engine/Scene.h"

namespace ms {

namespace {
// Passing this cuts the log to its newest entries: the 257th drops the oldest 129 and leaves 128.
constexpr size_t kTriggerLogLimit = 256;
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = m_bools.find(name);
    // Setting the same value again keeps the old time, so easing does not restart.
    if (it == m_bools.end() || it->second != value)
        m_boolChanged[name] = scene().Time();
    m_bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

double Animator::BoolChangedAt(const std::string& name) const {
    auto it = m_boolChanged.find(name);
    // Far in the past, so a bool never set does not look freshly changed.
    return it == m_boolChanged.end() ? -1e9 : it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.f : it->second;
}

void Animator::SetTrigger(const std::string& name) {
    m_pending[name] = true;
    m_log.push_back(TriggerEvent{name, scene().Time(), scene().FrameCount()});
    // Long sessions must not grow the log without bound; the renderer needs only recent entries.
    if (m_log.size() > kTriggerLogLimit)
        m_log.erase(m_log.begin(),
                    m_log.begin() + static_cast<std::ptrdiff_t>(m_log.size() - kTriggerLogLimit / 2));
}

void Animator::ResetTrigger(const std::string& name) {
    m_pending.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return m_pending.count(name) != 0;
}

// The pointer leads into the log, so the next SetTrigger may invalidate it.
const Animator::TriggerEvent* Animator::LastTrigger(const std::string& name) const {
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

// Counts only entries that trimming has left in the log.
size_t Animator::TriggerCount(const std::string& name) const {
    size_t n = 0;
    for (const auto& e : m_log)
        if (e.name == name)
            ++n;
    return n;
}

} // namespace ms
