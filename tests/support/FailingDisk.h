#pragma once
// Disks that refuse a save the way real ones do: a small file system of its own that can be filled
// or made read-only, and a thread that runs without the privilege of ignoring file permissions.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <string>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ms::test {

// A tmpfs of a few pages mounted on a fresh folder. Mounting needs privileges the machine may not
// give: then Ok() is false and Why() says what was refused, for GTEST_SKIP.
class SmallDisk {
public:
    static constexpr const char* kSize = "size=64k";

    SmallDisk() {
        std::string p = (std::filesystem::temp_directory_path() / "ms-disk-XXXXXX").string();
        if (!::mkdtemp(p.data())) {
            m_why = std::string("no temporary folder: ") + std::strerror(errno);
            return;
        }
        m_path = p;
        if (::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kSize) != 0) {
            m_why =
                std::string("this machine will not mount a small tmpfs here (") + std::strerror(errno) + ")";
            return;
        }
        m_mounted = true;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }

    bool Ok() const { return m_mounted; }
    const std::string& Why() const { return m_why; }
    const std::filesystem::path& Path() const { return m_path; }

    // Takes every free block with a file of its own, so the next write finds no space.
    bool Fill() {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    void Unfill() { ::unlink(Filler().c_str()); }
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", m_path.c_str(), "tmpfs", flags, kSize) == 0;
    }

private:
    std::filesystem::path Filler() const { return m_path / "filler"; }

    std::filesystem::path m_path;
    std::string m_why;
    bool m_mounted = false;
};

// While it lives, the calling thread obeys file permissions even when it runs as root: the
// capabilities that override them are dropped from its effective set, and given back at the end.
class PermissionsApply {
public:
    PermissionsApply() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0; // this thread
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;
    ~PermissionsApply() {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

} // namespace ms::test
