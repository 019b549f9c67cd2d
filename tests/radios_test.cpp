// The radio heads and the DME indicator through the host: decoded drums, tuning clicks and their
// band limits, power buttons and lit flags, the ADF's audio events, the DME's readouts and its
// reset of the whole radio panel.
#include <string>
#include <vector>

#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"
#include "tests/systems_support.h"

namespace {

using host::KeyEvent;

constexpr int32_t radioOff = keyRadioOff;
constexpr int32_t adfToneOff = keyAdfToneOff;
constexpr int32_t adfToneOn = keyAdfToneOn;

struct Point {
    int32_t x, y;
};

// Reduces the recorded events to their ids in sending order, so that one comparison covers which
// events were sent, how many and in what order. Each event must also carry the value 0; a
// different value fails the test but the list is still built.
std::vector<int32_t> eventIds(const host::Sim& sim) {
    std::vector<int32_t> ids;
    for (const KeyEvent& e : sim.keyEvents) {
        EXPECT_EQ(e.value, 0) << e.id;
        ids.push_back(e.id);
    }
    return ids;
}

// A frequency as the host encodes it: the MHz past 100 and the hundredths, one digit a group.
double bcdFrequency(int whole, int fraction) {
    // The leading 1 of the frequency is not encoded. For 118.50, mhz is 18 and the groups are 1,
    // 8, 5 and 0, giving 0x1850. The whole part must lie in 100 to 199 and the fraction in 0 to
    // 99, or a digit spills into the next group.
    int mhz = whole - 100;
    return ((mhz / 10) << 12) | ((mhz % 10) << 8) | ((fraction / 10) << 4) | (fraction % 10);
}

// Power states and frequency copies live in the module and outlast a placement, so a test that
// depends on power must first bring the heads to a known state.
class RadioTest : public HostTest {
  protected:
    // Every head off, as the DME's install leaves them; its events are forgotten.
    void switchEveryRadioOff() {
        // A short-lived placement outside the panel: it shares the test's module and simulator, so
        // its install resets the same heads that the panel's gauges use, yet no DME stays behind
        // to take part in later frames.
        host::Placement dme(module, sim, *module.find("Bendix_DME"), "");
        dme.install();
        dme.kill();
        // The install sends switch-off events of its own, which would otherwise show up in the
        // first event list a test compares.
        sim.keyEvents.clear();
    }
};

// ---- the COM and NAV heads ----

// Draw order of a COM or NAV head.
enum FrequencyElement : size_t {
    // These are indices into the head's element list, so they must follow the draw order in
    // definitionRows. Counting starts at 1 because the element at index 0 goes unnamed here.
    hundredthsDrum = 1,
    tenthsDrum,
    unitsDrum,
    tensDrum,
    fixedOne,
    fractionKnob,
    wholeKnob,
    powerSwitch,
    powerLamp,
};

// What differs between the four heads; the click areas for tuning are the same for all of them and
// stand in tuningAreas.
struct HeadRow {
    const char* name;
    int32_t token;
    int32_t wholeUp, wholeDown, fractionUp, fractionDown;
    // The events expected when the head goes from on to off: none for COM1, a single radioOff for
    // the other three.
    std::vector<int32_t> offEvents;
    // The ends of the band in whole MHz, both still tunable: the step up is blocked at highest and
    // the step down at lowest.
    int lowest, highest;
    // Off and on have separate click points, so a click sets a state rather than toggling it. The
    // on point differs even between NAV1 and NAV2.
    Point off, on;
};

const HeadRow headRows[] = {
    {"Kestovar_COM1",
     23,
     keyCom1WholeUp,
     keyCom1WholeDown,
     keyCom1FractionUp,
     keyCom1FractionDown,
     {},
     118,
     135,
     {5, 85},
     {30, 85}},
    {"Kestovar_COM2",
     870,
     keyCom2WholeUp,
     keyCom2WholeDown,
     keyCom2FractionUp,
     keyCom2FractionDown,
     {radioOff},
     118,
     135,
     {5, 85},
     {30, 85}},
    {"Kestovar_NAV1",
     24,
     keyNav1WholeUp,
     keyNav1WholeDown,
     keyNav1FractionUp,
     keyNav1FractionDown,
     {radioOff},
     108,
     117,
     {15, 85},
     {40, 85}},
    {"Kestovar_NAV2",
     27,
     keyNav2WholeUp,
     keyNav2WholeDown,
     keyNav2FractionUp,
     keyNav2FractionDown,
     {radioOff},
     108,
     117,
     {15, 85},
     {45, 85}},
};

// The eight tuning areas of a head: the halves of the digits, then of the knobs.
enum Step { wholeUp, wholeDown, fractionUp, fractionDown };
// On the digits the upper point steps up and the lower one down. On the knobs the left point steps
// down and the right one up. Each step therefore appears twice, and both ways of sending it must
// obey the same limits.
const struct {
    Point at;
    Step step;
} tuningAreas[] = {
    {{60, 35}, wholeUp},        {{60, 60}, wholeDown},    {{85, 35}, fractionUp},
    {{85, 60}, fractionDown},   {{20, 110}, wholeDown},   {{45, 110}, wholeUp},
    {{110, 110}, fractionDown}, {{135, 110}, fractionUp},
};

void PrintTo(const HeadRow& row, std::ostream* os) {
    *os << row.name;
}

// Maps a step to the key event of the given head.
int32_t eventOf(const HeadRow& row, Step step) {
    // The array is indexed by the enumerator's value, so its order must match that of Step.
    const int32_t events[] = {row.wholeUp, row.wholeDown, row.fractionUp, row.fractionDown};
    return events[step];
}

// Runs each test once per row of headRows, starting with the head placed and switched off.
class FrequencyHeads : public RadioTest, public ::testing::WithParamInterface<HeadRow> {
  protected:
    host::Placement* head = nullptr;
    void SetUp() override {
        // Comes before the placement so that the head starts off, whatever an earlier test did to
        // the shared module.
        switchEveryRadioOff();
        head = &place(GetParam().name);
    }
    void switchOn() {
        head->click(GetParam().on.x, GetParam().on.y);
        // Leaves the event list empty, so that later checks see only what the test's own clicks
        // send.
        sim.keyEvents.clear();
    }
};

TEST_F(RadioTest, HeadDrumsAndKnobsShowTheDecodedFrequency) {
    // As a signed 32-bit number 0x80001850 is -2147477424, which a double holds exactly. Going
    // through int32_t is what makes the value negative, as the host would deliver it.
    const double topBitSet = static_cast<int32_t>(0x80001850u);
    struct Case {
        const char* gauge;
        int32_t token;
        double v;
        // The expected drum digits follow from the last two: tens and units are the last two
        // digits of whole, tenths and hundredths those of fraction. For 0x0850 on COM1 the wrapped
        // difference 0xFFFFF850 shifted right by 8 is 16777208; adding 110 gives 16777318, so the
        // drums read 1 and 8.
        double tens, units, tenths, hundredths, whole, fraction;
    } cases[] = {
        {"Kestovar_COM1", 23, 0x1850, 1, 8, 5, 0, 118, 50},
        {"Kestovar_COM1", 23, 0x1950, 1, 9, 5, 0, 119, 50}, // the whole MHz alone changes
        {"Kestovar_COM1", 23, 0x1802, 1, 8, 0, 2, 118, 2},  // the last drum's cell 2 reads 25
        {"Kestovar_COM1", 23, 0x1807, 1, 8, 0, 7, 118, 7},
        {"Kestovar_COM2", 870, 0x3597, 3, 5, 9, 7, 135, 97},
        {"Kestovar_COM2", 870, 0x2000, 2, 0, 0, 0, 120, 0},
        {"Kestovar_COM1", 23, 0x180C, 1, 8, 1, 2, 118, 12}, // a low byte below 16 stands
        {"Kestovar_COM1", 23, 0x1899, 1, 8, 9, 9, 118, 99},
        {"Kestovar_NAV1", 24, 0x0805, 0, 8, 0, 5, 108, 5},
        {"Kestovar_NAV1", 24, 0x0995, 0, 9, 9, 5, 109, 95},
        {"Kestovar_NAV2", 27, 0x1795, 1, 7, 9, 5, 117, 95},
        {"Kestovar_NAV2", 27, 0x1025, 1, 0, 2, 5, 110, 25},
        // Outside the bands the arithmetic stays unsigned: a COM value below 0x1000 wraps, and
        // the top bit of the 32-bit value (a negative integer from the host) counts as a large
        // positive number.
        {"Kestovar_COM1", 23, 0x0850, 1, 8, 5, 0, 110 + (0xFFFFF850u >> 8), 50},
        {"Kestovar_NAV1", 24, topBitSet, 2, 6, 5, 0, 110 + (0x80000850u >> 8), 50},
        {"Kestovar_COM2", 870, topBitSet, 1, 4, 5, 0, 130 + (0x7FFFE850u >> 8), 50},
    };
    for (const Case& c : cases) {
        // Each case gets its own simulator and panel, so a token or a gauge of the case before
        // cannot influence it. The module is still the shared one.
        host::Sim caseSim;
        host::Panel casePanel(module, caseSim);
        host::Placement& p = casePanel.place(c.gauge);
        p.install();
        // The token is set after the install and before the frame, so the frame has to decode the
        // new value.
        caseSim.set(c.token, c.v);
        casePanel.frame();
        // The value is printed in decimal: 0x1850 appears as 6224.000000.
        std::string what = std::string(c.gauge) + " " + std::to_string(c.v);
        EXPECT_EQ(p.view(wholeKnob).value, c.whole) << what;
        EXPECT_EQ(p.view(fractionKnob).value, c.fraction) << what;
        // A drum's digit is read from values[1], while a knob's position is its single value.
        EXPECT_EQ(p.view(tensDrum).values[1], c.tens) << what;
        EXPECT_EQ(p.view(unitsDrum).values[1], c.units) << what;
        EXPECT_EQ(p.view(tenthsDrum).values[1], c.tenths) << what;
        EXPECT_EQ(p.view(hundredthsDrum).values[1], c.hundredths) << what;
        // The fixed figure stays at picture 0 for every frequency, even the wrapped ones.
        EXPECT_EQ(p.view(fixedOne).value, 0) << what;
        // Must run before the case's panel and simulator go out of scope at the end of the loop
        // body.
        casePanel.killAll();
    }
}

// Every click decodes the frequency afresh: no frame runs here, so the copies stand as some
// earlier test left them.
TEST_P(FrequencyHeads, WholeMegahertzStepsStopAtTheBandEnds) {
    const HeadRow& row = GetParam();
    switchOn();
    // Both ends of the band and their inner neighbours: 118, 119, 134 and 135 for a COM head, 108,
    // 109, 116 and 117 for a NAV head. The neighbours show that a limit does not take effect one
    // step too early.
    for (int whole : {row.lowest, row.lowest + 1, row.highest - 1, row.highest}) {
        for (int fraction : {0, 50, 99}) {
            sim.set(row.token, bcdFrequency(whole, fraction));
            for (const auto& area : tuningAreas) {
                sim.keyEvents.clear();
                // The click must be reported as handled even where the band limit keeps the step
                // from being sent.
                ASSERT_TRUE(head->click(area.at.x, area.at.y));
                // Only whole steps can be blocked. At 135.99 on a COM head a whole step up sends
                // nothing, but a fraction step up still sends its event.
                bool blocked = (area.step == wholeUp && whole == row.highest) ||
                               (area.step == wholeDown && whole == row.lowest);
                std::vector<int32_t> expected;
                if (!blocked)
                    expected.push_back(eventOf(row, area.step));
                // Comparing whole lists also catches a step that is sent twice.
                EXPECT_EQ(eventIds(sim), expected)
                    << whole << "." << fraction << " at " << area.at.x << "," << area.at.y;
            }
        }
    }
}

TEST_P(FrequencyHeads, ClickTestsTheFreshValueNotTheLastFrame) {
    const HeadRow& row = GetParam();
    switchOn();
    // The frame stores the top of the band in the head's copy. The token then drops by one MHz
    // with no frame in between, so copy and token disagree when the click comes.
    sim.set(row.token, bcdFrequency(row.highest, 0));
    panel.frame();
    sim.set(row.token, bcdFrequency(row.highest - 1, 0));
    // This is the upper half of the whole digits, a step up. Tested against the stale copy, 135 on
    // a COM head, it would be blocked; against the fresh 134 it is sent.
    head->click(60, 35);
    EXPECT_EQ(eventIds(sim), std::vector<int32_t>{row.wholeUp});
    // The fresh copy shows at once, before the next pre-update.
    head->updateElements();
    EXPECT_EQ(head->view(wholeKnob).value, row.highest - 1);
}

TEST_P(FrequencyHeads, SwitchedOffTheHeadSendsNothingAndDrawsUnlit) {
    const HeadRow& row = GetParam();
    // One MHz above the lower end no step is limited by the band, so the silence below can only
    // come from the power being off.
    sim.set(row.token, bcdFrequency(row.lowest + 1, 25));
    for (const auto& area : tuningAreas)
        head->click(area.at.x, area.at.y);
    head->click(row.off.x, row.off.y); // already off: nothing
    EXPECT_TRUE(sim.keyEvents.empty());

    panel.frame();
    // The switch reads 0 for off and 1 for on, while the lamp reads -1 for off and 0 for on.
    EXPECT_EQ(head->view(powerSwitch).value, 0);
    EXPECT_EQ(head->view(powerLamp).value, -1);
    for (size_t i : {hundredthsDrum, tenthsDrum, unitsDrum, tensDrum, fixedOne})
        EXPECT_FALSE(head->view(i).lit) << i;
    // The digits keep showing the frequency.
    EXPECT_EQ(head->view(unitsDrum).values[1], (row.lowest + 1) % 10);
    // 25 hundredths put a 2 on the tenths drum, so a dark head goes on decoding.
    EXPECT_EQ(head->view(tenthsDrum).values[1], 2);
}

TEST_P(FrequencyHeads, PowerButtonsActOnlyOnAChange) {
    const HeadRow& row = GetParam();
    // Switching on sends no event on any of the four heads; only switching off may.
    head->click(row.on.x, row.on.y);
    EXPECT_TRUE(sim.keyEvents.empty());
    panel.frame();
    EXPECT_EQ(head->view(powerSwitch).value, 1);
    EXPECT_EQ(head->view(powerLamp).value, 0);

    head->click(row.on.x, row.on.y); // already on
    EXPECT_TRUE(sim.keyEvents.empty());

    head->click(row.off.x, row.off.y);
    // Exactly the row's list: nothing for COM1, one radioOff for the others.
    EXPECT_EQ(eventIds(sim), row.offEvents);
    sim.keyEvents.clear();
    // The event belongs to the change of state, so a second click on the off side must not repeat
    // it.
    head->click(row.off.x, row.off.y); // already off
    EXPECT_TRUE(sim.keyEvents.empty());
    panel.frame();
    EXPECT_EQ(head->view(powerSwitch).value, 0);
    EXPECT_EQ(head->view(powerLamp).value, -1);
}

// The lit bit follows power, the redraw bit is cleared on every call, the other bits stay.
TEST_P(FrequencyHeads, LitFlagFollowsPower) {
    const HeadRow& row = GetParam();
    const size_t digits[] = {hundredthsDrum, tenthsDrum, unitsDrum, tensDrum, fixedOne};
    // The head starts off, so the first pass is a real change. The third pass shows that the lit
    // bit comes back after having been cleared.
    for (bool on : {true, false, true}) {
        head->click(on ? row.on.x : row.off.x, on ? row.on.y : row.off.y);
        // Sets the redraw bit by hand, so that the check after the frame proves it was cleared and
        // not merely never set.
        for (size_t i : digits)
            head->elements()[i]->imageFlags |= imageRedraw;
        panel.frame();
        // 0x83 is what the definitions give these five elements, and 0x4000 is the lit bit: on
        // gives 0x4083, off gives 0x83 again.
        for (size_t i : digits)
            EXPECT_EQ(head->elements()[i]->imageFlags, on ? 0x4083u : 0x83u) << on << " " << i;
    }
    // The knobs, lamp and switch keep their flags as the data has them.
    EXPECT_EQ(head->elements()[wholeKnob]->imageFlags, 0x83u);
    // The lamp shows power through its value, not through the lit bit.
    EXPECT_EQ(head->elements()[powerLamp]->imageFlags, 0x7u);
}

// The generator turns the gauge name into the test's suffix, so the names in headRows must be
// unique and free of characters other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Radios, FrequencyHeads, ::testing::ValuesIn(headRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the ADF ----

enum AdfElement : size_t {
    // Again indices into the element list in draw order, starting after the unnamed element 0. The
    // decimal point is drawn between the tenths and the units, so the digits are not consecutive.
    adfTenths = 1,
    adfPoint,
    adfUnits,
    adfTens,
    adfHundreds,
    adfThousands,
    adfOuterRing,
    adfMiddleRing,
    adfInnerKnob,
    adfToneSwitch,
    adfLamp,
    adfModeKnob,
};

// Power has separate off and on points, but the tone has a single point that toggles.
constexpr Point adfOff{145, 125}, adfOn{195, 110}, adfTone{180, 80};
// The hundreds can be stepped from the knob and from the digit. Both pairs are named because they
// have a band limit that the other tuning areas lack.
constexpr Point adfHundredsUpKnob{125, 130}, adfHundredsDownKnob{65, 130};
constexpr Point adfHundredsUpDigit{78, 40}, adfHundredsDownDigit{78, 70};

class AdfTest : public RadioTest {
  protected:
    host::Placement* adf = nullptr;
    void SetUp() override {
        switchEveryRadioOff();
        adf = &place("Kestovar_ADF");
    }
    // The frequency is split over two tokens. The first holds hundreds, tens and units, one
    // hexadecimal digit each; the second holds the tenths, plus 256 for the thousand. So 0x0199
    // with 261 is 1199.5 kHz.
    void tune(double kilohertz, double tenthsToken) {
        sim.set(tokenAdfKilohertz, kilohertz);
        sim.set(tokenAdfTenths, tenthsToken);
    }
};

// Digits and knobs decode afresh on every call: no pre-update runs here.
TEST_F(AdfTest, DigitsAndKnobsDecodeEveryCall) {
    // The outer ring counts thousands and hundreds together: at 1650 kHz it stands at 16, while
    // the digits show 1 and 6. The middle ring and the inner knob follow the tens and the units.
    struct Case {
        double token16, token18;
        double thousands, hundreds, tens, units, tenths, outer, middle, inner;
    } cases[] = {
        {0x0344, 5, 0, 3, 4, 4, 5, 3, 4, 4},    {0x0199, 261, 1, 1, 9, 9, 5, 11, 9, 9},
        {0x0650, 256, 1, 6, 5, 0, 0, 16, 5, 0}, {0x0100, 0, 0, 1, 0, 0, 0, 1, 0, 0},
        {0x0100, 256, 1, 1, 0, 0, 0, 11, 0, 0}, // token 18 alone gives the thousand
        {0x0999, 9, 0, 9, 9, 9, 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        tune(c.token16, c.token18);
        // Called directly and not through a frame, so a digit that relied on the pre-update's copy
        // would still show the case before.
        adf->updateElements();
        EXPECT_EQ(adf->view(adfThousands).value, c.thousands) << c.token16;
        EXPECT_EQ(adf->view(adfHundreds).values[1], c.hundreds) << c.token16;
        EXPECT_EQ(adf->view(adfTens).values[1], c.tens) << c.token16;
        EXPECT_EQ(adf->view(adfUnits).values[1], c.units) << c.token16;
        EXPECT_EQ(adf->view(adfTenths).values[1], c.tenths) << c.token16;
        EXPECT_EQ(adf->view(adfOuterRing).value, c.outer) << c.token16;
        EXPECT_EQ(adf->view(adfMiddleRing).value, c.middle) << c.token16;
        EXPECT_EQ(adf->view(adfInnerKnob).value, c.inner) << c.token16;
        EXPECT_EQ(adf->view(adfPoint).value, 0) << c.token16;
    }
}

// Two pictures, tone switch and mode knob, send audio events as they are drawn. Each of power and
// tone that is off accounts for one tone-off event, so both off give two. With both on, two
// tone-on events go out.
TEST_F(AdfTest, ToneAndModePicturesSendTheAudioStateEveryFrame) {
    struct Case {
        bool power, tone;
        double toneState, modeState;
        std::vector<int32_t> perFrame;
    } cases[] = {
        {false, false, 0, 0, {adfToneOff, adfToneOff}},
        {false, true, 1, 0, {adfToneOff}},
        {true, false, 0, 1, {adfToneOff}},
        {true, true, 1, 1, {adfToneOn, adfToneOn}},
    };
    // Tracks the state so that each case clicks only what must change. This matters for the tone,
    // which toggles: going from tone alone to power alone takes one click on each.
    bool power = false, tone = false; // as the reset leaves them
    for (const Case& c : cases) {
        if (c.power != power)
            adf->click(c.power ? adfOn.x : adfOff.x, c.power ? adfOn.y : adfOff.y);
        if (c.tone != tone)
            adf->click(adfTone.x, adfTone.y);
        power = c.power;
        tone = c.tone;
        EXPECT_TRUE(sim.keyEvents.empty()) << "the buttons themselves send nothing";
        // The second frame changes nothing, yet must send the same events again; sending only on a
        // change would fail here.
        for (int frame = 0; frame < 2; ++frame) {
            sim.keyEvents.clear();
            panel.frame();
            EXPECT_EQ(eventIds(sim), c.perFrame) << c.power << c.tone << " frame " << frame;
        }
        EXPECT_EQ(adf->view(adfToneSwitch).value, c.toneState);
        EXPECT_EQ(adf->view(adfModeKnob).value, c.modeState);
        EXPECT_EQ(adf->view(adfLamp).value, c.power ? 0 : -1);
        // The digits and the decimal point are lit by power alone; the tone has no say.
        EXPECT_EQ(adf->view(adfUnits).lit, c.power);
        EXPECT_EQ(adf->view(adfPoint).lit, c.power);
        // The frames have just sent events, and the next case begins by checking that its clicks
        // sent none.
        sim.keyEvents.clear();
    }
}

// The step down is refused when it would fall below 100 kHz: blocked at 199, allowed at 200. The
// step up is still allowed at 1550 and refused at 1650, which would lead to 1750. Crossing the
// thousand is free both ways, as 900 up and 1000 down show.
TEST_F(AdfTest, HundredsStepsKeepTheBand) {
    struct Case {
        double token16, token18;
        bool up, down;
    } cases[] = {
        {0x0100, 0, true, false},   // 100 kHz
        {0x0199, 0, true, false},   // the hundreds digit is 1
        {0x0200, 0, true, true},    // 200 kHz
        {0x0900, 0, true, true},    // 900 kHz
        {0x0000, 256, true, true},  // 1000 kHz
        {0x0550, 256, true, true},  // 1550 kHz
        {0x0650, 256, false, true}, // 1650 kHz
        {0x0999, 256, false, true}, // 1999 kHz
    };
    // Needed first: with the head off no hundreds area sends anything, and the blocked cases would
    // pass for the wrong reason.
    adf->click(adfOn.x, adfOn.y);
    for (const Case& c : cases) {
        tune(c.token16, c.token18);
        // The hundreds limit reads the stored copy, so without this refresh each case would be
        // judged by the frequency of the one before.
        adf->preUpdate();
        // Knob and digit are two ways to the same step and must be limited alike.
        for (Point at : {adfHundredsUpKnob, adfHundredsUpDigit}) {
            sim.keyEvents.clear();
            adf->click(at.x, at.y);
            EXPECT_EQ(eventIds(sim),
                      c.up ? std::vector<int32_t>{keyAdfHundredsUp} : std::vector<int32_t>{})
                << c.token16 << " " << c.token18 << " up at " << at.x << "," << at.y;
        }
        for (Point at : {adfHundredsDownKnob, adfHundredsDownDigit}) {
            sim.keyEvents.clear();
            adf->click(at.x, at.y);
            EXPECT_EQ(eventIds(sim),
                      c.down ? std::vector<int32_t>{keyAdfHundredsDown} : std::vector<int32_t>{})
                << c.token16 << " " << c.token18 << " down at " << at.x << "," << at.y;
        }
    }
}

// The hundreds areas test the copy as the last refresh left it, without decoding again.
TEST_F(AdfTest, HundredsStepsTestTheLastRefresh) {
    adf->click(adfOn.x, adfOn.y);
    // Stores 1650 kHz, where the step up is blocked.
    tune(0x0650, 256);
    adf->preUpdate();
    // The tokens now say 1550 kHz, but the copy still holds 1650, so the click that follows stays
    // blocked.
    tune(0x0550, 256);
    adf->click(adfHundredsUpKnob.x, adfHundredsUpKnob.y);
    EXPECT_TRUE(sim.keyEvents.empty());
    // Only this refresh brings 1550 into the copy, after which the same click goes through. The
    // COM and NAV heads behave the other way round and decode on the click itself.
    adf->preUpdate();
    adf->click(adfHundredsUpKnob.x, adfHundredsUpKnob.y);
    EXPECT_EQ(eventIds(sim), std::vector<int32_t>{keyAdfHundredsUp});
}

TEST_F(AdfTest, TuningAreasSendOnlyWhileOn) {
    // The ten areas without a band limit. The hundreds are left out because their outcome also
    // depends on the frequency.
    const struct {
        Point at;
        int32_t event;
    } areas[] = {
        {{90, 130}, keyAdfUnitsDown},  {{100, 130}, keyAdfUnitsUp},  {{78, 130}, keyAdfTensDown},
        {{112, 130}, keyAdfTensUp},    {{95, 40}, keyAdfTensUp},     {{95, 70}, keyAdfTensDown},
        {{110, 40}, keyAdfUnitsUp},    {{110, 70}, keyAdfUnitsDown}, {{125, 40}, keyAdfTenthsUp},
        {{125, 70}, keyAdfTenthsDown},
    };
    tune(0x0344, 5);
    adf->preUpdate();
    // First round with the head off: each area is clicked once and none may send.
    for (const auto& area : areas)
        adf->click(area.at.x, area.at.y);
    EXPECT_TRUE(sim.keyEvents.empty());
    // The tone switch works while the head is off.
    adf->click(adfTone.x, adfTone.y);
    adf->updateElements();
    // The tone was off after the reset, so one click takes it to 1 although the head has no power.
    EXPECT_EQ(adf->view(adfToneSwitch).value, 1);

    adf->click(adfOn.x, adfOn.y);
    for (const auto& area : areas) {
        // Cleared before each click, so that an area is held to exactly one event of its own.
        sim.keyEvents.clear();
        adf->click(area.at.x, area.at.y);
        EXPECT_EQ(eventIds(sim), std::vector<int32_t>{area.event}) << area.at.x << "," << area.at.y;
    }
}

// ---- the transponder ----

enum XpdrElement : size_t {
    // The wheels are drawn from units to thousands, so the indices run against the reading order.
    xpdrUnits = 1,
    xpdrTens,
    xpdrHundreds,
    xpdrThousands,
    xpdrIdent,
    xpdrLamp,
    xpdrSwitch,
};
// Unlike the other heads, the transponder has a single power point that toggles, so a test must
// know the state before it clicks.
constexpr Point xpdrPower{40, 40}, xpdrIdentButton{220, 45};

class XpdrTest : public RadioTest {
  protected:
    host::Placement* xpdr = nullptr;
    void SetUp() override {
        // Makes the first power click below mean on; with an unknown starting state the toggle
        // could go either way.
        switchEveryRadioOff();
        xpdr = &place("Kestovar_XPDR");
    }
};

// The code has one digit in each hexadecimal group, so 0x1200 reads 1, 2, 0, 0. Leading zeros are
// shown: 0x0012 gives 0, 0, 1, 2.
TEST_F(XpdrTest, WheelsShowTheCodeDecodedEveryCall) {
    struct Case {
        double v;
        double thousands, hundreds, tens, units;
    } cases[] = {
        {0x1200, 1, 2, 0, 0}, {0x7700, 7, 7, 0, 0}, {0x0012, 0, 0, 1, 2},
        {0x7777, 7, 7, 7, 7}, {0x0000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        sim.set(tokenSquawk, c.v);
        // No pre-update or frame runs, so the wheels have to decode the token themselves.
        xpdr->updateElements();
        EXPECT_EQ(xpdr->view(xpdrThousands).values[1], c.thousands) << c.v;
        EXPECT_EQ(xpdr->view(xpdrHundreds).values[1], c.hundreds) << c.v;
        EXPECT_EQ(xpdr->view(xpdrTens).values[1], c.tens) << c.v;
        EXPECT_EQ(xpdr->view(xpdrUnits).values[1], c.units) << c.v;
        // The head is off here: its wheels stay dark but still turn to the code.
        EXPECT_FALSE(xpdr->view(xpdrUnits).lit) << c.v;
    }
}

TEST_F(XpdrTest, DigitAreasSendWhileOnAndTheSwitchToggles) {
    // Each wheel has a lower area that steps down and an upper one that steps up.
    const struct {
        Point at;
        int32_t event;
    } areas[] = {
        {{120, 80}, keySquawkThousandsDown}, {{120, 50}, keySquawkThousandsUp},
        {{145, 80}, keySquawkHundredsDown},  {{145, 50}, keySquawkHundredsUp},
        {{170, 80}, keySquawkTensDown},      {{170, 50}, keySquawkTensUp},
        {{195, 80}, keySquawkUnitsDown},     {{195, 50}, keySquawkUnitsUp},
    };
    for (const auto& area : areas)
        xpdr->click(area.at.x, area.at.y);
    xpdr->click(xpdrIdentButton.x, xpdrIdentButton.y);
    // Covers the eight digit areas and the ident button in one check, all clicked while the head
    // is off.
    EXPECT_TRUE(sim.keyEvents.empty());

    xpdr->click(xpdrPower.x, xpdrPower.y);
    // The pictures follow the new state only once a frame has updated them.
    panel.frame();
    EXPECT_EQ(xpdr->view(xpdrSwitch).value, 1);
    EXPECT_EQ(xpdr->view(xpdrLamp).value, 0);
    EXPECT_TRUE(xpdr->view(xpdrThousands).lit);
    for (const auto& area : areas) {
        sim.keyEvents.clear();
        xpdr->click(area.at.x, area.at.y);
        EXPECT_EQ(eventIds(sim), std::vector<int32_t>{area.event}) << area.at.x << "," << area.at.y;
    }
    sim.keyEvents.clear();
    xpdr->click(xpdrIdentButton.x, xpdrIdentButton.y);
    // The ident button sends no event even with the head on.
    EXPECT_TRUE(sim.keyEvents.empty());

    xpdr->click(xpdrPower.x, xpdrPower.y); // the one switch also turns it off, with no event
    EXPECT_TRUE(sim.keyEvents.empty());
    panel.frame();
    EXPECT_EQ(xpdr->view(xpdrSwitch).value, 0);
    EXPECT_EQ(xpdr->view(xpdrLamp).value, -1);
    EXPECT_EQ(xpdr->view(xpdrIdent).value, 0);
    EXPECT_FALSE(xpdr->view(xpdrThousands).lit);
}

// ---- the DME indicator ----

enum DmeElement : size_t {
    // Elements 1 to 6 are text strings without a bitmap: the three readouts, then their units in
    // the same order. The source knob comes last.
    dmeDistance = 1,
    dmeSpeed,
    dmeTime,
    dmeMiles,
    dmeKnots,
    dmeMinutes,
    dmeKnob,
};

TEST_F(RadioTest, DmeInstallSwitchesEveryHeadOff) {
    // Gives the tone a known starting state. It toggles, so from an unknown state the click below
    // could switch it off instead of on.
    switchEveryRadioOff();
    // Everything on first, so that the reset has something to do.
    host::Placement& com1 = place("Kestovar_COM1");
    host::Placement& com2 = place("Kestovar_COM2");
    host::Placement& nav1 = place("Kestovar_NAV1");
    host::Placement& nav2 = place("Kestovar_NAV2");
    host::Placement& adf = place("Kestovar_ADF");
    host::Placement& xpdr = place("Kestovar_XPDR");
    // These are the on points of headRows written out; they have to change together with that
    // table.
    com1.click(30, 85);
    com2.click(30, 85);
    nav1.click(40, 85);
    nav2.click(45, 85);
    adf.click(adfOn.x, adfOn.y);
    adf.click(adfTone.x, adfTone.y);
    xpdr.click(xpdrPower.x, xpdrPower.y);
    panel.frame();
    // Confirms that the tone really was on, so that the 0 expected after the reset means
    // something.
    EXPECT_EQ(adf.view(adfToneSwitch).value, 1);
    // Drops what the heads sent while being switched on and drawn, leaving only the events of the
    // DME's install.
    sim.keyEvents.clear();

    place("Bendix_DME");
    // Read before any further frame, since the ADF would add tone events of its own on being
    // drawn. The order counts: the tone goes off between the second and third radioOff.
    EXPECT_EQ(eventIds(sim),
              (std::vector<int32_t>{radioOff, radioOff, adfToneOff, radioOff, radioOff}));
    panel.frame();
    for (host::Placement* p : {&com1, &com2, &nav1, &nav2})
        EXPECT_EQ(p->view(powerLamp).value, -1) << p->header().name;
    EXPECT_EQ(adf.view(adfLamp).value, -1);
    EXPECT_EQ(adf.view(adfToneSwitch).value, 0);
    EXPECT_EQ(xpdr.view(xpdrLamp).value, -1);
}

// Without the DME on the panel the heads come up on, as the module loads.
TEST(RadioLoad, HeadsComeUpOnWithoutTheDme) {
    // A module of its own is needed, because the state it loads with is long gone from the one the
    // other tests share. For the same reason this is a plain TEST without the fixture.
    auto module = systems_testing::loadFreshModule();
    // Stops the test here, since the panel below dereferences the pointer.
    ASSERT_NE(module, nullptr);
    host::Sim sim;
    host::Panel panel(*module, sim);
    // The order of placing fixes the indices 0 to 3 used in the checks.
    for (const char* name : {"Kestovar_COM1", "Kestovar_NAV2", "Kestovar_ADF", "Kestovar_XPDR"})
        panel.place(name);
    panel.installAll();
    panel.frame();
    auto& placements = panel.placements();
    EXPECT_EQ(placements[0]->view(powerLamp).value, 0);
    EXPECT_EQ(placements[1]->view(powerLamp).value, 0);
    EXPECT_EQ(placements[2]->view(adfLamp).value, 0);
    // The tone also comes up on, unlike after the DME's reset.
    EXPECT_EQ(placements[2]->view(adfToneSwitch).value, 1);
    EXPECT_EQ(placements[3]->view(xpdrLamp).value, 0);
    // With power and tone both on, a single frame sends two tone-on events, and nothing else in
    // the list means the installs sent none.
    EXPECT_EQ(eventIds(sim), (std::vector<int32_t>{adfToneOn, adfToneOn}));
    panel.killAll();
}

// The DME's pre-update refreshes every head's copy; the heads here get no pre-update of their
// own.
TEST_F(RadioTest, DmePreUpdateRefreshesEveryCopy) {
    // Its install switches the heads off, which is why the ADF has to be switched on further down.
    host::Placement& dme = place("Bendix_DME");
    host::Placement& com1 = place("Kestovar_COM1");
    host::Placement& com2 = place("Kestovar_COM2");
    host::Placement& nav1 = place("Kestovar_NAV1");
    host::Placement& nav2 = place("Kestovar_NAV2");
    host::Placement& adf = place("Kestovar_ADF");
    // Every copy at other values first, by a whole frame.
    for (int32_t token : {23, 870, 24, 27})
        sim.set(token, 0x1200);
    sim.set(tokenAdfKilohertz, 0x0550);
    // Together with 0x0550 this is 1550 kHz, where a hundreds step up would still be allowed.
    sim.set(tokenAdfTenths, 256);
    // Fills the copies with 112.00 MHz and 1550 kHz, so that values left unrefreshed would differ
    // from those expected below.
    panel.frame();
    sim.set(tokenCom1Frequency, 0x1850);
    sim.set(tokenCom2Frequency, 0x3597);
    sim.set(tokenNav1Frequency, 0x0805);
    sim.set(tokenNav2Frequency, 0x1795);
    // Only the first ADF token changes; the 256 set earlier still supplies the thousand, making
    // 1650 kHz.
    sim.set(tokenAdfKilohertz, 0x0650);
    // The one refresh after the tokens changed. What the heads show next must have come through
    // the DME.
    dme.preUpdate();
    const struct {
        host::Placement* head;
        double whole, fraction;
    } expected[] = {{&com1, 118, 50}, {&com2, 135, 97}, {&nav1, 108, 5}, {&nav2, 117, 95}};
    for (const auto& e : expected) {
        // Updates the pictures without a pre-update, so the head works from the copy as the DME
        // left it.
        e.head->updateElements();
        EXPECT_EQ(e.head->view(wholeKnob).value, e.whole) << e.head->header().name;
        EXPECT_EQ(e.head->view(fractionKnob).value, e.fraction) << e.head->header().name;
    }
    // The ADF's hundreds limit sees 1650 kHz.
    adf.click(adfOn.x, adfOn.y);
    sim.keyEvents.clear();
    // With the old copy of 1550 kHz this click would send a hundreds step, so silence proves the
    // refresh. The head has to be on, or the silence would prove nothing.
    adf.click(adfHundredsUpKnob.x, adfHundredsUpKnob.y);
    EXPECT_TRUE(sim.keyEvents.empty());
}

// Tests of the readouts, which depend on the power of the NAV head the DME is paired with. Both
// NAV heads are therefore placed as well.
class DmeTest : public RadioTest {
  protected:
    host::Placement* dme = nullptr;
    host::Placement* nav1 = nullptr;
    host::Placement* nav2 = nullptr;
    void SetUp() override {
        // Placing the DME also resets the heads, so no separate switching off is needed.
        dme = &place("Bendix_DME");
        nav1 = &place("Kestovar_NAV1");
        nav2 = &place("Kestovar_NAV2");
    }
    // Off and on are separate points, so this sets the state whatever it was before. The on points
    // differ, 40 for NAV1 and 45 for NAV2. Switching off may send events, which are not cleared
    // here.
    void setNavPower(bool nav1On, bool nav2On) {
        nav1->click(nav1On ? 40 : 15, 85);
        nav2->click(nav2On ? 45 : 15, 85);
    }
    // Two frames: the strings test the source the icon stored on the frame before.
    void show(double distance, double speed, double time, double source) {
        sim.set(tokenDmeDistance, distance);
        sim.set(tokenDmeSpeed, speed);
        sim.set(tokenDmeTime, time);
        sim.set(tokenDmeSource, source);
        panel.frame();
        panel.frame();
    }
};

// Below 100 the distance has one decimal, padded to four characters (5 gives "5.0 "); from 100 it
// is whole miles with leading zeros (123.4 gives "0123"). Speed is rounded to at least three
// digits and time to two. A negative distance, or a paired NAV head that is off, turns all three
// readouts to dashes.
TEST_F(DmeTest, ReadoutsFormatsDashesAndOverflow) {
    struct Case {
        const char* what;
        // Source 1 pairs with NAV1 and 2 with NAV2; only the paired head's power counts. With
        // source 0 neither head is consulted, so the readouts show even with both off.
        double distance, speed, time, source;
        bool nav1On, nav2On;
        const char *distanceText, *speedText, *timeText;
    } cases[] = {
        {"plain", 12.34, 87.6, 7.4, 1, true, true, "12.3", "088", "07"},
        {"one decimal padded", 5, 250, 0, 1, true, true, "5.0 ", "250", "00"},
        {"from 100 whole miles", 123.4, 0.4, 59.5, 1, true, true, "0123", "000", "60"},
        {"exactly 100", 100, 9999.4, 99.4, 2, true, true, "0100", "9999", "99"},
        {"just below 100", 99.94, -5, -9.4, 2, true, true, "99.9", "-05", "-9"},
        // Too wide for the field: 99.96 would read 100.0, so it shows whole miles; every other
        // value too wide shows the field's dashes.
        {"rounds up to 100", 99.96, 120, 99.5, 1, true, true, "0100", "120", "--"},
        {"long leg", 250, 180, 120, 1, true, true, "0250", "180", "--"},
        {"wider still", 10000, 10000, -10, 1, true, true, "----", "----", "--"},
        {"fast backwards", 9999.4, -1000, 5, 1, true, true, "9999", "----", "05"},
        {"no station", -1, 120, 5, 1, true, true, "----", "----", "--"},
        {"NAV2 paired and off", 12, 120, 5, 2, true, false, "----", "----", "--"},
        {"NAV2 paired, NAV1 off", 12, 120, 5, 2, false, true, "12.0", "120", "05"},
        {"NAV1 paired and off", 12, 120, 5, 1, false, true, "----", "----", "--"},
        {"no pairing yet", 12, 120, 5, 0, false, false, "12.0", "120", "05"},
    };
    // The cases share one DME, so each sets both powers and all four tokens and relies on nothing
    // from the case before.
    for (const Case& c : cases) {
        setNavPower(c.nav1On, c.nav2On);
        show(c.distance, c.speed, c.time, c.source);
        EXPECT_EQ(dme->view(dmeDistance).text, c.distanceText) << c.what;
        EXPECT_EQ(dme->view(dmeSpeed).text, c.speedText) << c.what;
        EXPECT_EQ(dme->view(dmeTime).text, c.timeText) << c.what;
        // The units stay visible even when the readouts show dashes.
        EXPECT_EQ(dme->view(dmeMiles).text, "NM") << c.what;
        EXPECT_EQ(dme->view(dmeKnots).text, "KT") << c.what;
        EXPECT_EQ(dme->view(dmeMinutes).text, "MIN") << c.what;
        // The element keeps the raw distance although the text is rounded or dashed: with -1 the
        // text is "----" and the value still -1.
        EXPECT_EQ(dme->view(dmeDistance).value, c.distance) << c.what;
    }
}

// Whatever the value, no readout writes more than its field's character count.
TEST_F(DmeTest, NoReadoutOverrunsItsField) {
    // Values next to the points where rounding adds a digit, such as 9.95, 99.95 and 9999.5, along
    // with magnitudes far beyond any integer type.
    const double values[] = {-1e300, -12345.6, -999.5, -99.95, -9.5,  -0.4,   0,   9.95,
                             99.5,   99.95,    99.999, 100,    999.5, 9999.5, 1e6, 1e300};
    // Keeps the paired head on, so that its being off is not what puts dashes in the readouts.
    setNavPower(true, true);
    for (double v : values) {
        // The same number goes to distance, speed and time at once, so each format meets each
        // value.
        show(v, v, v, 1);
        for (size_t i : {dmeDistance, dmeSpeed, dmeTime}) {
            // The limit comes from the element's own character count, so the test follows a change
            // of field width.
            const auto& t = dme->element<TextString>(i);
            EXPECT_LE(dme->view(i).text.size(), static_cast<size_t>(t.chars)) << v << " " << i;
        }
    }
}

TEST_F(DmeTest, SourceKnobShowsThePairingAndTogglesWhileTheHeadsAreOff) {
    // With both heads off the readouts are dashed, but the knob must go on working.
    setNavPower(false, false);
    // Source 1 shows picture 0 and source 2 picture 1; anything else, negative values included,
    // gives -1.
    const struct { double source, state; } cases[] = {{1, 0}, {2, 1}, {0, -1}, {3, -1}, {-1, -1}};
    for (const auto& c : cases) {
        show(10, 100, 6, c.source);
        EXPECT_EQ(dme->view(dmeKnob).value, c.state) << c.source;
    }
    sim.keyEvents.clear();
    // One click sends one toggle event. It goes out even though the last source shown, -1, is no
    // pairing at all.
    dme->click(58, 44);
    EXPECT_EQ(eventIds(sim), std::vector<int32_t>{keyDmeSourceToggle});
}

// ---- definitions ----

struct DefinitionRow {
    const char* name;
    std::vector<int32_t> bitmaps;     // draw order
    std::vector<uint32_t> flags;      // image flags of each element
    // Compared only for elements that have a failure list; the others are passed over.
    std::vector<int32_t> failureKeys; // of the failure list the failing elements share
};

// A bitmap that repeats within a row is a strip shared by several drums: two on a COM head, three
// on a NAV head, four on the ADF and the transponder. The two COM heads differ only in their first
// bitmap and last failure key, while the NAV rows are alike.
const DefinitionRow definitionRows[] = {
    {"Kestovar_COM1",
     {3170, 3230, 3200, 3200, 3210, 3220, 3190, 3180, 3240, 3250},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 14}},
    {"Kestovar_COM2",
     {3260, 3230, 3200, 3200, 3210, 3220, 3190, 3180, 3240, 3250},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 15}},
    {"Kestovar_NAV1",
     {3070, 3100, 3100, 3100, 3110, 3120, 3090, 3080, 3130, 3140},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 14}},
    {"Kestovar_NAV2",
     {3070, 3100, 3100, 3100, 3110, 3120, 3090, 3080, 3130, 3140},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 14}},
    {"Kestovar_ADF",
     {3300, 3340, 3360, 3340, 3340, 3340, 3350, 3330, 3320, 3310, 3390, 3380, 3370},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7, 0x3},
     {20, 21, 5}},
    {"Kestovar_XPDR",
     {3400, 3410, 3410, 3410, 3410, 3440, 3430, 3420},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7, 0x3},
     {21, 17}},
    {"Bendix_DME",
     {4330, -1, -1, -1, -1, -1, -1, 4340},
     {0x3, 0x7, 0x7, 0x7, 0x7, 0x7, 0x7, 0x3},
     {21}},
};

