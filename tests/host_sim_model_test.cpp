// Our model of the simulator's answers to key events, rule by rule, and its README table.
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "host/core/frame_rate.h"
#include "host/core/sim_model.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

// Feeds single key events to host::SimModel and checks what the shared host::Sim then holds. The
// steps table pairs an event with the variable values before and after it, and one test replays
// the table with no time passing. The other HostModel tests send events and then run the model
// frame by frame, to see gear, doors, flaps, engines and the clock move at their own pace. Two
// plain tests hold the model's rule rows against the module's event table, its mouse areas and the
// README.
constexpr double feet = 1 / 3.28084; // in metres

// A row that leaves out its second Change gets this default one. Its token of 0 makes the table
// test skip it twice, once when setting values and once when checking them.
struct Change {
    int32_t token = 0; // 0: no second variable
    // The hex words in the rows become doubles here without loss: 0x1850 is stored as 6224.0.
    double before = 0, after = 0;
};

// All rows run in table order on one simulator, so what a row leaves behind is still there for the
// next. A row therefore has to set, through its two Changes, the variables its event depends on:
// the gear rows put token 60 to 0 for the in-the-air state they need.
struct Step {
    const char* what;
    int32_t event;
    // Its meaning depends on the event. A lever value is divided by 16384, so 8192 gives 0.5 and
    // -6404 about -0.39. For the decision height, 1 asks for a step of 10 ft and 0 for one of 50
    // ft.
    int32_t value;
    // Two are needed where one event moves two variables. ADF 950.2 with the hundreds up becomes
    // 1050.2: token 16 goes from 0x0950 to 0x0050, and token 18 from 2 to 0x102, which is 256 + 2.
    Change change, also;
};

