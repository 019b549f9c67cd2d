// The HSI through the host: pointer angles relative to the card, the flags, the course window
// and the two knobs.
#include <cmath>

#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

// The HSI's parts, by what they show. The course pointer is the needle under the card that shows
// the deviation dots; its head and tail are drawn over the card.
constexpr Role courseWindow = Role::ofKind(kindTextString), coursePointer = bitmapHsiDeviationDots,
               toFrom = bitmapHsiToFrom, deviationBar = bitmapHsiDeviationBar,
               glideSlopeBar = bitmapHsiGlideSlopeBar, glideSlopeFlag = bitmapHsiGlideSlopeFlag,
               courseFlag = bitmapHsiCourseFlag, card = bitmapHsiCard,
               pointerHead = bitmapHsiCoursePointer, headingBug = bitmapHsiHeadingBug,
               compassFlag = bitmapHsiCompassFlag, headingKnob = bitmapHsiHeadingKnob;

// Places an HSI and a NAV1 head and makes every signal good, so that a flag shows only when a test
// spoils something. Display tests set tokens, run panel.frame() and then read the drawn view;
// without the frame they would read the old picture. Knob tests call mouse() and look at the key
// events the simulator recorded, with no frame in between.
class HsiTest : public HostTest {
  protected:
    // Both point at placements that place() returns by reference. The fixture does not own them,
    // and they are null until SetUp has run.
    host::Placement* hsi = nullptr;
    host::Placement* nav1 = nullptr;
    void SetUp() override {
        hsi = &place("HSI");
        // The NAV1 head switched on (its ON area): an earlier DME install leaves it off.
        nav1 = &place("Kestovar_NAV1");
        nav1->click(45, 85);
        // Signals valid, supply up, nothing failed.
        sim.set(tokenCourseValid, 1);
        sim.set(tokenGlideSlopeValid, 1);
        // Well above the 20 at which the flags test finds the flags hidden.
        sim.set(tokenNavSupply, 28);
    }
};

TEST_F(HsiTest, PointersTurnRelativeToTheCard) {
    sim.set(tokenHeading, 90);
    // Course 45 on a card turned to 90 puts the pointer at 45 - 90 = -45, and the bug at 100 goes
    // to 100 - 90 = 10.
    sim.set(tokenCourse, 45);
    sim.set(tokenHeadingBug, 100);
    sim.set(tokenToFrom, 1);
    panel.frame();
    EXPECT_DOUBLE_EQ(viewOf(*hsi, card).values[2], 90);
    EXPECT_DOUBLE_EQ(viewOf(*hsi, coursePointer).angle, -45);
    EXPECT_DOUBLE_EQ(viewOf(*hsi, pointerHead).angle, -45);
    EXPECT_DOUBLE_EQ(viewOf(*hsi, headingBug).angle, 10);
    // The bars turn by the course angle times their angle scale of -1.
    for (Role bar : {deviationBar, glideSlopeBar}) {
        EXPECT_DOUBLE_EQ(viewOf(*hsi, bar).values[2], -45);
        EXPECT_DOUBLE_EQ(elementOf<Sprite>(*hsi, bar).angleScale, -1);
    }
    EXPECT_DOUBLE_EQ(viewOf(*hsi, courseFlag).angle, -45);
    EXPECT_EQ(elementOf<ElementHeader>(*hsi, headingKnob).flags2, 2u);
}

TEST_F(HsiTest, BarsAndFlagsReadTheCourseAngleOfTheSameFrame) {
    sim.set(tokenHeading, 0);
    sim.set(tokenCourse, 10);
    panel.frame();
    // The course changes between two frames, so a bar or flag that used the angle of the frame
    // before would still stand at 10 instead of 200.
    sim.set(tokenCourse, 200);
    panel.frame();
    EXPECT_DOUBLE_EQ(viewOf(*hsi, deviationBar).values[2], 200);
    EXPECT_DOUBLE_EQ(viewOf(*hsi, glideSlopeBar).values[2], 200);
    EXPECT_DOUBLE_EQ(viewOf(*hsi, glideSlopeFlag).angle, 200);
}

TEST_F(HsiTest, ToFromTriangle) {
    // Only -1 turns the triangle round: 120 - 30 + 180 = 270. At 0 it is hidden but its angle is
    // still kept at 90, and 2 counts like 1.
    struct Case {
        double toFrom;
        bool hidden;
        double angle;
    } cases[] = {{-1, false, 120 - 30 + 180}, {0, true, 90}, {1, false, 90}, {2, false, 90}};
    sim.set(tokenHeading, 30);
    sim.set(tokenCourse, 120);
    for (const Case& c : cases) {
        sim.set(tokenToFrom, c.toFrom);
        panel.frame();
        EXPECT_EQ(viewOf(*hsi, toFrom).hidden, c.hidden) << c.toFrom;
        EXPECT_DOUBLE_EQ(viewOf(*hsi, toFrom).angle, c.angle) << c.toFrom;
    }
}

