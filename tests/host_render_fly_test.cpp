// gaugehost fly: what the pointer is over in the pictured cockpit, what the window says of it
// and the gauge pictures it keeps (the window itself is flown under Xvfb in
// host_render_fly_window_test.cpp).
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/core/gauge_notes.h"
#include "host/render/panel_render.h"
#include "host/window/overlay.h"
#include "tests/fly_panel.h"
#include "tests/support.h"

// The test goes from window pixels back to gauge pixels: take off the slot's corner, the title's
// height and the gauge's place in the panel, then divide by the scale the gauge is drawn at.
TEST(FlyPointer, FindsTheGaugeUnderAPointInItsOwnPixels) {
    Flown f;
    host::CockpitLayout layout = host::layoutCockpit(*f.cockpit);
    ASSERT_EQ(layout.slots.size(), 2u);
    // A slot starts at its title, so the title's height is added to reach the panel's own top
    // edge; without it every y below would be too small.
    double left = layout.slots[0].x, top = layout.slots[0].y + host::windowTitleHeight();
    // 60, 30 is the switch's corner in the panel and 70, 110 the way into its drawn picture, which
    // at twice the size gives 35, 55 in the gauge.
    host::GaugePoint p = host::gaugeAt(f.bitmaps, layout, left + 60 + 70, top + 30 + 110);
    ASSERT_NE(p.gauge, nullptr);
    EXPECT_EQ(p.gauge->line.gauge, "Landing_Lights_Switch");
    EXPECT_EQ(p.x, 35); // halved: the gauge is drawn twice its size
    EXPECT_EQ(p.y, 55);
    EXPECT_EQ(host::gaugeAt(f.bitmaps, layout, left + 20, top + 20).gauge->line.gauge,
              "Panel_Lights_Switch");
    // Bare panel between gauges, like the title above it, gives a null gauge, so a caller must
    // test the pointer before using it.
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
        // Expected is the tooltip's own text, else "help id" and its number, else an empty string
        // where the gauge has neither at that point.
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

TEST(FlyStatus, AnAreaSaysWhatItSendsAndWhichCursorItTakes) {
    host::Module& module = testing_support::module();
    host::Sim sim;
    struct Case {
        const char* gauge;
        int x, y;
        std::string says;
    } cases[] = {
        {"Landing_Lights_Switch", 20, 30, "callback: click; cursor 5 hand2"},
        {"Gear_Lever", 40, 30,
         "key event 66079 (gear up: handle token 331 = 0, legs 332-334 travel to 0 over 8 s; "
         "refused on the ground (token 60)): click, held; cursor 2 sb_down_arrow"},
        {"Kestovar_COM1", 137, 116, "callback: click, held; cursor 1 sb_up_arrow"},
    };
    for (const Case& c : cases) {
        host::Placement placement(module, sim, *module.find(c.gauge), "");
        const MouseArea* area = placement.areaAt(c.x, c.y);
        // Stops here on a miss, since the area is dereferenced next.
        ASSERT_NE(area, nullptr) << c.gauge;
        EXPECT_EQ(host::describeArea(*area), c.says) << c.gauge;
    }
    EXPECT_STREQ(host::areaCursor(-1).name, "left_ptr");
    EXPECT_STREQ(host::areaCursor(99).name, "left_ptr") << "an unknown number takes the arrow";
}

TEST(FlyStatus, ASwitchedOffRadioHeadSaysHowToSwitchItOn) {
    Flown f;
    host::Cockpit::PlacedGauge& com1 = *f.cockpit->find("Kestovar_COM1");
    // The frame after the click lets the gauge act on it before it is described. The point looked
    // at stays 140, 10, so only the radio's state can change the answer.
    auto clickAndLook = [&](int x, int y) {
        f.cockpit->mouse(com1, x, y, mouseLeftClick);
        f.cockpit->frame(0.05);
        return host::describeGauge(com1, 140, 10);
    };
    // The wording comes from the gauge's note, so rewording the note doesn't break the test; the
    // gauge must have one, as the result is dereferenced unchecked.
    const std::string shows = std::string("   ") + host::gaugeNote("Kestovar_COM1")->shows;
    // The order matters: both clicks act on one cockpit, the first leaving the radio off and the
    // second switching it on.
    EXPECT_EQ(clickAndLook(10, 85), "Kestovar_COM1: help id 42753   COM1 is off: click ON" + shows);
    EXPECT_EQ(clickAndLook(30, 85), "Kestovar_COM1: help id 42753" + shows) << "on: no hint";
    host::Cockpit::PlacedGauge& standby = *f.cockpit->find("Standby_Attitude");
    EXPECT_EQ(host::describeGauge(standby, 5, 5), "Standby_Attitude: Standby attitude gyro")
        << "a tooltip's own text says enough";
}
