#include "engine/Resources.h"

#include "engine/Storage.h"

#include <cstdlib>
#include <unistd.h>

namespace ms {

Resources::Resources(std::filesystem::path root) : m_root(std::move(root)) {}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    return LoadFile(path + ".txt");
}

std::optional<std::string> Resources::LoadFile(const std::string& relativePath) const {
    // Asset names come from our own data; still, never leave the assets folder.
    if (relativePath.find("..") != std::string::npos || (!relativePath.empty() && relativePath[0] == '/'))
        return std::nullopt;
    return Storage::ReadFile(m_root / relativePath);
}

std::filesystem::path Resources::DefaultRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("MOONSTONE_ASSETS"); env && *env)
        return fs::path(env);
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = 0;
        fs::path exeDir = fs::path(buf).parent_path();
        for (const fs::path& candidate :
             {exeDir / "assets", exeDir.parent_path() / "share" / "moonstone" / "assets"})
            if (fs::is_directory(candidate / "Strings", ec))
                return candidate;
    }
    return fs::path(MOONSTONE_ASSETS_DIR);
}

} // namespace ms
