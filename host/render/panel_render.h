// Pictures of a whole cockpit: every open panel window, each at its configured size with its
// gauges at their placed boxes.
#pragma once

#include <string>

#include "host/cockpit.h"
#include "host/render/render.h"

namespace host {

// Draws one window into its own surface-sized picture.
void drawWindow(cairo_t* cr, BitmapCache& bitmaps, const Cockpit::Window& window,
                const RenderOptions& options);

// Writes the open windows side by side (wrapping into rows) with their titles.
bool writeCockpitPng(const std::string& path, BitmapCache& bitmaps, Cockpit& cockpit,
                     const RenderOptions& options, std::string& error);

} // namespace host
