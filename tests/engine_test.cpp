// Engine and fuel gauges through the host: dials, fuel flow counter, fuel quantity, throttle
// quadrant, fuel levers and synchroscope.
#include <cmath>
#include <vector>

#include "host/core/frame_rate.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

using Events = std::vector<host::KeyEvent>;

class EngineTest : public HostTest {
  protected:
    // The parts the tests read, by what they show; the fuel counter's drums share one strip.
    static constexpr Role turbText = Role::ofKind(kindTextString),
                          turbNeedle = bitmapTurbTempNeedle, turbFlag = bitmapTurbTempFlag;
    static constexpr Role hpDisc1 = bitmapHpTurbineDisc1, hpDisc2 = bitmapHpTurbineDisc2;
    // The number after the bitmap picks one of the elements that share it: the tens drum is the
    // first, the thousands drum the last.
    static constexpr Role flowTens{bitmapFuelFlowCounterStrip, 0},
        flowHundreds{bitmapFuelFlowCounterStrip, 1}, flowThousands{bitmapFuelFlowCounterStrip, 2},
        flowNeedle = bitmapFuelFlowNeedle;

    // The angle a needle shows for a value, on a fresh update.
    double needleAngle(host::Placement& p, Role needle, int32_t tokenId, double value) {
        sim.set(tokenId, value);
        // Only this gauge's elements are updated, not a whole frame. The token keeps its value
        // afterwards for whatever the test does next.
        p.updateElements();
        return viewOf(p, needle).angle;
    }
};

// ---- engine dials ----

TEST_F(EngineTest, TurbineTemperatureReadoutIsCelsiusInFourCharacters) {
    struct Case {
        double rankine;
        const char* text;
        double needleAngle; // degrees clockwise from straight up
    };
    // 491.67 R is 0 C on the left mark, 1391.67 R is 500 C straight up.
    host::Placement& p = place("Turb_Temp");
    // The bearing from the dial's centre to the pixel of the 0 C mark, about 240 degrees, down and
    // to the left.
    const double zeroMark = host::bearing(150, 150, 48, 209);
    // The text rounds: 459.67 R is -17.8 C and reads -018. A number too long for the box loses its
    // last digit, so 10000 reads 1000. NAN marks the rows whose needle angle is not checked.
    const Case cases[] = {
        {491.67, "0000", zeroMark},
        {1391.67, "0500", 0.0},
        {459.67, "-018", NAN},
        {1662.39, "0650", NAN},
        {482.67, "-005", NAN}, // below the first mark: the host carries the needle on
        // 10000 C needs five characters: the box holds four.
        {18491.67, "1000", NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rankine);
        sim.set(tokenTurbineTemperature1, c.rankine);
        p.updateElements();
        EXPECT_EQ(viewOf(p, turbText).text, c.text);
        // The value behind the text stays unrounded and uncut, so it is 10000 where the box shows
        // 1000.
        EXPECT_NEAR(viewOf(p, turbText).value, (c.rankine - 491.67) / 1.8, 1e-9);
        if (!std::isnan(c.needleAngle)) {
            // The remainder folds the difference into half a turn either way, so angles a full
            // turn apart count as equal.
            EXPECT_NEAR(std::remainder(viewOf(p, turbNeedle).angle - c.needleAngle, 360), 0, 1e-9);
        }
    }
}

TEST_F(EngineTest, TurbineTemperatureFlagFollowsTheCommonFailureToken) {
    host::Placement& p = place("Turb_Temp");
    sim.set(tokenTurbineTemperature1, 1391.67);
    // Going back to 0 checks that the flag disappears again, and 7 that any non-zero value counts
    // as a failure. State 0 shows the flag and -1 hides it.
    for (int failure : {0, 1, 0, 7}) {
        SCOPED_TRACE(failure);
        sim.set(tokenInstrumentFailure, failure);
        p.updateElements();
        EXPECT_EQ(viewOf(p, turbFlag).value, failure != 0 ? 0 : -1);
        EXPECT_EQ(viewOf(p, turbText).text, "0500") << "the readout goes on while the flag shows";
    }
}

