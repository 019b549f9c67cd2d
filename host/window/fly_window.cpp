/*
 * Opens the X window a cockpit is flown in and turns X events into calls on the view, which does
 * the work of presses, zoom and window choice. The constructor fits the window to the work area
 * and returns once it is mapped; after that the caller's loop empties the event queue through
 * handleEvents, where false means the pilot has quit. Resizes, exposures and a reset draw nothing
 * themselves but set showWhole_. Messages for the pilot go through tell, mostly beside a line on
 * the console.
 */
#include "host/window/fly_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "host/render/snapshot.h"

namespace host {

namespace {

// Counted from the latest tell, so a new message gets the full time whatever was left of the one
// before.
constexpr double tellSeconds = 4;

// The X font cursor of each of the shared cursor names.
struct XCursorShape {
    const char* name;
    unsigned int shape;
};
// A name that areaCursor can return but this table lacks is shown as the plain arrow.
constexpr XCursorShape xCursors[] = {
    {"left_ptr", XC_left_ptr},
    {"sb_up_arrow", XC_sb_up_arrow},
    {"sb_down_arrow", XC_sb_down_arrow},
    {"sb_left_arrow", XC_sb_left_arrow},
    {"sb_right_arrow", XC_sb_right_arrow},
    {"hand2", XC_hand2},
    {"sb_v_double_arrow", XC_sb_v_double_arrow},
    {"sb_h_double_arrow", XC_sb_h_double_arrow},
    {"fleur", XC_fleur},
};
// Compares the text, not the pointers, as equal names may lie at different addresses.
unsigned int xCursorShape(const char* name) {
    for (const XCursorShape& c : xCursors)
        if (std::string_view(c.name) == name)
            return c.shape;
    return XC_left_ptr;
}

// The part of the screen a window may take: the window manager's work area where it gives one.
void workArea(Display* display, int& x, int& y, int& width, int& height) {
    int screen = DefaultScreen(display);
    // The whole screen stands as the answer unless a usable work area replaces it below.
    x = y = 0;
    width = DisplayWidth(display, screen);
    height = DisplayHeight(display, screen);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // True asks for the atom only if it already exists: None means nobody on this server has used
    // the name, so there is nothing to query.
    Atom atom = XInternAtom(display, "_NET_WORKAREA", True);
    if (atom != None &&
        XGetWindowProperty(display, RootWindow(display, screen), atom, 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count >= 4) {
        // Xlib hands over 32-bit properties as an array of C long, eight bytes each on 64-bit
        // Linux, so a cast to a 32-bit type would read wrong values. The property holds four
        // numbers for each desktop; the first desktop's are taken.
        const long* area = reinterpret_cast<const long*>(data);
        x = static_cast<int>(area[0]);
        y = static_cast<int>(area[1]);
        width = static_cast<int>(area[2]);
        height = static_cast<int>(area[3]);
    }
    // Outside the block above because data can be allocated even when its format or count is
    // refused.
    if (data != nullptr)
        XFree(data);
}

// The bits a pixel of the given depth takes in the server's images.
int pixelBits(Display* display, int depth) {
    // A depth the server does not list leaves 0, which no caller can mistake for a real pixel
    // size.
    int n = 0, bits = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &n);
    for (int i = 0; i < n; ++i)
        if (formats[i].depth == depth)
            bits = formats[i].bits_per_pixel;
    if (formats != nullptr)
        XFree(formats);
    return bits;
}

} // namespace

FlyWindow::FlyWindow(Display* display, Cockpit& cockpit, BitmapCache& bitmaps, bool night)
    : display_(display), cockpit_(&cockpit), bitmaps_(bitmaps), view_(cockpit, bitmaps, {}) {
    int ax, ay, aw, ah;
    workArea(display_, ax, ay, aw, ah);
    // The view was built with an empty layout; the real one needs the work area, which is known
    // only now.
    view_.reset(cockpit, screenLayout(cockpit, aw, ah));
    view_.setNight(night);
    const CockpitLayout& layout = view_.layout();
    // At least 1, so that a panel with no extent does not divide by zero below.
    const int panelWidth = std::max(layout.width, 1), panelHeight = std::max(layout.height, 1);
    // The tighter side decides. A 1600 x 1200 panel with 1920 x 900 free gives 1.2 and 0.75, so
    // 0.75, and a picture of 1200 x 900 with the status line added below it.
    double scale = std::min({largestScale, double(aw) / panelWidth,
                             double(ah - titleBarRoom - statusLineHeight) / panelHeight});
    // Keeps the size positive even where the title bar and status line leave no height.
    scale = std::max(scale, 0.1);
    width_ = static_cast<int>(panelWidth * scale);
    height_ = static_cast<int>(panelHeight * scale) + statusLineHeight;
    sizeView();

    int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), ax, ay, width_, height_,
                                  0, BlackPixel(display_, screen), BlackPixel(display_, screen));
    // Named for the window manager: title, class, process; resized with the panel's aspect.
    std::string title =
        "gaugehost fly: " + std::filesystem::path(cockpit_->configFile()).filename().string();
    if (!cockpit_->windows().empty())
        title += " (" + windowName(cockpit_->windows().front()) + ")";
    XStoreName(display_, window_, title.c_str());
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.c_str()),
                    static_cast<int>(title.size()));
    XClassHint classHint{const_cast<char*>("gaugehost"), const_cast<char*>("Gaugehost")};
    XSetClassHint(display_, window_, &classHint);
    // Widened to long because Xlib reads format 32 data as longs; the address of a plain pid_t
    // would be read past its end on 64-bit.
    long pid = getpid();
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PAspect | PBaseSize | PPosition;
    hints->x = ax;
    hints->y = ay;
    hints->min_width = std::min(width_, 320);
    // Multiplied before dividing to keep the integer precise: 320 wide for a 1600 x 1200 panel
    // gives 240, plus the status line.
    hints->min_height = hints->min_width * panelHeight / panelWidth + statusLineHeight;
    hints->base_width = 0;
    // The base size is taken off before the aspect is checked, so the ratio holds for the panel
    // alone and not for panel and status line together.
    hints->base_height = statusLineHeight;
    hints->min_aspect.x = hints->max_aspect.x = panelWidth;
    hints->min_aspect.y = hints->max_aspect.y = panelHeight;
    XSetWMNormalHints(display_, window_, hints);
    XFree(hints);

    // Selected before the window is mapped: without StructureNotifyMask the wait for MapNotify
    // below would never end.
    XSelectInput(display_, window_,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | StructureNotifyMask);
    // With this protocol the close button sends a ClientMessage, which handle turns into an
    // orderly quit, instead of the connection being cut.
    deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &deleteWindow_, 1);
    surface_ = cairo_xlib_surface_create(display_, window_, DefaultVisual(display_, screen), width_,
                                         height_);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    Visual* visual = DefaultVisual(display_, screen);
    // True when a pixel is a 32-bit word with red, green and blue in its low three bytes. Depth 24
    // alone does not prove it, as such pixels can also be packed into 24 bits.
    samePixels_ = DefaultDepth(display_, screen) == 24 && visual->c_class == TrueColor &&
                  visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                  visual->blue_mask == 0xFF && pixelBits(display_, 24) == 32;
    XMapWindow(display_, window_);
    // Wait until it is on the screen: the caller may start clicking then.
    for (XEvent e;;) {
        // Takes structure events only, so an Expose that arrives meanwhile stays queued for
        // handleEvents.
        XWindowEvent(display_, window_, StructureNotifyMask, &e);
        if (e.type == MapNotify)
            break;
    }
    std::cout << "Flying " << cockpit_->configFile() << " in a " << width_ << " x " << height_
              << " window: " << flyKeys << "\n"
              << std::flush;
}

