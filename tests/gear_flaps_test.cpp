// Landing gear lamps and handle, the flap switch's hold and the flap needle's filter.
#include <cmath>

#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/systems_support.h"

namespace {

constexpr int32_t noseLeg = tokenNoseLeg, leftLeg = tokenLeftLeg, rightLeg = tokenRightLeg,
                  clock = tokenClock;
constexpr int32_t flapSetting = tokenFlapHandle, flapPosition = tokenFlapPosition;
constexpr int32_t gearKnob = bitmapGearLeverUp, flapLever = bitmapFlapsSwitchLeverCentred,
                  flapNeedle = bitmapFlapsPositionNeedle;
// A lamp icon has a single state, numbered 0, so 0 shows it and -1 is the value expected when it
// is dark.
constexpr double lit = 0, dark = -1;

struct GearCase {
    double left, right, nose;
    double handle; // 1 knob at the bottom (down)
    double leftGreens, rightGreens, noseGreens;
    double moving; // at a clock in the lit half of the blink
    double door;
};

// The rows sit close to the limits. A green lamp needs its own leg above 16300: 16300 is dark,
// 16300.5 is lit. The handle is down with all three legs at 16300, and one leg well short, such as
// the nose at 8000, leaves it at 0. The door lamp is lit with every leg at 1200, and 1199.5 on the
// right leg alone darkens it. The moving lamp is dark with all legs at 49 and lit at 60.
const GearCase gearCases[] = {
    {16384, 16384, 16384, 1, lit, lit, lit, dark, lit},
    {0, 0, 0, 0, dark, dark, dark, dark, dark},
    {16384, 16384, 8000, 0, lit, lit, dark, lit, lit},
    // At exactly 16300 the handle is down but the lamps want more.
    {16300, 16300, 16300, 1, dark, dark, dark, lit, lit},
    {16300.5, 16300.5, 16300.5, 1, lit, lit, lit, dark, lit},
    // All at 60: not yet up for the moving lamp, not out for the door lamp.
    {60, 60, 60, 0, dark, dark, dark, lit, dark},
    {49, 49, 49, 0, dark, dark, dark, dark, dark},
    {1200, 1200, 1200, 0, dark, dark, dark, lit, lit},
    {1200, 1199.5, 1200, 0, dark, dark, dark, lit, dark},
    {0, 16384, 16384, 0, dark, lit, lit, lit, dark},
};

class Gear : public HostTest {
  protected:
    host::Placement& lever = place("Gear_Lever");
    host::Placement& lights = place("Gear_Lights");
    host::Placement& door = place("Gear_Door_Light");

    void legs(double left, double right, double nose) {
        sim.set(leftLeg, left);
        sim.set(rightLeg, right);
        sim.set(noseLeg, nose);
    }
};

TEST_F(Gear, LampsAndHandleFollowTheLegs) {
    sim.set(clock, 10.9); // remainder 0.30 of the 0.53 s period: the lit half
    for (const GearCase& c : gearCases) {
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.right << "/" << c.nose);
        legs(c.left, c.right, c.nose);
        panel.frame();
        EXPECT_EQ(viewOf(lever, gearKnob).value, c.handle);
        EXPECT_EQ(viewOf(lights, bitmapGearLightsRedLampLit).value, c.moving);
        // The number in a role picks one of the six elements that share the green bitmap, and the
        // bare bitmap means the first. Lamps 0 and 1 belong to the nose leg, 2 and 3 to the right,
        // 4 and 5 to the left.
        EXPECT_EQ(viewOf(lights, bitmapGearLightsGreenLampLit).value, c.noseGreens);
        EXPECT_EQ(viewOf(lights, {bitmapGearLightsGreenLampLit, 1}).value, c.noseGreens);
        EXPECT_EQ(viewOf(lights, {bitmapGearLightsGreenLampLit, 2}).value, c.rightGreens);
        EXPECT_EQ(viewOf(lights, {bitmapGearLightsGreenLampLit, 3}).value, c.rightGreens);
        EXPECT_EQ(viewOf(lights, {bitmapGearLightsGreenLampLit, 4}).value, c.leftGreens);
        EXPECT_EQ(viewOf(lights, {bitmapGearLightsGreenLampLit, 5}).value, c.leftGreens);
        EXPECT_EQ(viewOf(door, bitmapGearDoorLampLit).value, c.door);
    }
}

