// The radio altimeter and its switch through the host: the power flag, pointer and lamp rules,
// the knob over the host's row angles, and the decision-height events.
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

// The elements the tests read, by the bitmaps they show.
constexpr int32_t pointer = bitmapRadioAltimeterPointer, marker = bitmapRadioAltimeterDhMarker,
                  lamp = bitmapRadioAltimeterDhLampDark, knob = bitmapRadioAltimeterDhKnob;
constexpr int32_t switchLamp = bitmapRadioAltSwitchLampLit;

// Feet to the metres the tokens carry in these tests: 2500 ft gives just under 762, so the tables
// that hold both metres(2500) and 762 try two slightly different values.
constexpr double metres(double feet) {
    return feet / 3.28084;
}

// Places the altimeter beside its switch, because the pointer and lamp depend on a flag that only
// a click on the other gauge changes. Tests that depend on the power call switchTo first, since
// the flag may arrive in either state.
class RadioAltimeterTest : public HostTest {
  protected:
    host::Placement* alt = nullptr;
    host::Placement* power = nullptr;
    void SetUp() override {
        alt = &place("Radio_Altimeter");
        power = &place("Radio_Alt_Switch");
    }
    // The power flag is a module global: bring it to the state the test needs.
    void switchTo(bool on) {
        // A frame first, so the lamp shows the flag as it stands now; without it the comparison
        // could read a stale value and click the wrong way.
        panel.frame();
        // The lamp element reads 0 when on and -1 when off. The click toggles, so it is sent only
        // when the state differs.
        if ((viewOf(*power, switchLamp).value == 0) != on)
            power->click(45, 45);
        panel.frame();
        ASSERT_EQ(viewOf(*power, switchLamp).value, on ? 0 : -1);
    }
};

TEST_F(RadioAltimeterTest, SwitchedOffThePointerRestsAtZeroAndTheLampIsDark) {
    // All three tokens are set before switching and left alone afterwards, so the second half
    // proves that power alone hides the pointer and lamp.
    sim.set(tokenRadioAltitude, metres(800));
    sim.set(tokenDecisionHeight, metres(200));
    sim.set(tokenDecisionHeightLamp, 1);
    switchTo(false);
    EXPECT_EQ(viewOf(*alt, pointer).value, 0);
    EXPECT_EQ(viewOf(*alt, lamp).value, 0);
    EXPECT_EQ(viewOf(*alt, marker).value, metres(200)) << "the marker still follows";
    EXPECT_NE(viewOf(*alt, knob).value, 0) << "the knob still follows";

    switchTo(true);
    EXPECT_EQ(viewOf(*alt, pointer).value, metres(800));
    EXPECT_EQ(viewOf(*alt, lamp).value, 1);
    EXPECT_TRUE(sim.keyEvents.empty()) << "the switch sends no key event";
}

// Only an on-ground value of exactly 1 holds the lamp dark here: 0.5 and 2 both leave it lit when
// its token is set.
TEST_F(RadioAltimeterTest, DecisionHeightLamp) {
    switchTo(true);
    struct Case {
        double onGround, lampToken, state;
    } cases[] = {{0, 1, 1}, {0, 0, 0}, {1, 1, 0}, {0.5, 1, 1}, {2, 1, 1}};
    for (const Case& c : cases) {
        sim.set(tokenOnGround, c.onGround);
        sim.set(tokenDecisionHeightLamp, c.lampToken);
        panel.frame();
        EXPECT_EQ(viewOf(*alt, lamp).value, c.state) << c.onGround << " " << c.lampToken;
    }
}

// The scale is stretched at the low end: the first 100 ft take a quarter turn and the next 200 ft
// another. Power must be on, or the pointer would stay at zero.
TEST_F(RadioAltimeterTest, PointerFollowsTheNonlinearDial) {
    switchTo(true);
    // The dial's points for 0, 100, 300 and 2500 ft; beyond the ends the stops hold.
    const double top = host::bearing(152, 150, 152, 40), right = host::bearing(152, 150, 277, 150);
    const double bottom = host::bearing(152, 150, 152, 276);
    const double full = host::bearing(152, 150, 94, 50);
    struct Case {
        double feet, angle;
    } cases[] = {{0, top}, {100, right}, {300, bottom}, {-50, top}, {2500, full}, {9000, full}};
    for (const Case& c : cases) {
        sim.set(tokenRadioAltitude, metres(c.feet));
        panel.frame();
        EXPECT_NEAR(viewOf(*alt, pointer).angle, c.angle, 0.01) << c.feet;
    }
}

