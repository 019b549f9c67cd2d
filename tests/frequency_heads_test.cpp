// The COM and NAV heads through the host: decoded drums and knobs, tuning clicks and their band
// limits, power buttons and the lit flag.
#include "tests/radios_support.h"

namespace {

// One head under test: the events its four tuning steps send, its whole-megahertz band with both
// ends included, and the points where a click presses its off and on buttons.
struct HeadRow {
    const char* name;
    int32_t token;
    int32_t wholeUp, wholeDown, fractionUp, fractionDown;
    // What the click from on to off sends. The COM1 row expects nothing, the other three a single
    // radioOff.
    std::vector<int32_t> offEvents;
    int lowest, highest;
    Point off, on;
};

const HeadRow headRows[] = {
    {"Kestovar_COM1",
     tokenCom1Frequency,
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
     tokenCom2Frequency,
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
     tokenNav1Frequency,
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
     tokenNav2Frequency,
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
// On the digits the upper point steps up and the lower one down. The knobs go by left and right,
// the left half stepping down.
const struct {
    Point at;
    Step step;
} tuningAreas[] = {
    {{60, 35}, wholeUp},        {{60, 60}, wholeDown},    {{85, 35}, fractionUp},
    {{85, 60}, fractionDown},   {{20, 110}, wholeDown},   {{45, 110}, wholeUp},
    {{110, 110}, fractionDown}, {{135, 110}, fractionUp},
};

// GoogleTest finds this by argument lookup and prints the gauge's name for a failing parameter,
// where it would otherwise dump the struct's bytes.
void PrintTo(const HeadRow& row, std::ostream* os) {
    *os << row.name;
}

// The enum value is the index, so the array must keep the order of Step: fractionUp is 2 and picks
// the third event.
int32_t eventOf(const HeadRow& row, Step step) {
    const int32_t events[] = {row.wholeUp, row.wholeDown, row.fractionUp, row.fractionDown};
    return events[step];
}

// Runs each test once per row of headRows. Power is put to off before the head is placed, and the
// tests count on that start: one of them clicks off at once and expects silence.
class FrequencyHeads : public RadioTest, public ::testing::WithParamInterface<HeadRow> {
  protected:
    host::Placement* head = nullptr;
    void SetUp() override {
        switchEveryRadioOff();
        head = &place(GetParam().name);
    }
    // Clears the recorded events after the click, so that later checks see only what the tuning
    // clicks send.
    void switchOn() {
        head->click(GetParam().on.x, GetParam().on.y);
        sim.keyEvents.clear();
    }
};

TEST_F(RadioTest, HeadDrumsAndKnobsShowTheDecodedFrequency) {
    // As a signed integer this is -2147477424, which is how the value reaches the gauge as a
    // double.
    const double topBitSet = static_cast<int32_t>(0x80001850u);
    // In every row tens and units are the last two decimal digits of whole, and tenths and
    // hundredths the two digits of fraction. This holds for wrapped values too: 0x0850 gives 110 +
    // 16777208 = 16777318, so the drums show 1 and 8.
    struct Case {
        const char* gauge;
        int32_t token;
        double v;
        double tens, units, tenths, hundredths, whole, fraction;
    } cases[] = {
        {"Kestovar_COM1", tokenCom1Frequency, 0x1850, 1, 8, 5, 0, 118, 50},
        {"Kestovar_COM1", tokenCom1Frequency, 0x1950, 1, 9, 5, 0, 119,
         50}, // the whole MHz alone changes
        {"Kestovar_COM1", tokenCom1Frequency, 0x1802, 1, 8, 0, 2, 118,
         2}, // the last drum's cell 2 reads 25
        {"Kestovar_COM1", tokenCom1Frequency, 0x1807, 1, 8, 0, 7, 118, 7},
        {"Kestovar_COM2", tokenCom2Frequency, 0x3597, 3, 5, 9, 7, 135, 97},
        {"Kestovar_COM2", tokenCom2Frequency, 0x2000, 2, 0, 0, 0, 120, 0},
        {"Kestovar_COM1", tokenCom1Frequency, 0x180C, 1, 8, 1, 2, 118,
         12}, // a low byte below 16 stands
        {"Kestovar_COM1", tokenCom1Frequency, 0x1899, 1, 8, 9, 9, 118, 99},
        {"Kestovar_NAV1", tokenNav1Frequency, 0x0805, 0, 8, 0, 5, 108, 5},
        {"Kestovar_NAV1", tokenNav1Frequency, 0x0995, 0, 9, 9, 5, 109, 95},
        {"Kestovar_NAV2", tokenNav2Frequency, 0x1795, 1, 7, 9, 5, 117, 95},
        {"Kestovar_NAV2", tokenNav2Frequency, 0x1025, 1, 0, 2, 5, 110, 25},
        // Outside the bands the arithmetic stays unsigned: a COM value below 0x1000 wraps, and
        // the top bit of the 32-bit value (a negative integer from the host) counts as a large
        // positive number.
        {"Kestovar_COM1", tokenCom1Frequency, 0x0850, 1, 8, 5, 0, 110 + (0xFFFFF850u >> 8), 50},
        {"Kestovar_NAV1", tokenNav1Frequency, topBitSet, 2, 6, 5, 0, 110 + (0x80000850u >> 8), 50},
        {"Kestovar_COM2", tokenCom2Frequency, topBitSet, 1, 4, 5, 0, 130 + (0x7FFFE850u >> 8), 50},
    };
    // Each case has its own simulator and panel, so no token value carries over from the case
    // before.
    for (const Case& c : cases) {
        host::Sim caseSim;
        host::Panel casePanel(module, caseSim);
        host::Placement& p = casePanel.place(c.gauge);
        p.install();
        caseSim.set(c.token, c.v);
        casePanel.frame();
        // The value is printed in decimal: a failure at 0x1850 is labelled 6224.000000.
        std::string what = std::string(c.gauge) + " " + std::to_string(c.v);
        EXPECT_EQ(viewOf(p, parts(p).wholeKnob).value, c.whole) << what;
        EXPECT_EQ(viewOf(p, parts(p).fractionKnob).value, c.fraction) << what;
        EXPECT_EQ(viewOf(p, parts(p).tensDrum).values[1], c.tens) << what;
        EXPECT_EQ(viewOf(p, parts(p).unitsDrum).values[1], c.units) << what;
        EXPECT_EQ(viewOf(p, parts(p).tenthsDrum).values[1], c.tenths) << what;
        EXPECT_EQ(viewOf(p, parts(p).hundredthsDrum).values[1], c.hundredths) << what;
        // The leading 1 does not depend on the frequency: it stays at 0 even where the whole
        // megahertz run far outside the band.
        EXPECT_EQ(viewOf(p, parts(p).fixedOne).value, 0) << what;
        casePanel.killAll();
    }
}

// Every click decodes the frequency afresh: no frame runs here, so the copies stand as some
// earlier test left them.
TEST_P(FrequencyHeads, WholeMegahertzStepsStopAtTheBandEnds) {
    const HeadRow& row = GetParam();
    switchOn();
    // Both ends and their inner neighbours: 118, 119, 134 and 135 for COM. The neighbours show
    // that a step which lands exactly on an end is still sent.
    for (int whole : {row.lowest, row.lowest + 1, row.highest - 1, row.highest}) {
        // The fraction must not shift the limits: 135.00 and 135.99 both refuse a whole step up,
        // and 134.99 still allows it.
        for (int fraction : {0, 50, 99}) {
            sim.set(row.token, bcdFrequency(whole, fraction));
            for (const auto& area : tuningAreas) {
                sim.keyEvents.clear();
                // The click has to report a hit even where the band end keeps it from sending
                // anything, so a missed area cannot pass for a blocked step.
                ASSERT_TRUE(head->click(area.at.x, area.at.y));
                // Only whole steps are ever blocked. At 135 the points (60,35) and (45,110) send
                // nothing, while the fraction steps are sent even from .99 up or .00 down.
                bool blocked = (area.step == wholeUp && whole == row.highest) ||
                               (area.step == wholeDown && whole == row.lowest);
                std::vector<int32_t> expected;
                if (!blocked)
                    expected.push_back(eventOf(row, area.step));
                EXPECT_EQ(eventIds(sim), expected)
                    << whole << "." << fraction << " at " << area.at.x << "," << area.at.y;
            }
        }
    }
}

// The frame runs with the value at the top of the band, where a step up is refused, and the value
// then drops by one without a frame. A click that trusted the frame's copy would send nothing.
TEST_P(FrequencyHeads, ClickTestsTheFreshValueNotTheLastFrame) {
    const HeadRow& row = GetParam();
    switchOn();
    sim.set(row.token, bcdFrequency(row.highest, 0));
    panel.frame();
    sim.set(row.token, bcdFrequency(row.highest - 1, 0));
    head->click(60, 35);
    EXPECT_EQ(eventIds(sim), std::vector<int32_t>{row.wholeUp});
    // The fresh copy shows at once, before the next pre-update.
    head->updateElements();
    EXPECT_EQ(viewOf(*head, parts(*head).wholeKnob).value, row.highest - 1);
}

TEST_P(FrequencyHeads, SwitchedOffTheHeadSendsNothingAndDrawsUnlit) {
    const HeadRow& row = GetParam();
    // One above the lowest whole value, every step is inside the band, so the silence below can
    // come only from the power being off.
    sim.set(row.token, bcdFrequency(row.lowest + 1, 25));
    for (const auto& area : tuningAreas)
        head->click(area.at.x, area.at.y);
    head->click(row.off.x, row.off.y); // already off: nothing
    EXPECT_TRUE(sim.keyEvents.empty());

    panel.frame();
    EXPECT_EQ(viewOf(*head, parts(*head).powerSwitch).value, 0);
    // The lamp's value is -1 while the power is off and 0 while it is on; the switch beside it
    // goes from 0 to 1.
    EXPECT_EQ(viewOf(*head, parts(*head).powerLamp).value, -1);
    const HeadParts& part = parts(*head);
    for (Role digit :
         {part.hundredthsDrum, part.tenthsDrum, part.unitsDrum, part.tensDrum, part.fixedOne})
        EXPECT_FALSE(viewOf(*head, digit).lit) << digit.bitmap << " " << digit.nth;
    // The digits keep showing the frequency.
    EXPECT_EQ(viewOf(*head, parts(*head).unitsDrum).values[1], (row.lowest + 1) % 10);
    // The token was set to a fraction of .25, so the tenths drum stands at 2.
    EXPECT_EQ(viewOf(*head, parts(*head).tenthsDrum).values[1], 2);
}

// Walks through on, on again, off, off again. Switching on sends nothing on any head; switching
// off sends the row's offEvents, and only the first time.
TEST_P(FrequencyHeads, PowerButtonsActOnlyOnAChange) {
    const HeadRow& row = GetParam();
    head->click(row.on.x, row.on.y);
    EXPECT_TRUE(sim.keyEvents.empty());
    panel.frame();
    EXPECT_EQ(viewOf(*head, parts(*head).powerSwitch).value, 1);
    EXPECT_EQ(viewOf(*head, parts(*head).powerLamp).value, 0);

    head->click(row.on.x, row.on.y); // already on
    EXPECT_TRUE(sim.keyEvents.empty());

    head->click(row.off.x, row.off.y);
    EXPECT_EQ(eventIds(sim), row.offEvents);
    // Without this the events of the first off click would still be recorded and the next check
    // would fail on the heads that send radioOff.
    sim.keyEvents.clear();
    head->click(row.off.x, row.off.y); // already off
    EXPECT_TRUE(sim.keyEvents.empty());
    panel.frame();
    EXPECT_EQ(viewOf(*head, parts(*head).powerSwitch).value, 0);
    EXPECT_EQ(viewOf(*head, parts(*head).powerLamp).value, -1);
}

// The lit bit follows power, the redraw bit is cleared on every call, the other bits stay.
TEST_P(FrequencyHeads, LitFlagFollowsPower) {
    const HeadRow& row = GetParam();
    const HeadParts& part = parts(*head);
    const Role digits[] = {part.hundredthsDrum, part.tenthsDrum, part.unitsDrum, part.tensDrum,
                           part.fixedOne};
    // The head starts off, so each of the three clicks is a real change. The last one shows that
    // the lit bit returns after it was cleared.
    for (bool on : {true, false, true}) {
        head->click(on ? row.on.x : row.off.x, on ? row.on.y : row.off.y);
        // The redraw bit is set by hand before the frame, so that the exact comparison after it
        // proves the frame cleared it. The two expected words differ only in 0x4000, the lit bit.
        for (Role digit : digits)
            elementOf<ElementHeader>(*head, digit).imageFlags |= imageRedraw;
        panel.frame();
        for (Role digit : digits)
            EXPECT_EQ(elementOf<ElementHeader>(*head, digit).imageFlags, on ? 0x4083u : 0x83u)
                << on << " " << digit.bitmap << " " << digit.nth;
    }
    // The knobs, lamp and switch keep their flags as the data has them.
    EXPECT_EQ(elementOf<ElementHeader>(*head, part.wholeKnob).imageFlags, 0x83u);
    // The loop ended with the power on, so the missing 0x4000 here shows that lighting the digits
    // leaves the lamp alone.
    EXPECT_EQ(elementOf<ElementHeader>(*head, part.powerLamp).imageFlags, 0x7u);
}

// The gauge's name becomes the test's suffix. GoogleTest needs these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Radios, FrequencyHeads, ::testing::ValuesIn(headRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
