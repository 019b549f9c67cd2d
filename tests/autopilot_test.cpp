// The autopilot panel through the host: the mode knob's event sequences, the ground reset, the
// master and VERTICAL switches, the lamps and the reset at install.
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

using Events = std::vector<host::KeyEvent>;

// The parts the tests read, by what they show: two amber lamps (BARO, then GS) and two green
// ones (RADIO, then HDG).
constexpr Role baroLamp{bitmapAutopilotAmberLamp, 0}, gsLamp{bitmapAutopilotAmberLamp, 1},
    radioLamp{bitmapAutopilotGreenLamp, 0}, hdgLamp{bitmapAutopilotGreenLamp, 1};
// A bitmap id alone finds these parts. The lamps above add an index because two lamps share each
// picture.
constexpr Role verticalSwitch = bitmapAutopilotVerticalSwitchDown,
               modeKnob = bitmapAutopilotModeKnobOff,
               masterSwitch = bitmapAutopilotMasterSwitchMiddle;

// Click points inside the areas.
struct Point {
    // Coordinates go unchanged to the placement's click, and each point must land in a mouse area
    // or the click helper reports a failure.
    int32_t x, y;
};
// The right point steps the knob from OFF through HDG and RADIO to GS, the left one steps it back;
// they differ only in x.
constexpr Point knobLeft{50, 60}, knobRight{80, 60};
// The three master positions lie one above the other, so only y tells them apart.
constexpr Point masterUp{255, 125}, masterMiddle{255, 145}, masterDown{255, 165};
constexpr Point vertical{255, 30};

// Pairs each id with parameter 0, so comparing with the recorded events also checks that the panel
// sent no other parameter.
Events plain(std::initializer_list<int32_t> ids) {
    Events events;
    for (int32_t id : ids)
        events.push_back({id, 0});
    return events;
}

class AutopilotTest : public HostTest {
  protected:
    host::Placement* ap = nullptr;
    // Held by pointer so that a test can reset it; from then on toggle events are still recorded
    // but the director's word stays as the test set it.
    std::unique_ptr<host::KeyEventListener> director;
    void SetUp() override {
        // The simulator's flight director follows its toggle event.
        director = std::make_unique<host::KeyEventListener>(
            sim, [](host::Sim& s, const host::KeyEvent& e) {
                // A word of 0 becomes 1 and anything else becomes 0, so a toggle the panel sends
                // is already answered when the next click reads the director.
                if (e.id == keyFlightDirectorToggle)
                    s.set(tokenFlightDirector, s.get(tokenFlightDirector) == 0 ? 1 : 0);
            });
        ap = &place("Autopilot");
        // In the air at 180 the ground reset stays out of the way; it needs the ground and an
        // airspeed below 50.
        sim.set(tokenOnGround, 0);
        sim.set(tokenAirspeed, 180);
    }
    // Empties the record first, so the result holds this click's events alone. It draws nothing: a
    // test that reads a picture must draw a frame afterwards.
    Events click(Point p) {
        sim.keyEvents.clear();
        EXPECT_TRUE(ap->click(p.x, p.y));
        return sim.keyEvents;
    }
    // Draws one frame and then reads the picture: 0 OFF, 1 HDG, 2 RADIO, 3 GS. The ground reset
    // also happens in this drawing, so the call can send events.
    double knob() {
        panel.frame();
        return viewOf(*ap, modeKnob).value;
    }
};

