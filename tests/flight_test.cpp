// The flight instruments through the host: attitude indicators, drum altimeter, turn
// coordinator, vertical speed, accelerometer, Mach meter, compass and marker.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

using Tokens = std::initializer_list<std::pair<int32_t, double>>;

// The direction of a needle's angle, in [0, 360).
double direction(double degrees) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and the next line turns it
    // into 270; 450 becomes 90.
    double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

// Feet per minute to metres per second, at 3.28084 feet to the metre, then times 256: 1000 gives
// about 1300.48. The needle cases feed the vertical speed token in this unit.
constexpr double fpm(double feetPerMinute) {
    return feetPerMinute / 3.28084 / 60 * 256;
}

} // namespace

// Common base of the suites below. A test either calls show() for one gauge and one frame, or
// calls place(), set() and panel.frame() itself when it needs several gauges, changed elements or
// several frames.
class FlightTest : public HostTest {
  protected:
    // Places and installs the gauge, sets the tokens and runs one frame.
    host::Placement& show(const char* gauge, Tokens tokens, const std::string& parameters = "") {
        // The tokens are set between placing and the frame, so what a test reads from the returned
        // placement is what this one frame made of them.
        host::Placement& p = place(gauge, parameters);
        set(tokens);
        panel.frame();
        return p;
    }
    // Touches only the tokens listed. A later call in the same test adds to the earlier ones, and
    // nothing shows until the next panel.frame().
    void set(Tokens tokens) {
        for (auto [token, value] : tokens)
            sim.set(token, value);
    }
    // The view's single number: the state of an icon, where -1 is hidden, or the value a needle
    // stands at.
    double value(const host::Placement& p, Role element) { return viewOf(p, element).value; }
    // The second of a view's values; the first is x and, for a sprite, the third is its angle. It
    // is in the element's own units, and pixels come from multiplying by the element's yScale.
    double y(const host::Placement& p, Role element) { return viewOf(p, element).values[1]; }
};

// ---- needles against their dial points ----

struct FlightNeedleCase {
    const char* gauge;
    Role element;
    int32_t token;
    // In the token's raw unit, not the dial's: Mach 0.9 is 18432, since the Mach token counts
    // 20480 to Mach 1.
    double value;
    int32_t x, y; // the dial point the needle must point at
};

// GoogleTest builds a new fixture object for each parameter, so every case places its own gauge.
// The other parameterized suites here work the same way.
class NeedlePoints : public FlightTest, public ::testing::WithParamInterface<FlightNeedleCase> {};

// Checks a needle by geometry and not by a stored angle: the bearing from the needle's pivot to a
// point on the dial must equal the angle drawn. The drawn angle is folded into one turn first,
// because it may be negative or exceed 360.
TEST_P(NeedlePoints, PointAtTheirDialPoint) {
    const FlightNeedleCase& c = GetParam();
    host::Placement& p = show(c.gauge, {{c.token, c.value}});
    const Needle& needle = elementOf<Needle>(p, c.element);
    // A wrong element kind ends the case here, before the pivot is used for the bearing.
    ASSERT_EQ(needle.h.kind, kindNeedle);
    EXPECT_NEAR(direction(viewOf(p, c.element).angle),
                host::bearing(needle.h.x, needle.h.y, c.x, c.y), 1e-9);
}

