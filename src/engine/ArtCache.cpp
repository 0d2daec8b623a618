#include "engine/ArtCache.h"

#include "engine/Storage.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ms {

namespace {

constexpr char kMagic[8] = {'M', 'S', 'A', 'R', 'T', '\x01', '\0', '\0'};
constexpr int kMaxSide = 16384;
constexpr size_t kAlign = 16;

// A checksum of whole 64-bit words and the bytes left over: fast enough to check every texture read.
uint64_t Checksum(const uint8_t* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ (w * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    return h ^ (h >> 32);
}

// Reads fields one after the other, failing for good at the first that does not fit.
class Reader {
public:
    Reader(const uint8_t* data, size_t size, size_t at) : m_data(data), m_size(size), m_at(at) {}
    template <class T> bool Get(T& out) {
        if (!m_ok || m_size - m_at < sizeof(T))
            return m_ok = false;
        std::memcpy(&out, m_data + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool Get(std::string& out, size_t length) {
        if (!m_ok || m_size - m_at < length)
            return m_ok = false;
        out.assign(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return true;
    }
    size_t At() const { return m_at; }
    bool Ok() const { return m_ok; }

private:
    const uint8_t* m_data;
    size_t m_size, m_at;
    bool m_ok = true;
};

template <class T> void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

size_t PixelBytes(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

} // namespace

std::filesystem::path ArtCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "moonstone-saloon";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "moonstone-saloon";
    return {};
}

std::string ArtCache::FileIdentity(const std::filesystem::path& file) {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0)
        return "";
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

ArtCache::ArtCache(std::filesystem::path folder, std::string version)
    : m_folder(std::move(folder)),
      m_version("painters " + std::to_string(kPaintersVersion) + "; " + version) {
    if (!m_folder.empty()) {
        m_file = m_folder / kFileName;
        Read();
    }
}

ArtCache::~ArtCache() {
    Wait();
    if (m_map)
        ::munmap(m_map, m_size);
}

void ArtCache::Read() {
    if (m_map)
        ::munmap(m_map, m_size);
    m_map = nullptr;
    m_size = 0;
    m_entries.clear();
    m_order.clear();
    const int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return; // no file yet: nothing to read, nothing stale
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && S_ISREG(st.st_mode)) {
        m_size = static_cast<size_t>(st.st_size);
        void* map = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        m_map = map == MAP_FAILED ? nullptr : map;
    }
    ::close(fd);
    m_stale = true; // until the whole index reads back
    if (!m_map)
        return;
    Reader r(Bytes(), m_size, 0);
    std::string magic, version;
    uint32_t versionLength = 0, count = 0;
    uint64_t indexSum = 0;
    if (!r.Get(magic, sizeof kMagic) || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0 ||
        !r.Get(versionLength) || !r.Get(version, versionLength) || version != m_version || !r.Get(count) ||
        !r.Get(indexSum))
        return;
    const size_t indexStart = r.At();
    std::unordered_map<std::string, Entry> entries;
    std::vector<std::string> order;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t keyLength = 0, w = 0, h = 0;
        uint64_t offset = 0, sum = 0;
        std::string key;
        if (!r.Get(keyLength) || !r.Get(key, keyLength) || !r.Get(w) || !r.Get(h) || !r.Get(offset) ||
            !r.Get(sum))
            return;
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || offset % 4 != 0 || offset > m_size ||
            PixelBytes(static_cast<int>(w), static_cast<int>(h)) > m_size - offset || entries.count(key))
            return;
        Entry e;
        e.offset = static_cast<size_t>(offset);
        e.width = static_cast<int>(w);
        e.height = static_cast<int>(h);
        e.checksum = sum;
        order.push_back(key);
        entries.emplace(std::move(key), e);
    }
    if (Checksum(Bytes() + indexStart, r.At() - indexStart) != indexSum)
        return;
    m_entries = std::move(entries);
    m_order = std::move(order);
    m_stale = false;
}

bool ArtCache::Verify(Entry& e) {
    if (!e.checked) {
        e.checked = true;
        e.bad = Checksum(Bytes() + e.offset, PixelBytes(e.width, e.height)) != e.checksum;
        if (e.bad) {
            ++m_rejected;
            m_damaged = true;
        }
    }
    return !e.bad;
}

std::optional<ArtCache::Pixels> ArtCache::Find(const std::string& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end() || !Verify(it->second))
        return std::nullopt;
    m_usedKeys.insert(key);
    return Pixels{reinterpret_cast<const uint32_t*>(Bytes() + it->second.offset), it->second.width,
                  it->second.height};
}

