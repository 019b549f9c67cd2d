// gaugehost fly: what the pointer is over in the pictured cockpit, and the X11 window itself
// under Xvfb, clicked with xdotool.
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
#include "tests/support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One window; the landing-lights switch (39 x 60 pixels of its own) drawn at twice its size, the
// others at their own.
const char* const panelText = "[Window00]\nsize_mm=720,320\nident=MAIN_PANEL\n"
                              "gauge00=Kestovar!Panel_Lights_Switch, 10, 10, 39, 60\n"
                              "gauge01=Kestovar!Landing_Lights_Switch, 60, 30, 78, 120\n"
                              "gauge02=Kestovar!Throttle_Quadrant, 160, 10\n"
                              "gauge03=Kestovar!Standby_Attitude, 400, 10\n";

struct Flown {
    host::PanelConfig config;
    std::unique_ptr<host::Cockpit> cockpit;
    host::BitmapCache bitmaps{testing_support::module()};
    Flown() {
        std::string error;
        EXPECT_TRUE(host::parsePanelConfig(panelText, "panel.cfg", config, error)) << error;
        cockpit = host::Cockpit::create(testing_support::module(), "Kestovar", config, error);
        EXPECT_NE(cockpit, nullptr) << error;
        cockpit->start();
    }
};

} // namespace

TEST(FlyPointer, FindsTheGaugeUnderAPointInItsOwnPixels) {
    Flown f;
    host::CockpitLayout layout = host::layoutCockpit(*f.cockpit);
    ASSERT_EQ(layout.slots.size(), 1u);
    double left = layout.slots[0].x, top = layout.slots[0].y + host::windowTitleHeight();
    host::GaugePoint p = host::gaugeAt(f.bitmaps, layout, left + 60 + 70, top + 30 + 110);
    ASSERT_NE(p.gauge, nullptr);
    EXPECT_EQ(p.gauge->line.gauge, "Landing_Lights_Switch");
    EXPECT_EQ(p.x, 35); // halved: the gauge is drawn twice its size
    EXPECT_EQ(p.y, 55);
    EXPECT_EQ(host::gaugeAt(f.bitmaps, layout, left + 20, top + 20).gauge->line.gauge,
              "Panel_Lights_Switch");
    EXPECT_EQ(host::gaugeAt(f.bitmaps, layout, left + 150, top + 20).gauge, nullptr);
    EXPECT_EQ(host::gaugeAt(f.bitmaps, layout, left + 20, top - 5).gauge, nullptr); // title
    // A held button follows the pointer outside its gauge.
    p = host::pointIn(f.bitmaps, layout, *f.cockpit->find("Landing_Lights_Switch"), left + 40,
                      top + 10);
    EXPECT_EQ(p.x, -10);
    EXPECT_EQ(p.y, -10);
}

TEST(FlyPointer, TooltipIsTheInnermostParentsTextOrHelpId) {
    host::Module& module = testing_support::module();
    host::Sim sim;
    struct Case {
        const char* gauge;
        int x, y;
        std::string tooltip;
    } cases[] = {
        {"Turn_Coordinator", 150, 100, "help id 43889"}, // upper two thirds
        {"Turn_Coordinator", 150, 250, "help id 43873"}, // lower third
        {"Standby_Attitude", 100, 100, "Standby attitude gyro"},
        {"Landing_Lights_Switch", 10, 10, "help id 43838"},
        {"Registration", 10, 10, ""},
    };
    for (const Case& c : cases) {
        host::Placement placement(module, sim, *module.find(c.gauge), "");
        EXPECT_EQ(host::tooltipAt(placement, c.x, c.y), c.tooltip) << c.gauge;
    }
}

#if defined(GAUGEHOST_PATH)

