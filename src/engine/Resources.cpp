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
    if (const char* env = std::getenv("MOONSTONE_ASSETS"); env && *env)
        return fs::path(env);
    // The program's own folder, symbolic links resolved (a link in /usr/games still finds /usr/share).
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) {
        std::error_code ec;
        return FindRoot(fs::current_path(ec));
    }
    buf[n] = 0;
    return FindRoot(fs::path(buf).parent_path());
}

std::filesystem::path Resources::FindRoot(const std::filesystem::path& programDir) {
    namespace fs = std::filesystem;
    // Where the install rules put the assets, relative to where they put the program.
    const fs::path installed = (programDir / MOONSTONE_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    for (const fs::path& candidate : {programDir / "assets", installed})
        if (fs::is_directory(candidate / "Strings", ec))
            return candidate;
    return installed;
}

} // namespace ms
