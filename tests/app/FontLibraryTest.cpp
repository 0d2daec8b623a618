#include "backend/sdl/FontLibrary.h"
#include "engine/Log.h"
#include "support/ToolRun.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace ms::test {
namespace {

using Face = FontLibrary::Face;

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<Face, std::string> FilesOf(const FontLibrary& fonts) {
    std::map<Face, std::string> files;
    for (int f = 0; f <= static_cast<int>(Face::Japanese); ++f)
        files[static_cast<Face>(f)] = fonts.FileOf(static_cast<Face>(f));
    return files;
}

// The fonts found are remembered: the next library takes them from the list instead of asking
// fontconfig. A damaged list, one that names a font no longer there, or one made while fontconfig
// stood otherwise is passed over, the fonts are found again and the list is written anew.
TEST(FontLibrary, RemembersTheFontsFoundWhileFontconfigStaysTheSame) {
    TempFolder dir;
    const std::filesystem::path list = dir.path / FontLibrary::kRememberedFile;
    Log log;
    std::map<Face, std::string> found;
    {
        FontLibrary fonts(log, list);
        if (!fonts.Ok())
            GTEST_SKIP() << "no fonts installed";
        EXPECT_FALSE(fonts.Recalled());
        found = FilesOf(fonts);
        fonts.Remember();
    }
    const std::string written = ReadAll(list);
    ASSERT_FALSE(written.empty());
    {
        FontLibrary fonts(log, list);
        EXPECT_TRUE(fonts.Recalled());
        EXPECT_EQ(FilesOf(fonts), found);
    }
    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
    };
    const std::string sans = found[Face::Sans];
    const Case cases[] = {
        {"fontconfig changed", [](std::string s) { return s.insert(s.find('\n') + 1, "state x;"), s; }},
        {"a font gone",
         [&](std::string s) { return s.replace(s.find(sans), sans.size(), "/no/such/font.ttf"), s; }},
        {"a face missing", [](std::string s) { return s.substr(0, s.rfind('\n', s.size() - 2) + 1); }},
        {"a line garbled",
         [](std::string s) { return s.replace(s.rfind('\n', s.size() - 2) + 1, 1, "x"), s; }},
        {"not a list", [](std::string) { return std::string("\x89PNG\r\n"); }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(list, std::ios::binary | std::ios::trunc) << c.spoil(written);
        FontLibrary fonts(log, list);
        EXPECT_FALSE(fonts.Recalled());
        EXPECT_EQ(FilesOf(fonts), found);
        fonts.Remember();
        EXPECT_EQ(ReadAll(list), written) << "written anew";
    }
}

} // namespace
} // namespace ms::test