// Makes a failing case print its gauge name in place of the raw bytes of the row.
void PrintTo(const DefinitionRow& row, std::ostream* os) {
    *os << row.name;
}

class RadioDefinitions : public RadioTest, public ::testing::WithParamInterface<DefinitionRow> {};

TEST_P(RadioDefinitions, ElementsInDrawOrder) {
    const DefinitionRow& row = GetParam();
    host::Placement& p = place(row.name);
    // Guards the indexing below: with a different element count the loop could read past the end.
    ASSERT_EQ(p.elements().size(), row.bitmaps.size());
    for (size_t i = 0; i < row.bitmaps.size(); ++i) {
        const ElementHeader& e = *p.elements()[i];
        EXPECT_EQ(e.bitmapId, row.bitmaps[i]) << i;
        EXPECT_EQ(e.imageFlags, row.flags[i]) << i;
        if (e.failures == nullptr)
            continue;
        std::vector<int32_t> keys;
        // The list has no stored length; a record with key 0 closes it.
        for (const FailureRecord* f = e.failures; f->key != 0; ++f) {
            keys.push_back(f->key);
            // The action depends on the key alone: for the ADF's keys 20, 21 and 5 the actions
            // must be 3, 3 and 0.
            EXPECT_EQ(f->action, f->key == 20 || f->key == 21 ? 3 : 0) << i;
        }
        // The keys must match in order as well as in content.
        EXPECT_EQ(keys, row.failureKeys) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Radios, RadioDefinitions, ::testing::ValuesIn(definitionRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