TEST_F(EngineTest, HighPressureDiscsRestFollowAndStop) {
    struct Case {
        double speed;
        double disc;
    };
    // Up to and including 50.8 a disc rests at 0. Just above, it jumps to the speed itself,
    // follows it, and stops at 53.5.
    const Case cases[] = {{0, 0},       {50.8, 0},    {50.81, 50.81},
                          {52.0, 52.0}, {53.5, 53.5}, {60, 53.5}};
    host::Placement& p = place("HP_Turbine_RPM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        sim.set(tokenHpTurbine1, c.speed);
        sim.set(tokenHpTurbine2, c.speed);
        p.updateElements();
        // Of a sprite's three values, index 2 is the one for the angle, after x and y.
        EXPECT_DOUBLE_EQ(viewOf(p, hpDisc1).values[2], c.disc);
        EXPECT_DOUBLE_EQ(viewOf(p, hpDisc2).values[2], c.disc);
    }
    // Each disc follows its own engine, turning its own way.
    sim.set(tokenHpTurbine1, 52.0);
    sim.set(tokenHpTurbine2, 0);
    p.updateElements();
    EXPECT_DOUBLE_EQ(viewOf(p, hpDisc1).values[2], 52.0);
    EXPECT_DOUBLE_EQ(viewOf(p, hpDisc2).values[2], 0);
    // Both discs get values of the same sign; the opposite scales are what turns them opposite
    // ways.
    EXPECT_DOUBLE_EQ(elementOf<Sprite>(p, hpDisc1).angleScale, -1.683);
    EXPECT_DOUBLE_EQ(elementOf<Sprite>(p, hpDisc2).angleScale, 1.683);
}

// The stops are checked without any angle written down: the needle for a value past the stop must
// stand where it stands for the value on the mark.
TEST_F(EngineTest, DialStopsHoldNeedlesAtTheirEndMarks) {
    struct Case {
        const char* gauge;
        Role needle;
        int32_t token;
        double beyond; // a value past the stop
        double mark;   // the value that sits on the stop's mark
    };
    const Case cases[] = {
        {"Oil_Press_Temp", bitmapOilPressureNeedle, tokenOilPressure1, 11000, 10800},
        {"Oil_Press_Temp", bitmapOilPressureNeedle, tokenOilPressure1, -50, 0},
        {"Torque", bitmapTorqueLongNeedle, tokenTorque1, -0.5, 0},
        {"Torque", bitmapTorqueShortNeedle, tokenTorque1, -0.5, 0},
        {"Fuel_Flow", flowNeedle, tokenFuelFlow1, 3500, 2976},
        {"Fuel_Qty_Left_Main", bitmapFuelQuantityNeedle, tokenLeftMainLevel, 9e9, 8e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gauge) + " " + std::to_string(c.beyond));
        host::Placement& p = place(c.gauge);
        sim.set(tokenLeftMainCapacity, 500); // a tank to fill: its needle reads kilograms
        // The capacity is read at install, and placing the gauge has already installed it once, so
        // it has to be installed again for the 500 to count.
        p.install();
        // Each call sets the token and updates afresh, so it does not matter which of the two runs
        // first.
        EXPECT_NEAR(needleAngle(p, c.needle, c.token, c.beyond),
                    needleAngle(p, c.needle, c.token, c.mark), 1e-9);
    }
}

// The bar turns 0.9 degrees for each unit of difference, back from 90: for 1200 against 1150 that
// is 90 - 45 = 45, and for engine 1 slower by 100 it is 90 + 90 = 180.
TEST_F(EngineTest, SynchroscopeShowsThePropellerSpeedDifference) {
    struct Case {
        double engine1, engine2, angle;
    };
    // Horizontal pointing right when matched, straight up when engine 1 is 100 faster.
    const Case cases[] = {{1200, 1200, 90}, {1200, 1150, 45}, {1300, 1200, 0}, {1100, 1200, 180}};
    host::Placement& p = place("Synchroscope");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine1 - c.engine2);
        sim.set(tokenPropeller1, c.engine1);
        sim.set(tokenPropeller2, c.engine2);
        p.updateElements();
        EXPECT_DOUBLE_EQ(viewOf(p, bitmapSynchroscopeBar).value, c.engine1 - c.engine2);
        EXPECT_NEAR(viewOf(p, bitmapSynchroscopeBar).angle, c.angle, 1e-9);
    }
}

// ---- engine-number remapping ----

// The token an element shows first: a needle's or icon's source, a text's first variable, a
// drum's y axis.
int32_t firstToken(const ElementHeader* e) {
    // The plain overloads win over the generic one for their own records. All other kinds fall
    // through to 0, which the tests below take as reading no token.
    host::Overloaded first{
        [](const Needle& n) { return n.source.token; },
        [](const Icon& c) { return c.source.token; },
        [](const TextString& t) { return t.source[0].token; },
        [](const MovingImage& m) { return m.ySource.token; },
        [](const auto&) { return 0; },
    };
    return host::visitElement(*e, first);
}

