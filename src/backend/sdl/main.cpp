#include "backend/sdl/App.h"
#include "backend/sdl/CommandLine.h"
#include "backend/sdl/SdlPlatform.h"
#include "engine/Storage.h"
#include "scene/TableScene.h"

#include <cstdio>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

// Moonstone Saloon in a window.
int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Textures come and go in blocks of a few kilobytes to several megabytes. Left to itself, glibc
    // raises its threshold for mapping a block of its own to the largest block freed, so a texture
    // of a few megabytes let go keeps its pages in the heap for good; fixed, a large block's pages
    // go back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    const ms::CommandLineResult parsed = ms::ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "moonstone: %s\nTry 'moonstone --help'.\n", parsed.error.c_str());
        return 2;
    }
    const ms::AppOptions& o = parsed.options;
    if (o.help) {
        std::fputs(ms::UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("Moonstone Saloon %s\n", MOONSTONE_VERSION);
        return 0;
    }
    std::string error;
    if (!o.dataDir.empty() && !ms::Storage::PrepareDataDir(o.dataDir, error)) {
        std::fprintf(stderr, "moonstone: --data-dir: %s\n", error.c_str());
        return 2;
    }

    ms::SdlPlatform::Options po;
    po.dataDir = o.dataDir;
    po.seed = o.seed;
    po.fullscreen = o.fullscreen;
    po.renderer = o.renderer;
    if (o.windowGiven) {
        po.windowWidth = o.windowWidth;
        po.windowHeight = o.windowHeight;
    }
    // Scripted and fixed-frame runs go as fast as they can.
    po.vsync = o.frames == 0 && o.script.empty();
    auto platform = ms::SdlPlatform::Create(po, &error);
    if (!platform) {
        std::fprintf(stderr, "moonstone: %s\n", error.c_str());
        return 1;
    }
    // A script or a fixed run of frames plays on one date, so its output is the same any day.
    if (o.today)
        platform->FixToday(*o.today);
    else if (!o.script.empty() || o.frames > 0)
        platform->FixToday(ms::Platform::kScriptedToday);
    try {
        ms::App app(*platform, o, [](ms::Platform& p) { return ms::BuildTableScene(p); });
        return app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonstone: stopped by an internal error: %s\n", e.what());
        return 1;
    }
}
