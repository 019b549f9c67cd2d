// Panel configurations built to hurt the reader and the placement check: numbers beyond what a
// picture holds, more gauges than any panel has, every gauge on one spot, line ends of three
// kinds, gaps in the gauge numbers.
#include <climits>
#include <string>

#include "host/core/panel_config.h"
#include "tests/support.h"

namespace {

const std::string window = "[Window00]\nsize_mm=100,100\n";

// The keys run gauge0, gauge1 and so on without a gap, so the reader has no gap to warn of. The
// box is the rest of the line from x on. Appended to the window text, gauge i stands on line i +
// 3.
std::string gaugeLines(int count, const std::string& box) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "gauge" + std::to_string(i) + "=Kestovar!Airspeed, " + box + "\n";
    return lines;
}

// EXPECT is used because ASSERT works only in functions that return void. A failure is recorded
// and the caller goes on with the config as it is.
host::PanelConfig parsed(const std::string& text) {
    host::PanelConfig config;
    std::string error;
    EXPECT_TRUE(host::parsePanelConfig(text, "my.cfg", config, error)) << error;
    return config;
}

// Sizes from the line alone: the placement check without a module.
void checkWithoutModule(host::PanelConfig& config) {
    host::checkPlacements(config, [](const host::GaugeLine&, int&, int&) { return false; });
}

} // namespace

TEST(HostPanelFaults, RefusesWhatNoPictureCanHoldAndMoreGaugesThanAnyPanel) {
    struct Case {
        std::string text;
        int line;
        std::string problem;
    } cases[] = {
        {window + "gauge00=Kestovar!Airspeed, 2147483647, 0\n", 3,
         "x 2147483647 is beyond what a picture can hold (32767 a side)"},
        {window + "gauge00=Kestovar!Airspeed, 0, 32768\n", 3, "y 32768 is beyond"},
        {window + "gauge00=Kestovar!Airspeed, 0, 0, 40000, 10\n", 3, "width 40000 is beyond"},
        {window + "gauge00=Kestovar!Airspeed, 0, 0, 10, 2147483647\n", 3, "height 2147483647"},
        {"[Window00]\nsize_mm=2147483647,100\n", 2,
         "size_mm 2147483647,100 is larger than a picture can hold (32767 a side)"},
        {window + "gauge-1=Kestovar!Airspeed, 0, 0\n", 3,
         "bad gauge key \"gauge-1\": expected gauge and a number, gauge00"},
        {window + "gauge+1=Kestovar!Airspeed, 0, 0\n", 3, "bad gauge key \"gauge+1\""},
        {window + "gauge=Kestovar!Airspeed, 0, 0\n", 3, "bad gauge key \"gauge\""},
        {window + gaugeLines(1001, "0, 0"), 1003, "more than 1000 gauges: no panel needs so many"},
    };
    for (const Case& c : cases) {
        host::PanelConfig config;
        std::string error;
        EXPECT_FALSE(host::parsePanelConfig(c.text, "my.cfg", config, error)) << c.problem;
        std::string start = "my.cfg:" + std::to_string(c.line) + ": " + c.problem;
        EXPECT_EQ(error.substr(0, start.size()), start);
    }
    // The reader accepts gauges far larger than their 100x100 window; whether they fit is the
    // business of checkPlacements, a separate call.
    EXPECT_EQ(parsed(window + gaugeLines(1000, "0, 0, 32767, 32767")).windows[0].gauges.size(),
              1000u)
        << "the largest numbers and most gauges a panel may hold";
}

// A configuration built by other means than the reader (an editor's) may hold any int: the
// check's sums cannot overflow.
TEST(HostPanelFaults, ThePlacementCheckCannotOverflow) {
    host::PanelConfig config = parsed(window + gaugeLines(2, "0, 0, 10, 10"));
    host::GaugeLine& far = config.windows[0].gauges[1];
    // Set after parsing, as the reader would refuse such numbers. The right edge is INT_MAX +
    // INT_MAX, which an int cannot hold: wrapped to -2, it would seem to lie inside the window.
    far.x = INT_MAX;
    far.width = INT_MAX;
    checkWithoutModule(config);
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(config.warnings[0], "my.cfg:4: warning: Airspeed (2147483647,0 2147483647x10) "
                                  "stands outside its 100x100 window");
}

