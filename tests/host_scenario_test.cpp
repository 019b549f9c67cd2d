// Scripted flights: the step format, and playing one over a small cockpit.
#include <algorithm>
#include <cmath>
#include <map>

#include "host/core/cockpit.h"
#include "host/core/scenario.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

// Checks flight scripts from text to effect: first that parsing yields ordered steps or one exact
// error, then that playing those steps moves a small two-window cockpit frame by frame. The parser
// tests need no aircraft and compare plain structs. The flight tests share a fixture that builds
// the cockpit from an inline panel, parses and plays a script through one helper, and records
// airspeed and snapshots through the player's callbacks. Assertions then read those records
// together with the simulator's variables, its key events and the cockpit's windows. The last test
// drives the cockpit directly, without a script.
TEST(HostScenario, ParsesTimedStepsInTimeThenFileOrder) {
    const char* text = "# a flight\n"
                       "\n"
                       "2     click Turb_Temp#2 10 12   # the second placement\n"
                       "0.5   set left_main_level 50%\n" // by name and unit
                       "2     snapshot climb-1_a\n"
                       "0     ramp 61 18 4.5\n"
                       "  1e1 end\n"
                       "2     open RADIO_STACK_PANEL\n";
    host::Scenario s;
    std::string error;
    ASSERT_TRUE(host::parseScenario(text, "f.txt", s, error)) << error;
    EXPECT_EQ(s.file, "f.txt");
    // The end time comes from the line "1e1 end", so exponent notation and leading blanks are both
    // accepted.
    EXPECT_DOUBLE_EQ(s.end, 10);
    ASSERT_EQ(s.steps.size(), 6u);
    using A = host::StepAction;
    const host::ScenarioStep& ramp = s.steps[0];
    EXPECT_EQ(ramp.action, A::ramp);
    EXPECT_EQ(ramp.line, 6);
    EXPECT_EQ(ramp.token, tokenAirspeed);
    // For a ramp, value is the target and seconds the duration; the start value is not part of the
    // step.
    EXPECT_DOUBLE_EQ(ramp.value, 18);
    EXPECT_DOUBLE_EQ(ramp.seconds, 4.5);
    const host::ScenarioStep& set = s.steps[1];
    EXPECT_EQ(set.action, A::set);
    EXPECT_DOUBLE_EQ(set.time, 0.5);
    EXPECT_EQ(set.token, tokenLeftMainLevel);
    // The percentage is converted while parsing: 50% of a full scale of 8388608 is stored as
    // 4194304, in the variable's own unit.
    EXPECT_DOUBLE_EQ(set.value, 0.5 * 8388608);
    const host::ScenarioStep& click = s.steps[2];
    EXPECT_EQ(click.action, A::click);
    EXPECT_EQ(click.line, 3);
    EXPECT_EQ(click.name, "Turb_Temp");
    EXPECT_EQ(click.occurrence, 2);
    EXPECT_EQ(click.x, 10);
    EXPECT_EQ(click.y, 12);
    EXPECT_EQ(s.steps[3].action, A::snapshot);
    EXPECT_EQ(s.steps[3].name, "climb-1_a");
    EXPECT_EQ(s.steps[4].action, A::open);
    EXPECT_EQ(s.steps[4].windowId, 50); // RADIO_STACK_PANEL
    EXPECT_EQ(s.steps[5].action, A::end);
    EXPECT_DOUBLE_EQ(s.steps[5].time, 10);
    EXPECT_STREQ(host::actionName(A::rightClick), "rightclick");
}

