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

    // MOONSTONE_ASSETS when set, else FindRoot beside the running program, so the build folder,
    // an installed copy and a moved install all find their own assets.
    static std::filesystem::path DefaultRoot();
    // The assets of a program in `programDir`: an assets/ folder beside it (the build folder), else
    // the install's data folder (bin/../share/moonstone-saloon). When neither holds the string
    // files, the install's data folder, so what is missing is reported where it belongs.
    static std::filesystem::path FindRoot(const std::filesystem::path& programDir);

private:
    std::filesystem::path m_root;
};

} // namespace ms
