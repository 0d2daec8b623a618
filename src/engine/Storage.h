#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace ms {

// A text read on a worker thread, polled each frame by its owner.
class AsyncTextRead {
public:
    // `finishBeforeReturning` waits for the worker, for backends that need the same frame every run.
    explicit AsyncTextRead(std::filesystem::path path, bool finishBeforeReturning = false);
    AsyncTextRead(const AsyncTextRead&) = delete;
    AsyncTextRead& operator=(const AsyncTextRead&) = delete;
    ~AsyncTextRead();

    bool Poll() const { return m_done.load(std::memory_order_acquire); }
    // Valid once Poll() is true: the text, or nothing when the file is missing or unreadable.
    const std::optional<std::string>& Result() const { return m_result; }
    const std::string& Error() const { return m_error; }

private:
    std::optional<std::string> m_result;
    std::string m_error;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The persistent data folder. Writes are whole-file and atomic: a temporary file is written, flushed
// to disk and renamed over the old one, and the folder is flushed, so a failed write leaves the old file.
class Storage {
public:
    explicit Storage(std::filesystem::path dataDir);

    const std::filesystem::path& DataDir() const { return m_dir; }
    std::filesystem::path PathOf(const std::string& name) const { return m_dir / name; }

    bool WriteAtomic(const std::string& name, const std::string& content, std::string* error = nullptr);
    std::optional<std::string> ReadText(const std::string& name, std::string* error = nullptr) const;
    std::unique_ptr<AsyncTextRead> ReadTextAsync(const std::string& name) const;
    // Headless runs finish every read before ReadTextAsync returns, so a script's frames never depend
    // on how fast the disk answered.
    void SetDeterministicReads(bool on) { m_deterministicReads = on; }
    bool Exists(const std::string& name) const;
    bool Remove(const std::string& name, std::string* error = nullptr);
    // Replaces `to` if it exists.
    bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);

    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::string* error = nullptr);

private:
    std::filesystem::path m_dir;
    bool m_deterministicReads = false;
};

} // namespace ms
