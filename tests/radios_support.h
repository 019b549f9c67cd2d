// What the radio tests share: the fixture that switches every head off as the DME does, the
// decoding of key events and frequencies, and each head's elements and click points.
#pragma once

#include <string>
#include <string_view>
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

// A COM or NAV head's parts, by what they show: a COM head and a NAV head show bitmaps of their
// own, and drums that share a strip are told apart by their order among those that show it.
struct HeadParts {
    Role hundredthsDrum, tenthsDrum, unitsDrum, tensDrum, fixedOne, fractionKnob, wholeKnob,
        powerSwitch, powerLamp;
};
constexpr HeadParts comParts = {bitmapComPairs,     {bitmapComDigits, 0}, {bitmapComDigits, 1},
                                bitmapComTensStrip, bitmapComFigure1,     bitmapComRightKnob,
                                bitmapComLeftKnob,  bitmapComMarkerOff,   bitmapComPowerLamp};
constexpr HeadParts navParts = {{bitmapNavDigits, 0}, {bitmapNavDigits, 1}, {bitmapNavDigits, 2},
                                bitmapNavTensStrip,   bitmapNavFigure1,     bitmapNavRightKnob,
                                bitmapNavLeftKnob,    bitmapNavMarkerOff,   bitmapNavPowerLamp};
inline const HeadParts& parts(const host::Placement& head) {
    return std::string_view(head.header().name).starts_with("Kestovar_COM") ? comParts : navParts;
}

// The ADF's drums share one strip, drawn tenths first; the thousands show a figure.
constexpr Role adfTenths{bitmapAdfDigits, 0},
    adfPoint = bitmapAdfDecimalPoint, adfUnits{bitmapAdfDigits, 1}, adfTens{bitmapAdfDigits, 2},
    adfHundreds{bitmapAdfDigits, 3}, adfThousands = bitmapAdfFigure0;
constexpr Role adfOuterRing = bitmapAdfOuterRing, adfMiddleRing = bitmapAdfMiddleRing,
               adfInnerKnob = bitmapAdfInnerKnob, adfToneSwitch = bitmapAdfToneSwitchOff,
               adfLamp = bitmapAdfPowerLamp, adfModeKnob = bitmapAdfModeKnobOff;

constexpr Point adfOff{145, 125}, adfOn{195, 110}, adfTone{180, 80};
constexpr Point adfHundredsUpKnob{125, 130}, adfHundredsDownKnob{65, 130};
constexpr Point adfHundredsUpDigit{78, 40}, adfHundredsDownDigit{78, 70};

// The transponder's four wheels share one strip, drawn units first.
constexpr Role xpdrUnits{bitmapXpdrWheel, 0}, xpdrTens{bitmapXpdrWheel, 1},
    xpdrHundreds{bitmapXpdrWheel, 2}, xpdrThousands{bitmapXpdrWheel, 3};
constexpr Role xpdrIdent = bitmapXpdrIdentButton, xpdrLamp = bitmapXpdrPowerLamp,
               xpdrSwitch = bitmapXpdrPowerLeverOff;
constexpr Point xpdrPower{40, 40}, xpdrIdentButton{220, 45};

// The DME's six text strings show no bitmap: the three readouts, then their three units.
constexpr Role dmeDistance = Role::ofKind(kindTextString, 0),
               dmeSpeed = Role::ofKind(kindTextString, 1),
               dmeTime = Role::ofKind(kindTextString, 2),
               dmeMiles = Role::ofKind(kindTextString, 3),
               dmeKnots = Role::ofKind(kindTextString, 4),
               dmeMinutes = Role::ofKind(kindTextString, 5);
constexpr Role dmeKnob = bitmapDmeSourceKnobNav1;
