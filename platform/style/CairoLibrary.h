// Cairo opened on first use, not with the app: the canvas fills through its own rasteriser and
// needs cairo only for lines and text, so a first frame of plain shapes loads neither cairo nor the
// font and X libraries behind it.
#pragma once

#include <cairo.h>

#define BRISVANE_CAIRO_FUNCTIONS(X)                                                                                   \
    X(cairo_clip)                                                                                                     \
    X(cairo_create) X(cairo_destroy) X(cairo_font_options_create) X(cairo_font_options_destroy)                       \
        X(cairo_font_options_set_antialias) X(cairo_font_options_set_hint_metrics)                                    \
            X(cairo_font_options_set_hint_style) X(cairo_image_surface_create) X(cairo_image_surface_create_for_data) \
                X(cairo_image_surface_get_data) X(cairo_image_surface_get_height) X(cairo_image_surface_get_stride)   \
                    X(cairo_image_surface_get_width) X(cairo_line_to) X(cairo_move_to) X(cairo_rectangle)             \
                        X(cairo_reset_clip) X(cairo_set_antialias) X(cairo_set_line_width) X(cairo_set_operator)      \
                            X(cairo_set_source_rgba) X(cairo_stroke) X(cairo_surface_destroy) X(cairo_surface_flush)  \
                                X(cairo_surface_mark_dirty_rectangle)

struct TCairo {
#define BRISVANE_CAIRO_POINTER(name) decltype(&::name) name;
    BRISVANE_CAIRO_FUNCTIONS(BRISVANE_CAIRO_POINTER)
#undef BRISVANE_CAIRO_POINTER
};

// The functions, looked up on the first call and kept to the end of the process. A missing
// library ends the program with a line that names it and run-time error 127, the code with which
// the loader would have refused the app without it.
const TCairo& Cairo();

// The same for a library opened at run time: dlopen, or the line and the run-time error.
void* OpenLibraryOrDie(const char* name, const char* purpose);
void* SymbolOrDie(void* library, const char* libraryName, const char* symbol);
