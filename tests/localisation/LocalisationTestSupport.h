#pragma once
#include "backend/headless/HeadlessPlatform.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/localisation/LocalizationManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace ms::test {

// The headless backend with its string files in a folder of the test's own.
class StringsPlatform : public HeadlessPlatform {
public:
    // With `shippedAssets`, the folder starts as a copy of the game's assets (data files included).
    explicit StringsPlatform(bool shippedAssets = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ms-strings-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        if (shippedAssets)
            std::filesystem::copy(MOONSTONE_ASSETS_DIR, m_root, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(m_root / "Strings");
        m_resources = std::make_unique<Resources>(m_root);
    }
    std::string ReadStrings(const std::string& language) const {
        std::ifstream in(m_root / "Strings" / (language + ".txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    ~StringsPlatform() override {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    const Resources& GetResources() override { return *m_resources; }

    // Writes Strings/<language>.txt byte for byte.
    void WriteStrings(const std::string& language, const std::string& bytes) {
        std::ofstream out(m_root / "Strings" / (language + ".txt"), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void RemoveStrings(const std::string& language) {
        std::filesystem::remove(m_root / "Strings" / (language + ".txt"));
    }

private:
    std::filesystem::path m_root;
    std::unique_ptr<Resources> m_resources;
};

// A scene holding just the localisation manager, stepped in 1/60 s frames.
struct LocalisationScene {
    StringsPlatform platform;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(platform);
    LocalizationManager* loc = &scene->CreateObject("Localization").AddComponent<LocalizationManager>();

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Frame(1.f / 60.f);
    }
    const std::vector<std::string>& LogLines() { return platform.GetLog().Lines(); }
};

} // namespace ms::test
