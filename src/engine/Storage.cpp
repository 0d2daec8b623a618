/*
 * Reads files whole and replaces them whole, either at once or on a worker thread. The
 * asynchronous objects run the same Read and WriteAtomic as direct callers, catch what those throw
 * and publish the outcome through an atomic flag. Asynchronous writes take a turn number on the
 * calling thread, and copies of a storage share the counters, so these writes land in starting
 * order. Direct writes take no turn: a caller that needs one to follow an asynchronous write waits
 * for that write first. System failures are turned into a result with a reason and a message built
 * from errno.
 */
#include "engine/Storage.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ms {

namespace {

// Links followed before a write gives up on them, as the system does.
constexpr int kMaxLinkHops = 40;
constexpr size_t kReadChunk = 64 * 1024;

// The failure `errno` names now, with its message; also handed to the caller's `error`.
WriteResult Failure(std::string* error, const std::string& what) {
    // Copied first, because building the strings below may itself change errno.
    const int cause = errno;
    WriteResult r;
    r.failure = WriteFailureOf(cause);
    r.error = what + ": " + std::strerror(cause);
    if (error)
        *error = r.error;
    return r;
}

void SetError(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
}

// write() may take fewer bytes than asked, so the loop advances by what was taken: 10 bytes with 4
// accepted leave 6 for the next call. Empty content makes no call and succeeds. On false, errno
// still holds the cause for Failure.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

struct CloseOnExit {
    int fd;
    ~CloseOnExit() { ::close(fd); }
};

ReadResult Failed(ReadFailure failure, std::string error) {
    ReadResult r;
    r.failure = failure;
    r.error = std::move(error);
    return r;
}

} // namespace

WriteFailure WriteFailureOf(int errorNumber) {
    switch (errorNumber) {
    case 0:
        return WriteFailure::None;
    case ENOSPC:
    case EDQUOT:
        return WriteFailure::NoSpace;
    case EROFS:
        return WriteFailure::ReadOnly;
    case EACCES:
    case EPERM:
        return WriteFailure::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
        return WriteFailure::FolderGone;
    default:
        return WriteFailure::IoError;
    }
}

const char* WriteFailureName(WriteFailure failure) {
    switch (failure) {
    case WriteFailure::None:
        return "None";
    case WriteFailure::NoSpace:
        return "NoSpace";
    case WriteFailure::ReadOnly:
        return "ReadOnly";
    case WriteFailure::PermissionDenied:
        return "PermissionDenied";
    case WriteFailure::FolderGone:
        return "FolderGone";
    case WriteFailure::IoError:
        return "IoError";
    }
    return "IoError";
}

AsyncTextRead::AsyncTextRead(std::filesystem::path path, size_t maxBytes, bool finishBeforeReturning) {
    // The worker fills members through `this`, so it starts in the body, once m_result and m_done
    // are initialised.
    m_thread = std::thread([this, p = std::move(path), maxBytes] {
        try {
            m_result = Storage::Read(p, maxBytes);
        } catch (const std::exception& e) {
            m_result.text.reset();
            m_result.failure = ReadFailure::Unreadable;
            m_result.error = std::string("cannot read it (") + e.what() + ")";
        } catch (...) {
            m_result.text.reset();
            m_result.failure = ReadFailure::Unreadable;
            m_result.error = "cannot read it";
        }
        // Stored last: the release pairs with the acquire in Poll(), so an owner who sees true
        // also sees the finished m_result.
        m_done.store(true, std::memory_order_release);
    });
    if (finishBeforeReturning)
        m_thread.join();
}

// A std::thread destroyed while joinable ends the program, and the worker still writes into this
// object, so destruction waits for the read.
AsyncTextRead::~AsyncTextRead() {
    if (m_thread.joinable())
        m_thread.join();
}

// `started` is the next turn to hand out and `finished` the number completed; `mutex` guards both.
// Three writes get turns 0, 1 and 2, and turn 2 runs once `finished` is 2.
struct Storage::WriteTurns {
    std::mutex mutex;
    std::condition_variable landed;
    uint64_t started = 0;
    uint64_t finished = 0;
};

