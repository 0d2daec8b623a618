#pragma once
#include "engine/PlatformServices.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Log;
class Storage;

// The services of a desktop without a store client: achievements are kept in a record file of their
// own in the data folder, beside the save (whose format has no place for them). The record is read
// when it is first needed and rewritten whole, atomically, at every first unlock.
class LocalPlatformServices : public PlatformServices {
public:
    static constexpr const char* kRecordFile = "achievements.json";
    // A record that cannot be read is kept under this suffix before an empty one takes over.
    static constexpr const char* kCorruptSuffix = ".corrupt";
    static constexpr size_t kMaxIdLength = 64;
    static constexpr size_t kMaxRecorded = 256;

    LocalPlatformServices(Storage& storage, Log& log) : m_storage(storage), m_log(log) {}

    bool ReportAchievement(const std::string& id) override;
    std::vector<std::string> UnlockedAchievements() override;

    // An identifier is 1 to kMaxIdLength of A-Z, 0-9 and '_'.
    static bool IsIdentifier(std::string_view id);
    // The identifiers a record file's text holds, in order, each once; entries that are not identifiers
    // are skipped (with the reason in `skipped`, when given). Nothing when the text is not a record.
    static std::optional<std::vector<std::string>> ParseRecord(std::string_view text, std::string* error,
                                                               std::vector<std::string>* skipped = nullptr);
    static std::string FormatRecord(const std::vector<std::string>& ids);

private:
    void Load();

    Storage& m_storage;
    Log& m_log;
    bool m_loaded = false;
    // A record that could not be kept aside is not overwritten.
    bool m_writeBlocked = false;
    std::vector<std::string> m_unlocked;
};

} // namespace ms
