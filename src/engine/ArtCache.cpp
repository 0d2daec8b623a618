#include "engine/ArtCache.h"

#include "engine/Storage.h"

#include <algorithm>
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

// A checksum of whole 64-bit words and the bytes left over, fast enough to check every texture read:
// four words at a time go to four running sums, so each waits for its own alone.
uint64_t Checksum(const uint8_t* p, size_t n) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull, kWord = 0xC2B2AE3D27D4EB4Full;
    uint64_t h[4] = {kMul ^ n, 0x85EBCA77C2B2AE63ull, 0x27D4EB2F165667C5ull, 0x94D049BB133111EBull};
    auto mix = [&](uint64_t& lane, uint64_t w) {
        lane = (lane ^ (w * kWord)) * kMul;
        lane ^= lane >> 29;
    };
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        uint64_t w[4];
        std::memcpy(w, p + i, 32);
        for (int k = 0; k < 4; ++k)
            mix(h[k], w[k]);
    }
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(h[0], w);
    }
    for (; i < n; ++i)
        h[0] = (h[0] ^ p[i]) * 0x100000001B3ull;
    for (int k = 1; k < 4; ++k)
        mix(h[0], h[k]);
    return h[0] ^ (h[0] >> 32);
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
    LetPagesGo(0, r.At()); // the index is read
}

bool ArtCache::Verify(Entry& e) {
    if (!e.checked) {
        e.checked = true;
        e.bad = Checksum(Bytes() + e.offset, PixelBytes(e.width, e.height)) != e.checksum;
        if (e.bad) {
            ++m_rejected;
            m_damaged = true;
            LetPagesGo(e.offset, PixelBytes(e.width, e.height));
        }
    }
    return !e.bad;
}

void ArtCache::Settle() {
    if (m_written)
        Wait();
}

bool ArtCache::Has(const std::string& key) {
    Settle();
    return m_entries.count(key) != 0 || m_paintedKeys.count(key) != 0 || m_savingKeys.count(key) != 0;
}

bool ArtCache::HoldsAny(const std::string& prefix) {
    Settle();
    auto starts = [&](const std::string& key) { return key.rfind(prefix, 0) == 0; };
    return std::any_of(m_order.begin(), m_order.end(), starts) ||
           std::any_of(m_paintedKeys.begin(), m_paintedKeys.end(), starts) ||
           std::any_of(m_savingKeys.begin(), m_savingKeys.end(), starts);
}

std::optional<ArtCache::Pixels> ArtCache::Find(const std::string& key) {
    Settle();
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        // Painted this run: still in memory, the file to hold it not read yet.
        const bool painted = m_paintedKeys.count(key) != 0;
        if (painted || m_savingKeys.count(key) != 0)
            for (const Painted& p : painted ? m_painted : *m_saving)
                if (p.key == key) {
                    m_usedKeys.insert(key);
                    return Pixels{p.pixels.data(), p.width, p.height};
                }
        return std::nullopt;
    }
    if (!Verify(it->second))
        return std::nullopt;
    m_usedKeys.insert(key);
    return Pixels{reinterpret_cast<const uint32_t*>(Bytes() + it->second.offset), it->second.width,
                  it->second.height, true};
}

void ArtCache::Done(const Pixels& p) {
    if (p.fromFile)
        m_pagesRead = true;
}

void ArtCache::LetPagesGo() {
    // Reading a page maps its neighbours too (the kernel faults around): what was read goes as a whole.
    if (m_pagesRead)
        LetPagesGo(0, m_size);
    m_pagesRead = false;
}

void ArtCache::LetPagesGo(size_t offset, size_t bytes) {
    LetPagesGo(m_map, m_size, offset, bytes);
}

