#pragma once
// A write held on its way to the disk, to see what happens while one is in flight: a pipe takes the
// place of the temporary file a write creates, so the writer's open waits until Release() reads the
// pipe. A pipe cannot be flushed, so a storage that flushes fails the held write; one that does not
// lets it land, as the pipe, which the next write replaces with a file.

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ms::test {

class HeldWrite {
public:
    // `temporary`: the temporary file of the write to hold (its target's name plus ".tmp").
    explicit HeldWrite(std::filesystem::path temporary) : m_path(std::move(temporary)) {
        m_ok = ::mkfifo(m_path.c_str(), 0644) == 0;
    }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;
    ~HeldWrite() { Release(); }

    bool Ok() const { return m_ok; }

    // Lets the held write go on and returns what it wrote, once it has closed the pipe (or after
    // `kPatience` when no write came, so a test that went wrong fails rather than hangs).
    std::string Release() {
        if (!m_ok || m_released)
            return m_written;
        m_released = true;
        // Not blocking: the open gives the pipe a reader, which lets the writer's open through.
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return m_written;
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < giveUp) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::read(fd, chunk, sizeof(chunk));
            if (n > 0)
                m_written.append(chunk, static_cast<size_t>(n));
            // Hung up with nothing left: the writer has closed it.
            else if (n == 0 && (p.revents & POLLHUP))
                break;
        }
        ::close(fd);
        return m_written;
    }

private:
    static constexpr std::chrono::seconds kPatience{10};

    std::filesystem::path m_path;
    std::string m_written;
    bool m_ok = false;
    bool m_released = false;
};

} // namespace ms::test
