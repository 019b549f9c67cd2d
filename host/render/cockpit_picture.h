// A picture of the laid-out cockpit kept from one frame to the next, for a host that shows the
// panel continuously: only what changed since the last picture is drawn again.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "host/render/panel_render.h"

namespace host {

// Where the picture shows the layout: layout point (x, y) at device pixel
// (left + x * scale, top + y * scale), only the area's part of it drawn (all of it where the
// area is empty); black beyond.
struct PictureView {
    double scale = 1, left = 0, top = 0;
    double areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    bool operator==(const PictureView&) const = default;
};

// What a placed gauge's picture depends on: its element records and what the last frame left
// in them. Equal states draw equal pictures.
std::string gaugeState(const Placement& placement);

class CockpitPicture {
  public:
    explicit CockpitPicture(BitmapCache& bitmaps) : bitmaps_(bitmaps) {}
    ~CockpitPicture();
    CockpitPicture(const CockpitPicture&) = delete;
    CockpitPicture& operator=(const CockpitPicture&) = delete;

    // Brings the width x height picture up to date with the cockpit's last frame. The boxes of
    // the gauges that show something new are drawn again, each with everything under and over
    // it, so the picture is pixel for pixel the one a whole drawing gives. Everything is drawn
    // after a change of size, view, night, or of which windows are open where. Returns the
    // device rectangles drawn.
    const std::vector<cairo_rectangle_int_t>& update(const CockpitLayout& layout,
                                                     const PictureView& view, int width, int height,
                                                     const RenderOptions& options);
    cairo_surface_t* surface() const { return surface_; }

  private:
    struct Shown {
        const Cockpit::Window* window;
        int x, y;
        bool open;
        bool operator==(const Shown&) const = default;
    };
    struct GaugeShown {
        std::string state;
        double x0, y0, x1, y1; // device pixels, within its window's panel
    };
    void addDrawn(double x0, double y0, double x1, double y1);
    void draw(const CockpitLayout& layout, const cairo_rectangle_int_t& rect,
              const RenderOptions& options);

    BitmapCache& bitmaps_;
    cairo_surface_t* surface_ = nullptr;
    PictureView view_;
    bool night_ = false;
    std::vector<Shown> windows_;
    std::vector<GaugeShown> gauges_;
    std::vector<cairo_rectangle_int_t> drawn_;
};

} // namespace host
