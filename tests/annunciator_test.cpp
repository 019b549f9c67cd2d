// The annunciator: lamp test window, the driven lamps at their thresholds, the definitions.
#include "model/tokens.h"
#include "tests/support.h"

namespace {

constexpr double lit = 0, dark = -1, held = 0, atRest = 1;
// Element indices in draw order: the face, 26 lamps, the test switch.
constexpr size_t testSwitch = 27;
constexpr size_t rightOverheat = 12, rightOil = 13, icing = 17, leftOverheat = 25, leftOil = 26;
constexpr size_t drivenLamps[] = {rightOverheat, rightOil, icing, leftOverheat, leftOil};

// The Rankine reading of 800 degrees Celsius.
constexpr double overheatRankine = 800 * 1.8 + 32 + 459.67;

class Annunciator : public HostTest {
  protected:
    host::Placement& p = place("Annunciator");

    void SetUp() override {
        quiet();
        // Any test left running by an earlier suite runs out.
        for (int i = 0; i < 40; ++i)
            panel.frame();
    }
    // Nothing to warn about: oil pressure up, turbines cool, no icing.
    void quiet() {
        sim.set(tokenOilPressure1, 8000);
        sim.set(tokenOilPressure2, 8000);
        sim.set(tokenTurbineTemperature1, 1000);
        sim.set(tokenTurbineTemperature2, 1000);
        sim.set(tokenIcing, 0);
        sim.set(tokenOutsideTemperature, 15);
    }
    void clickTest() { ASSERT_TRUE(p.click(50, 470)); }
    int litLamps() const {
        int n = 0;
        for (size_t i = 1; i <= 26; ++i)
            n += p.view(i).value == lit;
        return n;
    }
};

TEST_F(Annunciator, ClickLightsEveryLampForTheTestWindow) {
    EXPECT_EQ(litLamps(), 0);
    EXPECT_EQ(p.view(testSwitch).value, atRest);
    clickTest();
    // The lamps are drawn before the switch: they see the test from the drawing after the
    // switch first counts, to the drawing at which it counts the last.
    for (int drawing = 1; drawing <= 37; ++drawing) {
        panel.frame();
        SCOPED_TRACE(drawing);
        EXPECT_EQ(p.view(testSwitch).value, drawing <= 35 ? held : atRest);
        EXPECT_EQ(litLamps(), drawing >= 2 && drawing <= 36 ? 26 : 0);
    }
    EXPECT_TRUE(sim.keyEvents.empty());
}

TEST_F(Annunciator, ASecondClickRestartsTheTest) {
    clickTest();
    for (int i = 0; i < 26; ++i)
        panel.frame();
    clickTest(); // count 10 left
    for (int drawing = 1; drawing <= 36; ++drawing) {
        panel.frame();
        EXPECT_EQ(p.view(testSwitch).value, drawing <= 35 ? held : atRest) << drawing;
    }
    panel.frame();
    EXPECT_EQ(litLamps(), 0);
}

TEST_F(Annunciator, TheTestLightsTheDrivenLampsWhateverTheirTokens) {
    sim.set(tokenIcing, 1);
    clickTest();
    panel.frame();
    panel.frame();
    EXPECT_EQ(litLamps(), 26);
}

struct DrivenCase {
    int32_t token;
    double value;
    size_t lamp;
    double shown;
};

const DrivenCase drivenCases[] = {
    {562, 4319.99, leftOil, lit},
    {562, 4320, leftOil, dark},
    {572, 4319.99, rightOil, lit},
    {572, 4320, rightOil, dark},
    {631, overheatRankine + 0.01, leftOverheat, lit},
    {631, overheatRankine - 0.01, leftOverheat, dark},
    {650, overheatRankine + 0.01, rightOverheat, lit},
    {650, overheatRankine - 0.01, rightOverheat, dark},
    {341, 1.9, icing, lit},
    {341, 2.0, icing, dark},
    {341, -20, icing, lit},
};

TEST_F(Annunciator, EachDrivenLampLightsPastItsThreshold) {
    for (const DrivenCase& c : drivenCases) {
        SCOPED_TRACE(testing::Message() << "token " << c.token << " at " << c.value);
        quiet();
        sim.set(c.token, c.value);
        panel.frame();
        for (size_t lamp : drivenLamps)
            EXPECT_EQ(p.view(lamp).value, lamp == c.lamp ? c.shown : dark) << "lamp " << lamp;
        EXPECT_EQ(litLamps(), c.shown == lit ? 1 : 0);
    }
}

TEST_F(Annunciator, IcingStateKeepsTheIcingLampDark) {
    sim.set(tokenOutsideTemperature, -20);
    for (int state : {1, -1, 256}) {
        sim.set(tokenIcing, state);
        panel.frame();
        EXPECT_EQ(p.view(icing).value, dark) << state;
    }
}

TEST_F(Annunciator, DefinitionIsTheFaceTwentySixLampsAndTheSwitch) {
    ASSERT_EQ(p.elements().size(), 28u);
    const auto& face = elementOf<StaticImage>(p, bitmapAnnunciatorFace);
    EXPECT_EQ(face.h.bitmapId, 5000);
    EXPECT_EQ(face.h.imageFlags, 0x3u);
    EXPECT_EQ(face.h.failures, nullptr);
    struct Lamp {
        int32_t bitmap, x, y, token;
    };
    // Spot checks across both columns and every driven lamp.
    const std::pair<size_t, Lamp> lamps[] = {
        {1, {5260, 63, 413, 0}},  {11, {5160, 63, 76, 0}},  {12, {5150, 63, 43, 650}},
        {13, {5140, 63, 9, 572}}, {14, {5130, 7, 413, 0}},  {17, {5100, 7, 313, 774}},
        {24, {5030, 7, 76, 0}},   {25, {5020, 7, 43, 631}}, {26, {5010, 7, 9, 562}},
    };
    for (auto [index, lamp] : lamps) {
        SCOPED_TRACE(index);
        const auto& icon = p.element<Icon>(index);
        EXPECT_EQ(icon.h.bitmapId, lamp.bitmap);
        EXPECT_EQ(icon.h.x, lamp.x);
        EXPECT_EQ(icon.h.y, lamp.y);
        EXPECT_EQ(icon.source.token, lamp.token);
    }
    // Each lamp is the only child of the one before, bitmaps running down by ten per column.
    for (size_t i = 1; i <= 27; ++i) {
        SCOPED_TRACE(i);
        const auto& icon = p.element<Icon>(i);
        EXPECT_EQ(icon.h.kind, kindIcon);
        EXPECT_EQ(icon.h.imageFlags, 0x7u);
        EXPECT_EQ(icon.states, i == testSwitch ? 2 : 1);
        EXPECT_EQ(icon.hostScale, 1.0);
        EXPECT_EQ(icon.h.failures[0].key, 20);
        EXPECT_EQ(icon.h.failures[0].action, 0);
        EXPECT_EQ(icon.h.failures[1].key, 0);
        if (i < 27) {
            EXPECT_EQ(icon.h.bitmapId, 5270 - 10 * static_cast<int32_t>(i));
            ASSERT_NE(icon.h.children, nullptr);
            EXPECT_EQ(icon.h.children[0], p.elements()[i + 1]);
            EXPECT_EQ(icon.h.children[1], nullptr);
        }
    }
    const auto& sw = p.element<Icon>(testSwitch);
    EXPECT_EQ(sw.h.bitmapId, 5270);
    EXPECT_EQ(sw.h.x, 49);
    EXPECT_EQ(sw.h.y, 462);
    EXPECT_EQ(sw.source.token, 0);
    EXPECT_EQ(sw.h.children, nullptr);

    const MouseArea* a = p.header().mouseTable;
    EXPECT_EQ(a[0].helpId, 43788);
    EXPECT_EQ(a[1].kind, mouseChild);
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