// Stops are tested by giving a value at the stop and one beyond it the same dial point. Turn rate
// 1152 / 256 is 4.5 and 2560 / 256 is 10, yet both expect (184, 220). With 624 to 1 g, the
// accelerometer's 2808 is 4.5 g and -1248 is -2 g, both past their stops. Mach 20480 is 1.0 and
// 30720 is 1.5, with one point for both.
INSTANTIATE_TEST_SUITE_P(
    Flight, NeedlePoints,
    ::testing::Values(
        // ADI bank pointer and pitch-trim knob; the knob's ends are stops.
        FlightNeedleCase{"ADI", bitmapAdiBankPointer, tokenBank, -90, 160, 150},
        FlightNeedleCase{"ADI", bitmapAdiBankPointer, tokenBank, 90, 140, 150},
        FlightNeedleCase{"ADI", bitmapAdiPitchTrimKnob, tokenAttitudeBar, 100, 15, 243},
        FlightNeedleCase{"ADI", bitmapAdiPitchTrimKnob, tokenAttitudeBar, 99.5, 15, 243},
        FlightNeedleCase{"ADI", bitmapAdiPitchTrimKnob, tokenAttitudeBar, 0, 61, 240},
        FlightNeedleCase{"ADI", bitmapAdiPitchTrimKnob, tokenAttitudeBar, -100, 64, 285},
        // The standby knob turns the other way.
        FlightNeedleCase{"Standby_Attitude", bitmapStandbyAttitudeKnob, tokenAttitudeBar, -100, 222,
                         223},
        FlightNeedleCase{"Standby_Attitude", bitmapStandbyAttitudeKnob, tokenAttitudeBar, 0, 260,
                         223},
        FlightNeedleCase{"Standby_Attitude", bitmapStandbyAttitudeKnob, tokenAttitudeBar, 100, 298,
                         223},
        // Altimeter pointer: 0 feet up, 500 down; setting knob 1013 right, 1070 left.
        FlightNeedleCase{"Altimeter", bitmapAltimeterPointer, tokenAltitude, 0, 150, 100},
        FlightNeedleCase{"Altimeter", bitmapAltimeterPointer, tokenAltitude, 500, 150, 200},
        FlightNeedleCase{"Altimeter", bitmapAltimeterSettingKnob, tokenBaroSetting, 1013, 48, 257},
        FlightNeedleCase{"Altimeter", bitmapAltimeterSettingKnob, tokenBaroSetting, 1070, 0, 257},
        // Turn needle: the callback divides by 256; stops at 4.5 either way.
        FlightNeedleCase{"Turn_Coordinator", bitmapTurnCoordinatorTurnNeedle, tokenTurnRate, 1152,
                         184, 220},
        FlightNeedleCase{"Turn_Coordinator", bitmapTurnCoordinatorTurnNeedle, tokenTurnRate, 2560,
                         184, 220},
        FlightNeedleCase{"Turn_Coordinator", bitmapTurnCoordinatorTurnNeedle, tokenTurnRate, -1152,
                         118, 220},
        FlightNeedleCase{"Turn_Coordinator", bitmapTurnCoordinatorTurnNeedle, tokenTurnRate, -2560,
                         118, 220},
        // Vertical speed: stops at 6000 feet per minute either way.
        FlightNeedleCase{"Vertical_Speed", bitmapVerticalSpeedNeedle, tokenVerticalSpeed, fpm(0),
                         32, 150},
        FlightNeedleCase{"Vertical_Speed", bitmapVerticalSpeedNeedle, tokenVerticalSpeed, fpm(1000),
                         61, 75},
        FlightNeedleCase{"Vertical_Speed", bitmapVerticalSpeedNeedle, tokenVerticalSpeed, fpm(6000),
                         265, 131},
        FlightNeedleCase{"Vertical_Speed", bitmapVerticalSpeedNeedle, tokenVerticalSpeed, fpm(6500),
                         265, 131},
        FlightNeedleCase{"Vertical_Speed", bitmapVerticalSpeedNeedle, tokenVerticalSpeed,
                         fpm(-6500), 268, 172},
        FlightNeedleCase{"Vertical_Speed", bitmapVerticalSpeedNeedle, tokenVerticalSpeed,
                         fpm(-20000), 268, 172},
        // Accelerometer: 1 g at the left, stops at -1 g and 4 g.
        FlightNeedleCase{"Accelerometer", bitmapAccelerometerNeedle, tokenLoadFactor, 624, 34, 150},
        FlightNeedleCase{"Accelerometer", bitmapAccelerometerNeedle, tokenLoadFactor, 2808, 263,
                         187},
        FlightNeedleCase{"Accelerometer", bitmapAccelerometerNeedle, tokenLoadFactor, -1248, 229,
                         238},
        // Mach meter: 0 at the top, Mach 0.9 at the left, stop from Mach 1 on.
        FlightNeedleCase{"Machmeter", bitmapMachmeterNeedle, tokenMach, 0, 150, 30},
        FlightNeedleCase{"Machmeter", bitmapMachmeterNeedle, tokenMach, 18432, 30, 150},
        FlightNeedleCase{"Machmeter", bitmapMachmeterNeedle, tokenMach, 20480, 131, 41},
        FlightNeedleCase{"Machmeter", bitmapMachmeterNeedle, tokenMach, 30720, 131, 41}));

TEST_F(FlightTest, ScaleValuesAreTheDoubleFiguresOfTheirMarks) {
    // Computed in this order in double precision; other orders round differently.
    host::Placement& vsi = place("Vertical_Speed");
    // Row 6 is the mark for 1000 feet per minute, in the unit of fpm(). The comparison is exact on
    // purpose, so a change in the order of the divisions can fail here even though the needle
    // would not visibly move.
    EXPECT_EQ(elementOf<Needle>(vsi, bitmapVerticalSpeedNeedle).table[6].value, 1300.4799583846413);
    host::Placement& mach = place("Machmeter");
    // Row 4 is Mach 0.7: 0.7 * 20480 is 14336 on paper, while the double product is one step below
    // it.
    EXPECT_EQ(elementOf<Needle>(mach, bitmapMachmeterNeedle).table[4].value, 14335.999999999998);
}

// 12288 / 20480 is Mach 0.6, which has no row of its own here, so the needle has to be
// interpolated. Strict comparisons on both sides show that it did not snap to the row at 0.5 or
// the one at 0.7.
TEST_F(FlightTest, MachSixTenthsLiesBetweenTheHalfAndSevenTenthsRows) {
    host::Placement& p = show("Machmeter", {{tokenMach, 12288}});
    const Needle& needle = elementOf<Needle>(p, bitmapMachmeterNeedle);
    double angle = viewOf(p, bitmapMachmeterNeedle).angle;
    EXPECT_GT(angle, needle.table[3].hostAngle);
    EXPECT_LT(angle, needle.table[4].hostAngle);
}

