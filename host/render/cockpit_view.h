// What every face of the host that shows the panel live (fly's X window, the studio's page)
// shares: the laid-out cockpit kept as a picture, the part of it shown (all, or one window
// zoomed), night and the click-area outlines, the mouse routed to the gauges with the host's
// semantics, the cursor of the area under the pointer, window toggling and the pointer's place
// in a window's own units. A face only turns its input into these calls and puts the changed
// boxes of the picture where its user sees them.
#pragma once

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "host/render/cockpit_picture.h"
#include "host/render/panel_render.h"

namespace host {

// Where the layout goes in a picture: layout point (x, y) at (left + x * scale, top + y * scale).
struct PanelView {
    double scale, left, top;
};
// A part of the layout: one panel window with its title, zoomed in, or all of it.
struct LayoutArea {
    double x, y, width, height;
};
// The area, its aspect kept, centred in a picture of the given size.
PanelView fitInto(const LayoutArea& area, int width, int height);
LayoutArea slotArea(const WindowSlot& slot);

// The cursor for a cursor number of the mouse table; unknown numbers take the arrow.
struct AreaCursor {
    int32_t number;
    const char* name; // the X font cursor's name
    const char* css;  // the browser's cursor keyword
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

// What an area does: "key event 65751 (landing lights toggled ...)" or "callback", the mouse
// events it takes, and its cursor.
std::string describeArea(const MouseArea& area);

// The words for a gauge under the pointer: its name, its tooltip (the text, or the help id),
// and a hint where the aircraft's own logic would puzzle a user ("COM1 is off: click ON").
std::string describeGauge(const Cockpit::PlacedGauge& gauge, int x, int y);

// The pointer in a panel window's own units (its size_mm), and the gauge pixel under it.
struct PointerPlace {
    const WindowSlot* slot = nullptr; // null outside every window
    double x = 0, y = 0;
    GaugePoint gauge;
};
// "Main panel 312, 88" and, over a gauge, "  Airspeed 40, 52"; empty outside the windows.
std::string describePlace(const PointerPlace& place);

class CockpitView {
  public:
    using Clock = std::chrono::steady_clock;
    // A held left button repeats this often to the area it went down in.
    static constexpr double repeatSeconds = 0.25;

    CockpitView(Cockpit& cockpit, BitmapCache& bitmaps, CockpitLayout layout);
    // Another cockpit (the panel read again) in its layout: night, outlines, size and the
    // zoomed window (by its place) are kept.
    void reset(Cockpit& cockpit, CockpitLayout layout);
    Cockpit& cockpit() const { return *cockpit_; }
    BitmapCache& bitmaps() const { return bitmaps_; }
    const CockpitLayout& layout() const { return layout_; }

    // The picture's size in pixels.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    LayoutArea shown() const;
    PanelView fit() const { return fitInto(shown(), width_, height_); }
    void toLayout(double x, double y, double& lx, double& ly) const;

    // The mouse, at picture pixels. A left press on a window's title opens or closes it
    // (returned); on a gauge it sends a click, and while it is held a repeat every quarter
    // second and a drag whenever the pointer moves, to the area it went down in. A right press
    // sends a right click.
    void move(double x, double y);
    Cockpit::Window* press(double x, double y, int button);
    void release(int button);
    void repeat(Clock::time_point now);
    bool held() const { return press_.gauge != nullptr; }
    // The cursor number for the pointer's place (5 over a title).
    int32_t cursor() const;
    GaugePoint underPointer() const;
    const MouseArea* areaUnderPointer() const;
    PointerPlace place() const;
    bool overTitle(Cockpit::Window*& window) const;

    bool night() const { return night_; }
    void setNight(bool on) { night_ = on; }
    bool outlines() const { return outlines_; }
    void setOutlines(bool on) { outlines_ = on; }
    // Into the window under the pointer (else the chosen one), or back to the whole cockpit;
    // what it did, for the user.
    std::string zoom();
    int zoomed() const { return zoomed_; }
    void zoomTo(int slot) {
        zoomed_ = slot >= 0 && size_t(slot) < layout_.slots.size() ? slot : -1;
    }
    // The next window for toggle(), and what it is.
    std::string chooseNext();
    Cockpit::Window* chosen();
    // Opens or closes a window; says so.
    std::string toggle(Cockpit::Window& w);

    // Brings the picture (with the outlines where they are on) up to date; the rectangles that
    // changed since the last call.
    const std::vector<cairo_rectangle_int_t>& draw();
    cairo_surface_t* surface() const;

  private:
    void drag(uint32_t flags);
    void addBox(const Cockpit::PlacedGauge* gauge);

    Cockpit* cockpit_;
    BitmapCache& bitmaps_;
    CockpitLayout layout_;
    CockpitPicture picture_;
    cairo_surface_t* composed_ = nullptr; // picture and outlines, while these are on
    bool outlinesShown_ = false;
    const MouseArea* hoveredShown_ = nullptr;
    const Cockpit::PlacedGauge* hoveredGauge_ = nullptr;
    std::vector<cairo_rectangle_int_t> changed_;
    int width_ = 1, height_ = 1;
    bool night_ = false, outlines_ = false;
    int zoomed_ = -1;
    size_t chosen_ = 0;
    double pointerX_ = -1, pointerY_ = -1;
    GaugePoint press_;
    Clock::time_point nextRepeat_;

  public:
    ~CockpitView();
    CockpitView(const CockpitView&) = delete;
    CockpitView& operator=(const CockpitView&) = delete;
};

} // namespace host