TEST_F(EngineTest, EngineGaugesMoveTheirTokensToTheEngineTheTextNames) {
    struct Reads {
        Role element;
        int32_t engine1Token;
    };
    struct Gauge {
        const char* name;
        std::vector<Reads> reads; // every element that reads a token; the others read none
        int32_t stride;           // of every token the gauge carries
    };
    const Gauge gauges[] = {
        {"Turb_Temp",
         {{turbText, tokenTurbineTemperature1}, {turbNeedle, tokenTurbineTemperature1}},
         19},
        {"LP_Turbine_RPM",
         {{bitmapLpTurbineMainNeedle, tokenLpTurbine1},
          {bitmapLpTurbineSubDialNeedle, tokenLpTurbine1}},
         19},
        {"Torque",
         {{bitmapTorqueLongNeedle, tokenTorque1}, {bitmapTorqueShortNeedle, tokenTorque1}},
         19},
        {"Oil_Press_Temp",
         {{bitmapOilPressureNeedle, tokenOilPressure1},
          {bitmapOilTemperatureNeedle, tokenOilTemperature1}},
         10},
        {"Fuel_Flow", {{flowNeedle, tokenFuelFlow1}}, 19},
    };
    // The text \"21\" gives engine 1 although the 2 comes first, because the search for 1 is made
    // before the others. In \"3/2\" the slash hides the 2, \"/2\" is as good as empty and gives
    // the default engine 1, and in \"x4 # 1\" the 1 lies behind the comment character.
    struct Text {
        const char* text;
        int engine;
    };
    // "1" is looked for first; a comment character ends the text.
    const Text texts[] = {{"", 1},   {"1", 1},  {"2", 2},   {"3", 3},  {"4", 4},
                          {"12", 1}, {"21", 1}, {"3/2", 3}, {"/2", 1}, {"x4 # 1", 4}};
    for (const Gauge& g : gauges) {
        for (const Text& t : texts) {
            SCOPED_TRACE(testing::Message() << g.name << " \"" << t.text << "\"");
            host::Placement& p = place(g.name, t.text);
            auto expectEngine = [&] {
                // Every element is checked, not just the listed ones, so a token moved or added
                // where none belongs fails as well.
                for (size_t i = 0; i < p.elements().size(); ++i) {
                    int32_t engine1 = 0;
                    for (const Reads& r : g.reads)
                        if (indexOf(p, r.element) == i)
                            engine1 = r.engine1Token;
                    // Engine 1 adds nothing. Engine 3 adds two strides: 38 for the gauges with
                    // stride 19, 20 for the oil gauge.
                    int32_t expected = engine1 == 0 ? 0 : engine1 + (t.engine - 1) * g.stride;
                    EXPECT_EQ(firstToken(p.elements()[i]), expected) << "element " << i;
                }
            };
            expectEngine();
            // A later install leaves the moved tokens where they are.
            p.kill();
            p.install();
            // If an install moved the tokens again from where they stand, engine 2 would be one
            // stride too far here.
            expectEngine();
        }
    }
    // The module's own definitions stay on engine 1.
    std::vector<int32_t> ownTokens;
    // A lambda cannot call itself by name, so it is handed itself as a parameter, and its return
    // type is written out because the call inside comes before it could be deduced. The children
    // form a list that ends in null, and the list itself may be null.
    auto walk = [&](auto& self, const ElementHeader* e) -> void {
        if (firstToken(e) != 0)
            ownTokens.push_back(firstToken(e));
        for (ElementHeader* const* child = e->children; child != nullptr && *child != nullptr;
             ++child)
            self(self, *child);
    };
    // This starts from the module's definition, not from a placement, after all the placements
    // above have moved their own tokens. Two entries remain, the text's and the needle's, both on
    // engine 1.
    walk(walk, module.find("Turb_Temp")->rootList[0]);
    EXPECT_EQ(ownTokens,
              (std::vector<int32_t>{tokenTurbineTemperature1, tokenTurbineTemperature1}));
}

