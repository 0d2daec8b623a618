#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ms {

// Painted textures kept on disk between runs, in one file in the player's cache folder, so the art
// painted once is not painted again at the next start. (The renderer paints; this only keeps pixels.)
//
// The file belongs to one art version (the painters' version, the program, the fonts it paints
// with): a file of another version is not read, and the next save replaces it. Every texture in it
// carries a checksum of its pixels, checked before they are used; a texture whose pixels fail it is
// painted afresh and left out of the next save, and a file whose index is damaged is not read at all.
class ArtCache {
public:
    // Bump when a painter draws differently, so pixels painted by the old one are not shown.
    static constexpr int kPaintersVersion = 1;
    static constexpr const char* kFileName = "art.cache";
    // Textures of this run come first; others are kept while the file stays under this size.
    static constexpr size_t kMaxBytes = size_t{64} << 20;
    // Seconds of painting a save must spare the next start: writing the file again costs a good part
    // of that itself.
    static constexpr double kWorthSaving = 0.02;
    // Painting before the first picture, though, delays every start: a little of it is worth a save.
    static constexpr double kWorthSavingAtStart = 0.002;

    struct Pixels {
        const uint32_t* data = nullptr; // straight-alpha ARGB8888, rows top to bottom
        int width = 0, height = 0;
        bool fromFile = false; // read from the file, not painted this run
    };

    ArtCache(std::filesystem::path folder, std::string version);
    ~ArtCache(); // waits for a save under way
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The cache folder: $XDG_CACHE_HOME/moonstone-saloon, else ~/.cache/moonstone-saloon; empty when
    // there is no home to keep it in.
    static std::filesystem::path DefaultFolder();
    // A file the art is painted from, told apart from another by its size and modification time
    // (what a reinstall or an update changes, at the cost of one stat rather than reading it all);
    // empty when it cannot be read.
    static std::string FileIdentity(const std::filesystem::path& file);

    // The pixels of `key` from the file, when it holds them and they pass their checksum, or from
    // this run's paintings not saved yet.
    std::optional<Pixels> Find(const std::string& key);
    // Find would give pixels for `key` (the file's are checked when they are found).
    bool Has(const std::string& key);
    // Some texture whose key starts with `prefix` is kept.
    bool HoldsAny(const std::string& prefix);
    // The pixels Find gave are copied where they are needed: they may leave memory (not the file),
    // with LetPagesGo.
    void Done(const Pixels& pixels);
    // The file's pages read since the last call leave memory (they are read from the file again if
    // asked for): once a frame, after the textures it took are made.
    void LetPagesGo();
    // The textures whose keys start with `prefix` are left out from now on (one that replaces them
    // is about to be added).
    void Forget(const std::string& prefix);
    // A texture painted this run in `seconds`, to go into the next save.
    void Add(const std::string& key, const uint32_t* pixels, int width, int height, double seconds);
    // The first picture is up: what is painted from now on counts towards kWorthSaving alone.
    void Started() { m_started = true; }
    // Writes the file anew on a worker thread, when it was stale or damaged or this run painted what
    // it lacked worth kWorthSaving: the whole file is written again, so a few small texts that took
    // a little longer this time are not worth it. Nothing is written when nothing changed.
    void Save();
    // Waits for a save under way.
    void Wait();

    // What reading found: the file was of another version (or unreadable), and how many textures in
    // it failed their checksum.
    bool Stale() const { return m_stale; }
    size_t Rejected() const { return m_rejected; }
    size_t Loaded() const { return m_entries.size(); }
    // The textures the file holds, in its order (whether or not their pixels pass their checksum).
    const std::vector<std::string>& Keys() const { return m_order; }
    const std::filesystem::path& File() const { return m_file; }

private:
    struct Entry {
        size_t offset = 0; // of the pixels, in the file
        int width = 0, height = 0;
        uint64_t checksum = 0;
        bool checked = false, bad = false;
    };
    struct Painted {
        std::string key;
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
    };

    void Read();
    // Reads the file a finished save wrote.
    void Settle();
    // The map's pages holding these bytes leave memory (until they are read again).
    void LetPagesGo(size_t offset, size_t bytes);
    static void LetPagesGo(void* map, size_t size, size_t offset, size_t bytes);
    bool Verify(Entry& e);
    const uint8_t* Bytes() const { return static_cast<const uint8_t*>(m_map); }

    std::filesystem::path m_folder, m_file;
    std::string m_version;
    void* m_map = nullptr; // the file, mapped read-only
    size_t m_size = 0;
    std::unordered_map<std::string, Entry> m_entries;
    std::vector<std::string> m_order;              // the file's keys in the order it holds them
    std::vector<Painted> m_painted;                // painted this run, not written yet
    std::unordered_set<std::string> m_paintedKeys; // their keys
    std::unordered_set<std::string> m_usedKeys;    // found or painted this run
    bool m_stale = false;
    size_t m_rejected = 0;
    bool m_damaged = false;      // a texture failed its checksum
    double m_paintSeconds = 0.0; // what the pending paintings cost
    double m_startSeconds = 0.0; // what of it was painted before the first picture
    bool m_started = false;
    std::thread m_saver;
    std::shared_ptr<const std::vector<Painted>> m_saving; // the paintings a save under way writes
    std::unordered_set<std::string> m_savingKeys;         // their keys
    std::atomic<bool> m_written{false};                   // the save under way has written the file
    bool m_pagesRead = false;                             // textures were read since LetPagesGo
};

} // namespace ms