// One key event at a time from a given state. Frequencies and codes are the simulator's
// binary-coded decimal forms.
const Step steps[] = {
    // COM: whole MHz 118 to 135 round, 25 kHz channels shown by their first two decimals.
    {"COM1 135.97 up wraps to 118", keyCom1WholeUp, 0, {23, 0x3597, 0x1897}},
    {"COM1 118.50 up", keyCom1WholeUp, 0, {23, 0x1850, 0x1950}},
    {"COM1 119 up crosses into the 120s", keyCom1WholeUp, 0, {23, 0x1925, 0x2025}},
    {"COM1 118 down wraps to 135", keyCom1WholeDown, 0, {23, 0x1850, 0x3550}},
    {"COM1 .00 up", keyCom1FractionUp, 0, {23, 0x1800, 0x1802}},
    {"COM1 .02 up", keyCom1FractionUp, 0, {23, 0x1802, 0x1805}},
    {"COM1 .05 up", keyCom1FractionUp, 0, {23, 0x1805, 0x1807}},
    {"COM1 .07 up", keyCom1FractionUp, 0, {23, 0x1807, 0x1810}},
    {"COM1 .97 up wraps without carry", keyCom1FractionUp, 0, {23, 0x1897, 0x1800}},
    {"COM1 .00 down wraps without carry", keyCom1FractionDown, 0, {23, 0x1800, 0x1897}},
    {"COM1 .10 down", keyCom1FractionDown, 0, {23, 0x1810, 0x1807}},
    {"COM2 135 up wraps", keyCom2WholeUp, 0, {870, 0x3597, 0x1897}},
    {"COM2 118 down wraps", keyCom2WholeDown, 0, {870, 0x1800, 0x3500}},
    {"COM2 .90 up", keyCom2FractionUp, 0, {870, 0x2190, 0x2192}},
    {"COM2 .90 down", keyCom2FractionDown, 0, {870, 0x2190, 0x2187}},
    // NAV: 108 to 117 round, 50 kHz steps.
    {"NAV1 117.95 up wraps to 108", keyNav1WholeUp, 0, {24, 0x1795, 0x0895}},
    {"NAV1 109 up to 110", keyNav1WholeUp, 0, {24, 0x0930, 0x1030}},
    {"NAV1 108 down wraps to 117", keyNav1WholeDown, 0, {24, 0x0850, 0x1750}},
    {"NAV1 .30 up", keyNav1FractionUp, 0, {24, 0x1030, 0x1035}},
    {"NAV1 .95 up wraps without carry", keyNav1FractionUp, 0, {24, 0x1095, 0x1000}},
    {"NAV1 .00 down wraps", keyNav1FractionDown, 0, {24, 0x1000, 0x1095}},
    {"NAV2 117 up wraps", keyNav2WholeUp, 0, {27, 0x1770, 0x0870}},
    {"NAV2 108 down wraps", keyNav2WholeDown, 0, {27, 0x0805, 0x1705}},
    {"NAV2 .70 up", keyNav2FractionUp, 0, {27, 0x1370, 0x1375}},
    {"NAV2 .05 down", keyNav2FractionDown, 0, {27, 0x1305, 0x1300}},
    // ADF: token 16 holds hundreds, tens, units; token 18 the tenths, plus 256 from 1000 kHz.
    {"ADF 344 hundreds up", keyAdfHundredsUp, 0, {16, 0x0344, 0x0444}, {18, 5, 5}},
    {"ADF 950 hundreds up carries into 1050",
     keyAdfHundredsUp,
     0,
     {16, 0x0950, 0x0050},
     {18, 2, 0x102}},
    {"ADF 1750 hundreds up wraps to 150",
     keyAdfHundredsUp,
     0,
     {16, 0x0750, 0x0150},
     {18, 0x100, 0}},
    {"ADF 1050 hundreds down", keyAdfHundredsDown, 0, {16, 0x0050, 0x0950}, {18, 0x100, 0}},
    {"ADF 150 hundreds down wraps to 1750",
     keyAdfHundredsDown,
     0,
     {16, 0x0150, 0x0750},
     {18, 0, 0x100}},
    {"ADF tens up", keyAdfTensUp, 0, {16, 0x0344, 0x0354}},
    {"ADF tens 9 up, no carry", keyAdfTensUp, 0, {16, 0x0394, 0x0304}},
    {"ADF tens 0 down, no carry", keyAdfTensDown, 0, {16, 0x0304, 0x0394}},
    {"ADF units 9 up, no carry", keyAdfUnitsUp, 0, {16, 0x0349, 0x0340}, {18, 0x100, 0x100}},
    {"ADF units 0 down, no carry", keyAdfUnitsDown, 0, {16, 0x0340, 0x0349}},
    {"ADF tenths up", keyAdfTenthsUp, 0, {18, 5, 6}},
    {"ADF tenths 9 up wraps, keeps the thousands", keyAdfTenthsUp, 0, {18, 0x109, 0x100}},
    {"ADF tenths 0 down wraps", keyAdfTenthsDown, 0, {18, 0, 9}},
    // Transponder: octal digits 0 to 7, each on its own.
    {"XPDR thousands up", keySquawkThousandsUp, 0, {38, 0x1200, 0x2200}},
    {"XPDR thousands 7 up wraps", keySquawkThousandsUp, 0, {38, 0x7200, 0x0200}},
    {"XPDR thousands 0 down wraps", keySquawkThousandsDown, 0, {38, 0x0200, 0x7200}},
    {"XPDR hundreds up", keySquawkHundredsUp, 0, {38, 0x1200, 0x1300}},
    {"XPDR hundreds 0 down wraps", keySquawkHundredsDown, 0, {38, 0x1000, 0x1700}},
    {"XPDR tens 7 up wraps, no carry", keySquawkTensUp, 0, {38, 0x1270, 0x1200}},
    {"XPDR tens down", keySquawkTensDown, 0, {38, 0x1270, 0x1260}},
    {"XPDR units 7 up wraps", keySquawkUnitsUp, 0, {38, 0x1207, 0x1200}},
    {"XPDR units 0 down wraps", keySquawkUnitsDown, 0, {38, 0x1200, 0x1207}},
    // Set values.
    {"course", keyCourseSet, 123, {45, 0, 123}, {854, 0, 123}},
    {"heading bug", keyHeadingBugSet, 270, {855, 0, 270}},
    {"power lever 1 half", keyPowerLever1, 8192, {558, 0, 0.5}},
    {"power lever 1 full reverse", keyPowerLever1, -6404, {558, 0, -6404 / 16384.0}},
    {"power lever 2", keyPowerLever2, 16384, {568, 0, 1}},
    {"narrow lever 1", keyNarrowLever1, 4096, {559, 1, 0.25}},
    {"narrow lever 2", keyNarrowLever2, 0, {569, 1, 0}},
    {"power lever 1 out of reverse", keyPowerLever1Idle, 0, {558, -0.2, 0}},
    {"power lever 2 out of reverse", keyPowerLever2Idle, 0, {568, -0.2, 0}},
    {"power lever 1 from idle into reverse", keyPowerLever1Reverse, 0, {558, 0.03, -0.05}},
    {"power lever 2 further into reverse", keyPowerLever2Reverse, 0, {568, -0.05, -0.1}},
    {"power lever 1 held at the reverse stop",
     keyPowerLever1Reverse,
     0,
     {558, -6404 / 16384.0, -6404 / 16384.0}},
    // Toggles and modes.
    {"panel lights on", keyPanelLightsToggle, 0, {10, 0, 1}},
    {"panel lights off", keyPanelLightsToggle, 0, {10, 1, 0}},
    {"landing lights", keyLandingLightsToggle, 0, {14, 0, 1}},
    {"taxi lights", keyTaxiLightsToggle, 0, {369, 1, 0}},
    {"wing lights", keyWingLightsToggle, 0, {621, 0, 1}},
    {"propeller synchroniser", keyPropSynchToggle, 0, {788, 0, 1}},
    {"flight director on", keyFlightDirectorToggle, 0, {792, 0, 1}},
    {"flight director off", keyFlightDirectorToggle, 0, {792, 1, 0}},
    {"altitude hold", keyAltitudeHoldToggle, 0, {108, 0, 1}},
    {"heading mode on", keyHeadingModeOn, 0, {106, 0, 1}},
    {"heading mode off", keyHeadingModeOff, 0, {106, 1, 0}},
    {"radio mode on", keyRadioModeOn, 0, {105, 0, 1}},
    {"radio mode off", keyRadioModeOff, 0, {105, 1, 0}},
    {"glide-slope mode on", keyGlideSlopeOn, 0, {112, 0, 1}},
    {"glide-slope mode off", keyGlideSlopeOff, 0, {112, 1, 0}},
    {"parking brake released", keyParkingBrakeToggle, 0, {323, 32767, 0}},
    {"parking brake set", keyParkingBrakeToggle, 0, {323, 0, 32767}},
    {"DME to NAV2", keyDmeSourceToggle, 0, {355, 1, 2}},
    {"DME to NAV1", keyDmeSourceToggle, 0, {355, 2, 1}},
    {"fuel lever 1 cut off", keyFuelLever1Off, 0, {560, 1, 0}},
    {"fuel lever 1 open", keyFuelLever1On, 0, {560, 0, 1}},
    {"fuel lever 2 cut off", keyFuelLever2Off, 0, {570, 1, 0}},
    {"fuel lever 2 open", keyFuelLever2On, 0, {570, 0, 1}},
    {"autopilot on", keyAutopilotOn, 0, {103, 0, 1}},
    {"autopilot off", keyAutopilotOff, 0, {103, 1, 0}},
    {"yaw damper on", keyYawDamperOn, 0, {host::yawDamperVariable, 0, 1}},
    {"yaw damper off", keyYawDamperOff, 0, {host::yawDamperVariable, 1, 0}},
    {"gear down in the air", keyGearDown, 0, {331, 0, 1}, {60, 0, 0}},
    {"gear up in the air", keyGearUp, 0, {331, 1, 0}, {60, 0, 0}},
    // Steps.
    {"attitude bar up", keyAttitudeBarUp, 0, {612, 0, 5}},
    {"attitude bar up, at the stop", keyAttitudeBarUp, 0, {612, 98, 100}},
    {"attitude bar down, at the stop", keyAttitudeBarDown, 0, {612, -100, -100}},
    {"barometer up 0.01 inHg", keyBaroUp, 0, {75, 1013.25, 1013.25 + 0.3386389}},
    {"barometer down 0.01 inHg", keyBaroDown, 0, {75, 1013.25, 1013.25 - 0.3386389}},
    {"decision height up 10 ft", keyDecisionHeightUp, 1, {615, 0, 10 * feet}},
    {"decision height up 50 ft", keyDecisionHeightUp, 0, {615, 100 * feet, 150 * feet}},
    {"decision height down 10 ft", keyDecisionHeightDown, 1, {615, 100 * feet, 90 * feet}},
    {"decision height down, not below 0", keyDecisionHeightDown, 0, {615, 20 * feet, 0}},
};

