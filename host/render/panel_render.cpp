/*
 * Places the panel windows on a sheet, draws them with Cairo and turns points of the sheet back
 * into windows, gauges and tooltips. layoutCockpit gives each window a slot, and drawing and hit
 * tests both read those slots, with the title strip above the panel, so what is seen and what is
 * hit agree. gaugeBox serves both sides in the same way for the gauges within a window. Nothing is
 * kept here between calls; a layout points at the cockpit's own windows and must not outlive them.
 */
#include "host/render/panel_render.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr int margin = 16;
constexpr int titleHeight = 22;
// The row width used when layoutCockpit is given no positive wrapWidth.
constexpr int sheetWidth = 2200;

// Whether a box of user space reaches into the clip: what cannot show is not drawn, so a picture
// drawn again in a few small boxes costs what those boxes hold.
bool showsInClip(cairo_t* cr, double x, double y, double width, double height) {
    double left, top, right, bottom;
    // The extents come in the current user space, so the test also works after a translate. They
    // are one bounding box: with several clip boxes, something lying between them is still drawn,
    // which costs time but changes no pixel.
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    return x < right && y < bottom && x + width > left && y + height > top;
}

bool inside(const MouseBox& b, int x, int y) {
    // The right and bottom edges are outside: a box at 10 of width 5 takes 10 to 14, so neighbours
    // share no pixel.
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}

// The point in the gauge's own pixels, for a window whose panel starts at (originX, originY).
GaugePoint toGauge(BitmapCache& bitmaps, Cockpit::PlacedGauge& g, double originX, double originY,
                   double x, double y) {
    GaugeBox box = gaugeBox(bitmaps, g);
    int w = 0, h = 0;
    gaugeSize(bitmaps, *g.placement, w, h);
    // Undoes the drawn size: a gauge 200 pixels wide in a box of 100 has a factor of 2, so a point
    // 30.7 from the box's left is pixel 61. An empty size falls back to 1 instead of dividing by
    // zero.
    double sx = w > 0 && box.width > 0 ? w / box.width : 1;
    double sy = h > 0 && box.height > 0 ? h / box.height : 1;
    // Floor, since a plain cast rounds towards zero and would put a point just left of the gauge,
    // at -0.5, on pixel 0 instead of -1.
    return {&g, static_cast<int>(std::floor((x - originX - box.x) * sx)),
            static_cast<int>(std::floor((y - originY - box.y) * sy))};
}

} // namespace

int windowTitleHeight() {
    return titleHeight;
}

std::string windowName(const Cockpit::Window& w) {
    return w.config.title.empty() ? "Window " + std::to_string(w.config.number) : w.config.title;
}

// Fills rows from left to right in the cockpit's window order. With a wrap width of 1000, a window
// of 600x400 goes to (16, 16) and moves x to 632; one 500 wide would end at 1132, so it starts the
// next row at y = 16 + 422 + 16 = 454.
CockpitLayout layoutCockpit(Cockpit& cockpit, Windows which, int wrapWidth) {
    CockpitLayout layout;
    int x = margin, y = margin, rowHeight = 0;
    for (Cockpit::Window& w : cockpit.windows()) {
        if (!w.open && which == Windows::open)
            continue;
        // The first test keeps a window wider than the wrap width from wrapping forever on an
        // empty row: it takes a row of its own and widens the layout.
        if (x > margin && x + w.config.width > (wrapWidth > 0 ? wrapWidth : sheetWidth)) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        layout.slots.push_back({&w, x, y});
        x += w.config.width + margin;
        // x already includes the margin to the right of the window.
        layout.width = std::max(layout.width, x);
        rowHeight = std::max(rowHeight, w.config.height + titleHeight);
    }
    layout.height = layout.slots.empty() ? 0 : y + rowHeight + margin;
    return layout;
}

