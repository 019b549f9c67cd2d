#include "host/render/panel_render.h"

#include <algorithm>

namespace host {

namespace {

constexpr int margin = 16;
constexpr int titleHeight = 22;
constexpr int sheetWidth = 2200;

} // namespace

void drawWindow(cairo_t* cr, BitmapCache& bitmaps, const Cockpit::Window& window,
                const RenderOptions& options) {
    const WindowConfig& c = window.config;
    // The panel's own sheet metal: a dark grey, darker at night.
    double grey = options.night ? 0.06 : 0.22;
    cairo_set_source_rgb(cr, grey, grey, grey * 1.05);
    cairo_rectangle(cr, 0, 0, c.width, c.height);
    cairo_fill(cr);
    for (const Cockpit::PlacedGauge& g : window.gauges) {
        int w = 0, h = 0;
        gaugeSize(bitmaps, *g.placement, w, h);
        double width = g.line.width, height = g.line.height;
        if (width == 0)
            width = w;
        if (height == 0 && w > 0)
            height = width * h / w; // keep the gauge's proportions
        drawGauge(cr, bitmaps, *g.placement, g.line.x, g.line.y, width, height, options);
    }
}

bool writeCockpitPng(const std::string& path, BitmapCache& bitmaps, Cockpit& cockpit,
                     const RenderOptions& options, std::string& error) {
    // Lay the open windows out in rows.
    struct Slot {
        const Cockpit::Window* window;
        int x, y;
    };
    std::vector<Slot> slots;
    int x = margin, y = margin, rowHeight = 0, width = 0;
    for (const Cockpit::Window& w : cockpit.windows()) {
        if (!w.open)
            continue;
        if (x > margin && x + w.config.width > sheetWidth) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        slots.push_back({&w, x, y});
        x += w.config.width + margin;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, w.config.height + titleHeight);
    }
    if (slots.empty()) {
        error = "no panel window is open";
        return false;
    }
    int height = y + rowHeight + margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    for (const Slot& s : slots) {
        const WindowConfig& c = s.window->config;
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_move_to(cr, s.x, s.y + 15);
        std::string title = c.title.empty() ? "Window " + std::to_string(c.number) : c.title;
        cairo_show_text(cr, title.c_str());
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y + titleHeight);
        cairo_rectangle(cr, 0, 0, c.width, c.height);
        cairo_clip(cr);
        drawWindow(cr, bitmaps, *s.window, options);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return writePng(surface, path, error);
}

} // namespace host