// GoogleTest builds a new fixture for each test, so each one starts from the model's parked state
// and nothing leaks from one test to the next.
class HostModel : public ::testing::Test {
  protected:
    // Has to stay above model: members are built in the order they are declared, and model is
    // built from sim.
    host::Sim sim;
    host::SimModel model{sim};

    // Hands back the model's answer: null when the event is taken, or a text with the reason when
    // it is refused, as the gear tests show. No simulated time passes here; that takes run.
    const char* send(int32_t event, int32_t value = 0) { return model.apply({event, value}); }
    // Time moves in whole frames, so a time that is not a multiple of the frame runs on to the end
    // of the frame it falls in.
    void run(double seconds, double frame = host::frameSeconds) {
        // The small slack absorbs rounding in the running sum. With a frame of 0.1 and 1 second,
        // ten additions give 0.9999999999999999, and a bare t < seconds would let an eleventh
        // frame run.
        for (double t = 0; t < seconds - 1e-9; t += frame)
            model.advance(frame);
    }
};

} // namespace

// One row for each named key event, in the table's order: 11 stand in mouse areas, where the host
// sends them, and the callbacks send the rest. The area rows must be exactly the events the
// module's mouse tables name.
TEST(HostModelRules, OneRowPerEventAndTheAreaRowsAreTheModulesAreaEvents) {
    auto rules = host::eventRules();
    // Stops the test on a mismatch, because the loop below uses one index for both tables.
    ASSERT_EQ(rules.size(), std::size(keyEventTable));
    std::set<int32_t> areaRows;
    for (size_t i = 0; i < rules.size(); ++i) {
        const host::EventRule& r = rules[i];
        SCOPED_TRACE(r.event);
        EXPECT_EQ(r.event, keyEventTable[i].id);
        if (i > 0) {
            EXPECT_LT(rules[i - 1].event, r.event) << "rows in id order, each once";
        }
        EXPECT_GT(std::strlen(r.meaning), 5u);
        // Compares addresses, not contents: the lookup must return the very row that eventRules()
        // exposes, so both have to work on the same storage.
        EXPECT_EQ(host::eventRule(r.event), &r);
        if (r.sender == host::Sender::area)
            areaRows.insert(r.event);
    }
    // An id that has no row gives null, not a neighbouring row.
    EXPECT_EQ(host::eventRule(65565), nullptr);
    std::set<int32_t> named;
    // A gauge may have no mouse table, and a table ends at its mouseEnd entry rather than at a
    // known length. Child areas with event 0 name no key event and are passed over. The set folds
    // together an event that several areas name.
    for (GaugeHeader* g : testing_support::module().catalogue())
        for (const MouseArea* a = g->mouseTable; a != nullptr && a->kind != mouseEnd; ++a)
            if (a->kind == mouseChild && a->keyEvent != 0)
                named.insert(a->keyEvent);
    // Equality of the sets catches both mistakes: a row marked as area that no mouse area names,
    // and an area's event whose row has another sender.
    EXPECT_EQ(areaRows, named);
}