void ArtCache::LetPagesGo(void* map, size_t size, size_t offset, size_t bytes) {
    // The map is private and read-only: a page let go and read again is read from the file again,
    // so the pages a neighbouring texture shares may go too.
    const long page = ::sysconf(_SC_PAGESIZE);
    if (!map || page <= 0 || offset >= size)
        return;
    const size_t p = static_cast<size_t>(page);
    const size_t first = offset / p * p;
    const size_t last = std::min(size, offset + bytes);
    if (last > first)
        ::madvise(static_cast<uint8_t*>(map) + first, last - first, MADV_DONTNEED);
}

void ArtCache::Forget(const std::string& prefix) {
    Settle();
    auto starts = [&](const std::string& key) { return key.rfind(prefix, 0) == 0; };
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = starts(it->first) ? m_entries.erase(it) : std::next(it);
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(), starts), m_order.end());
    m_painted.erase(
        std::remove_if(m_painted.begin(), m_painted.end(), [&](const Painted& p) { return starts(p.key); }),
        m_painted.end());
    for (auto it = m_paintedKeys.begin(); it != m_paintedKeys.end();)
        it = starts(*it) ? m_paintedKeys.erase(it) : std::next(it);
}

void ArtCache::Add(const std::string& key, const uint32_t* pixels, int width, int height, double seconds) {
    if (m_folder.empty() || !pixels || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        !m_paintedKeys.insert(key).second)
        return;
    m_painted.push_back(
        {key, std::vector<uint32_t>(pixels, pixels + static_cast<size_t>(width) * height), width, height});
    m_usedKeys.insert(key);
    m_paintSeconds += seconds;
    if (!m_started)
        m_startSeconds += seconds;
}

void ArtCache::Save() {
    Wait();
    const bool anyPainted = !m_painted.empty();
    const bool worth = m_paintSeconds >= kWorthSaving || m_startSeconds >= kWorthSavingAtStart;
    if (m_folder.empty() || !(m_damaged || (anyPainted && (m_stale || worth))))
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
    // Found from memory until the file that holds them is read back.
    m_saving = std::make_shared<const std::vector<Painted>>(std::move(m_painted));
    m_savingKeys = std::move(m_paintedKeys);
    m_painted.clear();
    m_paintedKeys.clear();
    m_damaged = false;
    m_paintSeconds = 0.0;
    m_startSeconds = 0.0;
    const std::string version = m_version;
    const std::filesystem::path folder = m_folder;
    // The old file stays mapped until this finishes (Wait runs before any remapping).
    m_saver = std::thread([this, parts = std::move(parts), painted = m_saving, version, folder, map = m_map,
                           size = m_size]() mutable {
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
        std::string head;
        head.append(kMagic, sizeof kMagic);
        Put(head, static_cast<uint32_t>(version.size()));
        head += version;
        Put(head, static_cast<uint32_t>(kept.size()));
        Put(head, Checksum(reinterpret_cast<const uint8_t*>(index.data()), index.size()));
        head += index;
        // Written piece by piece: the pixels straight from where they are, with zeros between.
        static const char kZeros[kAlign] = {};
        std::vector<std::string_view> pieces{head};
        size_t at = head.size();
        for (const Part* p : kept) {
            const size_t pad = (kAlign - at % kAlign) % kAlign;
            pieces.emplace_back(kZeros, pad);
            pieces.emplace_back(reinterpret_cast<const char*>(p->bytes), PixelBytes(p->width, p->height));
            at += pad + PixelBytes(p->width, p->height);
        }
        Storage(folder).WriteAtomic(kFileName, pieces);
        // The old file's pages read for it leave memory now, not when the new file is next read.
        LetPagesGo(map, size, 0, size);
        m_written = true;
    });
}

void ArtCache::Wait() {
    if (!m_saver.joinable())
        return;
    m_saver.join();
    m_written = false;
    // The file just written holds what was painted; read it, so a later save keeps that too (and the
    // old file's pages the save read leave memory with it).
    Read();
    m_saving.reset();
    m_savingKeys.clear();
}

} // namespace ms