// ---- ADI and standby attitude ----

struct PitchCase {
    const char* gauge;
    Role sprite;
    double pitch;
    // The sprite's y value after the stop, in the degrees of the pitch token and not in pixels.
    double shown;
};

class PitchStops : public FlightTest, public ::testing::WithParamInterface<PitchCase> {};

// Bank is held at -17 in every case, so the second check shows that the card still turns by the
// full bank while its pitch is stopped.
TEST_P(PitchStops, LimitTheCardsTravel) {
    const PitchCase& c = GetParam();
    host::Placement& p = show(c.gauge, {{tokenPitch, c.pitch}, {tokenBank, -17}});
    EXPECT_EQ(y(p, c.sprite), c.shown);
    EXPECT_EQ(viewOf(p, c.sprite).values[2], -17) << "the card turns with the bank";
}

INSTANTIATE_TEST_SUITE_P(
    Flight, PitchStops,
    ::testing::Values(PitchCase{"ADI", bitmapAdiHorizonCard, 55, 40},
                      PitchCase{"ADI", bitmapAdiHorizonCard, -55, -40},
                      PitchCase{"ADI", bitmapAdiHorizonCard, 40, 40},
                      PitchCase{"ADI", bitmapAdiHorizonCard, -12.5, -12.5},
                      PitchCase{"Standby_Attitude", bitmapStandbyAttitudePitchCard, 50, 45},
                      PitchCase{"Standby_Attitude", bitmapStandbyAttitudePitchCard, -50, -45},
                      PitchCase{"Standby_Attitude", bitmapStandbyAttitudePitchCard, 44.5, 44.5},
                      // The bank ring has no pitch token: it only turns.
                      PitchCase{"Standby_Attitude", bitmapStandbyAttitudeBankRing, 50, 0}));

TEST_F(FlightTest, PitchStopsInPixels) {
    host::Placement& adi = show("ADI", {{tokenPitch, 55}});
    // The stop of 40 degrees times the sprite's scale of 2.6 pixels per degree is 104.
    EXPECT_DOUBLE_EQ(
        y(adi, bitmapAdiHorizonCard) * elementOf<Sprite>(adi, bitmapAdiHorizonCard).yScale, 104);
    host::Placement& standby = show("Standby_Attitude", {{tokenPitch, 50}});
    // Here 45 degrees times 1.88 pixels per degree is 84.6.
    EXPECT_DOUBLE_EQ(y(standby, bitmapStandbyAttitudePitchCard) *
                         elementOf<Sprite>(standby, bitmapStandbyAttitudePitchCard).yScale,
                     84.6);
}

struct BarCase {
    int32_t directorOn;
    double pitch, pitchCommand, bank, bankCommand;
    // The limits are fixed in pixels, so they differ as slider values: 30 pixels are 10 for the
    // pitch bar (30 / 3) and 15 for the bank bar (30 / 2). The parked places are 60 / 3 = 20 and
    // -70 / 2 = -35.
    double pitchBar, bankBar; // slider values; pixels are these times the scales 3 and 2
};

// These name the elements. BarCase has members with the same names that hold the expected
// positions, so c.pitchBar is a number to compare and plain pitchBar is the bar to look up.
constexpr int32_t pitchBar = bitmapAdiPitchCommandBar, bankBar = bitmapAdiBankCommandBar;

class SteeringBars : public FlightTest, public ::testing::WithParamInterface<BarCase> {};

// With the director on, each bar shows command less attitude, limited, and the bank bar has the
// sign reversed. The pitch bar may move only in y and the bank bar only in x, so the other axis of
// each must stay 0.
TEST_P(SteeringBars, FollowTheCommandsWithinThirtyPixels) {
    const BarCase& c = GetParam();
    host::Placement& p = show("ADI", {{tokenFlightDirector, c.directorOn},
                                      {tokenPitch, c.pitch},
                                      {tokenFdPitch, c.pitchCommand},
                                      {tokenBank, c.bank},
                                      {tokenFdBank, c.bankCommand}});
    EXPECT_DOUBLE_EQ(y(p, pitchBar), c.pitchBar);
    EXPECT_DOUBLE_EQ(viewOf(p, pitchBar).values[0], 0);
    EXPECT_DOUBLE_EQ(viewOf(p, bankBar).values[0], c.bankBar);
    EXPECT_DOUBLE_EQ(y(p, bankBar), 0);
}

