// The panel-window toggles and the registration plate, through the host: parameter texts
// against the key events, window calls, pictures, tooltips, text, font and colour they give.
#include <climits>
#include <string>
#include <vector>

#include "model/key_events.h"
#include "tests/support.h"

namespace {

using Events = std::vector<host::KeyEvent>;

Events repeated(int32_t id, int count) {
    return Events(count, host::KeyEvent{id, 0});
}

const char* const callbackToggles[] = {
    "Invisible_Toggle", "Radios_Toggle", "GPS_Toggle",      "Throttle_Toggle", "Compass_Toggle",
    "Close_Subpanel",   "Show_Yoke",     "Overhead_Toggle", "Pedestal_Toggle",
};

// The centre of every toggle's 13 x 13 click area at (3,3).
constexpr int32_t areaX = 9, areaY = 9;

// A toggle's picture: its one static image, whichever bitmap the install gave it.
const StaticImage& picture(const host::Placement& p) {
    return elementOf<StaticImage>(p, Role::ofKind(kindStaticImage));
}
// The registration plate's text over its plate.
constexpr Role plateText = Role::ofKind(kindTextString);

class PanelToggles : public HostTest {
  protected:
    // Places the gauge, clears what its install sent, clicks once and returns the events.
    Events clickEvents(const std::string& gauge, const std::string& parameters) {
        host::Placement& p = place(gauge, parameters);
        sim.keyEvents.clear();
        sim.windowCalls.clear();
        EXPECT_TRUE(p.click(areaX, areaY));
        return sim.keyEvents;
    }
};

TEST_F(PanelToggles, ClickSendsTheWindowEventsOfTheText) {
    struct Row {
        const char* parameters;
        Events events;
    } rows[] = {
        {"tRADIO_STACK_PANEL", {{keyWindowToggle, 50}}},
        {"oGPS_PANEL cOVERHEAD_PANEL", {{keyWindowOpen, 225}, {keyWindowClose, 250}}},
        {"t50 t75", {{keyWindowToggle, 50}, {keyWindowToggle, 75}}},
        {"c250 t10 o75",
         {{keyWindowOpen, 75},
          {keyWindowClose, 250},
          {keyWindowToggle, 10}}}, // "o", then "c", then "t"
        {"t75 # t50", {{keyWindowToggle, 75}}},
        {"# t50", {}},
        {"oWORD", {{keyWindowOpen, 0}}}, // a word that names no window reads as 0
        {"o", {}},                       // an empty value sends nothing
        {"o-5", {}},
        {"o2147483647", {{keyWindowOpen, INT32_MAX}}},
        {"o99999999999", {}}, // too large for a window id: refused
        {"p", repeated(keyPanelStepNone, 1)},
        {"p0", repeated(keyPanelStepNone, 1)},
        {"p3", repeated(keyPanelStepForward, 3)},
        {"p-2", repeated(keyPanelStepBack, 2)},
        {"p3 p-2", repeated(keyPanelStepForward, 3)}, // "p" acts on its first occurrence only
        // Counts are clamped to 100 events a click, the most negative integer included.
        {"p100", repeated(keyPanelStepForward, 100)},
        {"p2000000000", repeated(keyPanelStepForward, 100)},
        {"p99999999999", repeated(keyPanelStepForward, 100)},
        {"p-2147483648", repeated(keyPanelStepBack, 100)},
        {"p-99999999999", repeated(keyPanelStepBack, 100)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parameters);
        EXPECT_EQ(clickEvents("Radios_Toggle", row.parameters), row.events);
        EXPECT_TRUE(sim.windowCalls.empty());
    }
}

TEST_F(PanelToggles, EveryCallbackToggleSharesTheBehaviour) {
    for (const char* name : callbackToggles) {
        SCOPED_TRACE(name);
        // Without a text, the host's window service toggles window 0 and no event goes out.
        EXPECT_EQ(clickEvents(name, ""), Events{});
        EXPECT_EQ(sim.windowCalls, std::vector<int32_t>{0});

        host::Placement& p = place(name, "tRADIO_STACK_PANEL");
        sim.keyEvents.clear();
        p.click(areaX, areaY);
        p.click(areaX, areaY);
        EXPECT_EQ(sim.keyEvents, (Events{{keyWindowToggle, 50}, {keyWindowToggle, 50}}));
        EXPECT_FALSE(p.click(1, 1)); // outside the 13 x 13 area
    }
}

TEST_F(PanelToggles, KeyEventTogglesAreSentByTheHost) {
    struct Row {
        const char* name;
        int32_t bitmap;
        int32_t help;
        int32_t keyEvent;
    } rows[] = {
        {"Map_Toggle", 60, 43919, keyMapToggle},
        {"Kneeboard_Toggle", 50, 43923, keyKneeboardToggle},
        {"ATC_Toggle", 70, 43924, keyAtcWindowToggle},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host::Placement& p = place(row.name, "tRADIO_STACK_PANEL");
        EXPECT_EQ(p.header().service, nullptr);
        const MouseArea* area = p.areaAt(areaX, areaY);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->action.callback, nullptr);
        EXPECT_EQ(clickEvents(row.name, "tRADIO_STACK_PANEL"), (Events{{row.keyEvent, 0}}));
        EXPECT_TRUE(sim.windowCalls.empty());
        EXPECT_EQ(picture(p).h.bitmapId, row.bitmap);
        EXPECT_EQ(p.header().mouseTable[0].helpId, row.help);
    }
}