// The README's table is the rows' own text: "| id | meaning |", the same rows in the same order.
TEST(HostModelRules, TheHostReadmeTableIsTheRows) {
    std::ifstream in(KESTOVAR_HOST_README);
#if defined(_WIN32)
    // On Windows an unreadable README skips the test; on other systems the assertion below fails
    // it.
    if (!in)
        GTEST_SKIP() << "the source tree is not reachable from here";
#endif
    ASSERT_TRUE(in) << KESTOVAR_HOST_README;
    std::vector<std::string> listed;
    // Picks the lines that open with a five-digit id from 65000 to 66999, which leaves out the
    // table's heading and the text around it. An event with an id outside that range would need a
    // wider pattern, or its README row would go unseen.
    std::regex row(R"(^\| *6[56][0-9]{3} *\|)");
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, row))
            listed.push_back(line);
    std::vector<std::string> expected;
    for (const host::EventRule& r : host::eventRules())
        expected.push_back("| " + std::to_string(r.event) + " | " + r.meaning + " |");
    // The pattern above tolerates extra blanks around the id but this comparison does not, so a
    // padded row is found and then reported as different.
    EXPECT_EQ(listed, expected) << "host/README.md's table should read, row by row:\n"
                                << [&] {
                                       // GoogleTest evaluates the streamed message only when the
                                       // check fails, so this text is built just then.
                                       std::string all;
                                       for (const std::string& e : expected)
                                           all += e + "\n";
                                       return all;
                                   }();
}