// Worked cases: pitch 5 with command 8 gives 3, inside the limit of 10. Bank 10 with command 14
// gives 4, shown as -4. Bank 10 with command 50 gives 40, which is cut to 15 and shown as -15.
INSTANTIATE_TEST_SUITE_P(
    Flight, SteeringBars,
    ::testing::Values(
        // Flight director off (anything but 1): parked 60 pixels down and 70 pixels left.
        BarCase{0, 5, 30, 10, -40, 20, -35}, BarCase{0, 0, 0, 0, 0, 20, -35},
        BarCase{2, 5, 6, 10, 11, 20, -35}, BarCase{-1, 5, 6, 10, 11, 20, -35},
        // On: 25 degrees above moves the pitch bar 30 pixels, as 10 does.
        BarCase{1, 5, 30, 0, 0, 10, 0}, BarCase{1, 5, 15, 0, 0, 10, 0},
        BarCase{1, 5, 8, 0, 0, 3, 0}, BarCase{1, 5, -30, 0, 0, -10, 0},
        // The bank bar moves against the sign of the difference, 30 pixels at most.
        BarCase{1, 0, 0, 10, 50, 0, -15}, BarCase{1, 0, 0, 10, -30, 0, 15},
        BarCase{1, 0, 0, 10, 14, 0, -4},
        // Commands equal to the attitude: both bars at rest.
        BarCase{1, 7, 7, -12, -12, 0, 0}));

TEST_F(FlightTest, SteeringBarsTakeTheirLimitsFromTheirOwnScale) {
    host::Placement& p = place("ADI");
    // The scales are changed in the placed elements before the first frame. If the callback used
    // fixed slider limits instead of dividing pixels by the scale, the expectations below would
    // fail.
    elementOf<Slider>(p, pitchBar).yScale = 6;
    elementOf<Slider>(p, bankBar).xScale = 5;
    set({{tokenFlightDirector, 0}});
    panel.frame();
    // Parked: 60 / 6 = 10 for the pitch bar and -70 / 5 = -14 for the bank bar.
    EXPECT_DOUBLE_EQ(y(p, pitchBar), 10);
    EXPECT_DOUBLE_EQ(viewOf(p, bankBar).values[0], -14);
    set({{tokenFlightDirector, 1},
         {tokenPitch, 0},
         {tokenFdPitch, 40},
         {tokenBank, 0},
         {tokenFdBank, 40}});
    panel.frame();
    // Both differences are 40, past either limit: 30 / 6 = 5 for pitch, and 30 / 5 = 6 for bank
    // with its sign reversed.
    EXPECT_DOUBLE_EQ(y(p, pitchBar), 5);
    EXPECT_DOUBLE_EQ(viewOf(p, bankBar).values[0], -6);
}

struct FlagCase {
    // declaredSource is the value given to tokenGyroFlag. It must have no effect on the flags; the
    // failure tokens alone decide them.
    int32_t instrumentFailure, gyroFailure, declaredSource;
    double gyroFlag, computerFlag; // 0 shown, -1 hidden
};

class AttitudeFlags : public FlightTest, public ::testing::WithParamInterface<FlagCase> {};

// Both gauges are placed under the same tokens and updated by one frame, so the ADI's gyro flag
// and the standby's are held to the same rule.
TEST_P(AttitudeFlags, ShowOnTheirFailureTokens) {
    const FlagCase& c = GetParam();
    set({{tokenInstrumentFailure, c.instrumentFailure},
         {tokenGyroFailure, c.gyroFailure},
         {tokenGyroFlag, c.declaredSource}});
    host::Placement& adi = place("ADI");
    host::Placement& standby = place("Standby_Attitude");
    panel.frame();
    EXPECT_EQ(value(adi, bitmapAdiGyroOffFlag), c.gyroFlag);
    EXPECT_EQ(value(adi, bitmapAdiComputerOffFlag), c.computerFlag);
    EXPECT_EQ(value(standby, bitmapStandbyAttitudeGyroFlag), c.gyroFlag);
}

// Any nonzero gyro failure counts, -7 as well as 1, and it shows the gyro flags only. An
// instrument failure shows the computer flag as well. The case with declaredSource 1 and no
// failure keeps everything hidden.
INSTANTIATE_TEST_SUITE_P(Flight, AttitudeFlags,
                         ::testing::Values(FlagCase{0, 0, 0, -1, -1}, FlagCase{0, 0, 1, -1, -1},
                                           FlagCase{0, 1, 0, 0, -1}, FlagCase{0, -7, 0, 0, -1},
                                           FlagCase{1, 0, 0, 0, 0}, FlagCase{1, 1, 0, 0, 0}));

