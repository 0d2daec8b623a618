#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace ms {

// Read-only game data under assets/: "Strings/English" is assets/Strings/English.txt.
class Resources {
public:
    explicit Resources(std::filesystem::path root = DefaultRoot());

    std::optional<std::string> LoadText(const std::string& path) const;
    // A file by its full relative name, such as "data/sheets.json".
    std::optional<std::string> LoadFile(const std::string& relativePath) const;
    const std::filesystem::path& Root() const { return m_root; }

    // MOONSTONE_ASSETS, then assets/ beside the program or in its share folder, then the source tree.
    static std::filesystem::path DefaultRoot();

private:
    std::filesystem::path m_root;
};

} // namespace ms
