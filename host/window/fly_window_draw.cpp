// The fly window's pictures: the kept cockpit picture, the outlines and status lines over it,
// and the parts that changed put on the screen.
#include "host/window/fly_window.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace host {

namespace {

// An image surface of the given size, made again where the one kept has another: true then.
bool sized(cairo_surface_t*& s, int width, int height) {
    if (s != nullptr && cairo_image_surface_get_width(s) == width &&
        cairo_image_surface_get_height(s) == height)
        return false;
    if (s != nullptr)
        cairo_surface_destroy(s);
    s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    return true;
}

} // namespace

void FlyWindow::draw() {
    int panelHeight = std::max(height_ - statusLineHeight, 1);
    std::vector<cairo_rectangle_int_t> parts = view_.draw();
    // Off screen first, so nothing flickers: the picture where it changed (all of it where the
    // screen lost it), the status lines; then those parts to the screen.
    if (sized(back_, width_, height_) || showWhole_)
        parts = {{0, 0, width_, panelHeight}};
    showWhole_ = false;
    cairo_t* cr = cairo_create(back_);
    cairo_set_source_surface(cr, view_.surface(), 0, 0);
    for (const cairo_rectangle_int_t& r : parts)
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    drawStatus(cr);
    cairo_destroy(cr);
    cairo_surface_flush(back_);
    parts.push_back({0, height_ - statusLineHeight, width_, statusLineHeight});
    toScreen(parts);
    XFlush(display_);
}

// Puts parts of the off-screen picture on the screen. Where the screen's pixels are laid out as
// the picture's, straight from its bytes; else all of it through Cairo's X backend (which, put a
// part at a time, keeps a few bytes it never gives back).
void FlyWindow::toScreen(const std::vector<cairo_rectangle_int_t>& parts) {
    if (!samePixels_) {
        cairo_t* screen = cairo_create(surface_);
        cairo_set_source_surface(screen, back_, 0, 0);
        cairo_paint(screen);
        cairo_destroy(screen);
        cairo_surface_flush(surface_);
        return;
    }
    XImage image{};
    image.width = cairo_image_surface_get_width(back_);
    image.height = cairo_image_surface_get_height(back_);
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(cairo_image_surface_get_data(back_));
    image.byte_order = LSBFirst; // the picture's 32-bit pixels in this machine's order
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = cairo_image_surface_get_stride(back_);
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    if (XInitImage(&image) == 0)
        return;
    for (const cairo_rectangle_int_t& r : parts)
        XPutImage(display_, window_, gc_, &image, r.x, r.y, r.x, r.y,
                  static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
}

// Two lines: what is under the pointer (or what was just told), and what its area does (or
// the keys).
void FlyWindow::drawStatus(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
    cairo_rectangle(cr, 0, height_ - statusLineHeight, width_, statusLineHeight);
    cairo_fill(cr);
    std::string first, second = flyKeys;
    GaugePoint p = view_.underPointer();
    Cockpit::Window* w = nullptr;
    if (Clock::now() < toldUntil_) {
        first = told_;
    } else if (view_.overTitle(w)) {
        first = windowName(*w) + (w->open ? ": click to close" : ": click to open");
    } else if (p.gauge != nullptr) {
        first = describeGauge(*p.gauge, p.x, p.y);
    }
    if (const MouseArea* a = view_.areaUnderPointer(); a != nullptr)
        second = describeArea(*a);
    // A feed that is not delivering says so for as long as it lasts.
    if (const auto& feed = cockpit_->valueSource(); feed != nullptr && Clock::now() >= toldUntil_)
        if (std::string status = feed->status(); !status.empty())
            first = first.empty() ? status : status + "   " + first;
    // Where the pointer is, in the window's own units, at the right of the first line.
    std::string place = describePlace(view_.place());
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
    cairo_move_to(cr, 8, height_ - statusLineHeight + 16);
    cairo_show_text(cr, first.c_str());
    if (!place.empty()) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, place.c_str(), &extents);
        cairo_set_source_rgb(cr, 0.1, 0.12, 0.13);
        double x = width_ - extents.x_advance - 8;
        cairo_rectangle(cr, x - 8, height_ - statusLineHeight, extents.x_advance + 16, 20);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.55, 0.85, 0.95);
        cairo_move_to(cr, x, height_ - statusLineHeight + 16);
        cairo_show_text(cr, place.c_str());
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
    }
    cairo_set_source_rgb(cr, 0.65, 0.65, 0.6);
    cairo_move_to(cr, 8, height_ - 8);
    cairo_show_text(cr, second.c_str());
}

} // namespace host