// A width of 0 in the panel's line means the gauge's own width, and a height of 0 follows from the
// width: a 200x100 gauge given width 50 becomes 50x25.
GaugeBox gaugeBox(BitmapCache& bitmaps, const Cockpit::PlacedGauge& g) {
    int w = 0, h = 0;
    gaugeSize(bitmaps, *g.placement, w, h);
    double width = g.line.width, height = g.line.height;
    if (width == 0)
        width = w;
    if (height == 0 && w > 0)
        height = width * h / w; // keep the gauge's proportions
    return {static_cast<double>(g.line.x), static_cast<double>(g.line.y), width, height};
}

// Draws with the panel's top left corner at the origin; the caller translates to the place and
// clips to the window's size.
void drawWindow(cairo_t* cr, BitmapCache& bitmaps, const Cockpit::Window& window,
                const RenderOptions& options) {
    const WindowConfig& c = window.config;
    if (window.background) {
        // The background fills the window's size, unlit paint at night.
        cairo_save(cr);
        cairo_scale(cr, static_cast<double>(c.width) / window.background->width,
                    static_cast<double>(c.height) / window.background->height);
        cairo_set_source_surface(cr, bitmaps.surface(*window.background, options.night), 0, 0);
        // Scaled, its edge pixels reach the window's edges instead of fading out.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        // The panel's own sheet metal: a dark grey, darker at night.
        double grey = options.night ? 0.06 : 0.22;
        cairo_set_source_rgb(cr, grey, grey, grey * 1.05);
        cairo_rectangle(cr, 0, 0, c.width, c.height);
        cairo_fill(cr);
    }
    // Later gauges cover earlier ones, and gaugeAt relies on this order by searching from the end.
    for (const Cockpit::PlacedGauge& g : window.gauges) {
        GaugeBox box = gaugeBox(bitmaps, g);
        if (!showsInClip(cr, box.x, box.y, box.width, box.height))
            continue;
        drawGauge(cr, bitmaps, *g.placement, box.x, box.y, box.width, box.height, options);
    }
}