TEST_F(Gear, MovingLampBlinksInTheSecondHalfOfEachPeriod) {
    // The nose leg is part way at 8000, which keeps the moving lamp wanted throughout, so the
    // clock alone decides whether it shows.
    legs(16384, 16384, 8000);
    // fmod keeps the clock's sign: -10.7 leaves -0.1, dark, where a positive modulo lights it.
    const std::pair<double, double> phases[] = {{10.9, lit},   {10.7, dark}, {0.265, dark},
                                                {0.266, lit},  {0.53, dark}, {-10.7, dark},
                                                {-10.9, dark}, {1.0, lit}};
    // Lit means a remainder above half the period, 0.265: 0.265 itself is dark and 0.266 lit. 10.7
    // leaves 0.10, dark; 1.0 leaves 0.47, lit; 0.53 leaves 0 and starts the next period dark.
    for (auto [t, expected] : phases) {
        sim.set(clock, t);
        panel.frame();
        EXPECT_EQ(viewOf(lights, bitmapGearLightsRedLampLit).value, expected) << "clock " << t;
    }
}

TEST_F(Gear, DefinitionsMatchThePanel) {
    const auto& knob = elementOf<Icon>(lever, gearKnob);
    EXPECT_EQ(knob.h.bitmapId, 270);
    EXPECT_LT(indexOf(lever, bitmapGearLeverPlate), indexOf(lever, gearKnob)) << "over its plate";
    EXPECT_EQ(knob.h.x, 25);
    EXPECT_EQ(knob.states, 2);
    // The source names the handle's token, yet the lamp and handle test sets only leg positions
    // and the knob still moves: the value it shows is worked out from the legs.
    EXPECT_EQ(knob.source.token, tokenGearHandle);
    EXPECT_EQ(knob.h.failures, nullptr);
    const MouseArea* a = lever.header().mouseTable;
    EXPECT_EQ(a[1].kind, mouseTooltip);
    EXPECT_EQ(a[1].helpId, 12593);

    // The handle's areas make the host send the gear events; no module code runs.
    EXPECT_TRUE(lever.click(19, 13));
    EXPECT_TRUE(lever.click(68, 82));
    EXPECT_TRUE(lever.click(19, 83));
    EXPECT_FALSE(lever.click(18, 100));
    // The clicks probe the edges: x 19 hits and 18 misses, y 82 still sends gear up and 83 sends
    // gear down. The miss adds nothing, so three events remain, in click order.
    EXPECT_EQ(sim.keyEvents,
              (std::vector<host::KeyEvent>{{keyGearUp, 0}, {keyGearUp, 0}, {keyGearDown, 0}}));
    EXPECT_EQ(a[2].cursor, 2);
    EXPECT_EQ(a[3].cursor, 1);
    EXPECT_EQ(a[2].flags, 0x20200000u);

    struct Lamp {
        Role role;
        int32_t bitmap, x, y, token;
    };
    constexpr int32_t red = bitmapGearLightsRedLampLit, green = bitmapGearLightsGreenLampLit;
    const Lamp lamps[] = {
        {red, 4120, 44, 10, noseLeg},         {{green, 0}, 4110, 55, 77, noseLeg},
        {{green, 1}, 4110, 31, 77, noseLeg},  {{green, 2}, 4110, 76, 56, rightLeg},
        {{green, 3}, 4110, 76, 32, rightLeg}, {{green, 4}, 4110, 11, 56, leftLeg},
        {{green, 5}, 4110, 11, 32, leftLeg}};
    ASSERT_EQ(lights.elements().size(), 8u);
    EXPECT_EQ(lights.header().mouseTable[0].helpId, 43825);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const auto& lamp = elementOf<Icon>(lights, lamps[i].role);
        EXPECT_LT(indexOf(lights, bitmapGearLightsFace), indexOf(lights, lamps[i].role));
        EXPECT_EQ(lamp.h.bitmapId, lamps[i].bitmap);
        EXPECT_EQ(lamp.h.x, lamps[i].x);
        EXPECT_EQ(lamp.h.y, lamps[i].y);
        EXPECT_EQ(lamp.source.token, lamps[i].token);
        EXPECT_EQ(lamp.states, 1);
        EXPECT_EQ(lamp.h.imageFlags, 0x7u);
        EXPECT_EQ(lamp.h.failures[0].key, 20);
        EXPECT_EQ(lamp.h.failures[0].action, 3);
        EXPECT_EQ(lamp.h.failures[1].key, 0);
    }

    EXPECT_LT(indexOf(door, bitmapGearDoorLampDark), indexOf(door, bitmapGearDoorLampLit));
    EXPECT_EQ(elementOf<Icon>(door, bitmapGearDoorLampLit).h.failures[0].action, 2);
    EXPECT_STREQ(door.header().mouseTable[1].action.tooltip, "Gear door light");
}