TEST_F(EngineTest, TwoTurbineTemperatureGaugesShowTheirOwnEngines) {
    // Both gauges come from one definition. Had the second install moved tokens that the two
    // share, both would show engine 2.
    host::Placement& engine1 = place("Turb_Temp", "1");
    host::Placement& engine2 = place("Turb_Temp", "2");
    sim.set(tokenTurbineTemperature1, 1391.67);
    sim.set(tokenTurbineTemperature2, 491.67);
    sim.set(tokenInstrumentFailure, 1);
    panel.frame();
    EXPECT_EQ(viewOf(engine1, turbText).text, "0500");
    EXPECT_EQ(viewOf(engine2, turbText).text, "0000");
    EXPECT_NE(viewOf(engine1, turbNeedle).angle, viewOf(engine2, turbNeedle).angle);
    // The flag reads the common failure token on every engine.
    EXPECT_EQ(viewOf(engine1, turbFlag).value, 0);
    EXPECT_EQ(viewOf(engine2, turbFlag).value, 0);
}

// ---- fuel flow ----

class FuelFlowTest : public EngineTest {
  protected:
    // Placed, and so installed, while the fixture is being built, before a test body can set a
    // token. Tests that depend on the clock set it and then install again.
    host::Placement& flow = place("Fuel_Flow");
    // The kilograms used are kept in the placement's own header; the reference lets a test read
    // the count and also set it.
    double& used() { return flow.header().ownDoubles[0]; }
    // The three drums' digits, left to right, as the counter reads.
    double drums(double kilograms) {
        used() = kilograms;
        flow.updateElements();
        // Each drum's value is its digit times its step, so dividing by the step gives the digit,
        // which is then weighted by its place. For 907.2 the drums stand at 0, 900 and 0, which
        // makes 9 * 10 = 90. A rolling drum adds a fraction.
        return viewOf(flow, flowThousands).values[1] / 1000 * 100 +
               viewOf(flow, flowHundreds).values[1] / 100 * 10 +
               viewOf(flow, flowTens).values[1] / 10;
    }
    // Frames at a steady rate, the clock taken afresh for each.
    void runSeconds(double from, double to, int framesPerSecond = 1) {
        // Rounded rather than cut off, so that a product a hair under a whole number does not lose
        // its last frame.
        int frames = static_cast<int>(std::lround((to - from) * framesPerSecond));
        for (int i = 1; i <= frames; ++i) {
            // Worked out from the start each time instead of adding up steps, so rounding errors
            // do not pile up over the 3600 seconds.
            sim.set(tokenClock, from + static_cast<double>(i) / framesPerSecond);
            panel.frame();
        }
    }
};

TEST_F(FuelFlowTest, CountsAnHourAtTwoThousandPoundsAsNinetyTensOfKilograms) {
    sim.set(tokenClock, 0);
    // Installing again after the clock is set makes the count start from 0 on that clock.
    flow.install();
    sim.set(tokenFuelFlow1, 2000);
    sim.set(tokenMainSupply, 28);
    used() = 0;
    runSeconds(0, 3600, static_cast<int>(host::framesPerSecond));
    // One hour at 2000 pounds an hour, at 0.453592 kg to the pound, is 907.184 kg, however many
    // frames it is split into.
    EXPECT_NEAR(used(), 2000 * 0.453592, 1e-6);
    EXPECT_EQ(viewOf(flow, flowThousands).values[1], 0);
    EXPECT_EQ(viewOf(flow, flowHundreds).values[1], 900);
    // Of 907.184 the last digit is 7, and a drum starts to roll only when the kilograms below it
    // pass 9, so the right drum stands still.
    EXPECT_EQ(viewOf(flow, flowTens).values[1], 0) << "no drum rolling";
}

TEST_F(FuelFlowTest, DrumsRollOnOverTheLastKilogramBeforeEachCarry) {
    struct Case {
        double kilograms;
        double thousands, hundreds, tens; // the drums' values: digit x step
    };
    // A drum moves only while the one to its right is passing 9. At 129.5 the right drum is
    // halfway at 25 but the middle one stays at 100, since the tens digit is 2. At 999.5 each drum
    // has gone half a step: 95, 950 and 500. From 10000 on the count shows without its ten
    // thousands, so 10129 reads like 129.
    const Case cases[] = {
        {0, 0, 0, 0},
        {129.5, 0, 100, 25},     // right drum halfway from 2 to 3
        {999.5, 500, 950, 95},   // all three on their way to the carry
        {9999.5, 9500, 950, 95}, // the left drum rolls from 9 back round to 0
        {10000, 0, 0, 0},        // 000 again
        {10129, 0, 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kilograms);
        used() = c.kilograms;
        flow.updateElements();
        EXPECT_NEAR(viewOf(flow, flowThousands).values[1], c.thousands, 1e-6);
        EXPECT_NEAR(viewOf(flow, flowHundreds).values[1], c.hundreds, 1e-6);
        EXPECT_NEAR(viewOf(flow, flowTens).values[1], c.tens, 1e-6);
    }
    EXPECT_NEAR(drums(907.2), 90, 1e-9);
}