namespace {

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with extra environment variables, its output to outFd (or inherited). The
// other open descriptors are inherited too.
pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
            int outFd = -1) {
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
        stop(gaugehost);
        stop(xvfb);
        fs::remove_all(dir);
    }

    // A virtual X server on a free display: its name, or empty.
    std::string startXvfb() {
        int fds[2];
        if (pipe(fds) != 0)
            return "";
        xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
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

    // Starts gaugehost fly over the panel on a virtual display; false if it did not come up.
    bool startFlying() {
        display = startXvfb();
        if (display.empty())
            return false;
        int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        gaugehost = spawn({GAUGEHOST_PATH, "fly", (dir / "panel.cfg").string(), "--module", module},
                          {"DISPLAY=" + display, "ALSOFT_DRIVERS=null"}, out);
        close(out);
        return gaugehost > 0 && waitForText(dir / "out.txt", "Flying", 10s);
    }

    // Without a window manager the window sits at the screen's corner, at full size: the
    // screen point "X Y" of a gauge's own pixel, by the layout the window uses.
    std::string at(const std::string& gauge, int x, int y) {
        host::CockpitLayout layout = host::layoutCockpit(*flown.cockpit);
        host::Cockpit::PlacedGauge* g = flown.cockpit->find(gauge);
        host::GaugeBox box = host::gaugeBox(flown.bitmaps, *g);
        int w = 0, h = 0;
        host::gaugeSize(flown.bitmaps, *g->placement, w, h);
        double sx = layout.slots[0].x + box.x + (x + 0.5) * box.width / w;
        double sy =
            layout.slots[0].y + host::windowTitleHeight() + box.y + (y + 0.5) * box.height / h;
        return std::to_string(static_cast<int>(sx)) + " " + std::to_string(static_cast<int>(sy));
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

    // q ends the flight with status 0.
    void quit() {
        ASSERT_TRUE(xdotool("key q"));
        EXPECT_EQ(waitFor(gaugehost, 5s), 0) << "q did not end the flight";
        gaugehost = -1;
    }

    Flown flown;
    std::string display;
    pid_t xvfb = -1, gaugehost = -1;
};

} // namespace

TEST_F(FlyWindow, WithoutADisplaySaysSoAndFails) {
    std::string command = "env -u DISPLAY " GAUGEHOST_PATH " fly " + (dir / "panel.cfg").string() +
                          " --module " + module + " 2>" + (dir / "err.txt").string();
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_NE(readAll(dir / "err.txt").find("no X display"), std::string::npos)
        << readAll(dir / "err.txt");
}

TEST_F(FlyWindow, AClickOnTheLandingLightsSwitchSendsItsKeyEvent) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    // The switch's own pixel (35, 55): only scaled does the window's point fall inside it.
    ASSERT_TRUE(xdotool("mousemove " + at("Landing_Lights_Switch", 35, 55) + " click 1"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "key event 65751 value 0  landing lights", 10s))
        << readAll(dir / "out.txt");
    quit();
}

TEST_F(FlyWindow, AHeldButtonRepeatsAndDragsToTheAreaItWentDownIn) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    // The standby gyro's knob takes held clicks: the press and then a repeat a quarter second
    // later, and another.
    ASSERT_TRUE(xdotool("mousemove " + at("Standby_Attitude", 240, 260) + " mousedown 1"));
    std::this_thread::sleep_for(700ms);
    ASSERT_TRUE(xdotool("mouseup 1"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "key event 66319", 5s));
    EXPECT_GE(count("key event 66319"), 2u) << readAll(dir / "out.txt");

    // Power lever 1 pushed up, the pointer wandering over lever 2's column: the lever the
    // press hit follows.
    ASSERT_TRUE(xdotool("mousemove " + at("Throttle_Quadrant", 78, 150) + " mousedown 1"));
    for (int y : {120, 90, 60, 30})
        ASSERT_TRUE(xdotool("mousemove " + at("Throttle_Quadrant", 118, y)));
    ASSERT_TRUE(xdotool("mouseup 1"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "key event 65820", 5s)) << readAll(dir / "out.txt");
    EXPECT_EQ(count("key event 65821"), 0u) << readAll(dir / "out.txt");
    quit();
}

#endif