// One token drives both symbols, each over its own travel: 26 pixels on the ADI and 30 on the
// standby. A positive adjustment gives a negative y, which is up, since positive y is down on
// these gauges.
TEST_F(FlightTest, AttitudeAdjustmentMovesBothAircraftSymbols) {
    constexpr int32_t adiSymbol = bitmapAdiMiniatureAircraft,
                      standbySymbol = bitmapStandbyAttitudeAircraftSymbol;
    host::Placement& adi = place("ADI");
    host::Placement& standby = place("Standby_Attitude");
    set({{tokenAttitudeBar, 100}});
    panel.frame();
    EXPECT_DOUBLE_EQ(y(adi, adiSymbol) * elementOf<Slider>(adi, adiSymbol).yScale, -26);
    EXPECT_DOUBLE_EQ(y(standby, standbySymbol) * elementOf<Slider>(standby, standbySymbol).yScale,
                     -30);
    set({{tokenAttitudeBar, -100}});
    panel.frame();
    EXPECT_DOUBLE_EQ(y(adi, adiSymbol) * elementOf<Slider>(adi, adiSymbol).yScale, 26);
    EXPECT_DOUBLE_EQ(y(standby, standbySymbol) * elementOf<Slider>(standby, standbySymbol).yScale,
                     30);
}

// ---- clicks ----

struct ClickCase {
    const char* gauge;
    int32_t x, y;
    uint32_t flags;
    // When this is not 0, exactly one event is expected, with 0 as its second field.
    int32_t keyEvent; // 0: no key event
};

class KnobClicks : public FlightTest, public ::testing::WithParamInterface<ClickCase> {};

// The click goes straight to the placement and the event must be there at once, without a frame.
// Comparing the whole vector also catches a click that sends its event twice or sends a second
// one.
TEST_P(KnobClicks, SendTheirHalfsEvent) {
    const ClickCase& c = GetParam();
    host::Placement& p = place(c.gauge);
    p.mouse(c.x, c.y, c.flags);
    if (c.keyEvent == 0)
        EXPECT_TRUE(sim.keyEvents.empty());
    else
        EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{c.keyEvent, 0}}));
}

// The halves are told apart by x: on the ADI, x 10 is up and x 50 is down, while on the standby
// and the altimeter the left half is down. A held button's repeat acts like a click. Points off
// the knobs, such as (150, 150), send nothing, and neither does the accelerometer.
INSTANTIATE_TEST_SUITE_P(
    Flight, KnobClicks,
    ::testing::Values(ClickCase{"ADI", 10, 250, mouseLeftClick, keyAttitudeBarUp},
                      ClickCase{"ADI", 50, 250, mouseLeftClick, keyAttitudeBarDown},
                      ClickCase{"ADI", 50, 250, mouseLeftRepeat, keyAttitudeBarDown},
                      ClickCase{"ADI", 150, 150, mouseLeftClick, 0},
                      ClickCase{"Standby_Attitude", 230, 250, mouseLeftClick, keyAttitudeBarDown},
                      ClickCase{"Standby_Attitude", 270, 250, mouseLeftClick, keyAttitudeBarUp},
                      ClickCase{"Altimeter", 10, 250, mouseLeftClick, keyBaroDown},
                      ClickCase{"Altimeter", 30, 250, mouseLeftRepeat, keyBaroUp},
                      ClickCase{"Altimeter", 150, 150, mouseLeftClick, 0},
                      ClickCase{"Accelerometer", 30, 260, mouseLeftClick, 0}));

// ---- altimeter ----

constexpr int32_t altitudeTens = bitmapAltimeterTensStrip,
                  altitudeHundreds = bitmapAltimeterHundredsStrip,
                  altitudeThousands = bitmapAltimeterThousandsStrip,
                  altitudeTenThousands = bitmapAltimeterTenThousandsStrip;
// The setting's four drums show one strip, drawn units first.
constexpr Role settingUnits{bitmapAltimeterSettingStrip, 0},
    settingTens{bitmapAltimeterSettingStrip, 1}, settingHundreds{bitmapAltimeterSettingStrip, 2},
    settingThousands{bitmapAltimeterSettingStrip, 3};

struct AltitudeCase {
    double altitude;
    // Where each drum stands, in feet: a whole multiple of its step at rest, and something between
    // two multiples while it rolls.
    double tens, hundreds, thousands, tenThousands;
};

class AltitudeDrums : public FlightTest, public ::testing::WithParamInterface<AltitudeCase> {};

// A drum rests at its step until the altitude is just short of the next one, then rolls over to
// it. At 234.8 the tens drum still rests at 30; at 239.75 it is halfway to 40 and shows 35.
TEST_P(AltitudeDrums, RollOnlyWithinTheZoneBeforeEachStep) {
    const AltitudeCase& c = GetParam();
    host::Placement& p = show("Altimeter", {{tokenAltitude, c.altitude}});
    EXPECT_NEAR(y(p, altitudeTens), c.tens, 1e-9);
    EXPECT_NEAR(y(p, altitudeHundreds), c.hundreds, 1e-9);
    EXPECT_NEAR(y(p, altitudeThousands), c.thousands, 1e-9);
    EXPECT_NEAR(y(p, altitudeTenThousands), c.tenThousands, 1e-9);
}