TEST_F(FuelFlowTest, CountsOnlyWhileTheSupplyIsAboveTwentyAndLosesTheTimeWithout) {
    sim.set(tokenClock, 100);
    flow.install();
    sim.set(tokenFuelFlow1, 3600 / 0.453592); // one kilogram a second
    used() = 0;
    // Exactly 20 is not enough; the supply has to be above it.
    sim.set(tokenMainSupply, 20);
    runSeconds(100, 160);
    EXPECT_EQ(used(), 0);
    sim.set(tokenMainSupply, 20.5);
    runSeconds(160, 170);
    // The clock must be followed while nothing is counted. Otherwise the first frame with supply
    // would add the whole minute, and the counter would end at 70.
    EXPECT_NEAR(used(), 10, 1e-9) << "the minute without supply is not counted afterwards";
}

TEST_F(FuelFlowTest, ResetClearsTheCounterAndLeavesTheFlow) {
    sim.set(tokenFuelFlow1, 1500);
    used() = 345;
    flow.updateElements();
    double needle = viewOf(flow, flowNeedle).angle;
    EXPECT_TRUE(flow.click(270, 260));
    flow.updateElements();
    EXPECT_EQ(used(), 0);
    // The helper writes the count back into the gauge, so it is given the present count and
    // changes nothing.
    EXPECT_EQ(drums(used()), 0);
    // The angle is compared exactly, because the flow token has not changed and the reset must not
    // touch the needle.
    EXPECT_EQ(viewOf(flow, flowNeedle).angle, needle);
    EXPECT_TRUE(sim.keyEvents.empty());
}

TEST_F(FuelFlowTest, InstallTakesTheClockButKeepsTheFuelUsed) {
    sim.set(tokenMainSupply, 28);
    sim.set(tokenFuelFlow1, 3600 / 0.453592);
    sim.set(tokenClock, 10);
    flow.install();
    used() = 50;
    flow.kill();
    sim.set(tokenClock, 500); // time while the gauge was gone
    // The count in the header has to outlast the kill and this install, while the clock is taken
    // anew. With the clock kept from 10, the next frame would add about 490 kg.
    flow.install();
    EXPECT_EQ(used(), 50);
    runSeconds(500, 502);
    EXPECT_NEAR(used(), 52, 1e-9);
}

TEST_F(EngineTest, FuelFlowForEngineTwoCountsAndShowsTokenSixFiftySeven) {
    sim.set(tokenClock, 0);
    sim.set(tokenMainSupply, 28);
    sim.set(tokenFuelFlow1, 1000);
    // The two engines have different flows, so counting the wrong one would show: at 1000 pounds
    // an hour ten seconds give about 1.26 kg, not 10.
    sim.set(tokenFuelFlow2, 3600 / 0.453592); // one kilogram a second
    host::Placement& flow = place("Fuel_Flow", "2");
    // The header holds the number of the flow token, which is engine 1's moved on by the stride of
    // 19.
    EXPECT_EQ(flow.header().gaugeWord, 657);
    flow.header().ownDoubles[0] = 0;
    for (int t = 1; t <= 10; ++t) {
        sim.set(tokenClock, t);
        panel.frame();
    }
    EXPECT_NEAR(flow.header().ownDoubles[0], 10, 1e-9);
    EXPECT_EQ(viewOf(flow, flowNeedle).value, 3600 / 0.453592);
}

TEST_F(FuelFlowTest, EachPlacementCountsInItsOwnHeader) {
    host::Placement& second = place("Fuel_Flow");
    used() = 10;
    second.header().ownDoubles[0] = 700;
    flow.updateElements();
    second.updateElements();
    // A count shared between the two would hold 700, the last one written, and this drum would
    // read 0.
    EXPECT_EQ(viewOf(flow, flowTens).values[1], 10);
    EXPECT_EQ(viewOf(second, flowHundreds).values[1], 700);
}

// ---- fuel quantity ----