// The cairo surface goes before the window it draws on. The display stays open, since the caller
// owns it.
FlyWindow::~FlyWindow() {
    if (back_ != nullptr)
        cairo_surface_destroy(back_);
    cairo_surface_destroy(surface_);
    for (auto& [number, cursor] : cursors_)
        XFreeCursor(display_, cursor);
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
}

void FlyWindow::sizeView() {
    // The status line's strip is kept from the view, which still gets one row when the window is
    // shorter than that strip.
    view_.resize(width_, std::max(height_ - statusLineHeight, 1));
}

// Keeps the window's size and hints and lays out only the view anew. The cockpit is held by
// address, so it must outlive its use here.
void FlyWindow::reset(Cockpit& cockpit) {
    cockpit_ = &cockpit;
    int ax, ay, aw, ah;
    workArea(display_, ax, ay, aw, ah);
    view_.reset(cockpit, screenLayout(cockpit, aw, ah));
    showWhole_ = true;
    // Forgets the shape last set, so the pointer is judged afresh against the new layout though
    // the mouse has not moved.
    cursor_ = -2;
    pointerMoved();
}

bool FlyWindow::handleEvents() {
    // XPending does not block, so the loop ends as soon as the queue is empty and the simulation
    // is not held up.
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (!handle(e))
            return false;
    }
    return true;
}

void FlyWindow::repeat(Clock::time_point now) {
    view_.repeat(now);
}

void FlyWindow::tell(const std::string& text) {
    told_ = text;
    toldUntil_ = Clock::now() + clockSeconds(tellSeconds);
}

// The pointer takes the cursor its mouse area asks for.
void FlyWindow::pointerMoved() {
    const AreaCursor& shape = areaCursor(view_.cursor());
    // Motion events come in bursts; an unchanged shape costs no request to the server.
    if (shape.number == cursor_)
        return;
    cursor_ = shape.number;
    auto found = cursors_.find(shape.number);
    if (found == cursors_.end()) {
        // Made on first use and kept under its number until the destructor frees it.
        Cursor c = XCreateFontCursor(display_, xCursorShape(shape.name));
        // Named where the server can, so that tools (and our tests) can tell them apart.
        int event, error;
        // Asked first because an XFixes request to a server without the extension is an X error.
        if (XFixesQueryExtension(display_, &event, &error))
            XFixesSetCursorName(display_, c, shape.name);
        found = cursors_.emplace(shape.number, c).first;
    }
    XDefineCursor(display_, window_, found->second);
}

