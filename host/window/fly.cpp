// gaugehost fly: the open panel windows in one X11 window, laid out as the cockpit pictures
// are, flown at 18 frames a second over the simulation model and taking the mouse and keys.
#include "host/window/fly.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "host/core/event_log.h"
#include "host/core/scenario.h"
#include "host/render/panel_render.h"
#include "host/render/snapshot.h"

namespace host {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double frameRate = 18;
constexpr double repeatSeconds = 0.25; // a held button's repeat
constexpr int tooltipHeight = 24;      // the line under the panel
const char* const helpLine = "n night   s snapshot   1-9 panel windows   q quit";

// Writes the pictures into the current folder and names each on the console, or says why not.
void reportSnapshot(BitmapCache& bitmaps, Cockpit& cockpit, const std::vector<Picture>& pictures) {
    std::string error;
    if (!writeSnapshot(bitmaps, cockpit, pictures, error)) {
        std::cerr << "gaugehost: " << error << "\n";
        return;
    }
    for (const Picture& p : pictures)
        std::cout << "snapshot " << fs::absolute(p.file).string() << "\n" << std::flush;
}

Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Each placed gauge's picture at the size it has in the window, drawn again only when what its
// elements hold or its size has changed: most frames then cost little more than putting the
// pictures in their places.
class GaugePictures {
  public:
    explicit GaugePictures(BitmapCache& bitmaps) : bitmaps_(bitmaps) {}
    ~GaugePictures() {
        for (auto& [placement, picture] : pictures_)
            cairo_surface_destroy(picture.surface);
    }
    GaugePictures(const GaugePictures&) = delete;
    GaugePictures& operator=(const GaugePictures&) = delete;

    void paint(cairo_t* cr, const Placement& placement, const GaugeBox& box, bool night) {
        double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        int x = static_cast<int>(std::lround(x0)), y = static_cast<int>(std::lround(y0));
        int w = static_cast<int>(std::lround(x1)) - x, h = static_cast<int>(std::lround(y1)) - y;
        if (w <= 0 || h <= 0)
            return;
        Picture& picture = pictures_[&placement];
        std::string state = shown(placement, night);
        if (picture.surface == nullptr || picture.width != w || picture.height != h ||
            state != picture.state) {
            if (picture.surface == nullptr || picture.width != w || picture.height != h) {
                if (picture.surface != nullptr)
                    cairo_surface_destroy(picture.surface);
                picture = {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), w, h, ""};
            }
            cairo_t* own = cairo_create(picture.surface);
            cairo_set_operator(own, CAIRO_OPERATOR_CLEAR);
            cairo_paint(own);
            cairo_set_operator(own, CAIRO_OPERATOR_OVER);
            RenderOptions options;
            options.night = night;
            drawGauge(own, bitmaps_, placement, 0, 0, w, h, options);
            cairo_destroy(own);
            picture.state = std::move(state);
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, picture.surface, x, y);
        cairo_paint(cr);
        cairo_restore(cr);
    }

  private:
    struct Picture {
        cairo_surface_t* surface = nullptr;
        int width = 0, height = 0;
        std::string state;
    };
    // Everything the renderer reads: the element records and what the last frame left in them.
    static std::string shown(const Placement& placement, bool night) {
        std::string state(1, night ? 'n' : 'd');
        for (const ElementView& v : placement.views()) {
            if (v.element == nullptr)
                continue;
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

    BitmapCache& bitmaps_;
    std::map<const Placement*, Picture> pictures_;
};

// The X window over a cockpit: draws it scaled to fit and turns pointer and keys into the
// cockpit's mouse events and commands.
class FlyWindow {
  public:
    FlyWindow(Display* display, Cockpit& cockpit, BitmapCache& bitmaps, const std::string& title)
        : display_(display), cockpit_(cockpit), bitmaps_(bitmaps), pictures_(bitmaps) {
        layout_ = layoutCockpit(cockpit_);
        natural(width_, height_);
        int screen = DefaultScreen(display_);
        window_ =
            XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, width_, height_, 0,
                                BlackPixel(display_, screen), BlackPixel(display_, screen));
        XStoreName(display_, window_, title.c_str());
        XSelectInput(display_, window_,
                     ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                         PointerMotionMask | StructureNotifyMask);
        deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display_, window_, &deleteWindow_, 1);
        surface_ = cairo_xlib_surface_create(display_, window_, DefaultVisual(display_, screen),
                                             width_, height_);
        XMapWindow(display_, window_);
        // Wait until it is on the screen: the caller may start clicking then.
        for (XEvent e;;) {
            XWindowEvent(display_, window_, StructureNotifyMask, &e);
            if (e.type == MapNotify)
                break;
        }
    }
    ~FlyWindow() {
        if (back_ != nullptr)
            cairo_surface_destroy(back_);
        cairo_surface_destroy(surface_);
        XDestroyWindow(display_, window_);
    }
    FlyWindow(const FlyWindow&) = delete;
    FlyWindow& operator=(const FlyWindow&) = delete;