AsyncWrite::AsyncWrite(const Storage& storage, std::vector<File> files, bool finishBeforeReturning)
    : m_storage(std::make_unique<Storage>(storage)), m_files(std::move(files)) {
    Storage::WriteTurns& turns = *m_storage->m_turns;
    {
        // Taken on the calling thread, since the workers may be scheduled in any order.
        const std::lock_guard<std::mutex> lock(turns.mutex);
        m_turn = turns.started++;
    }
    if (!finishBeforeReturning) {
        try {
            m_thread = std::thread([this] { Run(); });
            return;
        } catch (...) {
            // No thread to be had: the write is done here rather than lost, and its turn kept.
        }
    }
    // Also waits for earlier turns, so it can block on writes other than its own. m_thread stays
    // empty and Wait() then returns at once.
    Run();
}

void AsyncWrite::Run() {
    Storage::WriteTurns& turns = *m_storage->m_turns;
    {
        std::unique_lock<std::mutex> lock(turns.mutex);
        // The lock is dropped before the disk work: no other turn can pass until `finished` moves
        // on.
        turns.landed.wait(lock, [&] { return turns.finished == m_turn; });
    }
    try {
        m_results.reserve(m_files.size());
        for (const File& file : m_files) {
            WriteResult r;
            // Caught per file, so the later files are still tried and m_results keeps one entry at
            // each file's index.
            try {
                r = m_storage->WriteAtomic(file.Name, file.Content);
            } catch (const std::exception& e) {
                r.failure = WriteFailure::IoError;
                r.error = "cannot write " + file.Name + " (" + e.what() + ")";
            }
            m_results.push_back(std::move(r));
        }
    } catch (...) {
        // Out of memory even for the results: each file counts as not written.
        m_results.assign(m_files.size(), WriteResult{WriteFailure::IoError, "cannot write it"});
    }
    {
        // Counted after a failure too; a turn that never finished would leave the later ones
        // waiting forever.
        const std::lock_guard<std::mutex> lock(turns.mutex);
        ++turns.finished;
    }
    // Each waiter wants a different turn, so waking just one could wake the wrong one and stall
    // the queue.
    turns.landed.notify_all();
    m_done.store(true, std::memory_order_release);
}

void AsyncWrite::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

AsyncWrite::~AsyncWrite() {
    Wait();
}

Storage::Storage(std::filesystem::path dataDir)
    : m_dir(std::move(dataDir)), m_turns(std::make_shared<WriteTurns>()) {
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
}

ReadResult Storage::Read(const std::filesystem::path& path, size_t maxBytes) {
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failed(errno == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable,
                      "cannot open " + path.string() + ": " + std::strerror(errno));
    const CloseOnExit closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Failed(ReadFailure::Unreadable,
                      "cannot examine " + path.string() + ": " + std::strerror(errno));
    // Checked on the open descriptor, so the answer holds for the very file read below, even if
    // the path is changed meanwhile.
    if (!S_ISREG(st.st_mode))
        return Failed(ReadFailure::NotRegular, path.string() + " is not a regular file");
    const auto tooLarge = [&](uint64_t size) {
        return Failed(ReadFailure::TooLarge, path.string() + " holds " + std::to_string(size) +
                                                 " bytes, more than the " + std::to_string(maxBytes) +
                                                 " read");
    };
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes)
        return tooLarge(size);
    std::string text;
    text.reserve(static_cast<size_t>(size));
    char chunk[kReadChunk];
    // Reads to the end rather than to st_size. The text never exceeds maxBytes, so the subtraction
    // below cannot wrap: with a cap of 100 and 90 held, 10 more bytes pass and 11 are refused.
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failed(ReadFailure::Unreadable,
                          "cannot read " + path.string() + ": " + std::strerror(errno));
        }
        if (n == 0)
            break;
        // A file growing while it is read is held to the same cap.
        if (static_cast<size_t>(n) > maxBytes - text.size())
            return tooLarge(text.size() + static_cast<size_t>(n));
        text.append(chunk, static_cast<size_t>(n));
    }
    ReadResult r;
    r.text = std::move(text);
    return r;
}

std::optional<std::string> Storage::ReadFile(const std::filesystem::path& path, std::string* error) {
    ReadResult r = Read(path, kUnbounded);
    if (!r.text && error)
        *error = r.error;
    return std::move(r.text);
}

