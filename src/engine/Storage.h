#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ms {

// Why a file could not be read.
enum class ReadFailure {
    None,
    Missing,    // nothing there (a dangling link counts as nothing)
    NotRegular, // a folder, a pipe, a device...: never read, so a link to /dev/zero or a FIFO cannot stall us
    TooLarge,   // larger than the reader's cap, refused before anything is read
    Unreadable, // there, but opening or reading it failed
};

// The text of one file, or why there is none.
struct ReadResult {
    std::optional<std::string> text;
    ReadFailure failure = ReadFailure::None;
    std::string error;
};

// Why a write did not happen: the system's error sorted into the few a player can be told about.
enum class WriteFailure {
    None,
    NoSpace,          // the disk (or the user's quota) is full
    ReadOnly,         // a read-only file system
    PermissionDenied, // the folder or file may not be written by this user
    FolderGone,       // the folder is not there (removed, unmounted, or a file in its place)
    IoError,          // anything else the disk or the system refused
};

WriteFailure WriteFailureOf(int errorNumber);
// The failure's name as scripts and logs show it: "NoSpace", ...; "None" for no failure.
const char* WriteFailureName(WriteFailure failure);

// The outcome of a write: true when it went through, otherwise why not, with the system's message.
struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    std::string error;
    explicit operator bool() const { return failure == WriteFailure::None; }
};

// A text read on a worker thread, polled each frame by its owner. Nothing the read does (not even an
// allocation failure) escapes the worker: it ends as an unreadable file.
class AsyncTextRead {
public:
    // `finishBeforeReturning` waits for the worker, for backends that need the same frame every run.
    AsyncTextRead(std::filesystem::path path, size_t maxBytes, bool finishBeforeReturning = false);
    AsyncTextRead(const AsyncTextRead&) = delete;
    AsyncTextRead& operator=(const AsyncTextRead&) = delete;
    ~AsyncTextRead();

    bool Poll() const { return m_done.load(std::memory_order_acquire); }
    // Valid once Poll() is true: the text, or nothing when the file is missing or unreadable.
    const std::optional<std::string>& Result() const { return m_result.text; }
    ReadFailure Failure() const { return m_result.failure; }
    const std::string& Error() const { return m_result.error; }

private:
    ReadResult m_result;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

class Storage;

// Whole-file atomic writes (Storage::WriteAtomic) done on a worker thread, polled each frame by their
// owner. The files of one write are written in the order given, each whether or not the one before
// it went through; the asynchronous writes of one storage land in the order they were started.
// Nothing a write does (not even an allocation failure) escapes the worker: it ends as an I/O error.
class AsyncWrite {
public:
    struct File {
        std::string Name;
        std::string Content;
    };

    // Use Storage::WriteAtomicAsync.
    AsyncWrite(const Storage& storage, std::vector<File> files, bool finishBeforeReturning);
    AsyncWrite(const AsyncWrite&) = delete;
    AsyncWrite& operator=(const AsyncWrite&) = delete;
    // Waits for the write: it always lands.
    ~AsyncWrite();

    bool Poll() const { return m_done.load(std::memory_order_acquire); }
    // Blocks until the write has landed.
    void Wait();
    // Valid once Poll() is true (or after Wait): one result for each file, in order.
    const std::vector<WriteResult>& Results() const { return m_results; }

private:
    void Run();

    // The worker writes with its own copy: the folder and its settings as they were at the start.
    std::unique_ptr<Storage> m_storage;
    std::vector<File> m_files;
    uint64_t m_turn = 0;
    std::vector<WriteResult> m_results;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The persistent data folder. Writes are whole-file and atomic: a temporary file beside the target is
// written, flushed to disk and renamed over the old one, and the folder is flushed, so a failed write
// leaves the old file. A name that is a symbolic link is written through to the file it points to, in
// that file's folder, so the link survives.
class Storage {
public:
    static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

    explicit Storage(std::filesystem::path dataDir);

    const std::filesystem::path& DataDir() const { return m_dir; }
    std::filesystem::path PathOf(const std::string& name) const { return m_dir / name; }
    // The file a write of `name` replaces: the data folder's entry, or where its links lead.
    std::filesystem::path WriteTargetOf(const std::string& name) const;

    WriteResult WriteAtomic(const std::string& name, const std::string& content,
                            std::string* error = nullptr);
    // The same for a file written from pieces in turn, so a large one need not be put together in
    // memory first.
    WriteResult WriteAtomic(const std::string& name, const std::vector<std::string_view>& pieces,
                            std::string* error = nullptr);
    std::optional<std::string> ReadText(const std::string& name, std::string* error = nullptr) const;
    std::unique_ptr<AsyncTextRead> ReadTextAsync(const std::string& name, size_t maxBytes = kUnbounded) const;
    // WriteAtomic of each file in turn, on a worker thread.
    std::unique_ptr<AsyncWrite> WriteAtomicAsync(std::vector<AsyncWrite::File> files) const;
    // Headless runs finish every asynchronous read and write before the call that starts it returns,
    // so a script's frames never depend on how fast the disk answered.
    void SetDeterministicIO(bool on) { m_deterministicIO = on; }
    // A throwaway folder (a simulation's) need not wait for the disk: writes still replace files
    // whole, without flushing them first.
    void SetDurable(bool on) { m_durable = on; }
    bool Exists(const std::string& name) const;
    bool Remove(const std::string& name, std::string* error = nullptr);
    // Replaces `to` if it exists. Moves the entry itself: a link is moved, not what it points to.
    WriteResult Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Removes what an interrupted write of `name` left behind (its temporary file, beside the data
    // folder's entry and beside where a link leads). True when there was something to remove.
    bool RemoveLeftoverTemporary(const std::string& name);

    // Makes `dir` ready to be the data folder: created with its parents when missing. False, with why,
    // when it names something that is not a folder or cannot be created; a folder that is there is
    // taken as it is (a save that then fails says so).
    static bool PrepareDataDir(const std::filesystem::path& dir, std::string& error);

    // A regular file of at most `maxBytes`; anything else is refused without being read whole.
    static ReadResult Read(const std::filesystem::path& path, size_t maxBytes);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::string* error = nullptr);

private:
    friend class AsyncWrite;
    // Hands out the asynchronous writes' turns, shared by the copies a worker writes with.
    struct WriteTurns;

    std::filesystem::path m_dir;
    bool m_deterministicIO = false;
    bool m_durable = true;
    std::shared_ptr<WriteTurns> m_turns;
};

} // namespace ms
