#pragma once
#include "engine/Component.h"

#include <map>
#include <string>
#include <vector>

namespace ms {

// Named bools, floats and triggers: the contract between the game and its animations. Triggers are
// kept in a log that the renderer and tests read.
class Animator : public Component {
public:
    struct TriggerEvent {
        std::string name;
        double time;
        uint64_t frame;
    };

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    const std::vector<TriggerEvent>& TriggerLog() const { return m_log; }
    // The most recent trigger of that name, or null.
    const TriggerEvent* LastTrigger(const std::string& name) const;
    size_t TriggerCount(const std::string& name) const;
    const std::map<std::string, bool>& Bools() const { return m_bools; }
    // When a bool last changed, for easing between its states.
    double BoolChangedAt(const std::string& name) const;

private:
    std::map<std::string, bool> m_bools;
    std::map<std::string, double> m_boolChanged;
    std::map<std::string, float> m_floats;
    std::map<std::string, bool> m_pending;
    std::vector<TriggerEvent> m_log;
};

} // namespace ms
