// The bomb-bay and radome switches and lamps, frame by frame against door and radome travel.
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/systems_support.h"

namespace {

constexpr int32_t door = tokenBombBayDoor, radome = tokenRadome, clock = tokenClock;
// Both switches show the landing-lights switch's base and lever.
constexpr int32_t lever = bitmapLandingLightsLeverDown;
constexpr double leverDown = 0, leverUp = 1, lit = 0, dark = -1;
constexpr int32_t keyOpen = keyBombBayOpen, keyClose = keyBombBayClose, keyRadome = keyRadomeToggle;

// One drawing: the position the simulator reports, whether the pilot clicks the switch before
// it, and the lever that drawing shows.
struct Step {
    double position;
    bool click;
    double lever;
};

class SwitchScript : public HostTest {
  protected:
    // Runs the steps on a switch, and returns the key events sent.
    std::vector<host::KeyEvent> run(host::Placement& p, int32_t token,
                                    const std::vector<Step>& steps) {
        sim.keyEvents.clear();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].click)
                p.click(20, 30);
            sim.set(token, steps[i].position);
            panel.frame();
            EXPECT_EQ(viewOf(p, lever).value, steps[i].lever) << "drawing " << i;
        }
        return sim.keyEvents;
    }
    // Long enough at one end for any direction memory to run out and the switch to match it.
    void settle(host::Placement& p, int32_t token, double position) {
        sim.set(token, position);
        for (int i = 0; i < 12; ++i)
            panel.frame();
        sim.keyEvents.clear();
        ASSERT_EQ(viewOf(p, lever).value, position == 0 ? leverUp : leverDown);
    }
};

using BombBaySwitch = SwitchScript;
using RadomeSwitch = SwitchScript;

TEST_F(BombBaySwitch, DefinitionIsTheToggleSwitchWithItsOwnLever) {
    host::Placement& p = place("Bomb_Bay_Switch");
    const auto& icon = elementOf<Icon>(p, lever);
    EXPECT_EQ(icon.h.bitmapId, 4030);
    EXPECT_LT(indexOf(p, bitmapLandingLightsToggleBase), indexOf(p, lever)) << "over its base";
    EXPECT_EQ(icon.states, 2);
    EXPECT_EQ(icon.source.token, door);
    EXPECT_NE(icon.callback, nullptr);
    const MouseArea* a = p.header().mouseTable;
    EXPECT_EQ(a[0].helpId, 0);
    EXPECT_STREQ(a[1].action.tooltip, "Bomb bay door switch");
    EXPECT_EQ(a[2].kind, mouseChild);
    EXPECT_EQ(a[2].box.width, 39);
    EXPECT_EQ(a[2].box.height, 60);
    EXPECT_EQ(a[2].cursor, 5);
    EXPECT_EQ(a[2].flags, 0x20000000u);
}

TEST_F(BombBaySwitch, OpeningFromClosedThenClosingFromOpen) {
    host::Placement& p = place("Bomb_Bay_Switch");
    settle(p, door, 0);
    // The click shows at once; the doors still at 0 pull the lever back until they move.
    EXPECT_EQ(run(p, door,
                  {{0, true, leverDown},
                   {0, false, leverUp},
                   {0, false, leverUp},
                   {0.1, false, leverDown},
                   {0.6, false, leverDown},
                   {1, false, leverDown}}),
              (std::vector<host::KeyEvent>{{keyOpen, 0}}));
    settle(p, door, 1);
    // Fully open: the click closes, the lever goes up, and stays up while the doors fall.
    EXPECT_EQ(run(p, door, {{1, true, leverUp}, {0.9, false, leverUp}, {0.5, false, leverUp}}),
              (std::vector<host::KeyEvent>{{keyClose, 0}}));
    // Stopped half way: the lever keeps its position, and the next click opens again.
    std::vector<Step> halfOpen(12, {0.5, false, leverUp});
    run(p, door, halfOpen);
    EXPECT_EQ(run(p, door, {{0.5, true, leverDown}, {0.5, false, leverDown}}),
              (std::vector<host::KeyEvent>{{keyOpen, 0}}));
}

