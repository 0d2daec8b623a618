// The art cache's reader on arbitrary files: it never crashes, hands out only pixels that pass their
// checksum and lie inside the file, and a save after damage keeps exactly the textures that passed.
#include "FuzzCheck.h"
#include "engine/ArtCache.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using ms::fuzz::Require;

// One folder for the whole run, made on first use.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string p = (std::filesystem::temp_directory_path() / "art-cache-fuzz-XXXXXX").string();
        Require(::mkdtemp(p.data()) != nullptr);
        return std::filesystem::path(p);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = Folder() / ms::ArtCache::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    size_t found = 0;
    bool saved = false;
    {
        // The seeds are written for this version; any other reads as stale.
        ms::ArtCache cache(Folder(), "fuzz");
        for (const std::string& key : cache.Keys())
            if (const auto px = cache.Find(key)) {
                ++found;
                Require(px->width > 0 && px->height > 0);
                // The pixels lie inside what was read.
                uint32_t sum = 0;
                for (size_t i = 0; i < static_cast<size_t>(px->width) * px->height; ++i)
                    sum += px->data[i];
                (void)sum;
            }
        Require(found + cache.Rejected() == cache.Keys().size());
        // Damage makes the next save write the good ones alone.
        if (cache.Rejected() > 0) {
            cache.Save();
            cache.Wait();
            saved = true;
        }
    }
    if (saved) {
        ms::ArtCache again(Folder(), "fuzz");
        Require(again.Loaded() == found);
        Require(again.Rejected() == 0);
    }
    return 0;
}
