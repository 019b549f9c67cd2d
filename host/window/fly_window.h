// The X window of gaugehost fly: every panel window of the cockpit in a stable layout, scaled
// to the window with its aspect kept, taking the mouse and keys.
#pragma once

#include <X11/Xlib.h>
#include <cairo.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "host/render/cockpit_view.h"
#include "host/render/panel_render.h"
#include "host/render/snapshot.h"
#include "host/window/overlay.h"

namespace host {

// Seconds as the steady clock's own duration.
inline std::chrono::steady_clock::duration clockSeconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(s));
}

class FlyWindow {
  public:
    using Clock = std::chrono::steady_clock;

    FlyWindow(Display* display, Cockpit& cockpit, BitmapCache& bitmaps, bool night);
    // The panel read again: the same window, its view kept.
    void reset(Cockpit& cockpit);
    ~FlyWindow();
    FlyWindow(const FlyWindow&) = delete;
    FlyWindow& operator=(const FlyWindow&) = delete;

    // Handles the X events waiting; false once the user asked to quit.
    bool handleEvents();
    // A held button repeats every quarter second to the area it went down in.
    void repeat(Clock::time_point now);
    void draw();
    // A line for the status line, shown for a few seconds (notices of the cockpit).
    void tell(const std::string& text);
    int connection() const { return ConnectionNumber(display_); }

  private:
    void pointerMoved();
    bool handle(const XEvent& e);
    bool key(unsigned long keysym);
    void toggle(Cockpit::Window& w);
    void drawStatus(cairo_t* cr);
    void toScreen(const std::vector<cairo_rectangle_int_t>& parts);
    void snapshot();
    void zoom();
    void sizeView();

    Display* display_;
    Cockpit* cockpit_;
    BitmapCache& bitmaps_;
    CockpitView view_; // the panel part of the window, kept from frame to frame
    ::Window window_ = 0;
    Atom deleteWindow_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_surface_t* back_ = nullptr; // what the screen shows: picture, outlines, status lines
    GC gc_ = nullptr;
    bool samePixels_ = false; // the screen's pixels laid out as the picture's
    bool showWhole_ = true;   // the screen lost its picture (exposed, resized, outlines gone)
    int width_ = 0, height_ = 0;
    std::map<int32_t, unsigned long> cursors_; // by cursor number
    int32_t cursor_ = -2;                      // the one shown now
    std::string told_;
    Clock::time_point toldUntil_;
};

// Writes the pictures into the current folder and names each on the console, or says why not
// and returns false.
bool reportSnapshot(BitmapCache& bitmaps, Cockpit& cockpit, const std::vector<Picture>& pictures);

} // namespace host
