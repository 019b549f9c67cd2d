// The annunciator: lamp test window, the driven lamps at their thresholds, the definitions.
#include "model/tokens.h"
#include "tests/support.h"

namespace {

// Runs the annunciator through its lamp test, its five token-driven lamps and its definitions. A
// click on the switch starts a countdown that advances with each drawn frame, and while it runs
// all 26 lamps light whatever the tokens say. Lamps are drawn before the switch and so follow it
// one frame late, which the frame counts below depend on. A lit lamp and a held switch both read
// 0, so the tests tell them apart by bitmap.
constexpr double lit = 0, dark = -1, held = 0, atRest = 1;
constexpr int32_t testSwitch = bitmapAnnunciatorTestHeld;
constexpr int32_t rightOverheat = bitmapAnnunciatorROvht, rightOil = bitmapAnnunciatorREngOil,
                  icing = bitmapAnnunciatorIce, leftOverheat = bitmapAnnunciatorLOvht,
                  leftOil = bitmapAnnunciatorLEngOil;
// Checked together in each threshold case, so that a lamp reacting to another lamp's token is
// noticed.
constexpr int32_t drivenLamps[] = {rightOverheat, rightOil, icing, leftOverheat, leftOil};

// The Rankine reading of 800 degrees Celsius.
constexpr double overheatRankine = 800 * 1.8 + 32 + 459.67;

class Annunciator : public HostTest {
  protected:
    host::Placement& p = place("Annunciator");