// Each case is one faulty line with the exact message it must give. The time limit covers a ramp's
// whole length: 86000 + 500 = 86500 s is over 86400, although the step itself begins in time.
TEST(HostScenario, ABadLineIsRefusedWithFileAndLine) {
    struct Case {
        std::string line;
        std::string problem;
    } cases[] = {
        {"soon set 61 1", "bad time \"soon\""},
        {"-1 set 61 1", "bad time \"-1\""},
        {"nan set 61 1", "bad time \"nan\""},
        {"5", "missing action"},
        {"5 clik Airspeed 1 2", "unknown action \"clik\""},
        {"5 set 61", "set takes 2 arguments"},
        {"5 ramp 61 1", "ramp takes 3 arguments"},
        {"5 click Airspeed 1", "click takes 3 arguments"},
        {"5 end now", "end takes 0 arguments"},
        {"5 set sixty 1", "no variable named \"sixty\""},
        {"5 set 0 1", "bad token \"0\": ids are whole numbers above 0"},
        {"5 set 61 fast", "bad value \"fast\" for airspeed (knots)"},
        {"5 set 61 1#2", "bad unit \"#2\" for airspeed (knots): it takes a bare number or kt, "
                         "km/h, mph"},
        {"5 ramp vertical_speed -1500fps 3",
         "bad unit \"fps\" for vertical_speed (1/256 m/s): it takes a bare number or m/s, fpm, "
         "ft/min"},
        {"5 ramp 61 1 inf", "bad number \"inf\""},
        {"5 drag Throttle_Quadrant 98.5 10", "bad coordinate \"98.5\""},
        {"5 rightclick HSI 10 down", "bad coordinate \"down\""},
        {"5 snapshot Take-Off", "snapshot names use a-z, 0-9, '-' and '_' only"},
        {"5 snapshot out/../x", "snapshot names use a-z, 0-9, '-' and '_' only"},
        {"5 snapshot " + std::string(201, 'a'),
         "snapshot names are at most 200 characters (this one has 201)"},
        {"5 ramp 61 1 -2", "a ramp cannot take negative time (-2 s)"},
        {"1e9 end", "time 1e9 lies beyond the longest flight, 86400 s"},
        {"86000 ramp 61 1 500", "time 86000 lies beyond the longest flight, 86400 s"},
        {"5 click Turb_Temp#0 1 1", "bad placement number in \"Turb_Temp#0\""},
        {"5 open NO_SUCH_PANEL", "no panel window \"NO_SUCH_PANEL\""},
        {"0x10 end", "bad time \"0x10\""},
        {"5 set 61 0x1p4", "bad value \"0x1p4\" for airspeed (knots)"},
        {"5 ramp 61 1 0x10", "bad number \"0x10\""},
        // A right-to-left override is escaped, not passed to the terminal.
        {"5 cl\xE2\x80\xAEick", "unknown action \"cl\\u202Eick\""},
    };
    for (const Case& c : cases) {
        std::string text = "# header\n0 set 61 0\n" + c.line + "\n1 end\n";
        host::Scenario s;
        std::string error;
        EXPECT_FALSE(host::parseScenario(text, "f.txt", s, error)) << c.line;
        EXPECT_EQ(error, "f.txt:3: " + c.problem) << c.line;
        EXPECT_TRUE(s.steps.empty()) << c.line;
    }
    host::Scenario s;
    std::string error;
    EXPECT_FALSE(host::readScenario("no/such/flight.txt", s, error));
    EXPECT_EQ(error, "no/such/flight.txt: cannot open");
    // A flight with nothing in it says so rather than flying nothing.
    for (const char* empty : {"", "# only a comment\n\n"}) {
        EXPECT_FALSE(host::parseScenario(empty, "f.txt", s, error));
        EXPECT_EQ(error, "f.txt: holds no steps: a flight needs one at least, such as \"10 end\"");
    }
}

namespace {

// Turb_Temp is placed twice so that "#2" has something to select. The second window starts closed,
// and scripts reach it both as OVERHEAD_PANEL and by its number, 250.
const char* const flightPanel = R"([Window00]
size_mm=400,200
gauge00=Kestovar!Landing_Lights_Switch, 0, 0
gauge01=Kestovar!Turb_Temp, 50, 0, 100, 100, 1
gauge02=Kestovar!Turb_Temp, 150, 0, 100, 100, 2

[Window01]
size_mm=100,200
ident=OVERHEAD_PANEL
visible=0
gauge00=Kestovar!Gear_Lever, 0, 0
)";

