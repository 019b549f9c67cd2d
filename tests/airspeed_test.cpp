// The airspeed indicator end to end: the host turns the needle by the 17-row table alone.
#include <cmath>

#include "model/tokens.h"
#include "tests/support.h"

namespace {

// Checks the airspeed indicator from token to needle angle, then its element definitions and its
// mouse table. Each speed case names a dial point, and the expected angle is the bearing from the
// needle's pivot to that point, so the cases stay readable against the artwork. The definition
// test pins the same pivot and one of the same table rows, so a moved dial has to be changed in
// both places.
struct AirspeedCase {
    double knots;
    int32_t x, y; // the dial point the needle must point at
};

// The stops at or below 0 and at or above 440 knots, and labelled points between.
const AirspeedCase airspeedCases[] = {
    {-30, 154, 271}, {-1, 154, 271},  {0, 154, 271},   {40, 128, 266},  {150, 141, 44},
    {300, 263, 176}, {440, 172, 266}, {500, 172, 266}, {900, 172, 266},
};

} // namespace

class AirspeedTest : public HostTest, public ::testing::WithParamInterface<AirspeedCase> {};

// Beyond the stops only the angle is held: at 900 knots the value still reads 900 while the needle
// points where it does at 440.
TEST_P(AirspeedTest, NeedlePointsAtTheDialPointForTheSpeed) {
    const AirspeedCase& c = GetParam();
    host::Placement& airspeed = place("Airspeed");
    sim.set(tokenAirspeed, c.knots);
    panel.frame();
    const host::ElementView& needle = viewOf(airspeed, bitmapAirspeedNeedle);
    ASSERT_EQ(needle.kind, kindNeedle);
    EXPECT_DOUBLE_EQ(needle.value, c.knots);
    // The centre (153, 154) is the needle's own position, as the definition test checks.
    double expected = host::bearing(153, 154, c.x, c.y);
    // The remainder folds the difference into -180 to 180, so angles a whole turn apart, such as
    // 359 and -1, count as equal.
    EXPECT_NEAR(std::remainder(needle.angle - expected, 360.0), 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AirspeedTest, ::testing::ValuesIn(airspeedCases));

TEST_F(HostTest, AirspeedDefinitionIsTheKnotsDialWithOneNeedle) {
    host::Placement& airspeed = place("Airspeed");
    ASSERT_EQ(airspeed.elements().size(), 3u);
    const auto& face = elementOf<StaticImage>(airspeed, bitmapAirspeedFace);
    const auto& needle = elementOf<Needle>(airspeed, bitmapAirspeedNeedle);
    const auto& cover = elementOf<StaticImage>(airspeed, bitmapAirspeedBezel);
    // The needle is drawn over the face and under the cover.
    EXPECT_LT(indexOf(airspeed, face.h.bitmapId), indexOf(airspeed, needle.h.bitmapId));
    // Elements are drawn in index order, so a smaller index lies underneath.
    EXPECT_LT(indexOf(airspeed, needle.h.bitmapId), indexOf(airspeed, cover.h.bitmapId));
    EXPECT_EQ(face.h.bitmapId, 410);
    EXPECT_EQ(face.h.imageFlags, 0x4003u);
    EXPECT_EQ(needle.h.bitmapId, 420);
    EXPECT_EQ(needle.h.x, 153);
    EXPECT_EQ(needle.h.y, 154);
    EXPECT_EQ(needle.h.pivotX, 12);
    EXPECT_EQ(needle.h.pivotY, 5);
    EXPECT_EQ(needle.h.imageFlags, 0x4083u);
    EXPECT_EQ(needle.source.token, tokenAirspeed);
    // With no callback, the table alone decides the angle.
    EXPECT_EQ(needle.callback, nullptr);
    // Stops the test here if the row count is wrong, before row 9 is read. That row is the 150
    // knot point (141, 44) of the speed cases.
    ASSERT_EQ(needle.tableRows, 17);
    EXPECT_EQ(needle.table[9].x, 141);
    EXPECT_EQ(needle.table[9].value, 150);
    ASSERT_NE(needle.h.failures, nullptr);
    EXPECT_EQ(needle.h.failures[0].key, 6);
    EXPECT_EQ(needle.h.failures[0].action, 1);
    EXPECT_EQ(needle.h.failures[1].key, 3);
    EXPECT_EQ(needle.h.failures[1].action, 2);
    // Key 0 ends the list after its two entries.
    EXPECT_EQ(needle.h.failures[2].key, 0);
    EXPECT_EQ(face.h.failures, nullptr);
    EXPECT_EQ(cover.h.bitmapId, 430);
    EXPECT_EQ(cover.h.imageFlags, 0x3u);
    EXPECT_EQ(cover.h.children, nullptr);
}

// The parent's begin and end entries follow each other directly, with no click area between them,
// so both clicks must be refused.
TEST_F(HostTest, AirspeedTakesNoClickAndShowsOnlyItsTooltip) {
    host::Placement& airspeed = place("Airspeed");
    const MouseArea* table = airspeed.header().mouseTable;
    EXPECT_EQ(table[0].kind, mouseParentBegin);
    EXPECT_EQ(table[0].helpId, 43778);
    EXPECT_EQ(table[0].box.width, 0);
    EXPECT_EQ(table[1].kind, mouseParentEnd);
    EXPECT_EQ(table[2].kind, mouseEnd);
    EXPECT_FALSE(airspeed.click(150, 150));
    EXPECT_FALSE(airspeed.rightClick(10, 10));
    EXPECT_TRUE(sim.keyEvents.empty());
}