    bool night = false;

    // Handles the X events waiting; false once the user asked to quit.
    bool handleEvents() {
        while (XPending(display_) > 0) {
            XEvent e;
            XNextEvent(display_, &e);
            if (!handle(e))
                return false;
        }
        return true;
    }

    // A held button repeats every quarter second to the area it went down in.
    void repeat(Clock::time_point now) {
        if (press_.gauge == nullptr || now < nextRepeat_)
            return;
        nextRepeat_ += seconds(repeatSeconds);
        held(mouseLeftRepeat);
    }

    // Lays the open windows out again after panel windows opened or closed; the X window
    // takes the new size.
    void relayout() {
        CockpitLayout layout = layoutCockpit(cockpit_);
        bool resized = layout.width != layout_.width || layout.height != layout_.height;
        layout_ = std::move(layout);
        if (resized) {
            natural(width_, height_);
            XResizeWindow(display_, window_, width_, height_);
        }
    }

    void draw() {
        if (back_ == nullptr || cairo_image_surface_get_width(back_) != width_ ||
            cairo_image_surface_get_height(back_) != height_) {
            if (back_ != nullptr)
                cairo_surface_destroy(back_);
            back_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
        }
        // Drawn off screen, then shown at once: no flicker.
        cairo_t* cr = cairo_create(back_);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
        cairo_paint(cr);
        cairo_save(cr);
        cairo_scale(cr, scale(), scale());
        RenderOptions options;
        options.night = night;
        drawCockpit(cr, bitmaps_, layout_, options,
                    [&](cairo_t* c, const Cockpit::PlacedGauge& g, const GaugeBox& box) {
                        pictures_.paint(c, *g.placement, box, night);
                    });
        cairo_restore(cr);
        drawTooltip(cr);
        cairo_destroy(cr);
        cairo_surface_flush(back_);
        cr = cairo_create(surface_);
        cairo_set_source_surface(cr, back_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        XFlush(display_);
    }

    int connection() const { return ConnectionNumber(display_); }

  private:
    // The size that shows the layout at full size, or smaller to fit on the screen.
    void natural(int& width, int& height) const {
        int screen = DefaultScreen(display_);
        double w = std::max(layout_.width, 1), h = std::max(layout_.height, 1);
        double s = std::min({1.0, DisplayWidth(display_, screen) / w,
                             (DisplayHeight(display_, screen) - tooltipHeight) / h});
        width = std::max(static_cast<int>(w * s), 480);
        height = static_cast<int>(h * s) + tooltipHeight;
    }
    double scale() const {
        if (layout_.slots.empty())
            return 1;
        return std::min(double(width_) / layout_.width,
                        double(height_ - tooltipHeight) / layout_.height);
    }
    GaugePoint under(int x, int y) const {
        return gaugeAt(bitmaps_, layout_, x / scale(), y / scale());
    }

    void drawTooltip(cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
        cairo_rectangle(cr, 0, height_ - tooltipHeight, width_, tooltipHeight);
        cairo_fill(cr);
        std::string text = helpLine;
        GaugePoint p = under(pointerX_, pointerY_);
        if (p.gauge != nullptr && p.gauge->placement->installed()) {
            text = p.gauge->line.gauge;
            std::string tip = tooltipAt(*p.gauge->placement, p.x, p.y);
            if (!tip.empty())
                text += ": " + tip;
        }
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 14);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
        cairo_move_to(cr, 8, height_ - 7);
        cairo_show_text(cr, text.c_str());
    }

    // The held button's event at the pointer, to the area the press hit.
    void held(uint32_t flags) {
        GaugePoint p =
            pointIn(bitmaps_, layout_, *press_.gauge, pointerX_ / scale(), pointerY_ / scale());
        if (p.gauge == nullptr || !p.gauge->placement->installed()) {
            press_.gauge = nullptr; // its window closed
            return;
        }
        cockpit_.drag(*p.gauge, press_.x, press_.y, p.x, p.y, flags);
    }

    bool handle(const XEvent& e) {
        switch (e.type) {
        case ConfigureNotify:
            width_ = e.xconfigure.width;
            height_ = e.xconfigure.height;
            cairo_xlib_surface_set_size(surface_, width_, height_);
            break;
        case ButtonPress: {
            pointerX_ = e.xbutton.x;
            pointerY_ = e.xbutton.y;
            GaugePoint p = under(pointerX_, pointerY_);
            if (p.gauge == nullptr)
                break;
            if (e.xbutton.button == Button1) {
                cockpit_.mouse(*p.gauge, p.x, p.y, mouseLeftClick);
                press_ = p;
                nextRepeat_ = Clock::now() + seconds(repeatSeconds);
            } else if (e.xbutton.button == Button3) {
                cockpit_.mouse(*p.gauge, p.x, p.y, mouseRightClick);
            }
            break;
        }
        case ButtonRelease:
            if (e.xbutton.button == Button1)
                press_.gauge = nullptr;
            break;
        case MotionNotify:
            pointerX_ = e.xmotion.x;
            pointerY_ = e.xmotion.y;
            if (press_.gauge != nullptr && (e.xmotion.state & Button1Mask) != 0)
                held(mouseLeftDrag);
            break;
        case KeyPress: return key(XLookupKeysym(const_cast<XKeyEvent*>(&e.xkey), 0));
        case ClientMessage: return static_cast<Atom>(e.xclient.data.l[0]) != deleteWindow_;
        default: break;
        }
        return true;
    }

