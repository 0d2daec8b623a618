/*
 * Tests at start whether a font and the needed asset files are there, collects a Problem for each
 * one missing, and tells the player of them all in one message. The constructor does the testing;
 * Message and Report just read the list it filled.
 */
#include "backend/sdl/InstallCheck.h"

#include "engine/Resources.h"

#include <SDL.h>
#include <cstdio>

namespace ms {

const std::vector<std::string>& InstallCheck::RequiredFiles() {
    static const std::vector<std::string> kFiles = {"Strings/English.txt", "data/sheets.json",
                                                    "data/conversations.json"};
    return kFiles;
}

InstallCheck::InstallCheck(const Resources& resources, bool fontsFound) {
    if (!fontsFound)
        m_problems.push_back(
            {"Missing: a font to write with (fontconfig and /usr/share/fonts have no DejaVu Sans).",
             "Install it with:\n    sudo apt-get install fonts-dejavu-core fonts-wqy-microhei"});
    const std::filesystem::path root = resources.Root();
    for (const std::string& file : RequiredFiles()) {
        std::error_code ec;
        const std::filesystem::path path = root / file;
        // The file must both be a regular file and load. Passing `ec` makes a path that can't be
        // examined count as missing instead of throwing.
        if (std::filesystem::is_regular_file(path, ec) && resources.LoadFile(file))
            continue;
        m_problems.push_back(
            {"Missing: the game's file " + file + "\n    in its assets folder " + root.string(),
             "Reinstall the game, or run it from its source folder (bash scripts/play.sh),\n"
             "or set MOONSTONE_ASSETS to a complete assets folder."});
    }
}

std::string InstallCheck::Message() const {
    std::string text = "Moonstone Saloon cannot open its table: a piece of the install is missing.\n";
    for (const Problem& p : m_problems)
        text += "\n" + p.what + "\n" + p.fix + "\n";
    return text;
}

void InstallCheck::Report(SDL_Window* window) const {
    const std::string text = Message();
    // Standard error comes first, since the message box holds this thread until the player closes
    // it.
    std::fputs(("moonstone: " + text).c_str(), stderr);
    // Drivers without a desktop (offscreen, dummy) have no message windows; standard error then says it.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Moonstone Saloon: missing pieces", text.c_str(), window);
}

} // namespace ms
