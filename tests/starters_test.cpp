// The engine start panel: selectors, their interlock, the start/stop switch and its spring-back.
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

// Variables the tests set to end a start or a stop: a start ends once the chosen side's speed is
// above 50, a stop once it is below 15.
constexpr int32_t leftTurbine = tokenLpTurbine1, rightTurbine = tokenLpTurbine2;
// The switch uses all three positions. In these tests a selector shows only centre (disarmed) or
// up (armed). A lamp view reads 0 when lit and -1 when dark.
constexpr double down = 0, centre = 1, up = 2, lit = 0, dark = -1;

// What the panel shows after one frame: switch, left and right selector, left and right lamp.
struct Shown {
    double button, left, right, leftLamp, rightLamp;
    // Compares all five values, so each EXPECT_EQ on a frame also proves that the other side of
    // the panel did not move.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown;
// without it a mismatch would print raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{switch " << s.button << ", selectors " << s.left << "/" << s.right << ", lamps "
        << s.leftLamp << "/" << s.rightLamp << "}";
}

class StartPanel : public HostTest {
  protected:
    // The switch first, so that the selectors and lamps drawn after it show its update.
    host::Placement& button = place("Starter_Button");
    host::Placement& leftSelector = place("Starter_Selector_Left");
    host::Placement& rightSelector = place("Starter_Selector_Right");
    host::Placement& leftLamp = place("Starter_Light_Left");
    host::Placement& rightLamp = place("Starter_Light_Right");

    // The x and y of these three helpers pick one area each: the areas span y 0 to 25, 25 to 45
    // and 45 to 60, so 10, 30 and 50 fall in the upper, centre and lower one.
    void clickUpper() { button.click(20, 10); }
    void clickCentre() { button.click(20, 30); }
    void clickLower() { button.click(20, 50); }

    // Draws a frame before it reads the views, so calling it is a step of the test and not just a
    // look: the spring-back of the switch takes place in that drawing. Clicks made since the last
    // call show up together.
    Shown frame() {
        panel.frame();
        return {viewOf(button, bitmapStarterSelectorLeverDown).value,
                viewOf(leftSelector, bitmapStarterSelectorLeverDown).value,
                viewOf(rightSelector, bitmapStarterSelectorLeverDown).value,
                viewOf(leftLamp, bitmapStarterLampLit).value,
                viewOf(rightLamp, bitmapStarterLampLit).value};
    }
};

TEST_F(StartPanel, DefinitionsAreThreeStateLeversAndLamps) {
    for (host::Placement* p : {&button, &leftSelector, &rightSelector}) {
        SCOPED_TRACE(p->header().name);
        const auto& lever = elementOf<Icon>(*p, bitmapStarterSelectorLeverDown);
        EXPECT_EQ(lever.h.bitmapId, 4160);
        // Position in the element list is part of the definition: the toggle base has to come
        // before the lever, as the dark lamp has to come before the lit one below.
        EXPECT_LT(indexOf(*p, bitmapStarterSelectorToggleBase),
                  indexOf(*p, bitmapStarterSelectorLeverDown));
        EXPECT_EQ(lever.states, 3);
        EXPECT_EQ(lever.source.token, 0);
        EXPECT_EQ(lever.h.imageFlags, 0x3u);
    }
    for (host::Placement* p : {&leftLamp, &rightLamp}) {
        SCOPED_TRACE(p->header().name);
        EXPECT_EQ(p->header().widthMm, 100);
        const auto& lamp = elementOf<Icon>(*p, bitmapStarterLampLit);
        EXPECT_EQ(lamp.h.bitmapId, 4140);
        EXPECT_LT(indexOf(*p, bitmapStarterLampDark), indexOf(*p, bitmapStarterLampLit));
        EXPECT_EQ(lamp.h.imageFlags, 0x7u);
        EXPECT_EQ(lamp.h.failures[0].key, 20);
        EXPECT_EQ(lamp.h.failures[0].action, 2);
    }
    EXPECT_STREQ(leftSelector.header().mouseTable[1].action.tooltip, "Starter selector left");
    EXPECT_STREQ(rightSelector.header().mouseTable[1].action.tooltip, "Starter selector right");
    EXPECT_STREQ(leftLamp.header().mouseTable[1].action.tooltip, "Starter light left");
    EXPECT_STREQ(rightLamp.header().mouseTable[1].action.tooltip, "Starter light right");

    const MouseArea* a = button.header().mouseTable;
    EXPECT_EQ(a[0].helpId, 43877);
    struct Area {
        int32_t y, height, cursor;
    };
    // The areas leave no gap and do not overlap: 0 + 25 = 25, 25 + 20 = 45, and the last ends at
    // 45 + 15 = 60.
    const Area areas[] = {{0, 25, 1}, {25, 20, 5}, {45, 15, 2}};
    for (int i = 0; i < 3; ++i) {
        // Entry 0 is the enclosing area, so the children are entries 1 to 3 and the closing entry
        // is 4.
        const MouseArea& child = a[1 + i];
        EXPECT_EQ(child.kind, mouseChild);
        EXPECT_EQ(child.box.x, 0);
        EXPECT_EQ(child.box.y, areas[i].y);
        EXPECT_EQ(child.box.width, 39);
        EXPECT_EQ(child.box.height, areas[i].height);
        EXPECT_EQ(child.cursor, areas[i].cursor);
        EXPECT_EQ(child.flags, 0x20200000u);
    }
    EXPECT_EQ(a[4].kind, mouseParentEnd);
}

