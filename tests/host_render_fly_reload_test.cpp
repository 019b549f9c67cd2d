// fly follows panel.cfg on disk: a broken edit is named by file and line while the last good
// panel flies on, and a good one replaces it in the same window.
#include <gtest/gtest.h>

#include "tests/fly_session.h"

namespace {

// A suite of its own: the fixture is the fly tests' but this file's copy of it.
class FlyReload : public FlyWindow {};

TEST_F(FlyReload, AnEditedPanelIsFlownAndABrokenOneKeepsTheLastGood) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt");
    std::string text = panelText;
    // A gauge the module lacks, on the configuration's last line.
    std::ofstream(dir / "panel.cfg") << text << "gauge01=Kestovar!No_Such_Gauge, 1, 1\n";
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_TRUE(waitForText(dir / "out.txt", "panel.cfg:" + std::to_string(lines + 1) + ": ", 3s))
        << readAll(dir / "out.txt");
    EXPECT_TRUE(waitForText(dir / "out.txt", "(the last good panel stays)", 1s));
    // The switch moved: the window flies the new panel, and its clicks reach it there.
    std::string moved = text;
    moved.replace(moved.find("Landing_Lights_Switch, 60, 30"), 29,
                  "Landing_Lights_Switch, 60, 180");
    std::ofstream(dir / "panel.cfg") << moved;
    ASSERT_TRUE(waitForText(dir / "out.txt", "reloaded ", 3s)) << readAll(dir / "out.txt");
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig(moved, "panel.cfg", flown.config, error)) << error;
    flown.cockpit =
        host::Cockpit::create(testing_support::module(), "Kestovar", flown.config, error);
    ASSERT_NE(flown.cockpit, nullptr) << error;
    flown.cockpit->start();
    ASSERT_TRUE(xdotool("mousemove " + at("Landing_Lights_Switch", 20, 30) + " click 1"));
    EXPECT_TRUE(waitForText(dir / "out.txt", "key event 65751", 5s)) << readAll(dir / "out.txt");
    quit();
}

} // namespace
