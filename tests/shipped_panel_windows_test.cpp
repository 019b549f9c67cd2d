// The shipped panel's windows as a pilot meets them: only the main panel open at the start, and
// every button of its PANEL WINDOWS row doing something on this panel.
#include <map>
#include <string>

#include "host/core/frame_rate.h"
#include "tests/shipped_panel.h"

namespace {

// The buttons that open a window of the panel, with the ident they open.
const std::map<std::string, int> windowButtons = {
    {"Radios_Toggle", 50},   {"Overhead_Toggle", 250}, {"Pedestal_Toggle", 10},
    {"Throttle_Toggle", 10}, {"Compass_Toggle", 75},   {"Invisible_Toggle", 125},
};

} // namespace

TEST(ShippedPanelWindows, OnlyTheMainPanelOpensWithTheAircraft) {
    auto cockpit = testing_support::shippedCockpit();
    ASSERT_NE(cockpit, nullptr);
    cockpit->start();
    for (const host::Cockpit::Window& w : cockpit->windows()) {
        EXPECT_EQ(w.config.visible, w.config.id == 0) << w.config.title;
        EXPECT_EQ(w.open, w.config.id == 0) << w.config.title;
    }
    cockpit->stop();
}

// A button whose window the panel lacks does nothing for the pilot: each one opens its window,
// the next click closes it, and no click anywhere on the row is answered "not on this panel".
TEST(ShippedPanelWindows, EveryWindowButtonOpensAndClosesAWindowOfThePanel) {
    auto cockpit = testing_support::shippedCockpit();
    ASSERT_NE(cockpit, nullptr);
    cockpit->start();
    cockpit->frame(host::frameSeconds);
    int buttons = 0;
    for (host::Cockpit::PlacedGauge& g : cockpit->window(0)->gauges) {
        auto button = windowButtons.find(g.line.gauge);
        if (button == windowButtons.end())
            continue;
        ++buttons;
        SCOPED_TRACE(g.line.gauge);
        host::Cockpit::Window* target = cockpit->window(button->second);
        ASSERT_NE(target, nullptr) << "no window " << button->second;
        for (bool opened : {true, false}) {
            // The buttons' click area is the middle of their own 19 x 19 pixels.
            EXPECT_TRUE(cockpit->mouse(g, 9, 9, mouseLeftClick));
            cockpit->frame(host::frameSeconds);
            EXPECT_EQ(target->open, opened);
        }
    }
    // PED and THR both open the pedestal.
    EXPECT_EQ(buttons, 6);
    for (host::Cockpit::PlacedGauge& g : cockpit->window(0)->gauges)
        if (g.line.gauge == "Close_Subpanel") {
            cockpit->mouse(g, 9, 9, mouseLeftClick);
            cockpit->frame(host::frameSeconds);
        }
    for (const std::string& notice : cockpit->notices())
        ADD_FAILURE() << notice;
    cockpit->stop();
}