TEST_F(StartPanel, LeftStartEndsAboveFifty) {
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
    leftSelector.click(20, 30);
    EXPECT_EQ(frame(), (Shown{centre, up, centre, lit, dark}));
    clickUpper();
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyEngine1Start, 0}}));
    // The limit is exclusive: at exactly 50.0 the start still holds, and 50.1 below is the first
    // speed that ends it.
    for (double speed : {10.0, 49.9, 50.0}) {
        sim.set(leftTurbine, speed);
        EXPECT_EQ(frame(), (Shown{up, up, centre, lit, dark})) << speed;
    }
    // The engine 2 turbine is not the one being started.
    sim.set(rightTurbine, 90);
    EXPECT_EQ(frame(), (Shown{up, up, centre, lit, dark}));
    sim.set(leftTurbine, 50.1);
    // One frame undoes everything: the switch returns to centre, the selector disarms and its lamp
    // goes dark.
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
    EXPECT_EQ(sim.keyEvents.size(), 1u) << "the end of a start sends nothing";
}

TEST_F(StartPanel, RightStopEndsBelowFifteen) {
    sim.set(rightTurbine, 80);
    rightSelector.click(20, 30);
    clickLower();
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyFuelLever2Off, 0}}));
    // Exclusive as well, but downwards: 15.0 keeps the switch at stop and 14.9 releases it.
    for (double speed : {80.0, 15.1, 15.0}) {
        sim.set(rightTurbine, speed);
        EXPECT_EQ(frame(), (Shown{down, centre, up, dark, lit})) << speed;
    }
    sim.set(rightTurbine, 14.9);
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
    EXPECT_EQ(sim.keyEvents.size(), 1u);
}

TEST_F(StartPanel, StopWithTheEngineAlreadyStoppedEndsAtTheNextDrawing) {
    // Zero is already below 15, so the end condition holds before the click. The event must still
    // go out at the click, while the first frame already shows the switch back at centre.
    sim.set(leftTurbine, 0);
    leftSelector.click(20, 30);
    clickLower();
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyFuelLever1Off, 0}}));
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
}

TEST_F(StartPanel, SelectorsAreInterlocked) {
    leftSelector.click(20, 30);
    rightSelector.click(20, 30); // ignored while the left one is armed
    EXPECT_EQ(frame(), (Shown{centre, up, centre, lit, dark}));
    clickUpper();
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyEngine1Start, 0}}));
    // Disarming the left frees the right.
    leftSelector.click(20, 30);
    // The start was still running, so this one frame shows the selector down, its lamp dark and
    // the switch returned.
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
    rightSelector.click(20, 30);
    EXPECT_EQ(frame(), (Shown{centre, centre, up, dark, lit}));
    // The interlock works both ways: with the right selector armed, the click on the left one is
    // ignored.
    leftSelector.click(20, 30);
    EXPECT_EQ(frame(), (Shown{centre, centre, up, dark, lit}));
}

TEST_F(StartPanel, WithNoSelectorArmedTheSwitchSendsNothingAndStaysCentred) {
    clickUpper();
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
    clickLower();
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
    EXPECT_TRUE(sim.keyEvents.empty());
}

TEST_F(StartPanel, CentreClickLeavesTheSelectorArmed) {
    // 20 lies between the two limits, 15 and 50, so the speed ends neither a start nor a stop and
    // only the centre click can move the switch.
    sim.set(leftTurbine, 20);
    leftSelector.click(20, 30);
    clickUpper();
    EXPECT_EQ(frame().button, up);
    clickCentre();
    EXPECT_EQ(frame(), (Shown{centre, up, centre, lit, dark}));
    // A turbine past 50 no longer ends anything: the switch is not at start.
    sim.set(leftTurbine, 60);
    EXPECT_EQ(frame(), (Shown{centre, up, centre, lit, dark}));
    // The single event is the one from the upper click; the centre click adds none.
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyEngine1Start, 0}}));
}

TEST_F(StartPanel, DisarmingTheSelectorReturnsTheSwitchAtTheNextDrawing) {
    // Below 50, so the start cannot end by itself and the return of the switch must come from
    // disarming the selector.
    sim.set(rightTurbine, 20);
    rightSelector.click(20, 30);
    clickUpper();
    EXPECT_EQ(frame().button, up);
    rightSelector.click(20, 30);
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
}

TEST_F(StartPanel, InstallResetsTheSelectorsAndTheSwitch) {
    // Keeps the start from ending through the speed, which would leave the same picture as the
    // reset being tested.
    sim.set(leftTurbine, 20);
    leftSelector.click(20, 30);
    clickUpper();
    EXPECT_EQ(frame().button, up);
    // Both gauges are reinstalled before the next drawing, so a single frame must already show
    // everything at rest. The right selector was never moved and needs no reinstall.
    button.kill();
    button.install();
    leftSelector.kill();
    leftSelector.install();
    EXPECT_EQ(frame(), (Shown{centre, centre, centre, dark, dark}));
}

} // namespace
