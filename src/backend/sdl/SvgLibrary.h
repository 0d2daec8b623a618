#pragma once
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <string>

namespace ms {

// librsvg and cairo, which draw the card deck's faces, opened the first time the deck is read rather
// than linked to the program: with what they bring along (glib, gio, pango, libxml2, icu...) they
// would add milliseconds and megabytes to every start, when most starts take the faces from the art
// cache and never read the deck. Opened once, they stay for the rest of the run (glib cannot be
// unloaded).
class SvgLibrary {
public:
    // The libraries, opened on the first call; null, with `why` set, where they cannot be.
    static const SvgLibrary* Open(std::string* why);
    // The library files the build was made against (their paths, sizes and times), without opening
    // them: what drew the faces kept in the art cache.
    static std::string Identity();

    decltype(&rsvg_handle_new_from_file) newFromFile = nullptr;
    decltype(&rsvg_handle_set_stylesheet) setStylesheet = nullptr;
    decltype(&rsvg_handle_get_geometry_for_element) geometryForElement = nullptr;
    decltype(&rsvg_handle_render_element) renderElement = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
    decltype(&cairo_image_surface_get_data) imageSurfaceGetData = nullptr;
    decltype(&cairo_image_surface_get_stride) imageSurfaceGetStride = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_rectangle) rectangle = nullptr;
    decltype(&cairo_clip) clip = nullptr;

private:
    SvgLibrary() = default;
};

} // namespace ms
