/*
 * Keeps the list of unlocked achievements in memory and mirrors it to a JSON file. Both overrides
 * call Load first, which reads the file once; ParseRecord turns its text into identifiers, and
 * ReportAchievement adds a new one and writes the whole list back through FormatRecord. m_unlocked
 * holds valid identifiers without duplicates, at most kMaxRecorded of them, as ParseRecord and
 * ReportAchievement apply the same tests.
 */
#include "engine/LocalPlatformServices.h"

#include "engine/Log.h"
#include "engine/Storage.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ms {

namespace {
constexpr const char* kUnlockedMember = "Unlocked";
constexpr int kMaxDepth = 4;
} // namespace

bool LocalPlatformServices::IsIdentifier(std::string_view id) {
    return !id.empty() && id.size() <= kMaxIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<std::vector<std::string>>
LocalPlatformServices::ParseRecord(std::string_view text, std::string* error,
                                   std::vector<std::string>* skipped) {
    using nlohmann::json;
    json j;
    try {
        // Values nested deeper than kMaxDepth are discarded while parsing; the identifiers sit at
        // depth 2, inside the object and its list.
        j = json::parse(
            text.begin(), text.end(),
            [](int depth, json::parse_event_t, json&) { return depth <= kMaxDepth; }, true);
    } catch (const json::exception& e) {
        if (error)
            *error = std::string("is not JSON (") + e.what() + ")";
        return std::nullopt;
    }
    // contains is asked first because operator[] on a non-const object would insert a missing
    // member.
    if (!j.is_object() || !j.contains(kUnlockedMember) || !j[kUnlockedMember].is_array()) {
        if (error)
            *error = std::string("has no \"") + kUnlockedMember + "\" list";
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const json& entry : j[kUnlockedMember]) {
        if (!entry.is_string() || !IsIdentifier(entry.get_ref<const std::string&>())) {
            // Only non-identifiers are listed here; repeats and entries beyond the limit drop out
            // unlisted. ["A", "a", "A"] gives A once, with "a" skipped.
            if (skipped)
                skipped->push_back(entry.dump(-1, ' ', false, json::error_handler_t::replace));
            continue;
        }
        const std::string& id = entry.get_ref<const std::string&>();
        if (std::find(ids.begin(), ids.end(), id) == ids.end() && ids.size() < kMaxRecorded)
            ids.push_back(id);
    }
    return ids;
}

std::string LocalPlatformServices::FormatRecord(const std::vector<std::string>& ids) {
    nlohmann::ordered_json j;
    j[kUnlockedMember] = ids;
    return j.dump(2) + "\n";
}

void LocalPlatformServices::Load() {
    if (m_loaded)
        return;
    // Set before the read, so a failed one is not tried again.
    m_loaded = true;
    if (!m_storage.Exists(kRecordFile))
        return;
    std::string error;
    const std::optional<std::string> text = m_storage.ReadText(kRecordFile, &error);
    std::optional<std::vector<std::string>> ids;
    std::vector<std::string> skipped;
    if (text)
        ids = ParseRecord(*text, &error, &skipped);
    if (ids) {
        m_unlocked = std::move(*ids);
        // Logged because the next write, made from m_unlocked, leaves these entries out.
        for (const std::string& s : skipped)
            m_log.Write(std::string(kRecordFile) + ": skipped " + s + ", which names no achievement");
        return;
    }
    // Keep what could not be read rather than write over it.
    const std::string kept = std::string(kRecordFile) + kCorruptSuffix;
    std::string renameError;
    if (m_storage.Rename(kRecordFile, kept, &renameError)) {
        m_log.Write(std::string(kRecordFile) + " " + error + "; kept it as " + kept +
                    " and starting a new record");
    } else {
        m_writeBlocked = true;
        m_log.Write(std::string(kRecordFile) + " " + error + "; it could not be kept as " + kept + " (" +
                    renameError + "), so no achievement is recorded this run");
    }
}

bool LocalPlatformServices::ReportAchievement(const std::string& id) {
    Load();
    if (!IsIdentifier(id) || std::find(m_unlocked.begin(), m_unlocked.end(), id) != m_unlocked.end() ||
        m_unlocked.size() >= kMaxRecorded)
        return false;
    // From here the result is true, even if the write is blocked or fails: the id counts for this
    // run, and a later write that succeeds includes it.
    m_unlocked.push_back(id);
    if (m_writeBlocked)
        return true;
    std::string error;
    if (!m_storage.WriteAtomic(kRecordFile, FormatRecord(m_unlocked), &error))
        m_log.Write(std::string("Could not record ") + id + " in " + kRecordFile + " (" + error + ")");
    return true;
}

std::vector<std::string> LocalPlatformServices::UnlockedAchievements() {
    Load();
    return m_unlocked;
}

} // namespace ms