// The higher drums start rolling earlier: hundreds are halfway at 299.5, thousands at 997.5, where
// hundreds still rest at 900. For -5, flooring to tens gives -10, which wraps to 90 in a cycle of
// 100; the others wrap likewise to 900, 9000 and 90000.
INSTANTIATE_TEST_SUITE_P(
    Flight, AltitudeDrums,
    ::testing::Values(AltitudeCase{234.8, 30, 200, 0, 0}, AltitudeCase{239.75, 35, 200, 0, 0},
                      AltitudeCase{299.5, 90, 250, 0, 0}, AltitudeCase{997.5, 90, 900, 500, 0},
                      AltitudeCase{1000, 0, 0, 1000, 0}, AltitudeCase{9997.5, 90, 900, 9500, 5000},
                      AltitudeCase{12345, 40, 300, 2000, 10000},
                      // True floors: negative altitudes wrap into range.
                      AltitudeCase{-5, 90, 900, 9000, 90000},
                      AltitudeCase{-120, 80, 800, 9000, 90000}));

struct SettingCase {
    double millibars;
    // Drum positions in millibars, each a multiple of the drum's step while it rests.
    double units, tens, hundreds, thousands;
};

class SettingDrums : public FlightTest, public ::testing::WithParamInterface<SettingCase> {};

// The units drum rolls all the time, so 1013.25 shows 3.25. The others move only during the last
// millibar before their step, all together when several are due.
TEST_P(SettingDrums, StepInTheLastMillibar) {
    const SettingCase& c = GetParam();
    host::Placement& p = show("Altimeter", {{tokenBaroSetting, c.millibars}});
    EXPECT_NEAR(y(p, settingUnits), c.units, 1e-9);
    EXPECT_NEAR(y(p, settingTens), c.tens, 1e-9);
    EXPECT_NEAR(y(p, settingHundreds), c.hundreds, 1e-9);
    EXPECT_NEAR(y(p, settingThousands), c.thousands, 1e-9);
}

// At 999.5 three drums are halfway through their step at once: tens 95, hundreds 950, thousands
// 500. At 1019.5 only the tens roll, to 15. At 998 the last millibar has not begun, so the tens
// rest at 90.
INSTANTIATE_TEST_SUITE_P(Flight, SettingDrums,
                         ::testing::Values(SettingCase{999.5, 9.5, 95, 950, 500},
                                           SettingCase{1013, 3, 10, 0, 1000},
                                           SettingCase{1013.25, 3.25, 10, 0, 1000},
                                           SettingCase{1019.5, 9.5, 15, 0, 1000},
                                           SettingCase{998, 8, 90, 900, 0}));

TEST_F(FlightTest, DrumParametersComeFromTheElementsOwnRangeFields) {
    host::Placement& p = place("Altimeter");
    // A reference into the placed element, so the writes below take effect at the next frame.
    MovingImage& tens = elementOf<MovingImage>(p, altitudeTens);
    // A continuously rolling units drum, its cycle given in the other y bound.
    tens.xMin = 1;
    tens.xMax = 1;
    tens.yMin = 0;
    tens.yMax = 10;
    set({{tokenAltitude, 234.75}});
    panel.frame();
    // With both x bounds at 1 the drum never rests, and its cycle is now 10: 234.75 less 230 is
    // 4.75. The shipped parameters would give 30.
    EXPECT_NEAR(y(p, altitudeTens), 4.75, 1e-9);
    EXPECT_NEAR(y(p, altitudeHundreds), 200, 1e-9) << "the other drums keep their own parameters";
}

struct HatchCase {
    double altitude;
    // In the order of hatch flags 1 to 4, as the test reads them.
    double hundreds, hundredsUpper, thousands, tenThousands; // 0 shown, -1 hidden
};

class Hatches : public FlightTest, public ::testing::WithParamInterface<HatchCase> {};

// The hatches have two thresholds: the first three go away together at exactly 1000 feet and the
// fourth at 10000. The altitude is not rounded first, so 999.99 still shows all four, as does a
// negative altitude.
TEST_P(Hatches, CoverTheHighOrderDrumsAtLowAltitude) {
    const HatchCase& c = GetParam();
    host::Placement& p = show("Altimeter", {{tokenAltitude, c.altitude}});
    EXPECT_EQ(value(p, bitmapAltimeterHatchFlag1), c.hundreds);
    EXPECT_EQ(value(p, bitmapAltimeterHatchFlag2), c.hundredsUpper);
    EXPECT_EQ(value(p, bitmapAltimeterHatchFlag3), c.thousands);
    EXPECT_EQ(value(p, bitmapAltimeterHatchFlag4), c.tenThousands);
}

INSTANTIATE_TEST_SUITE_P(Flight, Hatches,
                         ::testing::Values(HatchCase{-50, 0, 0, 0, 0}, HatchCase{999, 0, 0, 0, 0},
                                           HatchCase{999.99, 0, 0, 0, 0},
                                           HatchCase{1000, -1, -1, -1, 0},
                                           HatchCase{9999, -1, -1, -1, 0},
                                           HatchCase{10000, -1, -1, -1, -1}));