TEST_F(PanelToggles, InstallSetsPictureAndTooltip) {
    struct Row {
        const char* gauge;
        const char* parameters;
        int32_t bitmap;
        int32_t help;
    } rows[] = {
        {"Radios_Toggle", "", 2010, 43910},
        {"Radios_Toggle", "b2050 hTOGGLE_GPS_WINDOW", 2050, 43911},
        {"Radios_Toggle", "b2000", 2000, 43910},
        {"Radios_Toggle", "b2080 h43900", 2080, 43900},
        {"Radios_Toggle", "h12436", 2010, 0}, // not a host tooltip: the tooltip goes
        {"Radios_Toggle", "hTOGGLE_FUEL_WINDOW", 2010, 43914},
        // A bad picture ends the install: the tooltip stays as defined too.
        {"Radios_Toggle", "b2055 hTOGGLE_GPS_WINDOW", 2010, 43910},
        {"Radios_Toggle", "b1990 hTOGGLE_GPS_WINDOW", 2010, 43910},
        {"Radios_Toggle", "b2090 hTOGGLE_GPS_WINDOW", 2010, 43910},
        {"Radios_Toggle", "b4294969296 hTOGGLE_GPS_WINDOW", 2010, 43910}, // 2000 + 2^32
        {"Radios_Toggle", "# b2050 hTOGGLE_GPS_WINDOW", 2010, 43910},
        {"Close_Subpanel", "b2020 hTOGGLE_RADIO_WINDOW", 2020, 43910},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.gauge) + " " + row.parameters);
        host::Placement& p = place(row.gauge, row.parameters);
        EXPECT_EQ(picture(p).h.bitmapId, row.bitmap);
        EXPECT_EQ(p.header().mouseTable[0].helpId, row.help);
    }
}

TEST_F(PanelToggles, WindowOfOptionAIsSentAtTheFirstInstallOnly) {
    host::Placement& p = place("GPS_Toggle", "aMAIN_PANEL");
    EXPECT_EQ(sim.keyEvents, (Events{{keyWindowClose, 0}}));
    EXPECT_EQ(p.header().gaugeWord, 1);
    p.kill();
    p.install();
    EXPECT_EQ(sim.keyEvents.size(), 1u);

    // A bad picture ends the install before the first-install step.
    sim.keyEvents.clear();
    host::Placement& bad = place("GPS_Toggle", "b2055 aMAIN_PANEL");
    EXPECT_TRUE(sim.keyEvents.empty());
    EXPECT_EQ(bad.header().gaugeWord, 0);

    // Without "a" the mark is set all the same; a window that is not one sends nothing.
    EXPECT_EQ(place("GPS_Toggle", "").header().gaugeWord, 1);
    EXPECT_EQ(place("GPS_Toggle", "a-1").header().gaugeWord, 1);
    EXPECT_EQ(place("GPS_Toggle", "a99999999999").header().gaugeWord, 1);
    EXPECT_TRUE(sim.keyEvents.empty());
}