void ArtCache::Done(const Pixels& p) {
    // Whole pages inside the pixels only: a page shared with the next texture may still be wanted.
    const long page = ::sysconf(_SC_PAGESIZE);
    if (!m_map || !p.data || page <= 0)
        return;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(p.data);
    const uintptr_t end = begin + PixelBytes(p.width, p.height);
    const uintptr_t first = (begin + static_cast<uintptr_t>(page) - 1) / static_cast<uintptr_t>(page) * page;
    const uintptr_t last = end / static_cast<uintptr_t>(page) * page;
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void ArtCache::Add(const std::string& key, const uint32_t* pixels, int width, int height, double seconds) {
    if (m_folder.empty() || !pixels || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        !m_paintedKeys.insert(key).second)
        return;
    m_painted.push_back(
        {key, std::vector<uint32_t>(pixels, pixels + static_cast<size_t>(width) * height), width, height});
    m_usedKeys.insert(key);
    m_paintSeconds += seconds;
}

void ArtCache::Save() {
    Wait();
    const bool anyPainted = !m_painted.empty();
    if (m_folder.empty() || !(m_damaged || (anyPainted && (m_stale || m_paintSeconds >= kWorthSaving))))
        return;
    // What goes into the file: this run's paintings, then the file's textures this run used, then
    // the rest, while the file stays under its size; the file's are checked before they are copied.
    struct Part {
        std::string key;
        const uint8_t* bytes;
        int width, height;
        uint64_t checksum;
        bool check; // a texture from the old file not checked yet
    };
    std::vector<Part> parts;
    size_t total = 0;
    auto fits = [&](int w, int h) {
        if (total + PixelBytes(w, h) > kMaxBytes)
            return false;
        total += PixelBytes(w, h);
        return true;
    };
    for (const Painted& p : m_painted)
        if (fits(p.width, p.height))
            parts.push_back(
                {p.key, reinterpret_cast<const uint8_t*>(p.pixels.data()), p.width, p.height,
                 Checksum(reinterpret_cast<const uint8_t*>(p.pixels.data()), PixelBytes(p.width, p.height)),
                 false});
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& key : m_order) {
            const Entry& e = m_entries.at(key);
            if ((m_usedKeys.count(key) != 0) != (pass == 0) || e.bad || m_paintedKeys.count(key) ||
                !fits(e.width, e.height))
                continue;
            parts.push_back({key, Bytes() + e.offset, e.width, e.height, e.checksum, !e.checked});
        }
    std::vector<Painted> painted = std::move(m_painted);
    m_painted.clear();
    m_paintedKeys.clear();
    m_damaged = false;
    m_paintSeconds = 0.0;
    const std::string version = m_version;
    const std::filesystem::path folder = m_folder;
    // The old file stays mapped until this finishes (Wait runs before any remapping).
    m_saver =
        std::thread([parts = std::move(parts), painted = std::move(painted), version, folder]() mutable {
            std::vector<const Part*> kept;
            for (const Part& p : parts)
                if (!p.check || Checksum(p.bytes, PixelBytes(p.width, p.height)) == p.checksum)
                    kept.push_back(&p);
            std::string index;
            size_t offset = 0;
            size_t headerSize = sizeof kMagic + 4 + version.size() + 4 + 8;
            for (const Part* p : kept)
                headerSize += 4 + p->key.size() + 4 + 4 + 8 + 8;
            offset = (headerSize + kAlign - 1) / kAlign * kAlign;
            for (const Part* p : kept) {
                Put(index, static_cast<uint32_t>(p->key.size()));
                index += p->key;
                Put(index, static_cast<uint32_t>(p->width));
                Put(index, static_cast<uint32_t>(p->height));
                Put(index, static_cast<uint64_t>(offset));
                Put(index, p->checksum);
                offset += (PixelBytes(p->width, p->height) + kAlign - 1) / kAlign * kAlign;
            }
            std::string out;
            out.reserve(offset);
            out.append(kMagic, sizeof kMagic);
            Put(out, static_cast<uint32_t>(version.size()));
            out += version;
            Put(out, static_cast<uint32_t>(kept.size()));
            Put(out, Checksum(reinterpret_cast<const uint8_t*>(index.data()), index.size()));
            out += index;
            for (const Part* p : kept) {
                out.resize((out.size() + kAlign - 1) / kAlign * kAlign, '\0');
                out.append(reinterpret_cast<const char*>(p->bytes), PixelBytes(p->width, p->height));
            }
            Storage(folder).WriteAtomic(kFileName, out);
        });
}

void ArtCache::Wait() {
    if (!m_saver.joinable())
        return;
    m_saver.join();
    // The file just written holds what was painted; read it, so a later save keeps that too (and the
    // old file's pages the save read leave memory with it).
    Read();
}

} // namespace ms
