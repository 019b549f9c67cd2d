// The transponder through the host: the code wheels, the digit areas and the power switch.
#include "tests/radios_support.h"

namespace {

class XpdrTest : public RadioTest {
  protected:
    // A pointer, because the gauge is placed only after SetUp has switched every radio off.
    host::Placement* xpdr = nullptr;
    void SetUp() override {
        switchEveryRadioOff();
        xpdr = &place("Kestovar_XPDR");
    }
};

// The code holds one digit in each four bits, so the cases are written in hex: 0x1200 is 4608 as a
// number, yet the wheels must read 1, 2, 0, 0.
TEST_F(XpdrTest, WheelsShowTheCodeDecodedEveryCall) {
    struct Case {
        double v;
        double thousands, hundreds, tens, units;
    } cases[] = {
        {0x1200, 1, 2, 0, 0}, {0x7700, 7, 7, 0, 0}, {0x0012, 0, 0, 1, 2},
        {0x7777, 7, 7, 7, 7}, {0x0000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        sim.set(tokenSquawk, c.v);
        xpdr->updateElements();
        EXPECT_EQ(viewOf(*xpdr, xpdrThousands).values[1], c.thousands) << c.v;
        EXPECT_EQ(viewOf(*xpdr, xpdrHundreds).values[1], c.hundreds) << c.v;
        EXPECT_EQ(viewOf(*xpdr, xpdrTens).values[1], c.tens) << c.v;
        EXPECT_EQ(viewOf(*xpdr, xpdrUnits).values[1], c.units) << c.v;
        // The power is still off here: the wheels follow the code all the same, but stay unlit.
        EXPECT_FALSE(viewOf(*xpdr, xpdrUnits).lit) << c.v;
    }
}

TEST_F(XpdrTest, DigitAreasSendWhileOnAndTheSwitchToggles) {
    const struct {
        Point at;
        int32_t event;
    } areas[] = {
        {{120, 80}, keySquawkThousandsDown}, {{120, 50}, keySquawkThousandsUp},
        {{145, 80}, keySquawkHundredsDown},  {{145, 50}, keySquawkHundredsUp},
        {{170, 80}, keySquawkTensDown},      {{170, 50}, keySquawkTensUp},
        {{195, 80}, keySquawkUnitsDown},     {{195, 50}, keySquawkUnitsUp},
    };
    // With the power off, neither the digit areas nor the ident button may send anything.
    for (const auto& area : areas)
        xpdr->click(area.at.x, area.at.y);
    xpdr->click(xpdrIdentButton.x, xpdrIdentButton.y);
    EXPECT_TRUE(sim.keyEvents.empty());

    xpdr->click(xpdrPower.x, xpdrPower.y);
    panel.frame();
    EXPECT_EQ(viewOf(*xpdr, xpdrSwitch).value, 1);
    // The lamp view reads 0 with the power on and -1 with it off, as checked at the end.
    EXPECT_EQ(viewOf(*xpdr, xpdrLamp).value, 0);
    EXPECT_TRUE(viewOf(*xpdr, xpdrThousands).lit);
    for (const auto& area : areas) {
        // Cleared for each area, so the comparison demands exactly one event, and the right one,
        // per click.
        sim.keyEvents.clear();
        xpdr->click(area.at.x, area.at.y);
        EXPECT_EQ(eventIds(sim), std::vector<int32_t>{area.event}) << area.at.x << "," << area.at.y;
    }
    sim.keyEvents.clear();
    // Even with the power on, the ident button sends no key event.
    xpdr->click(xpdrIdentButton.x, xpdrIdentButton.y);
    EXPECT_TRUE(sim.keyEvents.empty());

    xpdr->click(xpdrPower.x, xpdrPower.y); // the one switch also turns it off, with no event
    EXPECT_TRUE(sim.keyEvents.empty());
    panel.frame();
    EXPECT_EQ(viewOf(*xpdr, xpdrSwitch).value, 0);
    EXPECT_EQ(viewOf(*xpdr, xpdrLamp).value, -1);
    EXPECT_EQ(viewOf(*xpdr, xpdrIdent).value, 0);
    EXPECT_FALSE(viewOf(*xpdr, xpdrThousands).lit);
}

} // namespace
