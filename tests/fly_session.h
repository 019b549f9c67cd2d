// gaugehost fly run as a user runs it: on its own Xvfb, driven with xdotool, looked at through
// the X server (window properties, cursor names, screenshots kept in fly-screenshots/).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/render/panel_render.h"
#include "host/window/overlay.h"
#include "tests/fly_panel.h"
#include "tests/support.h"

// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with extra environment variables, its output to outFd and its errors to errFd
// (or inherited), in workDir (or here). The other open descriptors are inherited too.
pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, int outFd = -1,
            int errFd = -1, const std::string& workDir = "") {
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e != nullptr; ++e)
        env.push_back(*e);
    std::vector<char*> args, envp;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits up to timeout for the process to end; its exit status, or -1 if it still runs.
int waitFor(pid_t pid, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

void stop(pid_t pid) {
    if (pid > 0 && waitFor(pid, 0ms) == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits up to timeout for text to show in the file.
bool waitForText(const fs::path& file, const std::string& text, std::chrono::seconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (readAll(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// A screenshot of the fly window, as the X server has it.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Pixels within a box whose colour is within tolerance of rgb.
    int count(uint32_t rgb, int tolerance, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
        x1 = x1 < 0 ? width : x1;
        y1 = y1 < 0 ? height : y1;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                uint32_t p = at(x, y);
                int dr = int(p >> 16 & 0xFF) - int(rgb >> 16 & 0xFF);
                int dg = int(p >> 8 & 0xFF) - int(rgb >> 8 & 0xFF);
                int db = int(p & 0xFF) - int(rgb & 0xFF);
                n += std::abs(dr) <= tolerance && std::abs(dg) <= tolerance &&
                     std::abs(db) <= tolerance;
            }
        return n;
    }
};

class FlyWindow : public ::testing::Test {
  protected:
    fs::path dir;
    std::string module;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kestovar_fly_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "panel.cfg") << panelText;
        const char* m = std::getenv("KESTOVAR_MODULE");
        module = fs::absolute(m != nullptr ? m : KESTOVAR_MODULE_NAME).string();
    }
    void TearDown() override {
        if (x != nullptr)
            XCloseDisplay(x);
        stop(gaugehost);
        stop(xvfb);
        fs::remove_all(dir);
    }

    // A virtual X server on a free display: its name, or empty.
    std::string startXvfb(const std::string& screen) {
        int fds[2];
        if (pipe(fds) != 0)
            return "";
        xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                      "-nolisten", "tcp"},
                     {});
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (xvfb > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        return number.empty() ? "" : ":" + number;
    }

    // Starts gaugehost fly over the panel on a virtual screen and finds its window; false if it
    // did not come up. Its output goes to out.txt, its errors to err.txt; it runs in dir, its
    // sound going to an ALSA null device unless the environment says otherwise.
    bool startFlying(const std::string& screen = "1024x768x24",
                     const std::vector<std::string>& options = {},
                     std::vector<std::string> environment = {}) {
        display = startXvfb(screen);
        if (display.empty())
            return false;
        int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argv = {GAUGEHOST_PATH, "fly", (dir / "panel.cfg").string(),
                                         "--module", module};
        argv.insert(argv.end(), options.begin(), options.end());
        std::ofstream(dir / "asound-null.conf") << "pcm.!default { type null }\n";
        environment.push_back("DISPLAY=" + display);
        environment.push_back("ALSA_CONFIG_PATH=" + (dir / "asound-null.conf").string());
        gaugehost = spawn(argv, environment, out, err, dir.string());
        close(out);
        close(err);
        if (gaugehost <= 0 || !waitForText(dir / "out.txt", "Flying", 10s))
            return false;
        x = XOpenDisplay(display.c_str());
        if (x == nullptr)
            return false;
        // The one top-level window of class gaugehost.
        ::Window root, parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &n);
        for (unsigned int i = 0; i < n; ++i) {
            XClassHint hint{};
            if (XGetClassHint(x, children[i], &hint) != 0) {
                if (std::string(hint.res_name) == "gaugehost")
                    fly = children[i];
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
        }
        if (children != nullptr)
            XFree(children);
        return fly != 0;
    }

    // The layout the window chose for this screen.
    host::CockpitLayout chosenLayout() {
        return host::screenLayout(*flown.cockpit, DisplayWidth(x, DefaultScreen(x)),
                                  DisplayHeight(x, DefaultScreen(x)));
    }

    void size(int& width, int& height) {
        XWindowAttributes a;
        XGetWindowAttributes(x, fly, &a);
        width = a.width;
        height = a.height;
    }

    // Without a window manager the window sits at the screen's corner: the screen point "X Y"
    // of a gauge's own pixel, by the layout and scale the window uses now.
    std::string at(const std::string& gauge, int px, int py, bool zoomed = false) {
        host::CockpitLayout layout = chosenLayout();
        host::Cockpit::PlacedGauge* g = flown.cockpit->find(gauge);
        const host::WindowSlot* slot = nullptr;
        for (const host::WindowSlot& s : layout.slots)
            for (const host::Cockpit::PlacedGauge& p : s.window->gauges)
                if (&p == g)
                    slot = &s;
        host::GaugeBox box = host::gaugeBox(flown.bitmaps, *g);
        int w = 0, h = 0, ww = 0, wh = 0;
        host::gaugeSize(flown.bitmaps, *g->placement, w, h);
        size(ww, wh);
        host::PanelView v =
            zoomed ? host::fitArea(host::slotArea(*slot), ww, wh) : host::fitPanel(layout, ww, wh);
        double lx = slot->x + box.x + (px + 0.5) * box.width / w;
        double ly = slot->y + host::windowTitleHeight() + box.y + (py + 0.5) * box.height / h;
        return std::to_string(int(v.left + lx * v.scale)) + " " +
               std::to_string(int(v.top + ly * v.scale));
    }

    // The window's picture, also kept as fly-screenshots/NAME.png.
    Shot screenshot(const std::string& name) {
        std::this_thread::sleep_for(300ms); // a few frames drawn
        Shot shot;
        size(shot.width, shot.height);
        XImage* image = XGetImage(x, fly, 0, 0, shot.width, shot.height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return shot;
        shot.pixels.resize(size_t(shot.width) * shot.height);
        cairo_surface_t* png =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.width, shot.height);
        auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(png));
        int stride = cairo_image_surface_get_stride(png) / 4;
        for (int y = 0; y < shot.height; ++y)
            for (int i = 0; i < shot.width; ++i)
                data[y * stride + i] = shot.pixels[size_t(y) * shot.width + i] =
                    XGetPixel(image, i, y) & 0xFFFFFF;
        XDestroyImage(image);
        cairo_surface_mark_dirty(png);
        fs::create_directories("fly-screenshots");
        cairo_surface_write_to_png(png, ("fly-screenshots/" + name + ".png").c_str());
        cairo_surface_destroy(png);
        return shot;
    }

    // The name of the cursor the pointer shows now.
    std::string cursorName() {
        XFixesCursorImage* image = XFixesGetCursorImage(x);
        if (image == nullptr)
            return "";
        std::string name;
        // The atom's name is Xlib's to allocate and ours to free.
        if (char* atomName = image->atom != 0 ? XGetAtomName(x, image->atom) : nullptr) {
            name = atomName;
            XFree(atomName);
        }
        XFree(image);
        return name;
    }

    bool xdotool(const std::string& args) {
        return std::system(("DISPLAY=" + display + " timeout 10 xdotool " + args).c_str()) == 0;
    }

    size_t count(const std::string& text) {
        std::string out = readAll(dir / "out.txt");
        size_t n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++n;
        return n;
    }

    // q ends the flight, with status 0 unless said otherwise. Without a window manager the
    // keys go to the window under the pointer.
    void quit(int status = 0) {
        ASSERT_TRUE(xdotool("mousemove 4 4 key q"));
        EXPECT_EQ(waitFor(gaugehost, 5s), status) << "q did not end the flight as it should";
        gaugehost = -1;
    }

    Flown flown;
    std::string display;
    pid_t xvfb = -1, gaugehost = -1;
    Display* x = nullptr;
    ::Window fly = 0;
};

} // namespace

// Under the suite's own run these are installed by the setup; elsewhere they may be missing.
#define NEEDS_XVFB()                                                                               \
    if (!onPath("Xvfb") || !onPath("xdotool"))                                                     \
    GTEST_SKIP() << "needs Xvfb and xdotool"