// ---- turn coordinator ----

TEST_F(FlightTest, SlipBallRisesOnAParabola) {
    // 127 and -127 are mirror positions: x changes sign with the token while y depends only on its
    // size, so the ball climbs by the same 4.92 pixels on both sides.
    host::Placement& p = show("Turn_Coordinator", {{tokenSlipBall, 127}});
    constexpr int32_t slipBall = bitmapTurnCoordinatorSlipBall;
    const Slider& ball = elementOf<Slider>(p, slipBall);
    // The full deflection in pixels: 127 * 0.6640625 = 84.3359375.
    EXPECT_DOUBLE_EQ(viewOf(p, slipBall).values[0] * ball.xScale, 127 * 0.6640625);
    EXPECT_NEAR(y(p, slipBall) * ball.yScale, -4.92, 0.005);
    set({{tokenSlipBall, -127}});
    panel.frame();
    EXPECT_NEAR(y(p, slipBall) * ball.yScale, -4.92, 0.005) << "up on either side";
    set({{tokenSlipBall, 0}});
    panel.frame();
    // At the centre the curve must give exactly 0, hence no tolerance.
    EXPECT_EQ(y(p, slipBall), 0);
}

TEST_F(FlightTest, PowerIndicatorTurnsRedAtOrBelowTwenty) {
    host::Placement& p = place("Turn_Coordinator");
    // The first pair spells out its type so that the braced ones after it can take it. State 1 is
    // red and 0 is normal; 20.0 and 20.1 pin the threshold, with 20 itself on the red side.
    for (auto [supply, state] : {std::pair{0.0, 1.0}, {20.0, 1.0}, {20.1, 0.0}, {28.0, 0.0}}) {
        set({{tokenMainSupply, supply}});
        panel.frame();
        EXPECT_EQ(value(p, bitmapTurnCoordinatorPowerNormal), state) << "supply " << supply;
    }
}

// ---- accelerometer ----

// The two followers show one bitmap: the low one is drawn first.
constexpr Role lowFollower{bitmapAccelerometerFollowerNeedle, 0},
    highFollower{bitmapAccelerometerFollowerNeedle, 1};

// The two followers hold the lowest and highest load factor seen since the last reset. The steps
// build on each other, so their order matters: each expectation depends on the extremes the
// earlier frames left behind.
TEST_F(FlightTest, AccelerometerFollowersKeepTheExtremesUntilReset) {
    host::Placement& p = place("Accelerometer");
    const int32_t resetX = 11 + 27, resetY = 244 + 27;
    // Runs a frame before reading, because the followers learn of a new load factor only in a
    // frame.
    auto followers = [&] {
        panel.frame();
        return std::pair{value(p, lowFollower), value(p, highFollower)};
    };
    // A reset at 0 g puts both followers where they start when the module is loaded.
    set({{tokenLoadFactor, 0}});
    // The click itself takes the load factor as it stands. No frame runs at 0 g, yet the low
    // follower reads 0 in the first expectation.
    p.click(resetX, resetY);
    set({{tokenLoadFactor, 624}});
    EXPECT_EQ(followers(), (std::pair{0.0, 624.0})) << "the start value 0 stays below 1 g";
    // Now the reset happens at 624, so both followers close up on the current reading.
    p.click(resetX, resetY);
    EXPECT_EQ(followers(), (std::pair{624.0, 624.0}));

    set({{tokenLoadFactor, 1872}});
    // Called for its frame only: without it the gauge would never see 1872, and the high follower
    // would still be at 624 below.
    followers();
    set({{tokenLoadFactor, 624}});
    EXPECT_EQ(followers(), (std::pair{624.0, 1872.0}));
    set({{tokenLoadFactor, -300}});
    // A new low moves only the low follower; the high one keeps the earlier peak.
    EXPECT_EQ(followers(), (std::pair{-300.0, 1872.0}));

    // Module state: a kill and a new install keep the extremes.
    p.kill();
    p.install();
    set({{tokenLoadFactor, 624}});
    // 624 lies between the two extremes, so the frame run here changes neither, and the values
    // read are the ones that survived the reinstall.
    EXPECT_EQ(followers(), (std::pair{-300.0, 1872.0}));
    EXPECT_TRUE(sim.keyEvents.empty()) << "the reset sends nothing";
}

// ---- Mach meter ----

struct MachCase {
    const char* parameters;
    // The limit as a Mach token value, 20480 to Mach 1: 0.85 gives 17408, and 0.78 gives 15974.4,
    // stored as 15974.
    int32_t gaugeWord;
};

class MachLimit : public FlightTest, public ::testing::WithParamInterface<MachCase> {};

