// The ADF head through the host: digits and knobs decoded on every call, the tone and mode
// pictures and their audio events, the hundreds steps and the band.
#include "tests/radios_support.h"

namespace {

// Drives the ADF head through the simulated host: a test writes the two frequency tokens, runs a
// refresh or a frame, then reads element views or the key events that clicks send. The digits
// decode straight from the tokens, while the hundreds clicks depend on a copy that preUpdate
// refreshes, so the order of tune, preUpdate and click matters. Power and tone outlast a click,
// and each test starts with both off.
class AdfTest : public RadioTest {
  protected:
    host::Placement* adf = nullptr;
    // The radios are switched off before the head is placed, so that no power or tone state from
    // another test is carried in.
    void SetUp() override {
        switchEveryRadioOff();
        adf = &place("Kestovar_ADF");
    }
    // Takes raw token values, not a frequency: 344.5 kHz is tune(0x0344, 5), and 1650 kHz is
    // tune(0x0650, 256).
    void tune(double kilohertz, double tenthsToken) {
        sim.set(tokenAdfKilohertz, kilohertz);
        sim.set(tokenAdfTenths, tenthsToken);
    }
};

// Digits and knobs decode afresh on every call: no pre-update runs here.
TEST_F(AdfTest, DigitsAndKnobsDecodeEveryCall) {
    // The first token holds hundreds, tens and units as one hex digit each. The second holds the
    // tenths plus 256 for the thousand, so 0x0199 with 261 (256 + 5) reads 1199.5 kHz.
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
        adf->updateElements();
        EXPECT_EQ(viewOf(*adf, adfThousands).value, c.thousands) << c.token16;
        EXPECT_EQ(viewOf(*adf, adfHundreds).values[1], c.hundreds) << c.token16;
        EXPECT_EQ(viewOf(*adf, adfTens).values[1], c.tens) << c.token16;
        EXPECT_EQ(viewOf(*adf, adfUnits).values[1], c.units) << c.token16;
        EXPECT_EQ(viewOf(*adf, adfTenths).values[1], c.tenths) << c.token16;
        // The outer ring carries thousands and hundreds together: 1650 kHz gives 10 + 6 = 16,
        // where the hundreds digit alone shows 6.
        EXPECT_EQ(viewOf(*adf, adfOuterRing).value, c.outer) << c.token16;
        EXPECT_EQ(viewOf(*adf, adfMiddleRing).value, c.middle) << c.token16;
        EXPECT_EQ(viewOf(*adf, adfInnerKnob).value, c.inner) << c.token16;
        EXPECT_EQ(viewOf(*adf, adfPoint).value, 0) << c.token16;
    }
}

// The expected list is what each single frame sends, repeated for two frames to prove that the
// state is resent without a change. The tone-on event needs both power and tone; with either one
// off only tone-off events appear.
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
    bool power = false, tone = false; // as the reset leaves them
    for (const Case& c : cases) {
        // Power has separate on and off areas, but the tone area toggles, so a click is made only
        // where the case differs from the state reached so far.
        if (c.power != power)
            adf->click(c.power ? adfOn.x : adfOff.x, c.power ? adfOn.y : adfOff.y);
        if (c.tone != tone)
            adf->click(adfTone.x, adfTone.y);
        power = c.power;
        tone = c.tone;
        EXPECT_TRUE(sim.keyEvents.empty()) << "the buttons themselves send nothing";
        for (int frame = 0; frame < 2; ++frame) {
            sim.keyEvents.clear();
            panel.frame();
            EXPECT_EQ(eventIds(sim), c.perFrame) << c.power << c.tone << " frame " << frame;
        }
        EXPECT_EQ(viewOf(*adf, adfToneSwitch).value, c.toneState);
        EXPECT_EQ(viewOf(*adf, adfModeKnob).value, c.modeState);
        EXPECT_EQ(viewOf(*adf, adfLamp).value, c.power ? 0 : -1);
        EXPECT_EQ(viewOf(*adf, adfUnits).lit, c.power);
        EXPECT_EQ(viewOf(*adf, adfPoint).lit, c.power);
        // Drops the last frame's events, or the next case's check that the buttons send nothing
        // would see them.
        sim.keyEvents.clear();
    }
}

// A step down is refused at 100 and 199 kHz, since 199 would fall to 99. A step up is accepted at
// 1550 kHz but refused at 1650.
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
    // Power comes first because the tuning areas send nothing while the head is off.
    adf->click(adfOn.x, adfOn.y);
    for (const Case& c : cases) {
        tune(c.token16, c.token18);
        // Brings the copy that the hundreds areas test up to the new tokens; without it they would
        // judge the previous case.
        adf->preUpdate();
        // The knob area and the digit area must obey the same limit.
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
    tune(0x0650, 256);
    adf->preUpdate();
    // The tokens now read 1550 kHz, where a step up is allowed, but the copy still holds 1650, so
    // the click below is refused until the next preUpdate.
    tune(0x0550, 256);
    adf->click(adfHundredsUpKnob.x, adfHundredsUpKnob.y);
    EXPECT_TRUE(sim.keyEvents.empty());
    adf->preUpdate();
    adf->click(adfHundredsUpKnob.x, adfHundredsUpKnob.y);
    EXPECT_EQ(eventIds(sim), std::vector<int32_t>{keyAdfHundredsUp});
}

// The same clicks are made twice, first with the head off and then on, so the silence of the first
// pass can only come from the power state.
TEST_F(AdfTest, TuningAreasSendOnlyWhileOn) {
    // Points at y 130 lie on the knobs; those at y 40 step a digit up and those at y 70 step it
    // down.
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
    for (const auto& area : areas)
        adf->click(area.at.x, area.at.y);
    EXPECT_TRUE(sim.keyEvents.empty());
    // The tone switch works while the head is off.
    adf->click(adfTone.x, adfTone.y);
    // The click alone does not change the view; the element has to be updated before its new state
    // can be read.
    adf->updateElements();
    EXPECT_EQ(viewOf(*adf, adfToneSwitch).value, 1);

    adf->click(adfOn.x, adfOn.y);
    for (const auto& area : areas) {
        sim.keyEvents.clear();
        adf->click(area.at.x, area.at.y);
        EXPECT_EQ(eventIds(sim), std::vector<int32_t>{area.event}) << area.at.x << "," << area.at.y;
    }
}

} // namespace
