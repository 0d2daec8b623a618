/*
 * Loads the SVG drawing libraries at run time and fills a table of function pointers from them.
 * The first call to Open does all the work under a once flag, and later calls, from whichever
 * thread, get the same result, success or failure. The table is handed out only when every
 * function was found, so a caller holding a non-null pointer need not test single entries.
 * Identity stands apart and opens nothing.
 */
#include "backend/sdl/SvgLibrary.h"

#include "engine/ArtCache.h"

#include <dlfcn.h>
#include <mutex>

namespace ms {

namespace {

constexpr const char* kRsvg = "librsvg-2.so.2";
constexpr const char* kCairo = "libcairo.so.2";
constexpr const char* kGobject = "libgobject-2.0.so.0";
constexpr const char* kGlib = "libglib-2.0.so.0";

// Where the build found the libraries (their folders), for their identity.
#ifdef MOONSTONE_RSVG_LIBDIR
constexpr const char* kRsvgDir = MOONSTONE_RSVG_LIBDIR;
#else
constexpr const char* kRsvgDir = "";
#endif
#ifdef MOONSTONE_CAIRO_LIBDIR
constexpr const char* kCairoDir = MOONSTONE_CAIRO_LIBDIR;
#else
constexpr const char* kCairoDir = "";
#endif

struct Opened {
    SvgLibrary* library = nullptr;
    std::string why;
};

} // namespace

// A failure lasts for the run, but its reason is kept and copied to `why` on each failing call,
// not just the first. On success `why` is left untouched.
const SvgLibrary* SvgLibrary::Open(std::string* why) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] {
        // The libraries' own dependencies come with them; RTLD_NODELETE keeps them for good.
        void* handles[4] = {};
        // The order matters: the lookups below pick their library by index, 0 to 3. Bare file
        // names leave the search to the system's loader.
        const char* names[4] = {kRsvg, kCairo, kGobject, kGlib};
        for (int i = 0; i < 4; ++i)
            if (!(handles[i] = ::dlopen(names[i], RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))) {
                // dlerror clears its message when read, so it is called once and the result kept.
                const char* e = ::dlerror();
                opened.why = std::string("cannot open ") + names[i] + (e ? std::string(": ") + e : "");
                return;
            }
        auto* lib = new SvgLibrary();
        bool all = true;
        auto get = [&](auto& fn, void* from, const char* name) {
            // The pointer's type comes from the member, whose type comes from the library's
            // header, so nothing checks at run time that the loaded function has that signature.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(from, name));
            if (!fn) {
                all = false;
                // Only the first missing function is reported; the rest are still looked up.
                if (opened.why.empty())
                    opened.why = std::string("no ") + name + " in its library";
            }
        };
        get(lib->newFromFile, handles[0], "rsvg_handle_new_from_file");
        get(lib->setStylesheet, handles[0], "rsvg_handle_set_stylesheet");
        get(lib->geometryForElement, handles[0], "rsvg_handle_get_geometry_for_element");
        get(lib->renderElement, handles[0], "rsvg_handle_render_element");
        get(lib->imageSurfaceCreate, handles[1], "cairo_image_surface_create");
        get(lib->imageSurfaceGetData, handles[1], "cairo_image_surface_get_data");
        get(lib->imageSurfaceGetStride, handles[1], "cairo_image_surface_get_stride");
        get(lib->surfaceFlush, handles[1], "cairo_surface_flush");
        get(lib->surfaceDestroy, handles[1], "cairo_surface_destroy");
        get(lib->create, handles[1], "cairo_create");
        get(lib->destroy, handles[1], "cairo_destroy");
        get(lib->rectangle, handles[1], "cairo_rectangle");
        get(lib->clip, handles[1], "cairo_clip");
        get(lib->objectUnref, handles[2], "g_object_unref");
        get(lib->errorFree, handles[3], "g_error_free");
        if (all)
            opened.library = lib;
        else
            delete lib;
    });
    if (!opened.library && why)
        *why = opened.why;
    return opened.library;
}

std::string SvgLibrary::Identity() {
    // Each entry reads folder/name=identity, using the folders recorded at build time rather than
    // the loader's search.
    auto file = [](const char* dir, const char* name) {
        const std::string path = std::string(dir) + "/" + name;
        return path + "=" + ArtCache::FileIdentity(path);
    };
    return file(kRsvgDir, kRsvg) + " " + file(kCairoDir, kCairo);
}

} // namespace ms
