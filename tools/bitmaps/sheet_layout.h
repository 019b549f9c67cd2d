// The contact sheets' layout and ground, shared by the artwork tool's sheet of bitmaps and the
// picture sheet of rendered gauges (tests/pictures/sheet_main.cpp): labelled boxes on a dark
// sheet, packed left to right in shelves.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <vector>

namespace sheet {

constexpr double ground[] = {0.12, 0.13, 0.15}; // the sheet
constexpr double boxGround[] = {0.18, 0.26, 0.36};

// How far the placed parts reach.
struct Extent {
    int w, h;
};

// Places parts (each with members w, h, x, y) left to right from (gap, top), each gap apart; a
// part that would come within gap of the right edge of width starts a new shelf, gap below the
// tallest part of the one before. Returns the right edge and bottom of them all, with a gap
// beyond each.
template <class Part> Extent shelve(std::vector<Part>& parts, int width, int gap, int top) {
    int x = gap, y = top, shelf = 0, right = 0;
    for (Part& p : parts) {
        if (x > gap && x + p.w + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.w + gap;
        right = std::max(right, x);
        shelf = std::max(shelf, p.h);
    }
    return {right, y + shelf + gap};
}

// A sheet of that size on its ground, the labels' bold face chosen; the caller draws, writes and
// destroys it.
inline cairo_t* begin(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_surface_destroy(s); // cr holds it
    cairo_set_source_rgb(cr, ground[0], ground[1], ground[2]);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    return cr;
}

// A box's ground.
inline void fillBox(cairo_t* cr, int x, int y, int w, int h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, boxGround[0], boxGround[1], boxGround[2]);
    cairo_fill(cr);
}

// Writes the sheet as PNG and lets it go; false if it could not be written.
inline bool finish(cairo_t* cr, const char* path) {
    cairo_status_t status = cairo_surface_write_to_png(cairo_get_target(cr), path);
    cairo_destroy(cr);
    return status == CAIRO_STATUS_SUCCESS;
}

} // namespace sheet
