#pragma once
#include <string>
#include <vector>

namespace ms {

// What the store or the device offers the game beyond the OS itself: the achievements it records.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // Reports an achievement by its identifier ("ACHIEVEMENT_WELCOME"); true when this device had not
    // recorded it before.
    virtual bool ReportAchievement(const std::string& id) = 0;
    // The identifiers recorded so far, in the order they were first reported.
    virtual std::vector<std::string> UnlockedAchievements() = 0;
};

} // namespace ms