TEST_F(HostModel, EachEventChangesItsVariablesAsItsRuleSays) {
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Both starting values go in before the event is sent, since a rule may read the two
        // together, as the ADF carry does.
        for (const Change* c : {&s.change, &s.also})
            if (c->token != 0)
                sim.set(c->token, c->before);
        // No frame is run after this, so the rule has to change the variables at once, inside
        // apply.
        send(s.event, s.value);
        for (const Change* c : {&s.change, &s.also}) {
            if (c->token != 0) {
                // The tolerance is for the rows worked out in feet or hectopascals, where rounding
                // can differ in the last digits. It is far too small to hide a wrong digit in a
                // radio word.
                EXPECT_NEAR(sim.get(c->token), c->after, 1e-9) << "token " << c->token;
            }
        }
    }
}

TEST_F(HostModel, StartsAsAParkedAircraftWithPowerOn) {
    EXPECT_GT(sim.get(tokenOnGround), 0) << "on the ground";
    EXPECT_GT(sim.get(tokenMainSupply), 24) << "main supply";
    EXPECT_EQ(sim.get(tokenGearHandle), 1) << "gear handle down";
    // 16384 is a leg fully down and 0 a leg fully up, the two ends the travel test below moves
    // between.
    for (int32_t leg : {332, 333, 334})
        EXPECT_EQ(sim.get(leg), 16384) << "leg " << leg << " down and locked";
    EXPECT_GT(sim.get(tokenParkingBrake), 32000) << "parking brake set";
    EXPECT_EQ(sim.get(tokenLpTurbine1), 0) << "engines stopped";
    EXPECT_EQ(sim.get(tokenFuelLever1), 1) << "fuel levers open";
    EXPECT_EQ(sim.get(tokenSquawk), 0x1200);
    // Tank levels in their unit: a fraction of the full tank times 2 to the power 23.
    for (int32_t tank : {291, 293, 297, 299})
        EXPECT_EQ(sim.get(tank), 0.9 * 8388608) << "tank " << tank;
}

TEST_F(HostModel, EachEngineBurnsItsOwnSidesMainTank) {
    send(keyEngine1Start);
    run(60);
    // Counted in the raw tank unit, from the 0.9 of a full tank that the model starts with.
    double burnt = 0.9 * 8388608 - sim.get(tokenLeftMainLevel);
    // About 180 pounds an hour at idle, from 500 gallons of 6.6 pounds.
    double perMinute = 180.0 / 60 * 0.453592 / 2.9944689768 / 500 * 8388608;
    // By the figures above, a minute at idle takes about 7624 raw units, so the burn must lie
    // between roughly 3812 and 11436. The band is wide because the same minute includes the start
    // and the spool-up.
    EXPECT_GT(burnt, 0.5 * perMinute);
    EXPECT_LT(burnt, 1.5 * perMinute);
    // Compared exactly: engine 1 must not draw even a trace from another tank.
    for (int32_t untouched : {293, 297, 299})
        EXPECT_EQ(sim.get(untouched), 0.9 * 8388608) << "tank " << untouched;
}

