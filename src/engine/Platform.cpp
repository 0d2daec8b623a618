/*
 * Gives the fixed date if one is set, else the local clock's, or a constant if the time cannot be
 * converted.
 */
#include "engine/Platform.h"

#include <ctime>
#include <fmt/format.h>

namespace ms {

std::string Platform::Today() const {
    if (!m_today.empty())
        return m_today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return "2000-01-01";
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace ms
