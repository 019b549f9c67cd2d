/*
 * Keeps one surface showing the cockpit and repaints only the device rectangles where something
 * changed. update() compares size, view, night and windows with the last call to choose between a
 * whole and a partial drawing, then takes each open gauge's state and box. Boxes that differ go
 * through addDrawn(), which merges them, and draw() repaints the cockpit clipped to each resulting
 * rectangle. Since draw() reads the view from the member, update() must store it first.
 */
#include "host/render/cockpit_picture.h"

#include <algorithm>
#include <cmath>

namespace host {

// Packs what is drawn into one string of bytes, so that comparing two frames is a string
// comparison. Being bitwise, it finds a not-a-number value equal to itself when the bits agree,
// which a comparison of doubles would not.
std::string gaugeState(const Placement& placement) {
    std::string state;
    for (const ElementView& v : placement.views()) {
        if (v.element == nullptr)
            continue;
        // The size depends on the kind, so the fields after the common header are copied too.
        state.append(reinterpret_cast<const char*>(v.element), elementSize(v.element->kind));
        state.append(reinterpret_cast<const char*>(v.values), sizeof v.values);
        state.append(reinterpret_cast<const char*>(&v.value), sizeof v.value);
        state.append(reinterpret_cast<const char*>(&v.angle), sizeof v.angle);
        state += v.text;
        state += v.hidden ? '\1' : '\0';
        state += v.lit ? '\1' : '\0';
    }
    return state;
}

CockpitPicture::~CockpitPicture() {
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
}

const std::vector<cairo_rectangle_int_t>& CockpitPicture::update(const CockpitLayout& layout,
                                                                 const PictureView& view, int width,
                                                                 int height,
                                                                 const RenderOptions& options) {
    // The returned reference is to this list, so it holds only until the next update().
    drawn_.clear();
    // Closed windows are listed too, with their flag, so opening or closing one makes the lists
    // differ.
    std::vector<Shown> windows;
    for (const WindowSlot& s : layout.slots)
        windows.push_back({s.window, s.x, s.y, s.window->open});
    // Compared before the members below are overwritten. The null test comes first, so the size
    // calls never meet a missing surface.
    bool all = surface_ == nullptr || cairo_image_surface_get_width(surface_) != width ||
               cairo_image_surface_get_height(surface_) != height || !(view == view_) ||
               options.night != night_ || windows != windows_;
    // Only a change of size needs a new surface; a new view or night is painted over the old one.
    if (surface_ != nullptr && (cairo_image_surface_get_width(surface_) != width ||
                                cairo_image_surface_get_height(surface_) != height)) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    if (surface_ == nullptr)
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    view_ = view;
    night_ = options.night;
    windows_ = std::move(windows);

    // Each gauge's state and device box, clipped to its window's panel, in layout order.
    std::vector<GaugeShown> gauges;
    for (const WindowSlot& s : layout.slots) {
        if (!s.window->open)
            continue;
        double panelX = s.x, panelY = s.y + windowTitleHeight();
        for (const Cockpit::PlacedGauge& g : s.window->gauges) {
            GaugeBox b = gaugeBox(bitmaps_, g);
            // Cut to the panel: a gauge at x -10 and 50 wide keeps 0 to 40. One wholly to the left
            // ends with x1 below x0.
            double x0 = std::max(b.x, 0.0), y0 = std::max(b.y, 0.0);
            double x1 = std::min(b.x + b.width, double(s.window->config.width));
            double y1 = std::min(b.y + b.height, double(s.window->config.height));
            // With view.left 20, scale 2, panelX 100 and x0 5, the device x is 20 + 105 x 2 = 230.
            gauges.push_back({gaugeState(*g.placement), view.left + (panelX + x0) * view.scale,
                              view.top + (panelY + y0) * view.scale,
                              view.left + (panelX + x1) * view.scale,
                              view.top + (panelY + y1) * view.scale});
        }
    }
    // The lists are compared by position, which means something only while they have the same
    // windows and the same number of gauges.
    if (all || gauges.size() != gauges_.size()) {
        drawn_.push_back({0, 0, width, height});
    } else {
        for (size_t i = 0; i < gauges.size(); ++i) {
            const GaugeShown &now = gauges[i], &was = gauges_[i];
            if (now.state == was.state && now.x0 == was.x0 && now.y0 == was.y0 &&
                now.x1 == was.x1 && now.y1 == was.y1)
                continue;
            // The old box is repainted as well as the new one, or a gauge that moved would leave
            // its former picture behind. An unmoved gauge gives the same box twice, which merges
            // into one.
            addDrawn(was.x0, was.y0, was.x1, was.y1);
            addDrawn(now.x0, now.y0, now.x1, now.y1);
        }
    }
    // Must follow the comparison, which still refers to the old list.
    gauges_ = std::move(gauges);
    for (const cairo_rectangle_int_t& r : drawn_)
        draw(layout, r, options);
    cairo_surface_flush(surface_);
    return drawn_;
}

// Adds a device box, widened to whole pixels and kept within the surface, to the rectangles to
// draw, merged with those it touches: a pixel is drawn at most once a picture.
void CockpitPicture::addDrawn(double x0, double y0, double x1, double y1) {
    int width = cairo_image_surface_get_width(surface_);
    int height = cairo_image_surface_get_height(surface_);
    // Rounded outwards, so 10.2 to 20.4 becomes 10 to 21 and partly covered pixels are included.
    // Clamping makes a box beyond the surface empty.
    int left = std::clamp(static_cast<int>(std::floor(x0)), 0, width);
    int top = std::clamp(static_cast<int>(std::floor(y0)), 0, height);
    int right = std::clamp(static_cast<int>(std::ceil(x1)), 0, width);
    int bottom = std::clamp(static_cast<int>(std::ceil(y1)), 0, height);
    if (right <= left || bottom <= top)
        return;
    // The search starts again after each merge, because the grown box may now touch a rectangle it
    // had passed. It ends, as each merge removes one from the list. The break is needed: erase()
    // invalidates the iterator.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto r = drawn_.begin(); r != drawn_.end(); ++r) {
            // The comparisons are strict, so boxes that only share an edge merge too: one ending
            // at x 20 joins one starting at 20.
            if (r->x > right || r->y > bottom || r->x + r->width < left || r->y + r->height < top)
                continue;
            left = std::min(left, r->x);
            top = std::min(top, r->y);
            right = std::max(right, r->x + r->width);
            bottom = std::max(bottom, r->y + r->height);
            drawn_.erase(r);
            merged = true;
            break;
        }
    }
    drawn_.push_back({left, top, right - left, bottom - top});
}

void CockpitPicture::draw(const CockpitLayout& layout, const cairo_rectangle_int_t& rect,
                          const RenderOptions& options) {
    cairo_t* cr = cairo_create(surface_);
    // This clip is in device pixels, so it must come before the transform.
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_translate(cr, view_.left, view_.top);
    cairo_scale(cr, view_.scale, view_.scale);
    if (view_.areaWidth > 0 && view_.areaHeight > 0) {
        // Now in layout units, and intersected with the clip already set, so nothing outside rect
        // is touched. What lies beyond the area keeps the black painted above.
        cairo_rectangle(cr, view_.areaX, view_.areaY, view_.areaWidth, view_.areaHeight);
        cairo_clip(cr); // the cockpit paints its background over all it is given
    }
    drawCockpit(cr, bitmaps_, layout, options);
    cairo_destroy(cr);
}

} // namespace host