TEST_F(HostModel, GearStaysDownWithWeightOnWheels) {
    // Tried with the brake set and released, to show that the refusal does not hang on the brake.
    for (double brake : {32767.0, 0.0}) {
        sim.set(tokenParkingBrake, brake);
        const char* refused = send(keyGearUp);
        // Must stop the test here, since the next line builds a std::string from the pointer and
        // that is undefined for null.
        ASSERT_NE(refused, nullptr) << "brake " << brake;
        EXPECT_NE(std::string(refused).find("weight on wheels"), std::string::npos);
        // Nine seconds cover a full gear travel, so legs that had wrongly begun to move would show
        // it.
        run(9);
        EXPECT_EQ(sim.get(tokenGearHandle), 1) << "brake " << brake;
        for (int32_t leg : {332, 333, 334})
            EXPECT_EQ(sim.get(leg), 16384) << "leg " << leg;
    }
    EXPECT_EQ(send(keyGearDown), nullptr) << "down is no news";
}

TEST_F(HostModel, GearTravelsOverTime) {
    // The model starts on the ground, where gear up is refused, so the aircraft has to be put in
    // the air first.
    sim.set(tokenOnGround, 0);
    EXPECT_EQ(send(keyGearUp), nullptr);
    EXPECT_EQ(sim.get(tokenGearHandle), 0) << "the handle moves at once";
    run(4);
    for (int32_t leg : {332, 333, 334}) {
        EXPECT_GT(sim.get(leg), 0) << "leg " << leg << " still travelling";
        // Kept a little below 16384, so that legs which have barely left the down position fail
        // too.
        EXPECT_LT(sim.get(leg), 16300);
    }
    run(5);
    for (int32_t leg : {332, 333, 334})
        EXPECT_EQ(sim.get(leg), 0) << "leg " << leg << " up";
    send(keyGearDown);
    EXPECT_EQ(sim.get(tokenGearHandle), 1);
    run(9);
    for (int32_t leg : {332, 333, 334})
        EXPECT_EQ(sim.get(leg), 16384) << "leg " << leg << " down and locked";
}

TEST_F(HostModel, DoorsAndRadomeTravelOverTime) {
    send(keyBombBayOpen);
    // Two seconds bring the door to half, which makes a full travel 4 seconds. The next 2.5
    // seconds go past the end, so the value must stop at exactly 1.
    run(2);
    EXPECT_NEAR(sim.get(tokenBombBayDoor), 0.5, 0.05);
    run(2.5);
    EXPECT_EQ(sim.get(tokenBombBayDoor), 1);
    send(keyBombBayClose);
    run(4.5);
    EXPECT_EQ(sim.get(tokenBombBayDoor), 0);

    // One event toggles the radome; a second one on the way reverses it.
    send(keyRadomeToggle);
    run(3);
    EXPECT_NEAR(sim.get(tokenRadome), 0.5, 0.05);
    send(keyRadomeToggle);
    // The radome needs 6 seconds for a full travel. Three seconds out reach 3/6, and one second
    // back leaves 2/6, the third expected below.
    run(1);
    EXPECT_NEAR(sim.get(tokenRadome), 1.0 / 3, 0.05);
    // Only 2 seconds of travel are left, so this also checks that the radome stops at 0.
    run(3);
    EXPECT_EQ(sim.get(tokenRadome), 0);
    send(keyRadomeToggle);
    run(6.5);
    EXPECT_EQ(sim.get(tokenRadome), 1);
}