void drawCockpit(cairo_t* cr, BitmapCache& bitmaps, const CockpitLayout& layout,
                 const RenderOptions& options) {
    // The saved state keeps the font, colour and line width set below from reaching the caller's
    // own drawing.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    for (const WindowSlot& s : layout.slots) {
        const WindowConfig& c = s.window->config;
        bool open = s.window->open;
        if (showsInClip(cr, s.x, s.y, c.width, titleHeight)) {
            double grey = open ? 0.8 : 0.45;
            cairo_set_source_rgb(cr, grey, grey, grey);
            cairo_move_to(cr, s.x, s.y + 15);
            std::string title = windowName(*s.window);
            if (!open)
                title += " (closed)";
            cairo_show_text(cr, title.c_str());
        }
        if (!showsInClip(cr, s.x, s.y + titleHeight, c.width, c.height))
            continue;
        if (!open) {
            // Its place stays empty, framed, so the others keep theirs.
            cairo_set_line_width(cr, 1);
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
            // The half unit puts the one-unit line on whole pixels at scale 1 instead of smearing
            // it over two.
            cairo_rectangle(cr, s.x + 0.5, s.y + titleHeight + 0.5, c.width - 1, c.height - 1);
            cairo_stroke(cr);
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y + titleHeight);
        // Keeps a gauge that overhangs its window out of the neighbouring slots, and narrows the
        // clip that drawWindow tests its gauges against.
        cairo_rectangle(cr, 0, 0, c.width, c.height);
        cairo_clip(cr);
        drawWindow(cr, bitmaps, *s.window, options);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

bool writeCockpitPng(const std::string& path, BitmapCache& bitmaps, Cockpit& cockpit,
                     const RenderOptions& options, std::string& error) {
    CockpitLayout layout = layoutCockpit(cockpit);
    // Tested before a surface is made, since an empty layout has no area to draw.
    if (layout.slots.empty()) {
        error = "no panel window is open";
        return false;
    }
    // Cairo's images end at 32767 pixels a side.
    if (layout.width > 32767 || layout.height > 32767) {
        error = "cannot write " + path + ": the open windows make a picture of " +
                std::to_string(layout.width) + "x" + std::to_string(layout.height) +
                " pixels, more than 32767 a side";
        return false;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height);
    cairo_t* cr = cairo_create(surface);
    drawCockpit(cr, bitmaps, layout, options);
    cairo_destroy(cr);
    return writePng(surface, path, error);
}

// Only open windows count, and their title strips do not. The topmost gauge box holding the point
// wins whatever its mouse table says; a point between gauges gives an empty result.
GaugePoint gaugeAt(BitmapCache& bitmaps, const CockpitLayout& layout, double x, double y) {
    for (const WindowSlot& s : layout.slots) {
        double left = s.x, top = s.y + titleHeight;
        if (!s.window->open || x < left || y < top || x >= left + s.window->config.width ||
            y >= top + s.window->config.height)
            continue;
        // The last drawn is on top.
        for (auto g = s.window->gauges.rbegin(); g != s.window->gauges.rend(); ++g) {
            GaugeBox box = gaugeBox(bitmaps, *g);
            if (x >= left + box.x && y >= top + box.y && x < left + box.x + box.width &&
                y < top + box.y + box.height)
                return toGauge(bitmaps, *g, left, top, x, y);
        }
    }
    return {};
}

// Closed windows are included, so that a click on the title can open them again.
Cockpit::Window* titleAt(const CockpitLayout& layout, double x, double y) {
    for (const WindowSlot& s : layout.slots)
        if (x >= s.x && x < s.x + s.window->config.width && y >= s.y && y < s.y + titleHeight)
            return s.window;
    return nullptr;
}

// Finds the gauge by its address and makes no bounds test, so the pixel may be negative or past
// the gauge's size when the point has left it. The result is empty if the gauge's window has no
// slot.
GaugePoint pointIn(BitmapCache& bitmaps, const CockpitLayout& layout, Cockpit::PlacedGauge& gauge,
                   double x, double y) {
    for (const WindowSlot& s : layout.slots)
        for (Cockpit::PlacedGauge& g : s.window->gauges)
            if (&g == &gauge)
                return toGauge(bitmaps, g, s.x, s.y + titleHeight, x, y);
    return {};
}

std::string tooltipAt(const Placement& placement, int x, int y) {
    // The parents nest as in the hit test; a tooltip entry belongs to the parent it follows.
    struct Parent {
        // The box is in the gauge's pixels, no longer relative to the outer parent; over is true
        // only if the outer parents hold the point too.
        MouseBox box;
        bool over;
    };
    std::vector<Parent> parents;
    std::string tip;
    for (const MouseArea* a = placement.header().mouseTable; a != nullptr && a->kind != mouseEnd;
         ++a) {
        bool over = parents.empty() || parents.back().over;
        if (a->kind == mouseParentBegin) {
            MouseBox box = a->box;
            if (!parents.empty()) {
                // Boxes are relative to their parent: one at (5, 5) inside one at (10, 20) lies at
                // (15, 25).
                box.x += parents.back().box.x;
                box.y += parents.back().box.y;
            }
            // A box without width or height sets no limit of its own and counts as hit wherever
            // its outer parent is.
            over = over && (box.width == 0 || box.height == 0 || inside(box, x, y));
            // Pushed even when the point is outside, so that each end entry removes its own
            // parent.
            parents.push_back({box, over});
            // Later matches overwrite the tip, so an inner parent's help id replaces the outer
            // one's.
            if (over && a->helpId != 0)
                tip = "help id " + std::to_string(a->helpId);
        } else if (a->kind == mouseTooltip && over && !parents.empty()) {
            // The text goes before the help id; an entry with neither leaves the tip found so far.
            if (a->action.tooltip != nullptr)
                tip = a->action.tooltip;
            else if (a->helpId != 0)
                tip = "help id " + std::to_string(a->helpId);
        } else if (a->kind == mouseParentEnd && !parents.empty()) {
            parents.pop_back();
        }
    }
    return tip;
}

} // namespace host