TEST_F(BombBaySwitch, DoorsMovedElsewhereMoveTheLever) {
    host::Placement& p = place("Bomb_Bay_Switch");
    settle(p, door, 0);
    EXPECT_TRUE(run(p, door, {{0.3, false, leverDown}, {0.7, false, leverDown}}).empty());
    // Closing again from part open.
    run(p, door, {{0.4, false, leverUp}, {0.2, false, leverUp}, {0, false, leverUp}});
}

// The direction seen holds the lever for the drawing that saw the change and 8 after it: a
// click during those drawings is overridden at the next one, a later click shows.
TEST_F(BombBaySwitch, DirectionMemoryHoldsForNineDrawings) {
    host::Placement& p = place("Bomb_Bay_Switch");
    for (int quiet : {7, 8}) {
        SCOPED_TRACE(quiet);
        settle(p, door, 0);
        run(p, door, {{0.5, false, leverDown}});
        run(p, door, std::vector<Step>(quiet, {0.5, false, leverDown}));
        // The click closes (the switch is open) and sets the position to closed.
        double shown = quiet < 8 ? leverDown : leverUp;
        EXPECT_EQ(run(p, door, {{0.5, true, shown}}), (std::vector<host::KeyEvent>{{keyClose, 0}}));
        // Drive the doors home to leave a known state.
        run(p, door, {{1, false, leverDown}});
    }
}

TEST_F(RadomeSwitch, ClickShowsOnceThenTheRadomeAtAnEndDecides) {
    host::Placement& p = place("Radome_Switch");
    EXPECT_STREQ(p.header().mouseTable[1].action.tooltip, "Radome switch");
    EXPECT_EQ(elementOf<Icon>(p, lever).source.token, radome);
    settle(p, radome, 0);
    // Still at 0 on the drawing after the click: the lever returns up until the radome is down.
    EXPECT_EQ(run(p, radome,
                  {{0, true, leverDown},
                   {0, false, leverUp},
                   {0.4, false, leverUp},
                   {1, false, leverUp},
                   {1, false, leverDown}}),
              (std::vector<host::KeyEvent>{{keyRadome, 0}}));
    settle(p, radome, 0);
    // Already moving on the drawing after the click: the lever stays down.
    run(p, radome, {{0.1, true, leverDown}, {0.5, false, leverDown}, {0.9, false, leverDown}});
    // Two quick clicks send the toggle twice and leave the switch where it was.
    settle(p, radome, 1);
    p.click(20, 30);
    p.click(20, 30);
    panel.frame();
    EXPECT_EQ(viewOf(p, lever).value, leverDown);
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyRadome, 0}, {keyRadome, 0}}));
}

struct LampCase {
    double position;
    double clock;
    double transit; // red or yellow lamp
    double end;     // green lamp
};

// Half-second blink, lit in the second half of each period; fmod keeps the clock's sign, so a
// negative clock stays dark where a positive modulo would light it.
const LampCase lampCases[] = {
    {0.5, 10.3, lit, dark},   {0.5, 10.25, dark, dark}, {0.5, 10.1, dark, dark},
    {0.5, 10.8, lit, dark},   {0.5, -10.1, dark, dark}, {0.5, -10.3, dark, dark},
    {0, 10.3, dark, dark},    {1, 10.3, dark, lit},     {0.999, 10.3, lit, dark},
    {1.0001, 10.3, lit, lit},
};

class DoorLamps : public HostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DoorLamps, TransitLampBlinksBetweenTheEndsAndTheEndLampIsLitAtOne) {
    bool bombBay = std::string(GetParam()) == "bomb bay";
    int32_t token = bombBay ? door : radome;
    host::Placement& transit = place(bombBay ? "Bomb_Bay_Light_Red" : "Radome_Light_Yellow");
    host::Placement& end = place(bombBay ? "Bomb_Bay_Light_Green" : "Radome_Light_Green");
    const int32_t transitLamp = bombBay ? bitmapBombBayLampLit : bitmapRadomeYellowLampLit;
    for (const LampCase& c : lampCases) {
        SCOPED_TRACE(testing::Message() << c.position << " at " << c.clock);
        sim.set(token, c.position);
        sim.set(clock, c.clock);
        panel.frame();
        EXPECT_EQ(viewOf(transit, transitLamp).value, c.transit);
        EXPECT_EQ(viewOf(end, bitmapRadomeGreenLampLit).value, c.end);
    }
}

