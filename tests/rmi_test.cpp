// The RMI and its source switch through the host: source switching one update late, parking on
// a receiver without a bearing, the switch surviving installs.
#include "model/tokens.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

// The elements the tests read, by the bitmaps they show.
constexpr int32_t card = bitmapRmiCompassCard, adfPointer = bitmapRmiAdfPointer,
                  vorArrow = bitmapRmiVorArrow;
constexpr int32_t lever = bitmapRmiSwitchLeverUp;

// Places the RMI and its switch and gives the three receivers bearings of 30, 200 and 300. They
// differ from each other and from the parked position, 90, so the arrow's value alone tells what
// it follows.
class RmiTest : public HostTest {
  protected:
    host::Placement* rmi = nullptr;
    host::Placement* rmiSwitch = nullptr;
    void SetUp() override {
        rmi = &place("RMI");
        rmiSwitch = &place("RMI_Switch");
        sim.set(tokenNav1Bearing, 30);
        sim.set(tokenNav2Bearing, 200);
        sim.set(tokenAdfBearing, 300);
    }
    // The selection is a module global: bring it to the position the test needs.
    void select(bool up) {
        // A frame first, so that the lever shows the current selection before it is compared; 0 is
        // up, 1 is down. Of the two frames after the click, the second is needed because the arrow
        // takes up a new source one update late.
        panel.frame();
        if ((viewOf(*rmiSwitch, lever).value == 0) != up)
            rmiSwitch->click(10, 10);
        panel.frame();
        panel.frame();
        ASSERT_EQ(viewOf(*rmiSwitch, lever).value, up ? 0 : 1);
    }
    // Each call runs a frame, so successive calls read successive updates.
    double arrow() {
        panel.frame();
        return viewOf(*rmi, vorArrow).value;
    }
};

// Only bit 0x80 of the selected receiver's status parks the arrow at 90. 0x17F has higher and
// lower bits set but not that one, so the arrow shows 200; in the third case the bit is set only
// for the receiver not selected, and the arrow shows 30.
TEST_F(RmiTest, VorArrowParksOnTheSelectedReceiversStatusBit) {
    struct Case {
        bool up;
        int32_t status46, status55;
        double shown;
    } cases[] = {
        {true, 0x80, 0, 90},  {true, 0xFF, 0, 90},   {true, 0x7F, 0x80, 30},
        {false, 0, 0x80, 90}, {false, 0x80, 0, 200}, {false, 0x17F, 0x7F, 200},
    };
    for (const Case& c : cases) {
        sim.set(tokenNav1Status, c.status46);
        sim.set(tokenNav2Status, c.status55);
        select(c.up);
        EXPECT_EQ(arrow(), c.shown) << c.up << " " << c.status46 << " " << c.status55;
    }
}

TEST_F(RmiTest, NewSelectionShowsOneUpdateLate) {
    sim.set(tokenNav1Status, 0);
    sim.set(tokenNav2Status, 0);
    select(true);
    EXPECT_EQ(arrow(), 30);
    rmiSwitch->click(10, 10);
    EXPECT_EQ(arrow(), 30) << "the element still held 550 at this look-up";
    // The frame that still showed 30 has already moved the source on, so the next one shows 200.
    EXPECT_EQ(elementOf<Needle>(*rmi, vorArrow).source.token, tokenNav2Bearing);
    EXPECT_EQ(arrow(), 200);
    rmiSwitch->click(10, 10);
    EXPECT_EQ(arrow(), 200);
    EXPECT_EQ(arrow(), 30);
}

// Here the first update after the click gives 90, not the late 30: parking goes by the newly
// selected receiver's status at once, though its bearing would come an update later.
TEST_F(RmiTest, ParkingReceiverParksAtOnceOnFlipping) {
    sim.set(tokenNav1Status, 0);
    sim.set(tokenNav2Status, 0x80);
    select(true);
    EXPECT_EQ(arrow(), 30);
    rmiSwitch->click(10, 10);
    EXPECT_EQ(arrow(), 90);
}

TEST_F(RmiTest, NeedlesAndCard) {
    sim.set(tokenNav1Status, 0x80); // no parking for the ADF pointer
    sim.set(tokenHeading, 123);
    struct Case {
        double bearing, angle;
    } cases[] = {{0, 0}, {90, 90}, {180, 180}};
    for (const Case& c : cases) {
        sim.set(tokenAdfBearing, c.bearing);
        panel.frame();
        EXPECT_EQ(viewOf(*rmi, adfPointer).value, c.bearing);
        EXPECT_NEAR(viewOf(*rmi, adfPointer).angle, c.angle, 1e-9);
        EXPECT_EQ(elementOf<Needle>(*rmi, adfPointer).source.token, tokenAdfBearing);
    }
    EXPECT_EQ(viewOf(*rmi, card).values[2], 123);
    // The parked arrow at 90 points to the right.
    select(true);
    // The first receiver's status is still 0x80 from above, so selecting it parks the arrow.
    panel.frame();
    EXPECT_NEAR(viewOf(*rmi, vorArrow).angle, 90, 1e-9);
}

TEST_F(RmiTest, SelectionSurvivesKillAndInstall) {
    select(false);
    rmiSwitch->kill();
    rmiSwitch->install();
    panel.frame();
    EXPECT_EQ(viewOf(*rmiSwitch, lever).value, 1);
    // Going back to 0 shows that the click flipped the surviving selection rather than a reset
    // one.
    rmiSwitch->click(10, 10);
    panel.frame();
    EXPECT_EQ(viewOf(*rmiSwitch, lever).value, 0);
    EXPECT_TRUE(sim.keyEvents.empty()) << "the switch sends no key event";
}

TEST_F(RmiTest, SwitchClicksOnceAClick) {
    if (!recording_mixer::active())
        GTEST_SKIP() << "no recording mixer on this platform";
    // Two rounds cover both directions of the lever; clearing in each makes the count that of a
    // single click.
    for (int i = 0; i < 2; ++i) {
        recording_mixer::clear();
        rmiSwitch->click(10, 10);
        EXPECT_EQ(recording_mixer::plays(10), 1);
    }
}

} // namespace
