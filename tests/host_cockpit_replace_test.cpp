// A panel's text read again into the running cockpit (the studio's edits and reloads): what did
// not change goes on as it was, what changed is placed anew, a text that does not place changes
// nothing.
#include <gtest/gtest.h>

#include "host/core/cockpit.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

using host::Cockpit;

const std::string panel = "[Window00]\n"
                          "size_mm=600,300\n"
                          "gauge00=Kestovar!Airspeed, 10, 10, 100, 100\n"
                          "gauge01=Kestovar!Machmeter, 120, 10, 100, 100, MMO_0.62\n"
                          "gauge02=Kestovar!Airspeed, 230, 10, 100, 100\n"
                          "[Window01]\n"
                          "size_mm=300,200\n"
                          "visible=0\n"
                          "ident=RADIO_STACK_PANEL\n"
                          "gauge00=Kestovar!Kestovar_COM1, 0, 0, 200, 100\n";

// Holds a cockpit placed from a text, and the last error. cockpit stays null when the text fails
// to parse or place, so each test asserts on it first; replace() and placements() use it
// unchecked.
struct Flown {
    std::unique_ptr<Cockpit> cockpit;
    std::string error;

    explicit Flown(const std::string& text) {
        host::PanelConfig config;
        if (host::parsePanelConfig(text, "panel.cfg", config, error))
            cockpit = Cockpit::create(testing_support::module(), "Kestovar", config, error);
        if (cockpit != nullptr)
            cockpit->start();
    }
    // A text that does not parse stops at the first half of the condition and never reaches the
    // running cockpit.
    bool replace(const std::string& text) {
        host::PanelConfig config;
        return host::parsePanelConfig(text, "panel.cfg", config, error) &&
               cockpit->replace("Kestovar", config, error);
    }
    // Each window's placements, in line order.
    std::vector<std::vector<const host::Placement*>> placements() const {
        // The addresses serve as identity: the same pointer before and after a replace means the
        // gauge went on. Once a gauge is dropped, its old pointer is good for comparing only.
        std::vector<std::vector<const host::Placement*>> all;
        for (const Cockpit::Window& w : cockpit->windows()) {
            all.emplace_back();
            for (const Cockpit::PlacedGauge& g : w.gauges)
                all.back().push_back(g.placement.get());
        }
        return all;
    }
};

// Replaces the first occurrence only, so from must be long enough to single out its line. If it is
// not found, the test fails but the text comes back unchanged.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(CockpitReplace, UnchangedGaugesAndTheVariablesGoOnAndChangedOnesArePlacedAnew) {
    Flown f(panel);
    ASSERT_NE(f.cockpit, nullptr) << f.error;
    // The radios opened by hand, as a user does.
    f.cockpit->toggleWindow(f.cockpit->windows()[1].config.id);
    f.cockpit->sim().set(tokenAirspeed, 180);
    f.cockpit->frame(1 / 18.0);
    auto was = f.placements();
    // A comment line above shifts every line; the second Airspeed moves; the Machmeter takes
    // another parameter text; an Altimeter comes; a window comes that opens by itself.
    std::string text = edited(panel, "[Window00]\n", "// a comment\n[Window00]\n");
    text = edited(text, "Airspeed, 230, 10", "Airspeed, 240, 20");
    text = edited(text, "MMO_0.62", "MMO_0.55");
    // Searches for the line as the earlier edit left it, at 240, 20, so the order of these edits
    // matters.
    text = edited(text, "gauge02=Kestovar!Airspeed, 240, 20, 100, 100\n",
                  "gauge02=Kestovar!Airspeed, 240, 20, 100, 100\n"
                  "gauge03=Kestovar!Altimeter, 350, 10, 100, 100\n");
    text += "[Window02]\nsize_mm=100,100\ngauge00=Kestovar!Registration, 0, 0, 100, 50\n";
    ASSERT_TRUE(f.replace(text)) << f.error;

    auto now = f.placements();
    ASSERT_EQ(now.size(), 3u);
    ASSERT_EQ(now[0].size(), 4u);
    EXPECT_EQ(now[0][0], was[0][0]) << "the first Airspeed goes on";
    EXPECT_NE(now[0][1], was[0][1]) << "the Machmeter with its new text is placed anew";
    EXPECT_EQ(now[0][2], was[0][2]) << "the moved Airspeed goes on";
    EXPECT_EQ(now[1][0], was[1][0]) << "COM1 goes on";
    const auto& windows = f.cockpit->windows();
    EXPECT_EQ(windows[0].gauges[2].line.x, 240) << "in its new box";
    EXPECT_EQ(windows[0].gauges[2].line.line, 6) << "on its new line";
    // The new text still says visible=0, so the state set by hand wins over the text.
    EXPECT_TRUE(windows[1].open) << "the radios stay open";
    EXPECT_TRUE(windows[2].open) << "a new window opens as visible= says";
    // All three windows are open by now, so kept and new gauges alike must be installed.
    for (const auto& w : windows)
        for (const auto& g : w.gauges)
            EXPECT_TRUE(g.placement->installed()) << g.line.gauge;
    // This was set before the replace, so the simulator's variables are carried over and not
    // reset.
    EXPECT_EQ(f.cockpit->sim().get(tokenAirspeed), 180);
    f.cockpit->frame(1 / 18.0);
}

// With the first gauge line gone the others move up, so was[0][1] turns up at now[0][0]: a gauge
// is not matched by its index in the window. COM1 moves from 0, 0 to 5, 5 in a closed window and
// still keeps its placement.
TEST(CockpitReplace, GaugesGoneAreKilledAndClosedWindowsInstallNothing) {
    Flown f(panel);
    ASSERT_NE(f.cockpit, nullptr) << f.error;
    auto was = f.placements();
    std::string text = edited(panel, "gauge00=Kestovar!Airspeed, 10, 10, 100, 100\n", "");
    text = edited(text, "Kestovar_COM1, 0, 0", "Kestovar_COM1, 5, 5");
    ASSERT_TRUE(f.replace(text)) << f.error;
    auto now = f.placements();
    ASSERT_EQ(now[0].size(), 2u);
    EXPECT_EQ(now[0][0], was[0][1]);
    EXPECT_EQ(now[0][1], was[0][2]);
    EXPECT_EQ(now[1][0], was[1][0]);
    EXPECT_FALSE(f.cockpit->windows()[1].open);
    EXPECT_FALSE(now[1][0]->installed()) << "a closed window's gauge stays uninstalled";
}

TEST(CockpitReplace, ATextThatDoesNotPlaceChangesNothing) {
    Flown f(panel);
    ASSERT_NE(f.cockpit, nullptr) << f.error;
    auto was = f.placements();
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"an unknown gauge", edited(panel, "Machmeter", "No_Such_Gauge"),
         "panel.cfg:4: no gauge named \"No_Such_Gauge\""},
        {"another module", edited(panel, "gauge02=Kestovar!", "gauge02=Other!"),
         "panel.cfg:5: unknown module \"Other\""},
    };
    // Both cases run on one cockpit, so the second starts from whatever the first refused text
    // left behind.
    for (const Case& c : cases) {
        EXPECT_FALSE(f.replace(c.text)) << c.what;
        EXPECT_NE(f.error.find(c.error), std::string::npos) << c.what << ": " << f.error;
        EXPECT_EQ(f.placements(), was) << c.what;
        EXPECT_TRUE(was[0][1]->installed()) << c.what;
    }
}

} // namespace
