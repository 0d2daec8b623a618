#include "engine/Storage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ms {

namespace {

void SetError(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& content) {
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

} // namespace

AsyncTextRead::AsyncTextRead(std::filesystem::path path, bool finishBeforeReturning) {
    m_thread = std::thread([this, p = std::move(path)] {
        m_result = Storage::ReadFile(p, &m_error);
        m_done.store(true, std::memory_order_release);
    });
    if (finishBeforeReturning)
        m_thread.join();
}

AsyncTextRead::~AsyncTextRead() {
    if (m_thread.joinable())
        m_thread.join();
}

Storage::Storage(std::filesystem::path dataDir) : m_dir(std::move(dataDir)) {
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
}

std::optional<std::string> Storage::ReadFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error)
            *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return ss.str();
}

bool Storage::WriteAtomic(const std::string& name, const std::string& content, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    const std::filesystem::path target = PathOf(name);
    const std::filesystem::path temp = PathOf(name + ".tmp");
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp.string());
        return false;
    }
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        SetError(error, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        SetError(error, "cannot close " + temp.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        SetError(error, "cannot replace " + target.string());
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dfd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> Storage::ReadText(const std::string& name, std::string* error) const {
    return ReadFile(PathOf(name), error);
}

std::unique_ptr<AsyncTextRead> Storage::ReadTextAsync(const std::string& name) const {
    return std::make_unique<AsyncTextRead>(PathOf(name), m_deterministicReads);
}

bool Storage::Exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(PathOf(name), ec);
}

bool Storage::Remove(const std::string& name, std::string* error) {
    if (::unlink(PathOf(name).c_str()) != 0 && errno != ENOENT) {
        SetError(error, "cannot delete " + PathOf(name).string());
        return false;
    }
    return true;
}

bool Storage::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(PathOf(from).c_str(), PathOf(to).c_str()) != 0) {
        SetError(error, "cannot rename " + PathOf(from).string());
        return false;
    }
    return true;
}

} // namespace ms
