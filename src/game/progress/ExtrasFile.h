#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "rules/ExtrasData.h"

#include <memory>
#include <set>
#include <string>

namespace ms {

// The record beside player.json, extras.json (rules/ExtrasData.h): the settings the save has no place
// for, the deal in progress, the statistics, the history and the daily bests. It is read once at
// start, off the frame, as carefully as the save is; it is written whole and atomically at the end of
// any frame that changed it. A file that cannot be read is kept as extras.json.corrupt and a new
// record begins; player.json is never touched.
class ExtrasFile : public Manager<ExtrasFile> {
public:
    static constexpr const char* kFileName = "extras.json";
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // A real record is a few KB.
    static constexpr size_t kMaxBytes = 1024 * 1024;

    // Raised once, when the record has been read (or a new one begun).
    Event<> Loaded;

    bool IsLoaded() const { return m_loaded; }
    const ExtrasData& Data() const { return m_data; }
    // The record to change; the change is written at the end of the frame.
    ExtrasData& Edit() {
        m_dirty = true;
        return m_data;
    }
    // Writes the record now if it changed.
    void Flush();
    // The progress reset: statistics, history, daily bests and the deal go; the settings stay. Nothing
    // more is recorded by this table, which is about to be rebuilt.
    void ResetProgress();
    bool IsResetting() const { return m_resetting; }
    // Why the last write failed; None once one has gone through.
    WriteFailure LastWriteFailure() const { return m_writeFailure; }

    void Update(float dt) override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void FinishReading();
    void Unusable(const std::string& why);
    void Begin();

    ExtrasData m_data;
    std::unique_ptr<AsyncTextRead> m_read;
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_resetting = false;
    // A file that could not be set aside is never written over.
    bool m_writeBlocked = false;
    WriteFailure m_writeFailure = WriteFailure::None;
    std::set<WriteFailure> m_told;
};

} // namespace ms
