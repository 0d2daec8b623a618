#include <cstdio>
#include <cstring>
#include <string>

// moonstone-tool: headless commands for scripted play, scoring and simulation.
int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: moonstone-tool <command> [args]\n");
        return argc < 2 ? 2 : 0;
    }
    std::fprintf(stderr, "moonstone-tool: unknown command '%s'\n", argv[1]);
    return 2;
}