class RegistrationPlate : public HostTest {
  protected:
    host::Placement& show(const std::string& parameters) {
        host::Placement& p = place("Registration", parameters);
        p.updateElements();
        return p;
    }
};

TEST_F(RegistrationPlate, TextFontAndColourFromTheParameterText) {
    struct Row {
        const char* parameters;
        const char* text;
        uint32_t colour;
        const char* font;
    } rows[] = {
        {"", "N700MS", 0xFFFFFF, "Arial"},
        {" tN123AB", "N700MS", 0xFFFFFF, "Arial"},
        {"#tN123AB", "N700MS", 0xFFFFFF, "Arial"},
        {"xN123AB", "N700MS", 0xFFFFFF, "Arial"},
        {"xtN123AB", "N700MS", 0xFFFFFF, "Arial"}, // the text key only counts first
        {"t", "", 0xFFFFFF, "Arial"},
        {"tD_ABCD", "D ABCD", 0xFFFFFF, "Arial"},
        {"tABCDEFGHIJ", "ABCDEFG", 0xFFFFFF, "Arial"},
        {"tN1#_A B", "N1#_A B", 0xFFFFFF, "Arial"}, // after a comment: no cut, no spaces
        {"tN123AB r255 g0 b0", "N123AB", 0x0000FF, "Arial"},
        {"tN123AB r300 g-5", "N123AB", 0xFFFFFF, "Arial"},
        {"tN1 r-2147483648 g99999999999 b0", "N1", 0x00FFFF, "Arial"},
        {"tN123AB g128 fCourier New", "N123AB", 0xFF80FF, "Courier New"},
        {"tN1 r255 g200 b0 fTimes", "N1", 0x00C8FF, "Times"},
        // Cut at the "f": the "b" of the font name is no colour.
        {"tN1 g0 fComic bold", "N1", 0xFF00FF, "Comic bold"},
        {"tN1 fabcdefghijklmnopqrstuvwxyz0123456789", "N1", 0xFFFFFF,
         "abcdefghijklmnopqrstuvwxyz01234"}, // 31 characters
        {"tN1 r0 # g0", "N1", 0xFFFF00, "Arial"},
        {"tN1 # r0", "N1", 0xFFFFFF, "Arial"},
        // A comment before the first space comments out the options too.
        {"tN1#x r0", "N1#x r0", 0xFFFFFF, "Arial"},
        {"# tN1 r0 fCourier", "N700MS", 0xFFFFFF, "Arial"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parameters);
        host::Placement& p = show(row.parameters);
        auto& plate = elementOf<TextString>(p, plateText);
        EXPECT_EQ(viewOf(p, plateText).text, row.text);
        EXPECT_EQ(plate.textColour, row.colour);
        EXPECT_STREQ(plate.fontFace, row.font);
        EXPECT_EQ(plate.fontWeight, 400);
        EXPECT_EQ(plate.backgroundColour, 0u);
    }
}

TEST_F(RegistrationPlate, FontOptionShortensTheTextForLaterInstalls) {
    host::Placement& p = show("tN1 g0 fCourier");
    EXPECT_STREQ(p.header().parameters, "tN1 g0 ");
    p.kill();
    p.install();
    p.updateElements();
    EXPECT_STREQ(elementOf<TextString>(p, plateText).fontFace, "Courier");
    EXPECT_EQ(elementOf<TextString>(p, plateText).textColour, 0xFF00FFu);
    EXPECT_EQ(viewOf(p, plateText).text, "N1");
}

} // namespace