// The limit is read from the parameter text when the gauge is installed and kept in the
// placement's own header, so no frame is needed.
TEST_P(MachLimit, ComesFromTheParameterText) {
    const MachCase& c = GetParam();
    host::Placement& p = place("Machmeter", c.parameters);
    EXPECT_EQ(p.header().gaugeWord, c.gaugeWord);
    // A reinstall reads the word it stored.
    p.kill();
    p.install();
    EXPECT_EQ(p.header().gaugeWord, c.gaugeWord);
    // 18432, Mach 0.9, is the word every Machmeter starts from. Writing one placement's limit into
    // the template would pass it on to gauges placed later.
    EXPECT_EQ(module.find("Machmeter")->gaugeWord, 18432) << "the template stays as defined";
}

// The mark may stand anywhere in the text, as in "x MMO_0.85 y", but it must be in capitals, and
// one with # before it is ignored. Text that gives no usable limit leaves the default 18432.
INSTANTIATE_TEST_SUITE_P(Flight, MachLimit,
                         ::testing::Values(MachCase{"", 18432}, MachCase{"MMO_0.78", 15974},
                                           MachCase{"x MMO_0.85 y", 17408},
                                           MachCase{"MMO_1", 20480}, MachCase{"#MMO_0.78", 18432},
                                           MachCase{"mmo_0.78", 18432},
                                           // A limit the word cannot hold leaves it as it was.
                                           MachCase{"MMO_nan", 18432}, MachCase{"MMO_inf", 18432},
                                           MachCase{"MMO_1e30", 18432}, MachCase{"MMO_-1", 18432}));

// ---- compass and marker ----

TEST_F(FlightTest, CompassStripFollowsTheHeadingAtOneHeight) {
    // The heading becomes the strip's x value with its fraction kept, and y stays at 0 so the
    // strip only slides sideways.
    host::Placement& p = show("Magnetic_Compass", {{tokenMagneticHeading, 271.5}});
    EXPECT_EQ(viewOf(p, bitmapCompassHeadingStrip).values[0], 271.5);
    EXPECT_EQ(y(p, bitmapCompassHeadingStrip), 0);
}

TEST_F(FlightTest, MarkerLampLightsWhileAMarkerIsReceived) {
    host::Placement& p = place("Middle_Marker");
    // Any value other than 0 lights the lamp, including negative ones and fractions: 0.25 must not
    // be cut to 0 on the way. State 0 shows the lit bitmap and -1 hides it.
    for (auto [marker, state] : {std::pair{0.0, -1.0}, {1.0, 0.0}, {-1.0, 0.0}, {0.25, 0.0}}) {
        set({{tokenMarker, marker}});
        panel.frame();
        EXPECT_EQ(value(p, bitmapMarkerLampLit), state) << "marker at " << marker;
    }
}

// ---- tokens the simulator may deliver as NaN or infinity ----

TEST_F(FlightTest, NonFiniteTokensLeaveIconsInTheirStates) {
    // The order matters: the accelerometer is picked out below by its index, 5.
    const char* gauges[] = {"ADI",
                            "Standby_Attitude",
                            "Altimeter",
                            "Turn_Coordinator",
                            "Vertical_Speed",
                            "Accelerometer",
                            "Machmeter",
                            "Magnetic_Compass",
                            "Middle_Marker"};
    // The pointers are kept while more gauges are placed, so this relies on place() leaving
    // earlier placements where they are.
    std::vector<host::Placement*> placements;
    for (const char* g : gauges)
        placements.push_back(&place(g));
    host::Placement& accelerometer = *placements[5];
    set({{tokenLoadFactor, 624}});
    // Resets both followers to 624, which gives the NaN pass below known extremes to compare with.
    accelerometer.click(11 + 27, 244 + 27);

    const int32_t doubleTokens[] = {tokenMach,       tokenVerticalSpeed, tokenSlipBall,
                                    tokenTurnRate,   tokenAltitude,      tokenBaroSetting,
                                    tokenPitch,      tokenBank,          tokenMagneticHeading,
                                    tokenLoadFactor, tokenMarker,        tokenAttitudeBar,
                                    tokenMainSupply, tokenFdPitch,       tokenFdBank};
    // NaN has to come first. The follower check expects the extremes from the reset, and an
    // infinite load factor in an earlier pass could move them.
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        // Every token turns bad before the one frame, so callbacks that combine several of them,
        // such as the steering bars, get no finite operand from this list.
        for (int32_t t : doubleTokens)
            sim.set(t, bad);
        panel.frame();
        for (host::Placement* p : placements)
            for (size_t i = 0; i < p->elements().size(); ++i) {
                // Only icons are checked, since their state is a choice among a few values;
                // needles and sliders may show anything here.
                if (p->view(i).kind != kindIcon)
                    continue;
                double state = p->view(i).value;
                // A NaN state equals none of the three and so fails this check too.
                EXPECT_TRUE(state == -1 || state == 0 || state == 1)
                    << p->header().name << " element " << i << " state " << state;
            }
        if (std::isnan(bad)) {
            // No comparison holds for NaN: the extremes stay.
            EXPECT_EQ(value(accelerometer, lowFollower), 624);
            EXPECT_EQ(value(accelerometer, highFollower), 624);
        }
    }
}