// The lever shows changes of the flap setting, not the setting itself: a fall tips it up, a rise
// tips it down, and after nine drawings it returns to the centre. The hold is counted in frames,
// so these tests set no clock.
class FlapsSwitch : public HostTest {
  protected:
    host::Placement& flapSwitch = place("Flaps_Switch");

    // Enough drawings at one setting for any hold to run out.
    void settle(double setting) {
        sim.set(flapSetting, setting);
        // Ten frames cover nine held drawings and the one that centres the lever. They also make
        // this setting the one that the next change is compared with.
        for (int i = 0; i < 10; ++i)
            panel.frame();
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_EQ(viewOf(flapSwitch, flapLever).value, 0);
    }
    std::vector<double> drawings(int n) {
        std::vector<double> shown;
        for (int i = 0; i < n; ++i) {
            panel.frame();
            shown.push_back(viewOf(flapSwitch, flapLever).value);
        }
        return shown;
    }
};

constexpr double centred = 0, pushedUp = 1, pushedDown = 2;

TEST_F(FlapsSwitch, HoldsATippedLeverForNineDrawings) {
    settle(2);
    sim.set(flapSetting, 1);
    std::vector<double> expected(9, pushedUp);
    expected.push_back(centred);
    EXPECT_EQ(drawings(10), expected);

    // No settle() is needed: the tenth drawing above centred the lever, and 3 is now compared with
    // 1, a rise.
    sim.set(flapSetting, 3);
    expected.assign(9, pushedDown);
    expected.push_back(centred);
    EXPECT_EQ(drawings(10), expected);
}

TEST_F(FlapsSwitch, ARiseDuringTheUpHoldTurnsItDownAtOnce) {
    settle(2);
    sim.set(flapSetting, 1);
    EXPECT_EQ(drawings(3), (std::vector<double>{pushedUp, pushedUp, pushedUp}));
    sim.set(flapSetting, 1.5);
    // The turn starts a full count of nine drawings, not the six that were left of the upward
    // hold.
    std::vector<double> expected(9, pushedDown);
    expected.push_back(centred);
    EXPECT_EQ(drawings(10), expected);
}

TEST_F(FlapsSwitch, AreasSendTheFlapEventsAndTheLeverWaitsForTheSimulator) {
    settle(1);
    EXPECT_TRUE(flapSwitch.click(9, 14));
    EXPECT_TRUE(flapSwitch.click(68, 113));
    EXPECT_FALSE(flapSwitch.click(8, 30));
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyFlapsUp, 0}, {keyFlapsDown, 0}}));
    // The clicks only queue key events and the setting stays at 1, so the lever must not tip. It
    // moves when the simulator's setting changes, not on the click.
    EXPECT_EQ(drawings(1), (std::vector<double>{centred}));

    const MouseArea* a = flapSwitch.header().mouseTable;
    EXPECT_EQ(a[0].helpId, 43901);
    EXPECT_EQ(a[1].cursor, 2);
    EXPECT_EQ(a[2].cursor, 1);
    const auto& lever = elementOf<Icon>(flapSwitch, flapLever);
    EXPECT_LT(indexOf(flapSwitch, bitmapFlapsSwitchPlate), indexOf(flapSwitch, flapLever));
    EXPECT_EQ(lever.h.bitmapId, 3460);
    EXPECT_EQ(lever.h.y, 35);
    EXPECT_EQ(lever.states, 3);
    EXPECT_EQ(lever.source.token, flapSetting);
}