    // The countdown outlives a single test. A full run is over by the 37th frame, so 40 frames are
    // enough to clear one, and the quiet tokens then leave every lamp dark.
    void SetUp() override {
        quiet();
        // Any test left running by an earlier suite runs out.
        for (int i = 0; i < 40; ++i)
            panel.frame();
    }
    // Nothing to warn about: oil pressure up, turbines cool, no icing.
    void quiet() {
        // Each value is well on the dark side of its threshold: 8000 against 4320 for oil, 1000
        // against about 1931.67 for the turbines, and 15 against 2 for the outside temperature.
        sim.set(tokenOilPressure1, 8000);
        sim.set(tokenOilPressure2, 8000);
        sim.set(tokenTurbineTemperature1, 1000);
        sim.set(tokenTurbineTemperature2, 1000);
        sim.set(tokenIcing, 0);
        sim.set(tokenOutsideTemperature, 15);
    }
    // The point lies inside the switch's mouse area, x 42 to 72 and y 458 to 498. A failed
    // assertion here leaves only this helper; the calling test runs on.
    void clickTest() { ASSERT_TRUE(p.click(50, 470)); }
    // Of the 26 lamps: every element showing a lit lamp.
    int litLamps() const {
        int n = 0;
        // The role test keeps the held switch, whose value is also 0, out of the count. findBitmap
        // gives null for an unlisted id, so every element's bitmap must have a row in the
        // manifest.
        for (const host::ElementView& v : p.views())
            n += findBitmap(v.element->bitmapId)->role == BitmapRole::lampLit && v.value == lit;
        return n;
    }
};

TEST_F(Annunciator, ClickLightsEveryLampForTheTestWindow) {
    EXPECT_EQ(litLamps(), 0);
    EXPECT_EQ(viewOf(p, testSwitch).value, atRest);
    clickTest();
    // The lamps are drawn before the switch: they see the test from the drawing after the
    // switch first counts, to the drawing at which it counts the last.
    for (int drawing = 1; drawing <= 37; ++drawing) {
        panel.frame();
        SCOPED_TRACE(drawing);
        // The switch is held for 35 drawings and is back at rest on the 36th.
        EXPECT_EQ(viewOf(p, testSwitch).value, drawing <= 35 ? held : atRest);
        // One drawing behind the switch: dark on the first, lit from the 2nd to the 36th, dark
        // again on the 37th.
        EXPECT_EQ(litLamps(), drawing >= 2 && drawing <= 36 ? 26 : 0);
    }
    EXPECT_TRUE(sim.keyEvents.empty());
}

TEST_F(Annunciator, ASecondClickRestartsTheTest) {
    clickTest();
    for (int i = 0; i < 26; ++i)
        panel.frame();
    // Without a restart the switch would come to rest on the 10th drawing of the loop below; it
    // must stay held for the full 35 again.
    clickTest(); // count 10 left
    for (int drawing = 1; drawing <= 36; ++drawing) {
        panel.frame();
        EXPECT_EQ(viewOf(p, testSwitch).value, drawing <= 35 ? held : atRest) << drawing;
    }
    // The lamps are still lit on the 36th drawing and need this one more to go dark.
    panel.frame();
    EXPECT_EQ(litLamps(), 0);
}

TEST_F(Annunciator, TheTestLightsTheDrivenLampsWhateverTheirTokens) {
    // Any icing state other than 0 normally keeps the icing lamp dark, so this shows that the test
    // overrides it.
    sim.set(tokenIcing, 1);
    clickTest();
    panel.frame();
    // The second frame is needed because the lamps first see the test one drawing after the
    // switch.
    panel.frame();
    EXPECT_EQ(litLamps(), 26);
}

// One token moved away from its quiet value, the lamp it drives, and whether that lamp should be
// lit or dark.
struct DrivenCase {
    int32_t token;
    double value;
    int32_t lamp;
    double shown;
};

// The pairs sit close on both sides of a limit. Oil pressure of exactly 4320 and an outside
// temperature of exactly 2 are already dark, so both comparisons are strict.
const DrivenCase drivenCases[] = {
    {tokenOilPressure1, 4319.99, leftOil, lit},
    {tokenOilPressure1, 4320, leftOil, dark},
    {tokenOilPressure2, 4319.99, rightOil, lit},
    {tokenOilPressure2, 4320, rightOil, dark},
    {tokenTurbineTemperature1, overheatRankine + 0.01, leftOverheat, lit},
    {tokenTurbineTemperature1, overheatRankine - 0.01, leftOverheat, dark},
    {tokenTurbineTemperature2, overheatRankine + 0.01, rightOverheat, lit},
    {tokenTurbineTemperature2, overheatRankine - 0.01, rightOverheat, dark},
    {tokenOutsideTemperature, 1.9, icing, lit},
    {tokenOutsideTemperature, 2.0, icing, dark},
    {tokenOutsideTemperature, -20, icing, lit},
};

TEST_F(Annunciator, EachDrivenLampLightsPastItsThreshold) {
    for (const DrivenCase& c : drivenCases) {
        SCOPED_TRACE(testing::Message() << "token " << c.token << " at " << c.value);
        // Undoes the previous case, so that only one token at a time is away from its quiet value.
        quiet();
        sim.set(c.token, c.value);
        panel.frame();
        for (int32_t lamp : drivenLamps)
            EXPECT_EQ(viewOf(p, lamp).value, lamp == c.lamp ? c.shown : dark) << "lamp " << lamp;
        // Counts the whole panel, so a lamp outside the driven five may not light either.
        EXPECT_EQ(litLamps(), c.shown == lit ? 1 : 0);
    }
}

TEST_F(Annunciator, IcingStateKeepsTheIcingLampDark) {
    sim.set(tokenOutsideTemperature, -20);
    // At -20 the lamp would light if the state were 0. The value 256 has an empty low byte, so a
    // state cut down to one byte would fail here.
    for (int state : {1, -1, 256}) {
        sim.set(tokenIcing, state);
        panel.frame();
        EXPECT_EQ(viewOf(p, icing).value, dark) << state;
    }
}

TEST_F(Annunciator, DefinitionIsTheFaceTwentySixLampsAndTheSwitch) {
    // The face, 26 lamps and the switch: 1 + 26 + 1.
    ASSERT_EQ(p.elements().size(), 28u);
    const auto& face = elementOf<StaticImage>(p, bitmapAnnunciatorFace);
    EXPECT_EQ(face.h.bitmapId, 5000);
    EXPECT_EQ(face.h.imageFlags, 0x3u);
    EXPECT_EQ(face.h.failures, nullptr);
    // A token of 0 marks a lamp whose icon reads no token.
    struct Lamp {
        int32_t bitmap, x, y, token;
    };
    // Spot checks across both columns and every driven lamp.
    const Lamp lamps[] = {
        {bitmapAnnunciatorStallWarn, 63, 413, 0},
        {bitmapAnnunciatorRFuelPress, 63, 76, 0},
        {rightOverheat, 63, 43, tokenTurbineTemperature2},
        {rightOil, 63, 9, tokenOilPressure2},
        {bitmapAnnunciatorFire, 7, 413, 0},
        {icing, 7, 313, tokenIcing},
        {bitmapAnnunciatorLFuelPress, 7, 76, 0},
        {leftOverheat, 7, 43, tokenTurbineTemperature1},
        {leftOil, 7, 9, tokenOilPressure1},
    };
    for (const Lamp& lamp : lamps) {
        SCOPED_TRACE(lamp.bitmap);
        const auto& icon = elementOf<Icon>(p, lamp.bitmap);
        EXPECT_EQ(icon.h.x, lamp.x);
        EXPECT_EQ(icon.h.y, lamp.y);
        EXPECT_EQ(icon.source.token, lamp.token);
    }
    // Each lamp is the only child of the one before, bitmaps running down by ten per column from
    // the first lamp (5260) to the last (5010); the switch comes last.
    const size_t switchAt = indexOf(p, testSwitch);
    EXPECT_EQ(switchAt, p.elements().size() - 1);
    // Starts at 1 because the face is element 0; the last index is the switch.
    for (size_t i = 1; i <= switchAt; ++i) {
        SCOPED_TRACE(i);
        const auto& icon = p.element<Icon>(i);
        EXPECT_EQ(icon.h.kind, kindIcon);
        EXPECT_EQ(icon.h.imageFlags, 0x7u);
        // A lamp has a single picture, its lit one, while the switch has one each for held (0) and
        // at rest (1).
        EXPECT_EQ(icon.states, i == switchAt ? 2 : 1);
        EXPECT_EQ(icon.hostScale, 1.0);
        EXPECT_EQ(icon.h.failures[0].key, 20);
        EXPECT_EQ(icon.h.failures[0].action, 0);
        EXPECT_EQ(icon.h.failures[1].key, 0);
        if (i < switchAt) {
            // Index 1 gives 5260 and index 26 gives 5010.
            EXPECT_EQ(icon.h.bitmapId, 5270 - 10 * static_cast<int32_t>(i));
            ASSERT_NE(icon.h.children, nullptr);
            // Index 26, the last lamp, has the switch as its child. This chain places the switch
            // after all the lamps, which causes their one-drawing delay.
            EXPECT_EQ(icon.h.children[0], p.elements()[i + 1]);
            EXPECT_EQ(icon.h.children[1], nullptr);
        }
    }
    const auto& sw = elementOf<Icon>(p, testSwitch);
    EXPECT_EQ(sw.h.bitmapId, 5270);
    EXPECT_EQ(sw.h.x, 49);
    EXPECT_EQ(sw.h.y, 462);
    EXPECT_EQ(sw.source.token, 0);
    // The switch ends the chain.
    EXPECT_EQ(sw.h.children, nullptr);

    const MouseArea* a = p.header().mouseTable;
    EXPECT_EQ(a[0].helpId, 43788);
    EXPECT_EQ(a[1].kind, mouseChild);
    // This box must contain the point (50, 470) that clickTest uses.
    EXPECT_EQ(a[1].box.x, 42);
    EXPECT_EQ(a[1].box.y, 458);
    EXPECT_EQ(a[1].box.width, 30);
    EXPECT_EQ(a[1].box.height, 40);
    EXPECT_EQ(a[1].cursor, 5);
    EXPECT_EQ(a[1].flags, 0x20200000u);
    EXPECT_EQ(a[2].kind, mouseParentEnd);
    EXPECT_EQ(a[3].kind, mouseEnd);
}

} // namespace