    bool key(KeySym k) {
        if (k == XK_q || k == XK_Escape)
            return false;
        if (k == XK_n) {
            night = !night;
            std::cout << (night ? "night\n" : "day\n") << std::flush;
        } else if (k == XK_s) {
            snapshot();
        } else if (k >= XK_1 && k <= XK_9) {
            size_t index = k - XK_1;
            auto& windows = cockpit_.windows();
            if (index < windows.size()) {
                cockpit_.toggleWindow(windows[index].config.id);
                relayout();
                std::cout << "window " << index + 1 << (windows[index].open ? " open" : " closed")
                          << "\n"
                          << std::flush;
            }
        }
        return true;
    }

    void snapshot() {
        for (int n = 1; n < 1000; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "snapshot-%03d.png", n);
            if (fs::exists(name))
                continue;
            reportSnapshot(bitmaps_, cockpit_, {{name, night}});
            return;
        }
    }

    Display* display_;
    Cockpit& cockpit_;
    BitmapCache& bitmaps_;
    GaugePictures pictures_;
    Window window_ = 0;
    Atom deleteWindow_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_surface_t* back_ = nullptr;
    int width_ = 0, height_ = 0;
    CockpitLayout layout_;
    int pointerX_ = -1, pointerY_ = -1; // window pixels
    GaugePoint press_;                  // where the left button went down, if it is held
    Clock::time_point nextRepeat_;
};

} // namespace

bool flyPanel(Cockpit& cockpit, BitmapCache& bitmaps, const Scenario* scenario,
              std::string& error) {
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == '\0') {
        error = "no X display: DISPLAY is not set (fly needs an X server; try xvfb-run)";
        return false;
    }
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(displayName), XCloseDisplay);
    if (display == nullptr) {
        error = std::string("cannot open the X display \"") + displayName + "\"";
        return false;
    }
    cockpit.start();
    std::unique_ptr<ScenarioPlayer> player;
    if (scenario != nullptr)
        player = std::make_unique<ScenarioPlayer>(*scenario, frameRate);
    {
        FlyWindow window(display.get(), cockpit, bitmaps, "gaugehost: " + cockpit.configFile());
        std::cout << "Flying " << cockpit.configFile() << ": " << helpLine << "\n" << std::flush;
        EventLines events(cockpit.sim);
        size_t noticesShown = 0;
        const double dt = 1 / frameRate;
        auto start = Clock::now();
        for (long frame = 0;;) {
            auto due = start + seconds(frame * dt);
            auto now = Clock::now();
            if (now < due && XPending(display.get()) == 0) {
                pollfd fd{window.connection(), POLLIN, 0};
                auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
                poll(&fd, 1, static_cast<int>(wait.count()) + 1);
            }
            if (!window.handleEvents())
                break;
            now = Clock::now();
            window.repeat(now);
            if (now < due)
                continue;
            double time = frame * dt;
            std::vector<const ScenarioStep*> snapshots;
            if (player != nullptr && !player->beforeFrame(cockpit, time, snapshots, error)) {
                cockpit.stop();
                return false;
            }
            cockpit.frame(dt);
            events.take(time + dt, [](const std::string& line, bool repeat) {
                if (!repeat)
                    std::cout << line << std::flush;
            });
            for (; noticesShown < cockpit.notices().size(); ++noticesShown)
                std::cout << "note: " << cockpit.notices()[noticesShown] << "\n" << std::flush;
            for (const ScenarioStep* step : snapshots)
                reportSnapshot(bitmaps, cockpit, dayAndNight(step->name));
            if (player != nullptr && player->ended(time)) {
                std::cout << "Scenario done: " << scenario->file << "\n" << std::flush;
                player.reset();
            }
            window.relayout();
            ++frame;
            // The simulation keeps to real time; the picture is drawn when there is time for it.
            auto late = Clock::now() - (start + seconds(frame * dt));
            if (late < Clock::duration::zero())
                window.draw();
            else if (late > seconds(1)) // far behind (a stop in a debugger): drop the lost time
                start = Clock::now() - seconds(frame * dt);
        }
    }
    cockpit.stop();
    return true;
}

} // namespace host
