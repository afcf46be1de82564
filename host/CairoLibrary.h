// Cairo opened at run time, for a screenshot or the desktop window's status bar only: a headless
// start then loads neither cairo nor the X and font libraries behind it.
#pragma once

#include <cairo.h>

#define BRISVANE_HOST_CAIRO_FUNCTIONS(X)                                                                  \
    X(cairo_create)                                                                                       \
    X(cairo_destroy) X(cairo_fill) X(cairo_image_surface_create) X(cairo_image_surface_create_for_data)   \
        X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride) X(cairo_move_to) X(cairo_paint) \
            X(cairo_rectangle) X(cairo_select_font_face) X(cairo_set_font_size) X(cairo_set_line_width)   \
                X(cairo_set_source_rgb) X(cairo_show_text) X(cairo_status_to_string) X(cairo_stroke)      \
                    X(cairo_surface_destroy) X(cairo_surface_flush) X(cairo_surface_write_to_png_stream)

struct TCairoLibrary {
#define BRISVANE_HOST_CAIRO_POINTER(name) decltype(&::name) name;
    BRISVANE_HOST_CAIRO_FUNCTIONS(BRISVANE_HOST_CAIRO_POINTER)
#undef BRISVANE_HOST_CAIRO_POINTER

    // The library, opened on the first call and kept to the end of the process; throws THostError
    // when it or one of its functions is missing.
    static const TCairoLibrary& Open();
};
