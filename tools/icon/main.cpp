/*
 * Renders one icon at nine sizes and saves each as a PNG under the folder given as the sole
 * argument. Paths of finished files go to stdout, while log lines and errors go to stderr. The
 * first failure ends the run, leaving earlier files in place.
 */
#include "IconArt.h"

#include "engine/Log.h"

#include <SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <string>

// Paints the game's icon in every size of the hicolor theme into FOLDER/<N>x<N>/apps/.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: moonstone-icon FOLDER\n");
        return 2;
    }
    ms::Log log;
    log.SetSink([](const std::string& line) { std::fprintf(stderr, "moonstone-icon: %s\n", line.c_str()); });
    ms::FontLibrary fonts(log);
    if (!fonts.Ok()) {
        std::fprintf(stderr, "moonstone-icon: the DejaVu fonts are missing\n");
        return 1;
    }
    ms::IconArt art(fonts);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        // The error code overload doesn't throw; a folder that couldn't be made shows up below as
        // a failed save.
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / (std::string(MOONSTONE_APP_ID) + ".png");
        SDL_Surface* surface = art.Paint(size).ToSurface();
        // A null surface skips the save and counts as failure; SDL_FreeSurface accepts null.
        const bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
        SDL_FreeSurface(surface);
        if (!saved) {
            std::fprintf(stderr, "moonstone-icon: cannot write %s: %s\n", file.string().c_str(),
                         IMG_GetError());
            return 1;
        }
        std::printf("%s\n", file.string().c_str());
    }
    return 0;
}