TEST_F(HsiTest, CourseAndGlideSlopeFlags) {
    struct Case {
        const char* what;
        // With source 0 a receiver failure or a supply below 20 raises both flags, while with
        // another source neither matters. An instrument failure raises both whatever the source. A
        // lost signal raises only its own flag.
        double source, course, glideSlope, instrument, receiver, supply;
        bool courseShown, glideSlopeShown;
    } cases[] = {
        {"all good", 0, 1, 1, 0, 0, 28, false, false},
        {"no course signal", 0, 0, 1, 0, 0, 28, true, false},
        {"no glide slope", 0, 1, 0, 0, 0, 28, false, true},
        {"instrument failure", 0, 1, 1, 1, 0, 28, true, true},
        {"instrument failure, other source", 1, 1, 1, 1, 0, 28, true, true},
        {"receiver failure", 0, 1, 1, 0, 1, 28, true, true},
        {"receiver failure, other source", 1, 1, 1, 0, 1, 28, false, false},
        {"supply 19.9", 0, 1, 1, 0, 0, 19.9, true, true},
        {"supply 20", 0, 1, 1, 0, 0, 20, false, false},
        {"supply 0, other source", 1, 1, 1, 0, 0, 0, false, false},
    };
    // Each case writes all six tokens, so no case depends on the one before it and rows can be
    // added or moved freely.
    for (const Case& c : cases) {
        sim.set(tokenNavSource, c.source);
        sim.set(tokenCourseValid, c.course);
        sim.set(tokenGlideSlopeValid, c.glideSlope);
        sim.set(tokenInstrumentFailure, c.instrument);
        sim.set(tokenReceiverFailure, c.receiver);
        sim.set(tokenNavSupply, c.supply);
        panel.frame();
        EXPECT_EQ(!viewOf(*hsi, courseFlag).hidden, c.courseShown) << c.what;
        EXPECT_EQ(!viewOf(*hsi, glideSlopeFlag).hidden, c.glideSlopeShown) << c.what;
    }
}

TEST_F(HsiTest, Nav1SwitchedOffShowsTheFlagsOnlyForTheNav1Source) {
    nav1->click(15, 85); // its OFF area
    // With the head off, source 0 shows the flags even though the signal is valid. Source 1 shows
    // them only for a missing signal or an instrument failure.
    struct Case {
        double source, course, instrument;
        bool shown;
    } cases[] = {{0, 1, 0, true}, {1, 1, 0, false}, {1, 0, 0, true}, {1, 1, 1, true}};
    for (const Case& c : cases) {
        sim.set(tokenNavSource, c.source);
        sim.set(tokenCourseValid, c.course);
        // Glide slope follows the course value, so one expected result serves both flags.
        sim.set(tokenGlideSlopeValid, c.course);
        sim.set(tokenInstrumentFailure, c.instrument);
        panel.frame();
        EXPECT_EQ(!viewOf(*hsi, courseFlag).hidden, c.shown)
            << c.source << c.course << c.instrument;
        EXPECT_EQ(!viewOf(*hsi, glideSlopeFlag).hidden, c.shown);
    }
    nav1->click(45, 85);
    // The last case left source 1 and an instrument failure set. Both have to be undone, or the
    // check would not show that switching the head on is what clears the flag.
    sim.set(tokenNavSource, 0);
    sim.set(tokenInstrumentFailure, 0);
    panel.frame();
    EXPECT_TRUE(viewOf(*hsi, courseFlag).hidden) << "back on";
}

TEST_F(HsiTest, CompassFlag) {
    struct Case {
        // State is the value the flag's element ends up with: -1 with no failure, 0 as soon as
        // either failure or both are present.
        double compass, instrument, state;
    } cases[] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        sim.set(tokenCompassFailure, c.compass);
        sim.set(tokenInstrumentFailure, c.instrument);
        panel.frame();
        EXPECT_DOUBLE_EQ(viewOf(*hsi, compassFlag).value, c.state) << c.compass << c.instrument;
    }
}

TEST_F(HsiTest, CourseWindowShowsThreeRoundedDigits) {
    // Rounding comes before the digits are written, so 359.6 shows as 360 and does not wrap to
    // 000. A number too long for the window keeps its first three digits: 1234 shows 123.
    struct Case {
        double course;
        const char* text;
    } cases[] = {{7.4, "007"}, {45, "045"}, {359.6, "360"}, {0, "000"}, {1234, "123"}};
    for (const Case& c : cases) {
        sim.set(tokenSelectedCourse, c.course);
        panel.frame();
        EXPECT_EQ(viewOf(*hsi, courseWindow).text, c.text) << c.course;
    }
}

