/*
 * Reads extras.json without holding up a frame and writes it back whole. OnAwake starts the read,
 * Update polls it, and FinishReading ends with the parsed record, with a new one from Begin, or in
 * Unusable, which tries to rename the file and then calls Begin. Changes only mark the record
 * dirty; Flush does the writing, and not before the record is loaded.
 */
#include "game/progress/ExtrasFile.h"

#include <exception>

namespace ms {

void ExtrasFile::OnAwake() {
    Storage& storage = scene().GetPlatform().GetStorage();
    if (storage.RemoveLeftoverTemporary(kFileName))
        scene().LogLine(std::string("Removed ") + kFileName + ".tmp, left by an interrupted write");
    m_read = storage.ReadTextAsync(kFileName, kMaxBytes);
    // A read that is already done is taken up here, so Loaded can be raised before OnAwake
    // returns.
    Update(0.f);
}

void ExtrasFile::OnDestroyed() {
    // Quitting or a reload: what changed this frame still reaches the disk.
    Flush();
}

void ExtrasFile::Update(float) {
    if (m_read && m_read->Poll())
        FinishReading();
    // Comes after the read, so a change made by a Loaded handler is written in the same frame.
    if (m_dirty)
        Flush();
}

void ExtrasFile::FinishReading() {
    // Emptying m_read stops Update from polling again, while the local keeps the result alive
    // until this returns.
    const std::unique_ptr<AsyncTextRead> read = std::move(m_read);
    const std::string name = kFileName;
    if (!read->Result()) {
        // Only a missing file skips Unusable: one that exists must be set aside before a new
        // record can replace it.
        if (read->Failure() == ReadFailure::Missing)
            Begin();
        else
            Unusable("cannot be read (" + read->Error() + ")");
        return;
    }
    SaveNotes notes;
    std::string error;
    std::optional<ExtrasData> data;
    try {
        data = ExtrasData::FromJson(*read->Result(), &notes, &error);
    } catch (const std::exception& e) {
        error = std::string("could not be read (") + e.what() + ")";
    }
    if (!data) {
        Unusable(error);
        return;
    }
    for (const std::string& line : notes.Lines())
        scene().LogLine(name + ": " + line);
    m_data = std::move(*data);
    if (!notes.Empty()) {
        // The next write replaces the file: what it held is kept first.
        const std::string kept = name + kCorruptSuffix;
        if (WriteResult w = scene().GetPlatform().GetStorage().WriteAtomic(kept, *read->Result())) {
            scene().LogLine(name + " holds values play cannot reach; kept it as " + kept +
                            " and read them as the nearest ones it can");
        } else {
            m_writeBlocked = true;
            scene().LogLine(name + " holds values play cannot reach, and it could not be kept as " + kept +
                            " (" + w.error + "), so it is not written this run");
        }
    }
    m_loaded = true;
    Loaded.Raise(this);
}

void ExtrasFile::Unusable(const std::string& why) {
    const std::string name = kFileName;
    const std::string kept = name + kCorruptSuffix;
    if (WriteResult moved = scene().GetPlatform().GetStorage().Rename(name, kept)) {
        scene().LogLine(name + " " + why + "; kept it as " + kept + " and starting a new record");
    } else {
        m_writeBlocked = true;
        scene().LogLine(name + " " + why + "; it could not be kept as " + kept + " (" + moved.error +
                        "), so a new record is kept for this run only");
    }
    Begin();
}

void ExtrasFile::Begin() {
    m_data = ExtrasData{};
    m_loaded = true;
    Loaded.Raise(this);
}

void ExtrasFile::Flush() {
    // After a progress reset this table records nothing more: the new one starts from the reset file.
    if (!m_dirty || !m_loaded || m_resetting)
        return;
    // Cleared before the write is tried, so a failure is not repeated every frame; the next Edit
    // brings another attempt.
    m_dirty = false;
    if (m_writeBlocked)
        return;
    const WriteResult w = scene().GetPlatform().GetStorage().WriteAtomic(kFileName, m_data.ToJson());
    m_writeFailure = w.failure;
    if (w) {
        // After a success, a cause already logged may be logged again.
        m_told.clear();
        return;
    }
    // Once for each cause until a write goes through, as the save tells it.
    if (m_told.insert(w.failure).second)
        scene().LogLine(std::string("Could not write ") + kFileName + " (" + w.error +
                        "); the previous one is kept");
}

void ExtrasFile::ResetProgress() {
    ExtrasData fresh;
    fresh.Settings = m_data.Settings;
    m_data = fresh;
    m_dirty = true;
    Flush();
    // Set after the Flush, which would otherwise return without writing the reset record.
    m_resetting = true;
}

} // namespace ms
