// gaugehost fly's X11 window under Xvfb, driven with real X events (xdotool) and looked at
// through the X server: clicks, held buttons, panel windows closed and reopened in place, the
// cursor of each area, resizing, the click-area outlines, zoom. Screenshots are kept in
// fly-screenshots/ beside the module for review.
#if defined(GAUGEHOST_PATH)

#include "tests/fly_session.h"

TEST_F(FlyWindow, WithoutADisplaySaysSoAndFails) {
    std::string command = "env -u DISPLAY " GAUGEHOST_PATH " fly " + (dir / "panel.cfg").string() +
                          " --module " + module + " 2>" + (dir / "err.txt").string();
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_NE(readAll(dir / "err.txt").find("no X display"), std::string::npos)
        << readAll(dir / "err.txt");
}

TEST_F(FlyWindow, AClickOnTheLandingLightsSwitchSendsItsKeyEvent) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    // The switch's own pixel (35, 55): only scaled does the window's point fall inside it.
    ASSERT_TRUE(xdotool("mousemove " + at("Landing_Lights_Switch", 35, 55) + " click 1"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "key event 65751 value 0  landing lights", 10s))
        << readAll(dir / "out.txt");
    quit();
}

TEST_F(FlyWindow, AHeldButtonRepeatsAndDragsToTheAreaItWentDownIn) {
    NEEDS_XVFB();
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

// A scenario snapshot that cannot be written leaves the window flying, and the flight ends as a
// failure that names it.
TEST_F(FlyWindow, ASnapshotThatCannotBeWrittenFailsTheFlightWhenItEnds) {
    NEEDS_XVFB();
    std::ofstream(dir / "flight.txt") << "0.1 snapshot good\n0.2 snapshot blocked\n";
    fs::create_directory(dir / "blocked-day.png"); // where the picture should go
    ASSERT_TRUE(startFlying("1024x768x24", {"--scenario", (dir / "flight.txt").string()}))
        << readAll(dir / "out.txt");
    ASSERT_TRUE(waitForText(dir / "out.txt", "Scenario done", 10s)) << readAll(dir / "out.txt");
    EXPECT_TRUE(fs::exists(dir / "good-day.png") && fs::exists(dir / "good-night.png"));
    quit(1);
    std::string errors = readAll(dir / "err.txt");
    EXPECT_NE(errors.find("blocked-day.png"), std::string::npos) << errors;
    EXPECT_NE(errors.find("1 of the scenario's snapshots could not be written"), std::string::npos)
        << errors;
}

// The rectangle, in window pixels, of a panel window's place (below its title).
struct Rect {
    int x0, y0, x1, y1;
};

TEST_F(FlyWindow, NamesItselfAndTakesTheScreensWidth) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying("1920x1200x24")) << readAll(dir / "out.txt");
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(x, fly, &hint), 0);
    EXPECT_STREQ(hint.res_class, "Gaugehost");
    XFree(hint.res_name);
    XFree(hint.res_class);
    char* name = nullptr;
    ASSERT_NE(XFetchName(x, fly, &name), 0);
    EXPECT_NE(std::string(name).find("panel.cfg"), std::string::npos) << name;
    XFree(name);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x, fly, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False,
                                 XA_CARDINAL, &type, &format, &items, &after, &data),
              Success);
    ASSERT_EQ(items, 1u);
    EXPECT_EQ(*reinterpret_cast<long*>(data), gaugehost);
    XFree(data);
    // The panel is wide: it takes the whole width, and leaves a title bar's height free.
    int w = 0, h = 0;
    size(w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_LE(h, 1200 - 40);
    screenshot("wide-screen");
    quit();
}

TEST_F(FlyWindow, AToggleClosesAWindowAndASecondClickOnTheSameSpotReopensIt) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    // Window 250's place in the window.
    host::CockpitLayout layout = chosenLayout();
    int w = 0, h = 0;
    size(w, h);
    host::PanelView v = host::fitPanel(layout, w, h);
    const host::WindowSlot& overhead = layout.slots.at(1);
    ASSERT_EQ(overhead.window->config.id, 250);
    Rect place{
        int(v.left + overhead.x * v.scale) + 2,
        int(v.top + (overhead.y + host::windowTitleHeight()) * v.scale) + 2,
        int(v.left + (overhead.x + overhead.window->config.width) * v.scale) - 2,
        int(v.top +
            (overhead.y + host::windowTitleHeight() + overhead.window->config.height) * v.scale) -
            2};
    int area = (place.x1 - place.x0) * (place.y1 - place.y0);
    // The layout's own background: what a closed window's place shows.
    auto empty = [&](const Shot& s) {
        return s.count(0x0D0D0F, 3, place.x0, place.y0, place.x1, place.y1);
    };
    EXPECT_LT(empty(screenshot("toggle-1-open")), area / 10) << "the COM head's window is drawn";
    ASSERT_TRUE(xdotool("mousemove " + at("Overhead_Toggle", 9, 9) + " click 1"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "key event 66506 value 250", 5s));
    EXPECT_GT(empty(screenshot("toggle-2-closed")), area * 9 / 10) << "its place left empty";
    ASSERT_TRUE(xdotool("click 1")); // the pointer has not moved: the toggle is still under it
    for (int i = 0; i < 100 && count("key event 66506 value 250") < 2; ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_LT(empty(screenshot("toggle-3-reopened")), area / 10) << "reopened in its place";
    EXPECT_EQ(count("key event 66506 value 250"), 2u) << readAll(dir / "out.txt");
    quit();
}

