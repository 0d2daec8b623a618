/*
 * Checks that a missing game file or font is reported by name, first on InstallCheck itself and
 * then by running the program. CopyAssetsWithout builds an assets folder that lacks one required
 * file, and a Resources opened on that folder goes to InstallCheck together with a flag for
 * whether there is a font.
 */
#include "AppTestSupport.h"

#include "backend/sdl/InstallCheck.h"
#include "engine/Resources.h"

#include <fstream>

namespace ms::test {
namespace {

// An assets folder with every file the table needs but `missing`.
void CopyAssetsWithout(const std::filesystem::path& to, const std::string& missing) {
    const Resources shipped;
    // The list comes from RequiredFiles, so a file added there is covered by these tests too.
    for (const std::string& file : InstallCheck::RequiredFiles()) {
        if (file == missing)
            continue;
        std::filesystem::create_directories((to / file).parent_path());
        std::filesystem::copy_file(shipped.Root() / file, to / file);
    }
}

TEST(InstallCheck, EachMissingFileIsNamedWithHowToGetItBack) {
    for (const std::string& missing : InstallCheck::RequiredFiles()) {
        SCOPED_TRACE(missing);
        TempFolder assets;
        CopyAssetsWithout(assets.path, missing);
        const InstallCheck check(Resources(assets.path), true);
        // Exactly one problem: the files that were copied must not be reported.
        ASSERT_EQ(check.Problems().size(), 1u);
        EXPECT_NE(check.Message().find(missing), std::string::npos);
        EXPECT_NE(check.Message().find("MOONSTONE_ASSETS"), std::string::npos);
    }
    const InstallCheck shipped(Resources(), true);
    EXPECT_TRUE(shipped.Ok()) << shipped.Message();
}

TEST(InstallCheck, NoFontNamesThePackagesToInstall) {
    const InstallCheck check(Resources(), false);
    ASSERT_EQ(check.Problems().size(), 1u);
    EXPECT_NE(check.Message().find("sudo apt-get install fonts-dejavu-core"), std::string::npos);
}

// The real program stops before the table with the message, rather than dealing text keys.
TEST(InstallCheck, TheGameStopsAndSaysWhatIsMissing) {
    TempFolder assets, data;
    CopyAssetsWithout(assets.path, "Strings/English.txt");
    // The offscreen and dummy drivers let the program run without a display or sound device, and
    // --frames 2 bounds the run should the check let it through.
    ToolRun run = RunCommand("MOONSTONE_ASSETS='" + assets.path.string() +
                             "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + MOONSTONE_APP_PATH +
                             "' --frames 2 --data-dir '" + data.path.string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Missing: the game's file Strings/English.txt"), std::string::npos) << run.err;
}

} // namespace
} // namespace ms::test