std::filesystem::path Storage::WriteTargetOf(const std::string& name) const {
    std::filesystem::path p = PathOf(name);
    std::error_code ec;
    for (int hops = 0; hops < kMaxLinkHops && std::filesystem::is_symlink(p, ec); ++hops) {
        const std::filesystem::path to = std::filesystem::read_symlink(p, ec);
        if (ec)
            break;
        // A relative link counts from the folder holding it: /data/a leading to sub/b becomes
        // /data/sub/b.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

WriteResult Storage::WriteAtomic(const std::string& name, const std::string& content, std::string* error) {
    return WriteAtomic(name, std::vector<std::string_view>{content}, error);
}

WriteResult Storage::WriteAtomic(const std::string& name, const std::vector<std::string_view>& pieces,
                                 std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    const std::filesystem::path target = WriteTargetOf(name);
    const std::filesystem::path folder = target.parent_path();
    // Beside the target because rename() replaces a file in one step only within a file system.
    const std::filesystem::path temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure(error, "cannot create " + temp.string());
    bool written = true;
    for (std::string_view piece : pieces)
        written = written && WriteAll(fd, piece);
    // Flushed before the rename, or a crash could leave the new name on incomplete content. A
    // failed write skips fsync, which keeps its errno.
    if (!written || (m_durable && ::fsync(fd) != 0)) {
        // Built before close and unlink, which may overwrite errno.
        const WriteResult failed = Failure(error, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return failed;
    }
    // Some file systems report a delayed write error only at close.
    if (::close(fd) != 0) {
        const WriteResult failed = Failure(error, "cannot close " + temp.string());
        ::unlink(temp.c_str());
        return failed;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const WriteResult failed = Failure(error, "cannot replace " + target.string());
        ::unlink(temp.c_str());
        return failed;
    }
    if (!m_durable)
        return {};
    // The rename itself must reach the disk too.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a folder that cannot be opened does not make this a
    // failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::optional<std::string> Storage::ReadText(const std::string& name, std::string* error) const {
    return ReadFile(PathOf(name), error);
}

std::unique_ptr<AsyncTextRead> Storage::ReadTextAsync(const std::string& name, size_t maxBytes) const {
    return std::make_unique<AsyncTextRead>(PathOf(name), maxBytes, m_deterministicIO);
}

std::unique_ptr<AsyncWrite> Storage::WriteAtomicAsync(std::vector<AsyncWrite::File> files) const {
    return std::make_unique<AsyncWrite>(*this, std::move(files), m_deterministicIO);
}

bool Storage::Exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(PathOf(name), ec);
}

bool Storage::Remove(const std::string& name, std::string* error) {
    // A file already gone counts as removed.
    if (::unlink(PathOf(name).c_str()) != 0 && errno != ENOENT) {
        SetError(error, "cannot delete " + PathOf(name).string());
        return false;
    }
    return true;
}

WriteResult Storage::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(PathOf(from).c_str(), PathOf(to).c_str()) != 0)
        return Failure(error, "cannot rename " + PathOf(from).string());
    return {};
}

bool Storage::PrepareDataDir(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        error = "'" + dir.string() + "' is not a folder";
        return false;
    }
    // status() follows links and symlink_status() does not, so together they single out a link
    // leading nowhere.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(dir, ec)) &&
        !std::filesystem::exists(status)) {
        error = "cannot create '" + dir.string() + "': it is a link to '" +
                std::filesystem::read_symlink(dir, ec).string() + "', which is not there";
        return false;
    }
    std::filesystem::create_directories(dir, ec);
    // Kept apart from `ec`, so the check does not overwrite the reason create_directories gave.
    std::error_code notThere;
    if (ec || !std::filesystem::is_directory(dir, notThere)) {
        error = "cannot create '" + dir.string() +
                "': " + (ec ? ec.message() : std::string("something else is in its way"));
        return false;
    }
    return true;
}

bool Storage::RemoveLeftoverTemporary(const std::string& name) {
    bool removed = false;
    // For a name that is no link both paths are the same, and the second pass finds the file gone.
    // remove() stands left of || so that an earlier success does not skip it. Not to be run during
    // a write of `name`, whose temporary file has the same path.
    for (const std::filesystem::path& temp :
         {PathOf(name + ".tmp"), std::filesystem::path(WriteTargetOf(name).string() + ".tmp")}) {
        std::error_code ec;
        // Only a file we could have written: never a folder or a link someone put there.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temp, ec)))
            removed = std::filesystem::remove(temp, ec) || removed;
    }
    return removed;
}

} // namespace ms
