// What the fly window adds around the shared live view (host/render/cockpit_view.h): its size on
// the screen, the status lines under the panel, and its keys.
#pragma once

#include "host/render/cockpit_view.h"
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

// Where the layout goes in a window of the given size: the whole layout (or a part of it), its
// aspect kept, centred above the status line.
PanelView fitPanel(const CockpitLayout& layout, int width, int height);
PanelView fitArea(const LayoutArea& area, int width, int height);

// The window's keys, as its status line and its start-up line name them.
extern const char* const flyKeys;

} // namespace host