TEST_F(EngineTest, FuelQuantityNeedlesReadKilogramsOfTheFullTank) {
    struct Tank {
        const char* gauge;
        int32_t level, capacity;
    };
    const Tank tanks[] = {{"Fuel_Qty_Left_Main", tokenLeftMainLevel, tokenLeftMainCapacity},
                          {"Fuel_Qty_Left_Aux", tokenLeftAuxLevel, tokenLeftAuxCapacity},
                          {"Fuel_Qty_Right_Main", tokenRightMainLevel, tokenRightMainCapacity},
                          {"Fuel_Qty_Right_Aux", tokenRightAuxLevel, tokenRightAuxCapacity}};
    const double kgPerGallon = 2.9944689768;
    double gallons = 400;
    for (const Tank& t : tanks) {
        SCOPED_TRACE(t.gauge);
        gallons += 50; // every tank its own size, so a wrong global shows
        // Set before the gauge is placed, because the capacity is read at install.
        sim.set(t.capacity, gallons);
        host::Placement& p = place(t.gauge);
        // 8388608 stands for a full tank and 4194304 for a half-full one; the needle's value is
        // that fraction of the tank's mass.
        sim.set(t.level, 8388608);
        p.updateElements();
        EXPECT_NEAR(viewOf(p, bitmapFuelQuantityNeedle).value, gallons * kgPerGallon, 1e-9);
        sim.set(t.level, 4194304);
        p.updateElements();
        EXPECT_NEAR(viewOf(p, bitmapFuelQuantityNeedle).value, gallons * kgPerGallon / 2, 1e-9);

        // A capacity of 0 or less at a later install keeps the mass the tank had.
        for (double bad : {0.0, -5.0}) {
            sim.set(t.capacity, bad);
            p.kill();
            p.install();
            p.updateElements();
            // The level token is still at half, so half of the old mass must show. Taking the bad
            // capacity would give 0 or a negative reading.
            EXPECT_NEAR(viewOf(p, bitmapFuelQuantityNeedle).value, gallons * kgPerGallon / 2, 1e-9);
        }
    }
    // The tanks' masses stay apart.
    host::Placement& first = place("Fuel_Qty_Left_Main");
    sim.set(tokenLeftMainLevel, 8388608);
    // The capacity token was left at -5, so this new placement has to find the mass kept from
    // before, which is that of 450 gallons. A mass shared by the tanks would be that of the last
    // one, 600 gallons.
    first.updateElements();
    EXPECT_NEAR(viewOf(first, bitmapFuelQuantityNeedle).value, 450 * kgPerGallon, 1e-9);
}

// ---- throttle quadrant ----

class ThrottleTest : public EngineTest {
  protected:
    host::Placement& quadrant = place("Throttle_Quadrant");
    // Strips in gauge pixels: x inside each, and the top of the strip.
    static constexpr int32_t power1X = 70, power2X = 110, powerPairX = 98, powerTop = 3;
    static constexpr int32_t narrow1X = 20, narrowPairX = 35, narrow2X = 45, narrowTop = 44;

    // A drag that began in the strip at x, with the pointer now y pixels below its top.
    Events drag(int32_t x, int32_t top, int32_t y, uint32_t flags = mouseLeftDrag) {
        // Each call returns the events of its own drag alone, so the cases do not have to clear
        // anything.
        sim.keyEvents.clear();
        quadrant.drag(x, top + 1, x, top + y, flags);
        return sim.keyEvents;
    }
};

