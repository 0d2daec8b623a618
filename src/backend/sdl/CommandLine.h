#pragma once
#include "backend/sdl/RendererChoice.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ms {

// What the player (or a test) asked for on the command line.
struct AppOptions {
    bool help = false;
    bool version = false;
    std::filesystem::path dataDir;    // empty: the system's per-user data folder
    std::optional<uint64_t> seed;     // none: seeded from the OS
    std::optional<std::string> today; // the date to play on (YYYY-MM-DD); none: the clock's
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;
    std::filesystem::path screenshot; // save the last frame here, then exit
    int frames = 0;                   // > 0: run exactly this many fixed 1/60 s frames, then exit
    std::filesystem::path script;     // play a script of commands through real input events
    bool benchReport = false;         // print start-up, frame, idle and memory figures at exit
    RendererChoice renderer = RendererChoice::Auto;
};

// The outcome of parsing: either options or one clear message for stderr (exit status 2).
struct CommandLineResult {
    AppOptions options;
    std::string error;
    bool Ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace ms