TEST_F(HostModel, FlapsMoveOneNotchAtATimeBetweenTheStops) {
    // Flap positions by handle notch, 0 to 4. The steps are uneven: the last one is 1822 units,
    // the first 5460.
    const double notches[] = {0, 5460, 10920, 14560, 16382};
    // There are five presses for four notches. The fifth must leave both handle and flaps at the
    // last stop.
    for (int n = 1; n <= 5; ++n) {
        send(keyFlapsDown);
        run(5);
        int expected = std::min(n, 4);
        EXPECT_EQ(sim.get(tokenFlapHandle), expected) << "handle, press " << n;
        EXPECT_NEAR(sim.get(tokenFlapPosition), notches[expected], 1e-6) << "position, press " << n;
    }
    send(keyFlapsUp);
    // From 16382 to 14560 is 1822 units. Half a second must not be enough for them, and 2.5
    // seconds in all must be.
    run(0.5);
    EXPECT_GT(sim.get(tokenFlapPosition), notches[3]) << "still on the way";
    run(2);
    EXPECT_EQ(sim.get(tokenFlapHandle), 3);
    EXPECT_NEAR(sim.get(tokenFlapPosition), notches[3], 1e-6);
    // The handle stands at 3, so the last two of these presses meet the stop at 0. No time passes
    // between presses, so the handle runs ahead of the flaps, which then have 20 seconds to
    // follow.
    for (int n = 0; n < 5; ++n)
        send(keyFlapsUp);
    run(20);
    EXPECT_EQ(sim.get(tokenFlapHandle), 0);
    EXPECT_EQ(sim.get(tokenFlapPosition), 0);
}

TEST_F(HostModel, EnginesStartRunAndStopOnTheirFuel) {
    send(keyEngine1Start);
    run(5);
    EXPECT_GT(sim.get(tokenLpTurbine1), 10) << "engine 1 spools up";
    EXPECT_EQ(sim.get(tokenLpTurbine2), 0) << "engine 2 untouched";
    // Adds to the 5 seconds above: the engine has had 25 seconds to settle at idle.
    run(20);
    EXPECT_GT(sim.get(tokenLpTurbine1), 50) << "past the starter's cut-out speed";
    EXPECT_NEAR(sim.get(tokenLpTurbine1), 62, 1) << "settles at idle";
    // Measured against the engine that was never started, so the check does not depend on the cold
    // reading itself.
    EXPECT_GT(sim.get(tokenTurbineTemperature1), sim.get(tokenTurbineTemperature2) + 500)
        << "turbine hot; engine 2's still cold";
    EXPECT_GT(sim.get(tokenOilPressure1), 0) << "oil pressure";
    EXPECT_GT(sim.get(tokenFuelFlow1), 0) << "fuel flow";

    send(keyPowerLever1, 16384);
    run(15);
    EXPECT_GT(sim.get(tokenLpTurbine1), 95) << "full power";
    EXPECT_GT(sim.get(tokenTorque1), 0) << "torque";

    send(keyFuelLever1Off);
    run(30);
    EXPECT_EQ(sim.get(tokenLpTurbine1), 0) << "fuel cut off: runs down";
    EXPECT_EQ(sim.get(tokenFuelFlow1), 0);
    // Opening the fuel lever again must not relight the engine; that takes a new start event.
    send(keyFuelLever1On);
    run(10);
    EXPECT_EQ(sim.get(tokenLpTurbine1), 0) << "fuel alone does not start it";

    // A start with the fuel cut off does not light, and leaves no start pending.
    send(keyFuelLever2Off);
    send(keyEngine2Start);
    run(10);
    EXPECT_EQ(sim.get(tokenLpTurbine2), 0);
    // Had the failed start been kept waiting, engine 2 would light now that its fuel is back.
    send(keyFuelLever2On);
    run(10);
    EXPECT_EQ(sim.get(tokenLpTurbine2), 0);
}

TEST_F(HostModel, TheClockAndTheDecisionHeightLampFollowTime) {
    // Read first because only the difference counts. The 3 seconds have to be a whole number of
    // frames, or run would overshoot and break the narrow tolerance.
    double start = sim.get(tokenClock);
    run(3);
    EXPECT_NEAR(sim.get(tokenClock), start + 3, 1e-6);
    sim.set(tokenDecisionHeight, 60);
    sim.set(tokenRadioAltitude, 100);
    // The lamp is worked out as time advances, so at least one frame has to run after the altitude
    // changes. 100 is above the height of 60 and leaves it dark; 59 lights it.
    run(0.1);
    EXPECT_EQ(sim.get(tokenDecisionHeightLamp), 0);
    sim.set(tokenRadioAltitude, 59);
    run(0.1);
    EXPECT_EQ(sim.get(tokenDecisionHeightLamp), 1);
}
