#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;

namespace ms {

class FontLibrary;
class Resources;

// What the game cannot do without and did not find: a font to write with, and the data and string
// files under its assets folder. Each is named with how to get it back, in a plain message window,
// rather than leaving blank cards and text keys on the table.
class InstallCheck {
public:
    struct Problem {
        std::string what; // what is missing
        std::string fix;  // how to install it
    };

    // The files the game reads from its assets folder at the table.
    static const std::vector<std::string>& RequiredFiles();

    InstallCheck(const Resources& resources, bool fontsFound);
    const std::vector<Problem>& Problems() const { return m_problems; }
    bool Ok() const { return m_problems.empty(); }
    // All problems as the message says them.
    std::string Message() const;
    // Shows the message in a message window over `window` (if the video driver has them) and on
    // standard error.
    void Report(SDL_Window* window) const;

private:
    std::vector<Problem> m_problems;
};

} // namespace ms
