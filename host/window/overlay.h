// What the fly window shows a panel designer beyond the panel itself: the cursor each mouse area
// asks for, outlines of the click areas, and the status line's words for what is under the
// pointer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "host/render/panel_render.h"

namespace host {

// The two status lines under the panel.
constexpr int statusLineHeight = 40;

// Room left free above the window for a window manager's title bar.
constexpr int titleBarRoom = 40;

// Every panel window laid out in the rows that show it largest in a space of the given size
// (the screen's work area): wrapped so that a wide screen takes a wide layout.
CockpitLayout screenLayout(Cockpit& cockpit, int width, int height);
// The largest the fly window shows a panel: twice its size.
constexpr double largestScale = 2;

// Where the layout goes in a window of the given size: the whole layout, its aspect kept,
// centred above the status line.
struct PanelView {
    double scale, left, top;
};
PanelView fitPanel(const CockpitLayout& layout, int width, int height);
// The same for a part of the layout: one panel window with its title, zoomed in.
struct LayoutArea {
    double x, y, width, height;
};
PanelView fitArea(const LayoutArea& area, int width, int height);
LayoutArea slotArea(const WindowSlot& slot);

// The X cursor for a cursor number of the mouse table; unknown numbers take the arrow.
struct AreaCursor {
    int32_t number;
    unsigned int shape; // X font cursor, XC_*
    const char* name;   // the X cursor's name, as the window names it
};
const AreaCursor& areaCursor(int32_t number);

// The child area under a point of the layout, with its gauge; area is null over none.
struct AreaPoint {
    Cockpit::PlacedGauge* gauge = nullptr;
    const MouseArea* area = nullptr;
};
AreaPoint areaAt(BitmapCache& bitmaps, const CockpitLayout& layout, double x, double y);

// Outlines every click area of the open windows in layout units: parent boxes dashed, child
// boxes solid, the hovered child filled.
void drawAreas(cairo_t* cr, BitmapCache& bitmaps, const CockpitLayout& layout,
               const MouseArea* hovered);

// What an area does, for the status line: "key event 65751 (landing lights toggled ...)" or
// "callback: click, held" and its cursor.
std::string describeArea(const MouseArea& area);

// The status line's words over a gauge: its name, its tooltip (the text, or the help id), and
// a hint where the aircraft's own logic would puzzle a user ("COM1 is off: click ON").
std::string describeGauge(const Cockpit::PlacedGauge& gauge, int x, int y);

// The window's keys, as its status line and its start-up line name them.
extern const char* const flyKeys;

} // namespace host