// Builds a fresh cockpit for each test and keeps what a flight did, so a test can check values at
// given times after the flight is over.
class HostFlight : public HostTest {
  protected:
    std::unique_ptr<host::Cockpit> cockpit;
    std::map<double, double> airspeed; // token 61 after each frame, by time
    // Each snapshot's name with the time of the latest finished frame.
    std::vector<std::pair<std::string, double>> snapshots;

    // A failed ASSERT here is fatal, so the test body does not run with a null cockpit.
    void SetUp() override {
        host::PanelConfig config;
        std::string error;
        ASSERT_TRUE(host::parsePanelConfig(flightPanel, "p.cfg", config, error)) << error;
        cockpit = host::Cockpit::create(module, "Kestovar", config, error);
        ASSERT_NE(cockpit, nullptr) << error;
    }

    // Returns false with the reason in error, whether the script failed to parse or the flight was
    // stopped. The callbacks capture locals by reference, which holds because they are used while
    // playScenario runs.
    bool play(const std::string& text, std::string& error) {
        host::Scenario s;
        if (!host::parseScenario(text, "f.txt", s, error))
            return false;
        host::PlayOptions options;
        // Ten frames a second make each frame 0.1 s, the grid on which the tests look up airspeed.
        options.frameRate = 10;
        double now = 0;
        options.afterFrame = [&](double t) {
            now = t;
            // Summed frame times drift in floating point, for example 0.30000000000000004.
            // Rounding to tenths gives the same double as the literal 0.3, so at() finds the key.
            airspeed[std::round(t * 10) / 10] = cockpit->sim().get(tokenAirspeed);
        };
        // The snapshot callback is given no time, so it takes the one that afterFrame stored last.
        options.snapshot = [&](const std::string& name, std::string&) {
            snapshots.push_back({name, now});
            return true;
        };
        return host::playScenario(*cockpit, s, options, error);
    }
    int sent(int32_t event) const {
        const auto& events = cockpit->sim().keyEvents;
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [&](const host::KeyEvent& e) { return e.id == event; }));
    }
};

} // namespace

TEST_F(HostFlight, StepsActOnTheCockpitAtTheirTimes) {
    std::string error;
    ASSERT_TRUE(play("0   set 60 0\n" // airborne: the gear may come up
                     "0   set 61 100\n"
                     "0   ramp 61 200 1\n"
                     "1   click Landing_Lights_Switch 20 30\n"
                     "1   snapshot lights-on\n"
                     "2   open OVERHEAD_PANEL\n"
                     "2.5 click Gear_Lever 30 30\n"
                     "3   close 250\n"
                     "4   end\n"
                     "9   set 61 0\n",
                     error))
        << error;
    EXPECT_DOUBLE_EQ(airspeed.at(0.1), 100) << "the ramp starts from the value set before it";
    // Readings trail the ramp by one frame: the frame stamped 0.6 shows the ramp after 0.5 s, and
    // 100 + 0.5 * 100 = 150.
    EXPECT_NEAR(airspeed.at(0.6), 150, 1e-6);
    EXPECT_DOUBLE_EQ(airspeed.at(1.1), 200);
    EXPECT_DOUBLE_EQ(airspeed.at(3.1), 200) << "and holds its end value";
    // The map is sorted by time, so its last key is the last frame flown. The step at 9 comes
    // after the end and must not reset the airspeed.
    EXPECT_LE(airspeed.rbegin()->first, 4.1) << "the flight stops at its end step";

    EXPECT_EQ(sent(keyLandingLightsToggle), 1);
    EXPECT_EQ(cockpit->sim().get(tokenLandingLights), 1)
        << "the model switched the landing lights on";
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].first, "lights-on");
    // The step at 1 is photographed once the frame from 1.0 to 1.1 is done, so the picture
    // includes the click made at that same time.
    EXPECT_NEAR(snapshots[0].second, 1.1, 1e-9) << "after the frame of its time";

    // This click depends on the step at 2, which opened the lever's window; the window is closed
    // again at 3.
    EXPECT_EQ(sent(keyGearUp), 1);
    EXPECT_EQ(cockpit->sim().get(tokenGearHandle), 0);
    EXPECT_FALSE(cockpit->window(250)->open);
    EXPECT_FALSE(cockpit->find("Gear_Lever")->placement->installed());
    EXPECT_FALSE(cockpit->find("Landing_Lights_Switch")->placement->installed())
        << "the flight's end kills every gauge";
}