// Every gauge on one spot: the warnings are capped and the rest counted.
TEST(HostPanelFaults, ManyOverlapsAreCountedBeyondTheFirstWarnings) {
    host::PanelConfig config = parsed(window + gaugeLines(1000, "0, 0, 10, 10"));
    checkWithoutModule(config);
    // All boxes lie within the window, so each warning stands for a pair, 1000 * 999 / 2 = 499500
    // of them. The first 50 are written out and one last line counts the other 499450. The 50 in
    // that sum is maxPlacementWarnings, so the two have to change together.
    ASSERT_EQ(config.warnings.size(), host::maxPlacementWarnings + 1);
    EXPECT_EQ(config.warnings[0], "my.cfg:4: warning: Airspeed overlaps Airspeed of line 3");
    EXPECT_EQ(config.warnings[1], "my.cfg:5: warning: Airspeed overlaps Airspeed of line 3");
    EXPECT_EQ(config.warnings.back(), "my.cfg: warning: and " +
                                          std::to_string(1000 * 999 / 2 - 50) +
                                          " more gauges overlapping or outside their windows");

    // Side by side, a thousand gauges in a row: no pair is compared that cannot touch.
    std::string row = "[Window00]\nsize_mm=32767,100\n";
    // Gauge i covers x from i * 20 to i * 20 + 20 and only touches its neighbour. The last one
    // ends at 20000, well within the width of 32767.
    for (int i = 0; i < 1000; ++i)
        row += "gauge" + std::to_string(i) + "=Kestovar!Airspeed, " + std::to_string(i * 20) +
               ", 0, 20, 20\n";
    config = parsed(row);
    checkWithoutModule(config);
    // The message is evaluated only when the check fails, so warnings[0] is not read from an empty
    // list.
    EXPECT_TRUE(config.warnings.empty()) << config.warnings[0];
}

TEST(HostPanelFaults, LineEndsOfEveryKindReadAlike) {
    const std::string lf = "; comment\n[Window00]\nsize_mm=100,100\n\ngauge00=Kestovar!Airspeed, "
                           "1, 2\ngauge01=Kestovar!Turb_Temp, 50, 2, 10, 10, 1\n";
    for (const char* end : {"\r\n", "\r"}) {
        std::string other;
        for (char c : lf)
            other += c == '\n' ? std::string(end) : std::string(1, c);
        host::PanelConfig a = parsed(lf), b = parsed(other);
        ASSERT_EQ(b.windows.size(), 1u) << "line ends " << (end[1] ? "CRLF" : "CR");
        ASSERT_EQ(b.windows[0].gauges.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(b.windows[0].gauges[i].line, a.windows[0].gauges[i].line);
            // The parameter 1 of gauge01 is the last thing on its line, where a CR left behind
            // would show.
            EXPECT_EQ(b.windows[0].gauges[i].parameters, a.windows[0].gauges[i].parameters);
        }
    }
}

TEST(HostPanelFaults, WarnsOfAGapInAWindowsGaugeNumbers) {
    // The reader finds the gaps itself, without the placement check. It goes by the numbers and
    // not by their order in the file. One missing number is named alone, several as a range:
    // between gauge00 and gauge07 those are gauge01 to gauge06.
    struct Case {
        std::string lines;
        std::vector<std::string> warnings;
    } cases[] = {
        {"gauge00=Kestovar!Airspeed, 0, 0, 5, 5\ngauge01=Kestovar!Airspeed, 10, 0, 5, 5\n", {}},
        {"gauge00=Kestovar!Airspeed, 0, 0, 5, 5\ngauge02=Kestovar!Airspeed, 10, 0, 5, 5\n",
         {"my.cfg:4: warning: gauge02 follows a gap in the window's numbers (no gauge01): the "
          "simulator may stop reading the window's gauges at the gap"}},
        {"gauge01=Kestovar!Airspeed, 0, 0, 5, 5\n",
         {"my.cfg:3: warning: gauge01 follows a gap in the window's numbers (no gauge00): the "
          "simulator may stop reading the window's gauges at the gap"}},
        // Out of order in the file, but without a gap.
        {"gauge01=Kestovar!Airspeed, 0, 0, 5, 5\ngauge00=Kestovar!Airspeed, 10, 0, 5, 5\n", {}},
        {"gauge00=Kestovar!Airspeed, 0, 0, 5, 5\ngauge07=Kestovar!Airspeed, 10, 0, 5, 5\n",
         {"my.cfg:4: warning: gauge07 follows a gap in the window's numbers (no gauge01 to "
          "gauge06): the simulator may stop reading the window's gauges at the gap"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(window + c.lines).warnings, c.warnings) << c.lines;
}