// The knob's value is not wrapped at a full turn. For example 30.48 m is 100 ft, where the marker
// stands at 90 degrees, so the knob reads 20 * 90 = 1800; 60.96 m lies halfway between 90 and 180,
// giving 20 * 135 = 2700. Negative heights stay at 0.
TEST_F(RadioAltimeterTest, KnobTurnsTwentyTimesTheMarker) {
    struct Case {
        double decisionHeight, knob;
    } cases[] = {
        {0, 0},
        {30.48, 1800},
        {91.44, 3600},
        {60.96, 2700},
        {15.24, 900},
        {-0.3048, 0},
        {-5, 0},
        {762, 20 * elementOf<Needle>(*alt, marker).table[7].hostAngle},
        {40000, 20 * elementOf<Needle>(*alt, marker).table[8].hostAngle},
    };
    for (const Case& c : cases) {
        sim.set(tokenDecisionHeight, c.decisionHeight);
        panel.frame();
        EXPECT_NEAR(viewOf(*alt, knob).value, c.knob, 1e-9) << c.decisionHeight;
        EXPECT_NEAR(viewOf(*alt, knob).angle, c.knob, 1e-9) << "a needle without a table";
    }
    // The marker's own angle agrees with the knob's twentieth.
    sim.set(tokenDecisionHeight, metres(150));
    panel.frame();
    EXPECT_NEAR(viewOf(*alt, knob).value, 20 * viewOf(*alt, marker).angle, 1e-6);
}

// The click's x picks the direction. Up sends nothing at the 2500 ft top, and down nothing at zero
// or below. The event's parameter is 1 below 300 ft and 0 from there up, so 300 ft itself already
// sends 0.
TEST_F(RadioAltimeterTest, DecisionHeightEvents) {
    constexpr int32_t downX = 260, upX = 290, y = 280;
    struct Case {
        int32_t x;
        double decisionHeight;
        std::vector<host::KeyEvent> events;
    } cases[] = {
        {upX, metres(2500), {}},
        {upX, 762, {}},
        {upX, metres(2500) - 0.001, {{keyDecisionHeightUp, 0}}},
        {upX, metres(250), {{keyDecisionHeightUp, 1}}},
        {upX, metres(300), {{keyDecisionHeightUp, 0}}},
        {upX, metres(400), {{keyDecisionHeightUp, 0}}},
        {upX, 0, {{keyDecisionHeightUp, 1}}},
        {downX, 0, {}},
        {downX, -1, {}},
        {downX, 0.01, {{keyDecisionHeightDown, 1}}},
        {downX, metres(300) - 0.001, {{keyDecisionHeightDown, 1}}},
        {downX, metres(500), {{keyDecisionHeightDown, 0}}},
    };
    for (const Case& c : cases) {
        sim.set(tokenDecisionHeight, c.decisionHeight);
        sim.keyEvents.clear();
        // The click counts as handled even at a stop, where no event follows.
        EXPECT_TRUE(alt->click(c.x, y));
        EXPECT_EQ(sim.keyEvents, c.events) << c.x << " at " << c.decisionHeight;
    }
}

TEST_F(RadioAltimeterTest, SwitchClicksOnceAndTheKnobIsSilent) {
    if (!recording_mixer::active())
        GTEST_SKIP() << "no recording mixer on this platform";
    sim.set(tokenDecisionHeight, metres(200));
    // Two clicks cover both directions of the switch, whichever state it starts in, and leave the
    // flag as it was found.
    for (int i = 0; i < 2; ++i) {
        recording_mixer::clear();
        power->click(45, 45);
        EXPECT_EQ(recording_mixer::plays(10), 1);
    }
    // Drops the switch's own sound, so anything recorded from here on comes from the knob. At 200
    // ft neither click is at a stop, so the silence is not due to an ignored click.
    recording_mixer::clear();
    alt->click(260, 280);
    alt->click(290, 280);
    EXPECT_TRUE(recording_mixer::events().empty());
}

// The flag must outlive the gauges: after both are killed and installed again the lamp is still
// lit, and the next click turns it off rather than on.
TEST_F(RadioAltimeterTest, PowerSurvivesKillAndInstall) {
    switchTo(true);
    panel.killAll();
    alt->install();
    power->install();
    panel.frame();
    EXPECT_EQ(viewOf(*power, switchLamp).value, 0);
    power->click(45, 45);
    panel.frame();
    EXPECT_EQ(viewOf(*power, switchLamp).value, -1);
}

} // namespace