void FlyWindow::toggle(Cockpit::Window& w) {
    std::string line = view_.toggle(w);
    std::cout << line << "\n" << std::flush;
    tell(line);
}

bool FlyWindow::handle(const XEvent& e) {
    switch (e.type) {
    case ConfigureNotify:
        width_ = e.xconfigure.width;
        height_ = e.xconfigure.height;
        // Cairo does not notice that the window has changed size and would go on clipping to the
        // old one.
        cairo_xlib_surface_set_size(surface_, width_, height_);
        sizeView();
        showWhole_ = true;
        break;
    case Expose: showWhole_ = true; break;
    case ButtonPress:
        // Other buttons, such as the wheel's, are ignored.
        if (e.xbutton.button == Button1 || e.xbutton.button == Button3) {
            Cockpit::Window* w =
                view_.press(e.xbutton.x, e.xbutton.y, e.xbutton.button == Button1 ? 1 : 3);
            if (w != nullptr) {
                std::string line = "window " + std::to_string(w->config.number) + " " +
                                   windowName(*w) + (w->open ? " open" : " closed");
                std::cout << line << "\n" << std::flush;
                tell(line);
            }
        }
        break;
    case ButtonRelease:
        // Only the left button's release is passed on; the right one acts on its press alone.
        if (e.xbutton.button == Button1)
            view_.release(1);
        break;
    case MotionNotify:
        view_.move(e.xmotion.x, e.xmotion.y);
        pointerMoved();
        break;
    // Index 0 is the unshifted symbol, so Q with Shift or Caps Lock still counts as q.
    case KeyPress: return key(XLookupKeysym(const_cast<XKeyEvent*>(&e.xkey), 0));
    // Other client messages are let pass; only the close request ends the flight.
    case ClientMessage: return static_cast<Atom>(e.xclient.data.l[0]) != deleteWindow_;
    default: break;
    }
    return true;
}

bool FlyWindow::key(unsigned long k) {
    auto& windows = cockpit_->windows();
    if (k == XK_q || k == XK_Escape)
        return false;
    if (k == XK_n) {
        view_.setNight(!view_.night());
        std::cout << (view_.night() ? "night\n" : "day\n") << std::flush;
    } else if (k == XK_o) {
        view_.setOutlines(!view_.outlines());
        std::cout << (view_.outlines() ? "click areas shown\n" : "click areas hidden\n")
                  << std::flush;
    } else if (k == XK_s) {
        snapshot();
    } else if (k == XK_z) {
        zoom();
    } else if (k == XK_Tab && !windows.empty()) {
        tell(view_.chooseNext());
    } else if (k == XK_Return && view_.chosen() != nullptr) {
        toggle(*view_.chosen());
    } else if (k == XK_l) {
        for (const Cockpit::Window& w : windows)
            std::cout << "  window " << w.config.number << " id " << w.config.id << " "
                      << windowName(w) << (w.open ? " open" : " closed") << "\n";
        std::cout << std::flush;
    } else if (k >= XK_1 && k <= XK_9) {
        // Digits count positions in the cockpit's list, not the configured window numbers: 3 means
        // index 2, and does nothing when there are only two windows.
        size_t index = k - XK_1;
        if (index < windows.size())
            toggle(windows[index]);
    }
    return true;
}

// z zooms into the panel window under the pointer (else the one Tab chose), and back out.
void FlyWindow::zoom() {
    // Read before the call, since view_.zoom() goes both ways. If the view is zoomed neither
    // before nor after, nothing was there to zoom into and nothing is said.
    bool wasZoomed = view_.zoomed() >= 0;
    std::string what = view_.zoom();
    if (wasZoomed) {
        std::cout << "zoom off\n" << std::flush;
        tell(what);
    } else if (view_.zoomed() >= 0) {
        const Cockpit::Window& w =
            *view_.layout().slots[static_cast<size_t>(view_.zoomed())].window;
        std::cout << "zoom on window " << w.config.number << "\n" << std::flush;
        tell(what + ": z shows the whole cockpit again");
    }
}

void FlyWindow::snapshot() {
    // Takes the first free number in the current folder: with 001 and 003 present, the next is
    // 002. No existing picture is overwritten.
    for (int n = 1; n < 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "snapshot-%03d.png", n);
        if (std::filesystem::exists(name))
            continue;
        // The result can be dropped here, as a failure has already been printed and the flight
        // goes on.
        reportSnapshot(bitmaps_, *cockpit_, {{name, view_.night()}});
        return;
    }
}

// Serves both the s key and the scenario's snapshot steps; flyPanel counts the false answers and
// ends the flight as failed.
bool reportSnapshot(BitmapCache& bitmaps, Cockpit& cockpit, const std::vector<Picture>& pictures) {
    std::string error;
    if (!writeSnapshot(bitmaps, cockpit, pictures, error)) {
        std::cerr << "gaugehost: " << error << "\n";
        return false;
    }
    for (const Picture& p : pictures)
        std::cout << "snapshot " << std::filesystem::absolute(p.file).string() << "\n"
                  << std::flush;
    return true;
}

} // namespace host
