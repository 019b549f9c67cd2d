// What the radio tests share: the fixture that switches every head off as the DME does, the
// decoding of key events and frequencies, and each head's elements and click points.
#pragma once

#include <string>
#include <vector>

#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"
#include "tests/systems_support.h"

constexpr int32_t radioOff = keyRadioOff;
constexpr int32_t adfToneOff = keyAdfToneOff;
constexpr int32_t adfToneOn = keyAdfToneOn;

struct Point {
    int32_t x, y;
};

inline std::vector<int32_t> eventIds(const host::Sim& sim) {
    std::vector<int32_t> ids;
    for (const host::KeyEvent& e : sim.keyEvents) {
        EXPECT_EQ(e.value, 0) << e.id;
        ids.push_back(e.id);
    }
    return ids;
}

// A frequency as the host encodes it: the MHz past 100 and the hundredths, one digit a group.
inline double bcdFrequency(int whole, int fraction) {
    int mhz = whole - 100;
    return ((mhz / 10) << 12) | ((mhz % 10) << 8) | ((fraction / 10) << 4) | (fraction % 10);
}

class RadioTest : public HostTest {
  protected:
    // Every head off, as the DME's install leaves them; its events are forgotten.
    void switchEveryRadioOff() {
        host::Placement dme(module, sim, *module.find("Bendix_DME"), "");
        dme.install();
        dme.kill();
        sim.keyEvents.clear();
    }
};

// Draw order of a COM or NAV head.
enum FrequencyElement : size_t {
    hundredthsDrum = 1,
    tenthsDrum,
    unitsDrum,
    tensDrum,
    fixedOne,
    fractionKnob,
    wholeKnob,
    powerSwitch,
    powerLamp,
};

enum AdfElement : size_t {
    adfTenths = 1,
    adfPoint,
    adfUnits,
    adfTens,
    adfHundreds,
    adfThousands,
    adfOuterRing,
    adfMiddleRing,
    adfInnerKnob,
    adfToneSwitch,
    adfLamp,
    adfModeKnob,
};

constexpr Point adfOff{145, 125}, adfOn{195, 110}, adfTone{180, 80};
constexpr Point adfHundredsUpKnob{125, 130}, adfHundredsDownKnob{65, 130};
constexpr Point adfHundredsUpDigit{78, 40}, adfHundredsDownDigit{78, 70};

enum XpdrElement : size_t {
    xpdrUnits = 1,
    xpdrTens,
    xpdrHundreds,
    xpdrThousands,
    xpdrIdent,
    xpdrLamp,
    xpdrSwitch,
};
constexpr Point xpdrPower{40, 40}, xpdrIdentButton{220, 45};

enum DmeElement : size_t {
    dmeDistance = 1,
    dmeSpeed,
    dmeTime,
    dmeMiles,
    dmeKnots,
    dmeMinutes,
    dmeKnob,
};