TEST_F(HostTest, FlapNeedleClosesAnEighthOfTheGapEachDrawing) {
    host::Placement& dial = place("Flaps_Position");
    sim.set(flapPosition, 5000);
    panel.frame();
    // The filter's value can carry over from an earlier test in the same process, so the first
    // drawing is taken as it comes and only the step from one drawing to the next is checked.
    // Starting from 0, the values would be 625, then 1171.875.
    double shown = viewOf(dial, flapNeedle).value;
    for (int i = 0; i < 5; ++i) {
        panel.frame();
        double next = 0.125 * 5000 + 0.875 * shown;
        EXPECT_DOUBLE_EQ(viewOf(dial, flapNeedle).value, next);
        shown = next;
    }

    const auto& needle = elementOf<Needle>(dial, flapNeedle);
    EXPECT_EQ(elementOf<StaticImage>(dial, bitmapFlapsPositionFace).h.imageFlags, 0x4003u);
    // The needle over the face, under the bezel.
    EXPECT_LT(indexOf(dial, bitmapFlapsPositionFace), indexOf(dial, flapNeedle));
    EXPECT_LT(indexOf(dial, flapNeedle), indexOf(dial, bitmapFlapsPositionBezel));
    EXPECT_EQ(needle.h.bitmapId, 1480);
    EXPECT_EQ(needle.h.x, 184);
    EXPECT_EQ(needle.h.pivotX, 5);
    EXPECT_EQ(needle.h.pivotY, 4);
    EXPECT_EQ(needle.h.imageFlags, 0x4083u);
    EXPECT_EQ(needle.h.failures[0].key, 20);
    EXPECT_EQ(needle.h.failures[0].action, 0);
    EXPECT_EQ(needle.source.token, flapPosition);
    ASSERT_EQ(needle.tableRows, 5);
    EXPECT_EQ(needle.table[0].value, 16382);
    EXPECT_EQ(needle.table[4].value, 0);
    EXPECT_EQ(needle.table[4].y, 59);
    EXPECT_EQ(dial.header().mouseTable[0].helpId, 43812);
}

using FlapsFirstDrawing = systems_testing::FreshModuleTest;

// These numbers hold only if the filter starts at 0, hence the fresh module. 8000 / 8 is 1000,
// then 1000 + 0.875 * 1000 is 1875, then 1000 + 0.875 * 1875 is 2640.625.
TEST_F(FlapsFirstDrawing, NeedleStartsFromZero) {
    host::Placement& dial = place("Flaps_Position");
    sim.set(flapPosition, 8000);
    const double expected[] = {1000, 1875, 1000 + 0.875 * 1875};
    for (double value : expected) {
        panel.frame();
        EXPECT_DOUBLE_EQ(viewOf(dial, flapNeedle).value, value);
    }
}

// After n drawings from 0 the needle has covered 1 - 0.875^n of the step: 0.487 after five, about
// 7980, and 0.551 after six, about 9030, on either side of the half at 8191.
TEST_F(FlapsFirstDrawing, FullStepPassesHalfWayAtTheSixthDrawing) {
    host::Placement& dial = place("Flaps_Position");
    sim.set(flapPosition, 16382);
    panel.frame();
    EXPECT_DOUBLE_EQ(viewOf(dial, flapNeedle).value, 16382 / 8.0);
    for (int i = 2; i <= 5; ++i)
        panel.frame();
    EXPECT_LT(viewOf(dial, flapNeedle).value, 16382 / 2.0);
    panel.frame();
    EXPECT_GT(viewOf(dial, flapNeedle).value, 16382 / 2.0);
}

// With nothing drawn before, the setting is compared with a start below 1, so 1 reads as a rise
// and the lever tips down for the usual nine drawings.
TEST_F(FlapsFirstDrawing, ASettingAboveZeroCountsAsAnIncrease) {
    host::Placement& flapSwitch = place("Flaps_Switch");
    sim.set(flapSetting, 1);
    for (int i = 0; i < 9; ++i) {
        panel.frame();
        EXPECT_EQ(viewOf(flapSwitch, flapLever).value, pushedDown) << i;
    }
    panel.frame();
    EXPECT_EQ(viewOf(flapSwitch, flapLever).value, centred);
}

} // namespace
