#include "host/window/overlay.h"

#include <X11/cursorfont.h>

#include <algorithm>
#include <vector>

#include "host/core/gauge_notes.h"
#include "host/core/sim_model.h"

namespace host {

namespace {

// Our choice of X cursors for the mouse table's cursor numbers (host/README.md lists them).
constexpr AreaCursor areaCursors[] = {
    {-1, XC_left_ptr, "left_ptr"},                  // not clickable
    {0, XC_left_ptr, "left_ptr"},                   // arrow
    {1, XC_sb_up_arrow, "sb_up_arrow"},             // the half that raises or turns up
    {2, XC_sb_down_arrow, "sb_down_arrow"},         // the half that lowers or turns down
    {3, XC_sb_left_arrow, "sb_left_arrow"},         // left
    {4, XC_sb_right_arrow, "sb_right_arrow"},       // right
    {5, XC_hand2, "hand2"},                         // a button, switch or toggle
    {6, XC_sb_v_double_arrow, "sb_v_double_arrow"}, // up and down
    {7, XC_sb_h_double_arrow, "sb_h_double_arrow"}, // left and right
    {8, XC_fleur, "fleur"},                         // grab and move
};

// The radio heads come up switched off (the DME switches them off at install); their power
// lamp says so.
struct PowerHint {
    const char* gauge;
    int32_t lampBitmap;
    const char* hint;
};
constexpr PowerHint powerHints[] = {
    {"Kestovar_COM1", 3250, "COM1 is off: click ON"},
    {"Kestovar_COM2", 3250, "COM2 is off: click ON"},
    {"Kestovar_NAV1", 3140, "NAV1 is off: click ON"},
    {"Kestovar_NAV2", 3140, "NAV2 is off: click ON"},
    {"Kestovar_ADF", 3380, "the ADF is off: click ADF on its mode knob"},
    {"Kestovar_XPDR", 3430, "the transponder is off: click its switch"},
};

// The gauge's box in layout units and its scale from gauge pixels.
struct Frame {
    double left, top, sx, sy;
    int width, height; // the gauge's own pixels
};
Frame frameOf(BitmapCache& bitmaps, const WindowSlot& slot, const Cockpit::PlacedGauge& g) {
    GaugeBox box = gaugeBox(bitmaps, g);
    int w = 0, h = 0;
    gaugeSize(bitmaps, *g.placement, w, h);
    double sx = w > 0 ? box.width / w : 1, sy = h > 0 ? box.height / h : 1;
    return {slot.x + box.x, slot.y + windowTitleHeight() + box.y, sx, sy, w, h};
}

} // namespace

CockpitLayout screenLayout(Cockpit& cockpit, int width, int height) {
    CockpitLayout best = layoutCockpit(cockpit, Windows::every);
    double room = height - titleBarRoom - statusLineHeight;
    auto scaleOf = [&](const CockpitLayout& l) {
        return std::min(
            {largestScale, double(width) / std::max(l.width, 1), room / std::max(l.height, 1)});
    };
    int total = 0;
    for (const Cockpit::Window& w : cockpit.windows())
        total += w.config.width + 16;
    // Wraps from one window a row to one row; the first of the largest wins.
    for (int wrap = 0; wrap <= total + 32; wrap += 40) {
        CockpitLayout l = layoutCockpit(cockpit, Windows::every, std::max(wrap, 1));
        if (scaleOf(l) > scaleOf(best) + 1e-9)
            best = std::move(l);
    }
    return best;
}

PanelView fitPanel(const CockpitLayout& layout, int width, int height) {
    return fitArea({0, 0, double(std::max(layout.width, 1)), double(std::max(layout.height, 1))},
                   width, height);
}

PanelView fitArea(const LayoutArea& a, int width, int height) {
    double scale =
        std::max(0.01, std::min(width / a.width, (height - statusLineHeight) / a.height));
    return {scale, (width - a.width * scale) / 2 - a.x * scale,
            (height - statusLineHeight - a.height * scale) / 2 - a.y * scale};
}

LayoutArea slotArea(const WindowSlot& slot) {
    return {double(slot.x), double(slot.y), double(slot.window->config.width),
            double(slot.window->config.height + windowTitleHeight())};
}

const AreaCursor& areaCursor(int32_t number) {
    for (const AreaCursor& c : areaCursors)
        if (c.number == number)
            return c;
    return areaCursors[0];
}

AreaPoint areaAt(BitmapCache& bitmaps, const CockpitLayout& layout, double x, double y) {
    GaugePoint p = gaugeAt(bitmaps, layout, x, y);
    if (p.gauge == nullptr || !p.gauge->placement->installed())
        return {};
    return {p.gauge, p.gauge->placement->areaAt(p.x, p.y)};
}

void drawAreas(cairo_t* cr, BitmapCache& bitmaps, const CockpitLayout& layout,
               const MouseArea* hovered) {
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    for (const WindowSlot& slot : layout.slots) {
        if (!slot.window->open)
            continue;
        for (const Cockpit::PlacedGauge& g : slot.window->gauges) {
            Frame f = frameOf(bitmaps, slot, g);
            auto rect = [&](const MouseBox& b) {
                MouseBox whole{0, 0, f.width, f.height};
                const MouseBox& r = b.width == 0 || b.height == 0 ? whole : b;
                cairo_rectangle(cr, f.left + r.x * f.sx + 0.5, f.top + r.y * f.sy + 0.5,
                                r.width * f.sx - 1, r.height * f.sy - 1);
            };
            std::vector<PlacedArea> areas = mouseAreas(g.placement->header().mouseTable);
            // Parents: dashed amber, each once.
            const double dash[] = {4, 3};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_source_rgb(cr, 1, 0.7, 0.1);
            std::vector<MouseBox> drawn;
            for (const PlacedArea& a : areas)
                for (const MouseBox& b : a.parents) {
                    bool seen = false;
                    for (const MouseBox& d : drawn)
                        seen = seen || (d.x == b.x && d.y == b.y && d.width == b.width &&
                                        d.height == b.height);
                    if (!seen) {
                        drawn.push_back(b);
                        rect(b);
                    }
                }
            cairo_stroke(cr);
            // Children: solid cyan; the one under the pointer filled.
            cairo_set_dash(cr, nullptr, 0, 0);
            for (const PlacedArea& a : areas) {
                rect(a.box);
                if (a.area == hovered) {
                    cairo_set_source_rgba(cr, 0.1, 0.9, 1, 0.35);
                    cairo_fill_preserve(cr);
                }
                cairo_set_source_rgb(cr, 0.1, 0.9, 1);
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
}

std::string describeArea(const MouseArea& area) {
    std::string text;
    if (area.keyEvent != 0) {
        text = "key event " + std::to_string(area.keyEvent);
        if (const EventRule* rule = eventRule(area.keyEvent))
            text += std::string(" (") + rule->meaning + ")";
    } else {
        text = "callback";
    }
    const char* sep = ": ";
    for (auto [flag, name] : {std::pair{mouseLeftClick, "click"},
                              {mouseLeftRepeat, "held"},
                              {mouseLeftDrag, "drag"},
                              {mouseRightClick, "right click"}}) {
        if ((area.flags & flag) != 0) {
            text += sep;
            text += name;
            sep = ", ";
        }
    }
    return text + "; cursor " + std::to_string(area.cursor) + " " + areaCursor(area.cursor).name;
}

std::string describeGauge(const Cockpit::PlacedGauge& gauge, int x, int y) {
    const Placement& placement = *gauge.placement;
    std::string text = gauge.line.gauge;
    std::string tip = tooltipAt(placement, x, y);
    if (!tip.empty())
        text += ": " + tip;
    for (const PowerHint& h : powerHints) {
        if (gauge.line.gauge != h.gauge)
            continue;
        for (size_t i = 0; i < placement.elements().size(); ++i) {
            const ElementHeader* e = placement.elements()[i];
            if (e->kind == kindIcon && e->bitmapId == h.lampBitmap && placement.view(i).value < 0)
                text += std::string("   ") + h.hint;
        }
    }
    // A help id's text is the simulator's: say what the gauge is instead, after any hint.
    if (tip.empty() || tip.starts_with("help id "))
        if (const GaugeNote* note = gaugeNote(gauge.line.gauge))
            text += std::string("   ") + note->shows;
    return text;
}

const char* const flyKeys = "n night   o click areas   z zoom   Tab/Return panel windows (or "
                            "click a title)   1-9 window 1-9   l list   s snapshot   q quit";

} // namespace host
