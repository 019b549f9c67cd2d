// Draws placed gauges from their element trees with Cairo: a small generic engine over the
// seven element kinds, reading what the last frame left in each element.
#pragma once

#include <string>

#include <cairo.h>

#include "host/core/host.h"
#include "host/render/bitmap.h"

namespace host {

struct RenderOptions {
    // At night only lit elements (image flag 0x4000) and self-lit ones (0x4) keep their full
    // brightness.
    bool night = false;
};

// The gauge's own size: its root bitmap's, or 0 x 0 if the bitmap is missing.
void gaugeSize(BitmapCache& bitmaps, const Placement& placement, int& width, int& height);

// Draws the gauge with its top-left corner at (x, y), scaled to width x height (the gauge's own
// size where either is 0).
void drawGauge(cairo_t* cr, BitmapCache& bitmaps, const Placement& placement, double x, double y,
               double width, double height, const RenderOptions& options);

// Writes the surface to a PNG file and releases it.
bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error);

// Renders one placement alone to a PNG file at its own size, times scale.
bool writeGaugePng(const std::string& path, BitmapCache& bitmaps, const Placement& placement,
                   double scale, const RenderOptions& options, std::string& error);

// The host's shift of a moving image's strip along one axis, in pixels.
double stripShift(double value, double minimum, double maximum, int stripLength, int windowLength);

} // namespace host
