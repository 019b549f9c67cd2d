// Pictures of a whole cockpit: every open panel window, each at its configured size with its
// gauges at their placed boxes.
#pragma once

#include <string>
#include <vector>

#include "host/core/cockpit.h"
#include "host/render/render.h"

namespace host {

// Where the cockpit picture puts each open window: its title at (x, y), its panel below it.
struct WindowSlot {
    Cockpit::Window* window;
    int x, y;
};
struct CockpitLayout {
    std::vector<WindowSlot> slots;
    int width = 0, height = 0;
};
// The windows side by side, wrapping into rows: the open ones (no slot if none is open), or
// every one, so that opening or closing a window moves no other; a closed one is drawn as its
// title over its empty place.
enum class Windows { open, every };
// Rows wrap before wrapWidth pixels (0: the pictures' own sheet width).
CockpitLayout layoutCockpit(Cockpit& cockpit, Windows which = Windows::open, int wrapWidth = 0);
// The height of a window's title line above its panel.
int windowTitleHeight();
// A panel window's title, or "Window N" without one.
std::string windowName(const Cockpit::Window& w);

// A placed gauge's box in its window: the configured one, or the gauge's own size where the
// configuration gives none.
struct GaugeBox {
    double x, y, width, height;
};
GaugeBox gaugeBox(BitmapCache& bitmaps, const Cockpit::PlacedGauge& gauge);

// Draws one window into its own surface-sized picture.
void drawWindow(cairo_t* cr, BitmapCache& bitmaps, const Cockpit::Window& window,
                const RenderOptions& options);
// Draws the laid-out cockpit, titles and windows, on its background.
void drawCockpit(cairo_t* cr, BitmapCache& bitmaps, const CockpitLayout& layout,
                 const RenderOptions& options);

// Writes the open windows side by side (wrapping into rows) with their titles.
bool writeCockpitPng(const std::string& path, BitmapCache& bitmaps, Cockpit& cockpit,
                     const RenderOptions& options, std::string& error);

// What a point of the laid-out cockpit is over: the topmost placed gauge there, with the point
// in that gauge's own pixels; gauge is null over no gauge.
struct GaugePoint {
    Cockpit::PlacedGauge* gauge = nullptr;
    int x = 0, y = 0;
};
GaugePoint gaugeAt(BitmapCache& bitmaps, const CockpitLayout& layout, double x, double y);
// The window whose title line is at a point of the layout, or null.
Cockpit::Window* titleAt(const CockpitLayout& layout, double x, double y);
// A point of the layout in the pixels of a given gauge (outside its box too), for a held button.
GaugePoint pointIn(BitmapCache& bitmaps, const CockpitLayout& layout, Cockpit::PlacedGauge& gauge,
                   double x, double y);

// The tooltip over gauge pixel (x, y): the innermost parent area's tooltip text or help id
// ("help id 43838"), or empty.
std::string tooltipAt(const Placement& placement, int x, int y);

} // namespace host