TEST_P(DoorLamps, DefinitionsAreOneStateLampsOverTheirFaces) {
    bool bombBay = std::string(GetParam()) == "bomb bay";
    struct Expected {
        const char* name;
        int32_t face, lamp, token, widthMm;
        const char* tooltip;
    };
    const Expected rows[] = {
        {"Bomb_Bay_Light_Red", bitmapBombBayLampDark, bitmapBombBayLampLit, 0, 30,
         "Bomb bay in transit light"},
        {"Bomb_Bay_Light_Green", bitmapRadomeGreenLampDark, bitmapRadomeGreenLampLit, 0, 30,
         "Bomb bay open light"},
        {"Radome_Light_Yellow", bitmapRadomeYellowLampDark, bitmapRadomeYellowLampLit, radome, 100,
         "Radome in transit light"},
        {"Radome_Light_Green", bitmapRadomeGreenLampDark, bitmapRadomeGreenLampLit, radome, 100,
         "Radome down light"},
    };
    for (const Expected& row : rows) {
        if ((row.name[0] == 'B') != bombBay)
            continue;
        SCOPED_TRACE(row.name);
        host::Placement& p = place(row.name);
        EXPECT_EQ(p.header().widthMm, row.widthMm);
        EXPECT_EQ(p.header().service, nullptr);
        const auto& lamp = elementOf<Icon>(p, row.lamp);
        EXPECT_LT(indexOf(p, row.face), indexOf(p, row.lamp)) << "the lamp over its face";
        EXPECT_EQ(lamp.h.imageFlags, 0x7u);
        EXPECT_EQ(lamp.states, 1);
        EXPECT_EQ(lamp.source.token, row.token);
        ASSERT_NE(lamp.h.failures, nullptr);
        EXPECT_EQ(lamp.h.failures[0].key, 20);
        EXPECT_EQ(lamp.h.failures[0].action, 2);
        EXPECT_EQ(lamp.h.failures[1].key, 0);
        const MouseArea* a = p.header().mouseTable;
        EXPECT_EQ(a[0].helpId, 0);
        EXPECT_STREQ(a[1].action.tooltip, row.tooltip);
        EXPECT_EQ(a[2].kind, mouseParentEnd);
        EXPECT_EQ(a[3].kind, mouseEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, DoorLamps, ::testing::Values("bomb bay", "radome"),
                         [](const auto& info) {
                             return std::string(info.param[0] == 'b' ? "BombBay" : "Radome");
                         });

// The first drawing after the module is loaded: the doors' previous position counts as 0.
using FirstDrawing = systems_testing::FreshModuleTest;

TEST_F(FirstDrawing, BombBayDoorsAlreadyOpenCountAsOpening) {
    host::Placement& p = place("Bomb_Bay_Switch");
    sim.set(door, 1);
    panel.frame();
    EXPECT_EQ(viewOf(p, lever).value, leverDown);
}

TEST_F(FirstDrawing, BombBayDoorsClosedShowTheLeverUp) {
    host::Placement& p = place("Bomb_Bay_Switch");
    panel.frame();
    EXPECT_EQ(viewOf(p, lever).value, leverUp);
}

TEST_F(FirstDrawing, RadomeAlreadyDownShowsUpOnceThenDown) {
    host::Placement& p = place("Radome_Switch");
    sim.set(radome, 1);
    panel.frame();
    EXPECT_EQ(viewOf(p, lever).value, leverUp);
    panel.frame();
    EXPECT_EQ(viewOf(p, lever).value, leverDown);
}

} // namespace
