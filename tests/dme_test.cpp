// The DME indicator through the host: its reset of the whole radio panel at install, the copies
// it refreshes, its readouts and its source knob.
#include "tests/radios_support.h"

namespace {

// The heads are placed and clicked on one by one, and the DME is placed last, so the events and
// icon states checked afterwards come from its install alone. The ADF's tone has a click of its
// own because the reset has to send a separate tone-off event for it.
TEST_F(RadioTest, DmeInstallSwitchesEveryHeadOff) {
    switchEveryRadioOff();
    // Everything on first, so that the reset has something to do.
    host::Placement& com1 = place("Kestovar_COM1");
    host::Placement& com2 = place("Kestovar_COM2");
    host::Placement& nav1 = place("Kestovar_NAV1");
    host::Placement& nav2 = place("Kestovar_NAV2");
    host::Placement& adf = place("Kestovar_ADF");
    host::Placement& xpdr = place("Kestovar_XPDR");
    com1.click(30, 85);
    com2.click(30, 85);
    nav1.click(40, 85);
    nav2.click(45, 85);
    adf.click(adfOn.x, adfOn.y);
    adf.click(adfTone.x, adfTone.y);
    xpdr.click(xpdrPower.x, xpdrPower.y);
    panel.frame();
    EXPECT_EQ(viewOf(adf, adfToneSwitch).value, 1);
    // Drops what the clicks above sent, since the next check compares the whole event list.
    sim.keyEvents.clear();

    place("Bendix_DME");
    // The order counts as well as the content: the tone-off stands third, between two pairs of
    // radio-off events. Six heads were switched on, yet five events are expected.
    EXPECT_EQ(eventIds(sim),
              (std::vector<int32_t>{radioOff, radioOff, adfToneOff, radioOff, radioOff}));
    // The icons take their new states in an update, so a frame has to run before they are read.
    panel.frame();
    // A lamp reads -1 when its head is off and 0 when it is on; the ADF's tone switch reads 0 for
    // off and 1 for on.
    for (host::Placement* p : {&com1, &com2, &nav1, &nav2})
        EXPECT_EQ(viewOf(*p, parts(*p).powerLamp).value, -1) << p->header().name;
    EXPECT_EQ(viewOf(adf, adfLamp).value, -1);
    EXPECT_EQ(viewOf(adf, adfToneSwitch).value, 0);
    EXPECT_EQ(viewOf(xpdr, xpdrLamp).value, -1);
}

// Without the DME on the panel the heads come up on, as the module loads.
TEST(RadioLoad, HeadsComeUpOnWithoutTheDme) {
    // A newly loaded module has had no DME installed in it, so no earlier test's reset can have
    // switched the heads off.
    auto module = systems_testing::loadFreshModule();
    ASSERT_NE(module, nullptr);
    host::Sim sim;
    // Declared after the module and the sim it is built from, so it is destroyed before either of
    // them.
    host::Panel panel(*module, sim);
    // The order of these names fixes the indices 0 to 3 used on the placements below.
    for (const char* name : {"Kestovar_COM1", "Kestovar_NAV2", "Kestovar_ADF", "Kestovar_XPDR"})
        panel.place(name);
    panel.installAll();
    panel.frame();
    auto& placements = panel.placements();
    EXPECT_EQ(viewOf(*placements[0], parts(*placements[0]).powerLamp).value, 0);
    EXPECT_EQ(viewOf(*placements[1], parts(*placements[1]).powerLamp).value, 0);
    EXPECT_EQ(viewOf(*placements[2], adfLamp).value, 0);
    EXPECT_EQ(viewOf(*placements[2], adfToneSwitch).value, 1);
    EXPECT_EQ(viewOf(*placements[3], xpdrLamp).value, 0);
    // There is a single ADF head here, but the tone-on event is expected twice by the end of the
    // first frame.
    EXPECT_EQ(eventIds(sim), (std::vector<int32_t>{adfToneOn, adfToneOn}));
    // The gauges are killed while the panel, the sim and the module still exist.
    panel.killAll();
}

// The DME's pre-update refreshes every head's copy; the heads here get no pre-update of their
// own.
TEST_F(RadioTest, DmePreUpdateRefreshesEveryCopy) {
    host::Placement& dme = place("Bendix_DME");
    host::Placement& com1 = place("Kestovar_COM1");
    host::Placement& com2 = place("Kestovar_COM2");
    host::Placement& nav1 = place("Kestovar_NAV1");
    host::Placement& nav2 = place("Kestovar_NAV2");
    host::Placement& adf = place("Kestovar_ADF");
    // Every copy at other values first, by a whole frame.
    for (int32_t token :
         {tokenCom1Frequency, tokenCom2Frequency, tokenNav1Frequency, tokenNav2Frequency})
        sim.set(token, 0x1200);
    sim.set(tokenAdfKilohertz, 0x0550);
    sim.set(tokenAdfTenths, 256);
    panel.frame();
    // The tokens hold one decimal digit in each four bits, without the leading 1 of the frequency:
    // 0x1850 is read as 118 and 50, 0x0805 as 108 and 5.
    sim.set(tokenCom1Frequency, 0x1850);
    sim.set(tokenCom2Frequency, 0x3597);
    sim.set(tokenNav1Frequency, 0x0805);
    sim.set(tokenNav2Frequency, 0x1795);
    sim.set(tokenAdfKilohertz, 0x0650);
    // No frame runs after the tokens change. A head that still showed its old copy of 0x1200 would
    // read 112 and 0 below.
    dme.preUpdate();
    const struct {
        host::Placement* head;
        double whole, fraction;
    } expected[] = {{&com1, 118, 50}, {&com2, 135, 97}, {&nav1, 108, 5}, {&nav2, 117, 95}};
    for (const auto& e : expected) {
        e.head->updateElements();
        const HeadParts& head = parts(*e.head);
        EXPECT_EQ(viewOf(*e.head, head.wholeKnob).value, e.whole) << e.head->header().name;
        EXPECT_EQ(viewOf(*e.head, head.fractionKnob).value, e.fraction) << e.head->header().name;
    }
    // The ADF's hundreds limit sees 1650 kHz.
    adf.click(adfOn.x, adfOn.y);
    // Switching the ADF on may send events of its own, which must not count against the knob.
    sim.keyEvents.clear();
    adf.click(adfHundredsUpKnob.x, adfHundredsUpKnob.y);
    // No event means that the knob refused the step. A copy left from the first frame would stand
    // at 1550 kHz instead.
    EXPECT_TRUE(sim.keyEvents.empty());
}

class DmeTest : public RadioTest {
  protected:
    host::Placement* dme = nullptr;
    host::Placement* nav1 = nullptr;
    host::Placement* nav2 = nullptr;
    // The DME goes in before the NAV heads, so its switching off at install is already over when a
    // test clicks their power.
    void SetUp() override {
        dme = &place("Bendix_DME");
        nav1 = &place("Kestovar_NAV1");
        nav2 = &place("Kestovar_NAV2");
    }
    // On and off are separate spots on each head, so a call gives the wanted state whatever the
    // state before, and may repeat it.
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
        // With the source going from 1 to 2, the first frame stores 2 in the icon while the
        // strings may still be judged by NAV1; the second frame judges them by NAV2.
        panel.frame();
        panel.frame();
    }
};