TEST_F(HsiTest, KnobsStepByOneOrTenDegrees) {
    constexpr int32_t courseDownX = 20, courseUpX = 40, headingDownX = 255, headingUpX = 275;
    constexpr uint32_t click = 0x20000000, right = 0x80000000;
    // The fraction is dropped before the step: 359.7 up goes 359, 360, 0, and 0.9 down goes 0, -1,
    // 359. A right click steps by ten, so 355 up gives 5. With both flags set the plain click wins
    // and 100 becomes 101.
    struct Case {
        int32_t x;
        uint32_t flags;
        int32_t token;
        double before;
        int32_t event, value;
    } cases[] = {
        {courseUpX, click, 45, 359, keyCourseSet, 0},
        {courseUpX, click, 45, 359.7, keyCourseSet, 0},
        {courseUpX, click, 45, 100, keyCourseSet, 101},
        {courseDownX, click, 45, 0, keyCourseSet, 359},
        {courseDownX, click, 45, 0.9, keyCourseSet, 359},
        {courseUpX, right, 45, 355, keyCourseSet, 5},
        {courseUpX, right, 45, 350, keyCourseSet, 0},
        {courseUpX, right, 45, 349, keyCourseSet, 359},
        {courseDownX, right, 45, 5, keyCourseSet, 355},
        {courseDownX, right, 45, 10, keyCourseSet, 0},
        {courseUpX, click | right, 45, 100, keyCourseSet, 101},
        {headingUpX, click, 855, 359, keyHeadingBugSet, 0},
        {headingDownX, click, 855, 0, keyHeadingBugSet, 359},
        {headingUpX, right, 855, 355, keyHeadingBugSet, 5},
        {headingDownX, right, 855, 5, keyHeadingBugSet, 355},
        {headingDownX, right, 855, 200, keyHeadingBugSet, 190},
    };
    for (const Case& c : cases) {
        sim.set(c.token, c.before);
        // The simulator keeps adding to this list, so it is emptied to leave just the event of the
        // next click.
        sim.keyEvents.clear();
        EXPECT_TRUE(hsi->mouse(c.x, 260, c.flags));
        // Comparing the whole list also proves that one click sends one event and no more.
        EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{c.event, c.value}}))
            << "x " << c.x << " flags " << std::hex << c.flags << std::dec << " from " << c.before;
    }
}

// Whatever the host holds in the token, a knob sends a whole degree 0 to 359: a value that is
// not finite counts as 0, any other is truncated and taken round the circle first.
TEST_F(HsiTest, KnobsSendAWholeDegreeWhateverTheTokenHolds) {
    constexpr uint32_t click = 0x20000000, right = 0x80000000;
    struct Knob {
        const char* name;
        int32_t x;
        uint32_t flags;
        int32_t token, event;
        int32_t step; // how the knob moves the degree it read
    } knobs[] = {
        {"course up", 40, click, 45, keyCourseSet, 1},
        {"course up", 40, right, 45, keyCourseSet, 10},
        {"course down", 20, click, 45, keyCourseSet, -1},
        {"course down", 20, right, 45, keyCourseSet, -10},
        {"heading up", 275, click, 855, keyHeadingBugSet, 1},
        {"heading up", 275, right, 855, keyHeadingBugSet, 10},
        {"heading down", 255, click, 855, keyHeadingBugSet, -1},
        {"heading down", 255, right, 855, keyHeadingBugSet, -10},
    };
    // The token's value and the whole degree it stands for.
    struct Reading {
        // Large values lie beyond what a 32-bit integer holds and still have to land on the right
        // degree: 2147483648 is 5965232 full circles and 128 over. Its negative gives -128, which
        // is 232. For -10.5 the fraction goes first, leaving -10 and so 350.
        double value;
        int32_t degree;
    } readings[] = {
        {std::nan(""), 0},    {INFINITY, 0}, {-INFINITY, 0}, {2147483648.0, 128},
        {-2147483648.0, 232}, {1e300, 0},    {-1e300, 0},    {3e10, 120},
        {4294967296.5, 256},  {-10.5, 350},  {720.9, 0},
    };
    for (const Knob& k : knobs)
        for (const Reading& r : readings) {
            sim.set(k.token, r.value);
            sim.keyEvents.clear();
            EXPECT_TRUE(hsi->mouse(k.x, 260, k.flags));
            // The remainder of a negative number is negative in C++, hence the added 360: from 0
            // down by 1, -1 becomes 359. The outer remainder brings a full 360 back to 0, as for
            // 350 up by 10.
            int32_t expected = ((r.degree + k.step) % 360 + 360) % 360;
            EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{k.event, expected}}))
                << k.name << " flags " << std::hex << k.flags << std::dec << " from " << r.value;
        }
}

TEST_F(HsiTest, KnobIgnoresAHeldButtonAlone) {
    sim.set(tokenSelectedCourse, 100);
    // The area still reports the mouse event as handled, but with this flag alone no step is made
    // and nothing is sent.
    EXPECT_TRUE(hsi->mouse(40, 260, 0x00200000));
    EXPECT_TRUE(sim.keyEvents.empty());
}

} // namespace