// The values fit a strip 22788 steps high whose lowest 6404 are below zero. At y 50, 22788 * 113 /
// 163 is 15797 after cutting the fraction, less 6404 makes 9393. At 118 it is 6291 - 6404 = -113.
// A pointer outside the strip gets the value of the nearer end.
TEST_F(ThrottleTest, PowerLeverPositionFromThePointersHeightInTheStrip) {
    struct Case {
        int32_t y;
        int32_t value;
    };
    // Strip height 163: the lowest 28.1 % is the reverse range.
    const Case cases[] = {{0, 16384},   {50, 9393},   {117, 26},   {118, -113},
                          {163, -6404}, {200, -6404}, {-20, 16384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(drag(power1X, powerTop, c.y), (Events{{keyPowerLever1, c.value}}));
        EXPECT_EQ(drag(power2X, powerTop, c.y), (Events{{keyPowerLever2, c.value}}));
    }
}

TEST_F(ThrottleTest, PowerLeverEventsByFlagsAndLeverPosition) {
    struct Case {
        const char* what;
        int32_t x;
        double lever1, lever2;
        uint32_t flags;
        Events events;
    };
    const uint32_t right = mouseRightClick, dragFlag = mouseLeftDrag, click = mouseLeftClick;
    // The drags all end at y 50, hence the 9393. A lever in reverse answers a drag with its idle
    // event instead of a position. On the pair strip one lever in reverse sends idle for both and
    // then both positions; with both in reverse only the idles go. The right button works up to
    // 0.05, and on the pair strip one lever at idle is enough for both.
    const Case cases[] = {
        {"lever 1 dragged in reverse", power1X, -0.2, 0.5, dragFlag, {{keyPowerLever1Idle, 0}}},
        {"lever 2 dragged in reverse", power2X, 0.5, -0.2, dragFlag, {{keyPowerLever2Idle, 0}}},
        {"lever 1 right button at idle", power1X, 0.05, 0.5, right, {{keyPowerLever1Reverse, 0}}},
        {"lever 2 right button at 0.04", power2X, 0.5, 0.04, right, {{keyPowerLever2Reverse, 0}}},
        {"lever 2 right button at 0.06", power2X, 0.5, 0.06, right, {}},
        {"lever 1 plain click", power1X, -0.2, 0.0, click, {}},
        {"pair, one lever in reverse",
         powerPairX,
         -0.1,
         0.5,
         dragFlag,
         {{keyPowerLever1Idle, 0},
          {keyPowerLever2Idle, 0},
          {keyPowerLever1, 9393},
          {keyPowerLever2, 9393}}},
        {"pair, both forward",
         powerPairX,
         0.3,
         0.5,
         dragFlag,
         {{keyPowerLever1, 9393}, {keyPowerLever2, 9393}}},
        {"pair, both in reverse",
         powerPairX,
         -0.3,
         -0.5,
         dragFlag,
         {{keyPowerLever1Idle, 0}, {keyPowerLever2Idle, 0}}},
        {"pair, right button, one at idle",
         powerPairX,
         0.5,
         0.0,
         right,
         {{keyPowerLever1Reverse, 0}, {keyPowerLever2Reverse, 0}}},
        {"pair, right button, both forward", powerPairX, 0.5, 0.3, right, {}},
        {"pair, plain click", powerPairX, -0.1, 0.0, click, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both levers are set for every case, since the pair strip looks at the two together and a
        // value left from the case before would change the outcome.
        sim.set(tokenPowerLever1, c.lever1);
        sim.set(tokenPowerLever2, c.lever2);
        EXPECT_EQ(drag(c.x, powerTop, 50, c.flags), c.events);
    }
}

// The value is 16384 times the share of the strip below the pointer, with the fraction cut off: at
// y 106 it is 16384 * 107 / 213 = 8230, at 107 it is 8153. Below the strip it stays at 0. Unlike
// the power levers, these also answer a plain click.
TEST_F(ThrottleTest, NarrowLeversFollowClicksAndDrags) {
    struct Case {
        int32_t x, y;
        uint32_t flags;
        Events events;
    };
    // Strip height 213: halfway lies between pixels 106 and 107.
    const Case cases[] = {
        {narrow1X, 0, mouseLeftClick, {{keyNarrowLever1, 16384}}},
        {narrow1X, 106, mouseLeftClick, {{keyNarrowLever1, 8230}}},
        {narrow2X, 107, mouseLeftDrag, {{keyNarrowLever2, 8153}}},
        {narrow2X, 212, mouseLeftClick, {{keyNarrowLever2, 76}}},
        {narrow2X, 300, mouseLeftDrag, {{keyNarrowLever2, 0}}},
        {narrowPairX, 106, mouseLeftClick, {{keyNarrowLever1, 8230}, {keyNarrowLever2, 8230}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(drag(c.x, narrowTop, c.y, c.flags), c.events);
    }
}

TEST_F(ThrottleTest, LeverFractionUsesTheHeightOfTheAreaItWasGiven) {
    // With an even strip, its middle pixel is exactly half: 8192.
    auto* area = const_cast<MouseArea*>(quadrant.areaAt(narrow1X, narrowTop + 1));
    ASSERT_NE(area, nullptr);
    // Now (212 - 106) / 212 is exactly one half. A handler with 213 built in would still send
    // 8230.
    area->box.height = 212;
    EXPECT_EQ(drag(narrow1X, narrowTop, 106, mouseLeftClick), (Events{{keyNarrowLever1, 8192}}));
}

TEST_F(ThrottleTest, BrakeHalvesActOnlyAwayFromThePresentState) {
    struct Case {
        double brake;
        double handle; // icon state: 1 down (set), 0 up
        Events upper, lower;
    };
    // The upper half acts only on a brake that is set, the lower only on one that is released. In
    // between, at 5000 and at 32000, the handle shows up but neither half sends anything.
    const Case cases[] = {
        {32767, 1, {{keyParkingBrakeToggle, 0}}, {}},
        {5000, 0, {}, {}},
        {50, 0, {}, {{keyParkingBrakeToggle, 0}}},
        {32000, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brake);
        sim.set(tokenParkingBrake, c.brake);
        quadrant.updateElements();
        EXPECT_EQ(viewOf(quadrant, bitmapThrottleBrakeUp).value, c.handle);
        sim.keyEvents.clear();
        quadrant.click(160, 50);
        EXPECT_EQ(sim.keyEvents, c.upper);
        // Cleared between the clicks so that each half answers for its own events.
        sim.keyEvents.clear();
        quadrant.click(160, 200);
        EXPECT_EQ(sim.keyEvents, c.lower);
    }
}

TEST_F(ThrottleTest, KnobsFollowTheLeverTokens) {
    // Four different values, so a knob tied to the wrong lever shows. The knobs' y values are the
    // tokens' own, unscaled and with the sign kept.
    sim.set(tokenPowerLever1, -0.25);
    sim.set(tokenPowerLever2, 0.75);
    sim.set(tokenNarrowLever1, 0.5);
    sim.set(tokenNarrowLever2, 1);
    quadrant.updateElements();
    // Draw order: face, brake, narrow 2, narrow 1, power 2, power 1.
    EXPECT_EQ(viewOf(quadrant, bitmapThrottleNarrowKnob2).values[1], 1);
    EXPECT_EQ(viewOf(quadrant, bitmapThrottleNarrowKnob1).values[1], 0.5);
    EXPECT_EQ(viewOf(quadrant, bitmapThrottlePowerKnob2).values[1], 0.75);
    EXPECT_EQ(viewOf(quadrant, bitmapThrottlePowerKnob1).values[1], -0.25);
}

// ---- fuel levers ----

TEST_F(EngineTest, FuelLeverFlagIsSeededAtInstallAndFlippedByClicks) {
    struct Lever {
        const char* gauge;
        int32_t token, cutOff, fuelOn;
    };
    struct Case {
        double atInstall;
        int32_t firstEvent; // 0: cut-off event, 1: fuel-on event
    };
    const Lever levers[] = {{"Fuel_Lever_Left", 560, keyFuelLever1Off, keyFuelLever1On},
                            {"Fuel_Lever_Right", 570, keyFuelLever2Off, keyFuelLever2On}};
    // Any value but 0 counts as fuel on, also 0.5, so the first click then sends the cut-off
    // event.
    const Case cases[] = {{0, 1}, {1, 0}, {0.5, 0}};
    for (const Lever& l : levers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << l.gauge << " " << c.atInstall);
            // Has to come before the gauge is placed, because the flag takes its start from the
            // token at install.
            sim.set(l.token, c.atInstall);
            host::Placement& p = place(l.gauge);
            sim.keyEvents.clear();
            p.click(36, 22);
            p.click(36, 22);
            p.click(36, 22);
            int32_t first = c.firstEvent == 1 ? l.fuelOn : l.cutOff;
            int32_t second = c.firstEvent == 1 ? l.cutOff : l.fuelOn;
            // The test does not touch the token between the clicks, so the alternating events come
            // from the gauge's own flag.
            EXPECT_EQ(sim.keyEvents, (Events{{first, 0}, {second, 0}, {first, 0}}));
            p.kill();
        }
    }
}

TEST_F(EngineTest, FuelLeversKeepSeparateFlagsAndShowTheirTokens) {
    sim.set(tokenFuelLever1, 0);
    sim.set(tokenFuelLever2, 1);
    host::Placement& left = place("Fuel_Lever_Left");
    host::Placement& right = place("Fuel_Lever_Right");
    // With one flag for both levers, the right one's install would have left it at on, and this
    // first click would send cut-off instead of fuel on.
    left.click(10, 10);
    left.click(10, 10);
    EXPECT_EQ(sim.keyEvents, (Events{{keyFuelLever1On, 0}, {keyFuelLever1Off, 0}}));
    sim.keyEvents.clear();
    right.click(10, 10);
    EXPECT_EQ(sim.keyEvents, (Events{{keyFuelLever2Off, 0}}));

    panel.frame();
    EXPECT_EQ(viewOf(left, bitmapFuelLeverCutOff).value, 0);
    // The right lever's flag has been flipped by its click, but the icon still reads 1: it shows
    // the token, not the flag.
    EXPECT_EQ(viewOf(right, bitmapFuelLeverCutOff).value, 1);
}

} // namespace