TEST_F(DmeTest, ReadoutsFormatsDashesAndOverflow) {
    // A minus sign takes up a place in the field, so a speed of -1000 needs five characters of
    // four and a time of -10 three of two. A distance of -1 turns all three readouts to dashes,
    // even with a good speed and time. So does switching off the NAV head that the source names;
    // the other head has no effect.
    struct Case {
        const char* what;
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
    for (const Case& c : cases) {
        setNavPower(c.nav1On, c.nav2On);
        show(c.distance, c.speed, c.time, c.source);
        EXPECT_EQ(viewOf(*dme, dmeDistance).text, c.distanceText) << c.what;
        EXPECT_EQ(viewOf(*dme, dmeSpeed).text, c.speedText) << c.what;
        EXPECT_EQ(viewOf(*dme, dmeTime).text, c.timeText) << c.what;
        // The unit labels stay on in every case, also beside dashes.
        EXPECT_EQ(viewOf(*dme, dmeMiles).text, "NM") << c.what;
        EXPECT_EQ(viewOf(*dme, dmeKnots).text, "KT") << c.what;
        EXPECT_EQ(viewOf(*dme, dmeMinutes).text, "MIN") << c.what;
        // The element keeps the raw distance even where its text is dashes, as for 10000.
        EXPECT_EQ(viewOf(*dme, dmeDistance).value, c.distance) << c.what;
    }
}

// Whatever the value, no readout writes more than its field's character count.
TEST_F(DmeTest, NoReadoutOverrunsItsField) {
    // Both signs and both sides of the points where rounding adds a digit, such as 99.95 and
    // 9999.5. The 1e300 values would take about 300 digits written out in full.
    const double values[] = {-1e300, -12345.6, -999.5, -99.95, -9.5,  -0.4,   0,   9.95,
                             99.5,   99.95,    99.999, 100,    999.5, 9999.5, 1e6, 1e300};
    setNavPower(true, true);
    for (double v : values) {
        show(v, v, v, 1);
        for (Role readout : {dmeDistance, dmeSpeed, dmeTime}) {
            // The limit is taken from the element's own character count, so the test follows a
            // change of field width.
            const auto& t = elementOf<TextString>(*dme, readout);
            EXPECT_LE(viewOf(*dme, readout).text.size(), static_cast<size_t>(t.chars))
                << v << " " << readout.nth;
        }
    }
}

TEST_F(DmeTest, SourceKnobShowsThePairingAndTogglesWhileTheHeadsAreOff) {
    setNavPower(false, false);
    // Sources 1 and 2 give states 0 and 1, one less than the source. Anything else must give -1;
    // plain subtraction would turn 3 into 2 and -1 into -2.
    const struct { double source, state; } cases[] = {{1, 0}, {2, 1}, {0, -1}, {3, -1}, {-1, -1}};
    for (const auto& c : cases) {
        show(10, 100, 6, c.source);
        EXPECT_EQ(viewOf(*dme, dmeKnob).value, c.state) << c.source;
    }
    sim.keyEvents.clear();
    // The source is still -1 from the last case and both heads are off, yet the click must send
    // its one event.
    dme->click(58, 44);
    EXPECT_EQ(eventIds(sim), std::vector<int32_t>{keyDmeSourceToggle});
}

} // namespace