TEST_F(FlyWindow, ThePointerTakesTheCursorItsAreaAsksFor) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    struct Case {
        const char* gauge;
        int x, y;
        const char* cursor;
    } cases[] = {
        {"Kestovar_COM1", 137, 116, "sb_up_arrow"},   // right half of the fraction knob: 1
        {"Kestovar_COM1", 112, 116, "sb_down_arrow"}, // its left half: 2
        {"Overhead_Toggle", 9, 9, "hand2"},           // a button: 5
        {"Kestovar_COM1", 140, 10, "left_ptr"},       // the face: no area
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(xdotool("mousemove " + at(c.gauge, c.x, c.y)));
        std::string seen;
        for (int i = 0; i < 40 && seen != c.cursor; ++i) {
            std::this_thread::sleep_for(50ms);
            seen = cursorName();
        }
        EXPECT_EQ(seen, c.cursor) << c.gauge << " at " << c.x << ", " << c.y;
    }
    quit();
}

TEST_F(FlyWindow, ResizedThePanelKeepsItsAspect) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    host::CockpitLayout layout = chosenLayout();
    double aspect = double(layout.width) / layout.height;
    for (auto [w, h] : {std::pair{600, 600}, {1000, 300}}) {
        ASSERT_TRUE(xdotool("windowsize " + std::to_string(fly) + " " + std::to_string(w) + " " +
                            std::to_string(h)));
        Shot shot = screenshot("resized-" + std::to_string(w) + "x" + std::to_string(h));
        ASSERT_EQ(shot.width, w);
        // The panel is what is not black above the status line.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h - host::statusLineHeight; ++y)
            for (int i = 0; i < w; ++i)
                if (shot.at(i, y) != 0) {
                    x0 = std::min(x0, i), x1 = std::max(x1, i);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GT(x1, x0);
        double seen = double(x1 - x0 + 1) / (y1 - y0 + 1);
        EXPECT_NEAR(seen, aspect, aspect * 0.02) << w << " x " << h;
        EXPECT_TRUE(x1 - x0 + 1 >= w - 2 || y1 - y0 + 1 >= h - host::statusLineHeight - 2)
            << "the panel fills the window one way";
    }
    quit();
}

TEST_F(FlyWindow, TheOutlineKeyDrawsTheClickAreas) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    const uint32_t child = 0x1AE6FF, parent = 0xFFB31A;
    Shot before = screenshot("outlines-off");
    ASSERT_TRUE(xdotool("mousemove " + at("Landing_Lights_Switch", 20, 30) + " key o"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "click areas shown", 5s));
    Shot after = screenshot("outlines-on");
    EXPECT_LT(before.count(child, 8), 20);
    EXPECT_GT(after.count(child, 8), before.count(child, 8) + 500) << "child boxes, solid";
    // Thin and dashed, the parents' lines blend into what lies under them.
    EXPECT_GT(after.count(parent, 40), before.count(parent, 40) + 100) << "parent boxes, dashed";
    quit();
}

TEST_F(FlyWindow, ZoomShowsOneWindowLargeAndTheMouseStillReachesIt) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    ASSERT_TRUE(xdotool("mousemove " + at("Kestovar_COM1", 140, 10) + " key z"));
    ASSERT_TRUE(waitForText(dir / "out.txt", "zoom on window 1", 5s)) << readAll(dir / "out.txt");
    screenshot("zoomed");
    ASSERT_TRUE(xdotool("mousemove " + at("Kestovar_COM1", 137, 116, true)));
    std::string seen;
    for (int i = 0; i < 40 && seen != "sb_up_arrow"; ++i) {
        std::this_thread::sleep_for(50ms);
        seen = cursorName();
    }
    EXPECT_EQ(seen, "sb_up_arrow") << "the fraction knob's raising half, zoomed";
    ASSERT_TRUE(xdotool("key z"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "zoom off", 5s));
    quit();
}

#endif
