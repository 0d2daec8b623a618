/*
 * Looks up the first argument in a shared table of commands and hands the rest of the command line
 * to the match, whose result becomes the exit code. A missing or unknown command exits with 2, a
 * caught exception with 1.
 */
#include "Command.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace ms::tool {

std::map<std::string, CommandInfo>& Commands() {
    // Constructed on the first call, so static initialisers in any file can use the table before
    // main.
    static std::map<std::string, CommandInfo> commands;
    return commands;
}

} // namespace ms::tool

namespace {

void Usage(FILE* out) {
    std::fprintf(out, "usage: moonstone-tool <command> [arguments]\n\ncommands:\n");
    for (const auto& [name, info] : ms::tool::Commands())
        std::fprintf(out, "  %-8s %s\n", name.c_str(), info.summary.c_str());
    std::fprintf(out, "\nmoonstone-tool <command> --help describes a command.\n");
}

} // namespace

// Headless commands for scripted play, scoring and simulation.
int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        Usage(stdout);
        return 0;
    }
    auto& commands = ms::tool::Commands();
    auto it = commands.find(argv[1]);
    if (it == commands.end()) {
        std::fprintf(stderr, "moonstone-tool: unknown command '%s'\n", argv[1]);
        Usage(stderr);
        return 2;
    }
    try {
        // Shifted by one, so the command finds its own name in argv[0] and its first argument in
        // argv[1].
        return it->second.run(argc - 1, argv + 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonstone-tool: %s\n", e.what());
        return 1;
    }
}