// The steps form one chain: each starts from the knob position and director state the previous one
// left. The first toggle sets the director to 1, which is why the later right clicks send none.
TEST_F(AutopilotTest, ModeKnobEventsStepByStep) {
    sim.set(tokenFlightDirector, 0);
    struct Step {
        Point side;
        Events events;
        double knob;
    } steps[] = {
        {knobRight, plain({keyFlightDirectorToggle, keyHeadingModeOn}),
         1}, // OFF to HDG turns the director on
        {knobRight, plain({keyRadioModeOn}), 2},
        {knobRight, plain({keyGlideSlopeOn}), 3},
        {knobRight, plain({keyGlideSlopeOn}), 3}, // at the stop: no move, the event again
        {knobLeft, plain({keyGlideSlopeOff, keyRadioModeOn}), 2},
        {knobLeft, plain({keyRadioModeOff, keyHeadingModeOn}), 1},
        {knobLeft, plain({keyFlightDirectorToggle, keyHeadingModeOff}),
         0}, // HDG to OFF turns the director off
        {knobLeft, plain({keyHeadingModeOff}), 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(click(s.side), s.events) << "step " << n;
        EXPECT_EQ(knob(), s.knob) << "step " << n;
        ++n;
    }
}

TEST_F(AutopilotTest, ModeKnobFollowsTheFlightDirectorState) {
    // The director's state is the simulator's; the knob does not read it back.
    director.reset();
    sim.set(tokenFlightDirector, 1);
    EXPECT_EQ(click(knobRight), plain({keyHeadingModeOn})) << "director already on";
    sim.set(tokenFlightDirector, 0);
    EXPECT_EQ(click(knobRight), plain({keyFlightDirectorToggle, keyRadioModeOn}))
        << "HDG to RADIO, director off";
    // RADIO to GS, so that the next click is made at the stop.
    click(knobRight);
    EXPECT_EQ(click(knobRight), plain({keyFlightDirectorToggle, keyGlideSlopeOn}))
        << "at GS, director off";
    // The first two left clicks go from GS to RADIO and on to HDG; the third is the one that
    // reaches OFF.
    sim.set(tokenFlightDirector, 1);
    click(knobLeft);
    click(knobLeft);
    EXPECT_EQ(click(knobLeft), plain({keyFlightDirectorToggle, keyHeadingModeOff}))
        << "HDG to OFF, director on";
    EXPECT_EQ(click(knobLeft), plain({keyFlightDirectorToggle, keyHeadingModeOff}))
        << "at OFF, director on";
    sim.set(tokenFlightDirector, 0);
    click(knobRight);
    // At HDG with the word at 2, going to OFF sends no toggle: only exactly 1 counts as on here.
    sim.set(tokenFlightDirector, 2);
    EXPECT_EQ(click(knobLeft), plain({keyHeadingModeOff})) << "director word neither 0 nor 1";
}

// The cases change one condition at a time: airspeed 49.9 resets and 50 does not, and being
// airborne or having the director off prevents it.
TEST_F(AutopilotTest, GroundReset) {
    struct Case {
        double onGround, airspeed;
        int director;
        bool reset;
    } cases[] = {
        {1, 30, 1, true},  {1, 49.9, 1, true}, {1, 50, 1, false},
        {0, 30, 1, false}, {1, 30, 0, false},
    };
    for (const Case& c : cases) {
        ap->kill();
        ap->install(); // back to OFF
        // From 0, the first click's toggle brings the director to 1 through the listener; the
        // case's own value replaces it below.
        sim.set(tokenFlightDirector, 0);
        click(knobRight);
        click(knobRight); // RADIO, director on
        sim.set(tokenFlightDirector, c.director);
        sim.set(tokenOnGround, c.onGround);
        sim.set(tokenAirspeed, c.airspeed);
        // Drops the events of the two set-up clicks, leaving only what the drawing sends.
        sim.keyEvents.clear();
        double shown = knob();
        if (c.reset) {
            EXPECT_EQ(sim.keyEvents, plain({keyGlideSlopeOff, keyRadioModeOff, keyHeadingModeOff,
                                            keyFlightDirectorToggle}));
            EXPECT_EQ(shown, 0);
            // The reset's own toggle has set the director to 0 through the listener, while ground
            // and airspeed still meet the condition.
            sim.keyEvents.clear();
            knob();
            EXPECT_TRUE(sim.keyEvents.empty()) << "the director is off: no second reset";
        } else {
            EXPECT_TRUE(sim.keyEvents.empty()) << c.onGround << " " << c.airspeed;
            EXPECT_EQ(shown, 2);
        }
    }
}

// Picture numbers do not follow the lever's order: middle is 0, up 1, down 2. Middle sends both
// off events whichever side the lever comes from, and a repeated up sends its event again.
TEST_F(AutopilotTest, MasterSwitch) {
    struct Step {
        Point area;
        Events events;
        double picture;
    } steps[] = {
        {masterUp, plain({keyAutopilotOn}), 1},
        {masterUp, plain({keyAutopilotOn}), 1},
        {masterMiddle, plain({keyAutopilotOff, keyYawDamperOff}), 0},
        {masterDown, plain({keyYawDamperOn}), 2},
        {masterMiddle, plain({keyAutopilotOff, keyYawDamperOff}), 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(click(s.area), s.events);
        panel.frame();
        EXPECT_EQ(viewOf(*ap, masterSwitch).value, s.picture);
    }
}

TEST_F(AutopilotTest, VerticalSwitchAndLampsFollowTheSimulator) {
    EXPECT_EQ(click(vertical), plain({keyAltitudeHoldToggle}));
    panel.frame();
    EXPECT_EQ(viewOf(*ap, verticalSwitch).value, 0) << "moves only when the simulator answers";
    // Nothing in the test answers the toggle event, so the simulator's reply is set by hand. Lamp
    // value 0 is the lit picture and -1 means none is shown.
    sim.set(tokenAltitudeHold, 1);
    sim.set(tokenRadioMode, 1);
    panel.frame();
    EXPECT_EQ(viewOf(*ap, verticalSwitch).value, 1);
    EXPECT_EQ(viewOf(*ap, baroLamp).value, 0);
    EXPECT_EQ(viewOf(*ap, radioLamp).value, 0);
    EXPECT_EQ(viewOf(*ap, hdgLamp).value, -1);
    EXPECT_EQ(viewOf(*ap, gsLamp).value, -1);
}

// Knob and master switch are first moved off 0, so the zeros at the end can only come from the
// install, not from the engaged autopilot.
TEST_F(AutopilotTest, InstallResetsKnobAndMasterSwitch) {
    sim.set(tokenFlightDirector, 0);
    click(masterUp);
    click(knobRight);
    click(knobRight);
    panel.killAll();
    sim.set(tokenAutopilotMaster, 1); // the simulator's autopilot stays engaged
    ap->install();
    panel.frame();
    EXPECT_EQ(viewOf(*ap, modeKnob).value, 0);
    EXPECT_EQ(viewOf(*ap, masterSwitch).value, 0);
}

// Only the knob's stops are silent, though they still send events; master up clicks again even
// when the switch is already up.
TEST_F(AutopilotTest, ClicksOncePerMovementAndNotAtTheKnobStops) {
    if (!recording_mixer::active())
        GTEST_SKIP() << "no recording mixer on this platform";
    sim.set(tokenFlightDirector, 0);
    struct Step {
        const char* what;
        Point area;
        int clicks;
    } steps[] = {
        {"knob at OFF toward OFF", knobLeft, 0},
        {"OFF to HDG", knobRight, 1},
        {"HDG to RADIO", knobRight, 1},
        {"RADIO to GS", knobRight, 1},
        {"knob at GS toward GS", knobRight, 0},
        {"GS to RADIO", knobLeft, 1},
        {"master up", masterUp, 1},
        {"master up again", masterUp, 1},
        {"master middle", masterMiddle, 1},
        {"master down", masterDown, 1},
        {"vertical", vertical, 1},
    };
    for (const Step& s : steps) {
        // Cleared before each click, so the count belongs to that step alone.
        recording_mixer::clear();
        click(s.area);
        EXPECT_EQ(recording_mixer::plays(10), s.clicks) << s.what;
    }
}

} // namespace