// These faults can be found by checking the steps against the panel alone, so they are reported
// before any frame runs, even though the step is due at 1.
TEST_F(HostFlight, AStepThatCannotBeCarriedOutStopsTheFlight) {
    struct Case {
        std::string step;
        std::string problem;
    } cases[] = {
        {"1 click No_Such_Gauge 1 1", "f.txt:2: no placement \"No_Such_Gauge\" on the panel"},
        {"1 click Turb_Temp#3 1 1", "f.txt:2: no placement \"Turb_Temp#3\" on the panel"},
        // A name is echoed as a short excerpt.
        {"1 click " + std::string(300000, 'a') + " 1 1",
         "f.txt:2: no placement \"" + std::string(40, 'a') + "...\" (300000 bytes) on the panel"},
        {"1 toggle 77", "f.txt:2: no panel window 77"},
        {"1 click Landing_Lights_Switch -5 -5",
         "f.txt:2: -5,-5 lies outside Landing_Lights_Switch, 39x60 pixels"},
        {"1 drag Turb_Temp#2 5000 5000", "f.txt:2: 5000,5000 lies outside Turb_Temp#2, "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(play("0 set 61 1\n" + c.step + "\n5 end\n", error)) << c.problem;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The last case needs it, as its expected text stops before the gauge's size.
        EXPECT_EQ(error.rfind(c.problem, 0), 0u) << error;
        EXPECT_TRUE(airspeed.empty()) << "found before the flight starts: " << c.problem;
        // The cases share one fixture; clearing keeps frames recorded by a failing case from
        // failing the next ones too.
        airspeed.clear();
    }
}

// A click on a closed window's gauge would do nothing, and the flight would go on without what
// it meant to switch on: it stops the flight where it stands.
TEST_F(HostFlight, AClickOnAClosedWindowStopsTheFlight) {
    std::string error;
    EXPECT_FALSE(play("0 set 61 1\n"
                      "1 click Gear_Lever 30 30\n"
                      "5 end\n",
                      error));
    EXPECT_EQ(error,
              "f.txt:2: click Gear_Lever: its window OVERHEAD_PANEL is closed; open it first");
    EXPECT_EQ(sent(keyGearUp), 0);
    // Frames did run: whether a window is open depends on earlier steps, so this fault shows only
    // in flight. The check also guards the next line, since rbegin() of an empty map must not be
    // dereferenced.
    ASSERT_FALSE(airspeed.empty());
    EXPECT_LE(airspeed.rbegin()->first, 1.1) << "the flight stops at the step";
}

TEST_F(HostFlight, WhatThePanelCannotDoIsNoticedOnce) {
    // No script is played here, so the test starts the cockpit and steps its frames itself.
    cockpit->start();
    // The second round repeats both requests, so a notice given per request would make the count
    // below 2.
    for (int i = 0; i < 2; ++i) {
        cockpit->sim().sendKeyEvent(keyWindowToggle, 75); // the Compass toggle's window
        cockpit->sim().sendKeyEvent(keyWindowOpen, 250);
        cockpit->frame(0.1);
    }
    EXPECT_TRUE(cockpit->window(250)->open) << "a window the panel has still opens";
    ASSERT_EQ(cockpit->notices().size(), 1u);
    EXPECT_EQ(cockpit->notices()[0], "window 75 (COMPASS_PANEL) is not on this panel");
    // The aircraft's own refusals are told every time.
    ASSERT_TRUE(cockpit->mouse(*cockpit->find("Gear_Lever"), 30, 30, mouseLeftClick));
    // The earlier window notice is still in the list, so the refusal comes second. The lever can
    // be clicked because the loop opened window 250.
    ASSERT_EQ(cockpit->notices().size(), 2u);
    EXPECT_EQ(cockpit->notices()[1], "the gear stays down: weight on wheels");
    EXPECT_EQ(cockpit->sim().get(tokenGearHandle), 1);
}
