// Radio control heads: COM, NAV, ADF, transponder, and the DME indicator. The digit strips
// are the drums' (art_drums.cpp); here the faces, knobs, fixed figures, markers and lamps.
#include <cmath>
#include <string>

#include "art.h"

namespace {

const Rgb headPaint{0.13, 0.13, 0.14};
const Rgb label{0.86, 0.86, 0.84};

// Called before the face's own lettering, because panelPlate() fills the whole canvas. Screws at 6
// and at w - 7 or h - 7 are mirrored pixels.
void headPanel(Canvas& c) {
    panelPlate(c, 1, 5, headPaint);
    screwHead(c, 6, 6, 2.5);
    screwHead(c, c.w - 7, 6, 2.5);
    screwHead(c, 6, c.h - 7, 2.5);
    screwHead(c, c.w - 7, c.h - 7, 2.5);
}

// r is the knob's radius and the dark disc goes 3 pixels past it: 25 on the COM face gives 28, so
// a rim still shows round a knob drawn with radius 24.
void knobSocket(Canvas& c, double x, double y, double r) {
    fillCircle(c, x, y, r + 3, Rgb{0.07, 0.07, 0.08});
    strokeCircle(c, x, y, r + 3, 1, colour::bezelEdge);
}

// COM and NAV heads: the five-figure window, OFF/ON labels over the marker, knob sockets.
void comNavFace(Canvas& c, const char* name, double offX, double onX) {
    headPanel(c);
    text(c, 77, 20, name, 8, label);
    // The frame's rim reaches down to 39 + 25 + 3 = 67, where the decimal point is centred, so the
    // frame has to come first or it would cover part of the point.
    windowFrame(c, 39, 39, 65, 25);
    fillCircle(c, 78, 67, 1.5, colour::white); // the decimal point under the window
    // text() centres on x, so offX and onX are the middles of the words: 19.5 on the NAV head is
    // also the middle of its OFF marker, 8 to 31.
    text(c, offX, 82, "OFF", 6, label);
    text(c, onX, 82, "ON", 6, label);
    text(c, 120, 82, "TEST", 5, colour::grey);
    text(c, 138, 30, "VOL", 5, colour::grey);
    fillCircle(c, 138, 44, 7, Rgb{0.22, 0.22, 0.23});
    knobSocket(c, 35, 116, 25);
    knobSocket(c, 125, 116, 25);
    fillCircle(c, 77.5, 134.5, 7.5, Rgb{0.05, 0.10, 0.05}); // the lamp's socket
    text(c, 35, 146, "MHz", 5, colour::grey);
    text(c, 125, 146, "kHz", 5, colour::grey);
}

// The size is the smaller of a share of the height and a share of the width, and textFit() narrows
// the digit if it is still too wide. A cell 10 by 20 gives min(12.4, 9.5) = 9.5.
void figureCell(Canvas& c, const char* digit) {
    fillRect(c, 0, 0, c.w, c.h, Rgb{0.085, 0.085, 0.09});
    textFit(c, c.w / 2.0, c.h / 2.0, digit, std::min(c.h * 0.62, c.w * 0.95), c.w - 1.0,
            colour::white);
}

void marker(Canvas& c, double x0, double x1) {
    fillRoundedRect(c, x0, c.h * 0.25, x1 - x0, c.h * 0.5, 1.5, colour::white);
}

// The radii come from the width alone, so the canvas has to be square for the disc to fit it.
void smallLamp(Canvas& c, Rgb colour) {
    fillCircle(c, c.w / 2.0, c.h / 2.0, c.w / 2.0, colour::bezel);
    fillCircle(c, c.w / 2.0, c.h / 2.0, c.w / 2.0 - 2, colour);
    fillCircle(c, c.w / 2.0 - 1.5, c.h / 2.0 - 1.5, c.w / 6.0, Rgb{1, 1, 0.85});
}

// ---- ADF ----
void adfFace(Canvas& c) {
    headPanel(c);
    text(c, 30, 20, "ADF", 9, label);
    windowFrame(c, 60, 45, 75, 25);
    windowFrame(c, 220, 45, 80, 25);
    text(c, 260, 57.5, "0350.0", 12, Rgb{0.45, 0.45, 0.42}); // the standby, painted
    text(c, 97, 37, "ACTIVE", 5, colour::grey);
    text(c, 260, 37, "STANDBY", 5, colour::grey);
    fillRoundedRect(c, 166, 46, 30, 16, 3, Rgb{0.07, 0.07, 0.08});
    text(c, 181, 40, "XFR", 5, colour::grey);
    text(c, 182, 66, "TONE", 5, label);
    text(c, 160, 82, "OFF", 5, label);
    text(c, 205, 82, "ON", 5, label);
    text(c, 148, 125, "OFF", 6, label);
    text(c, 200, 113, "ADF", 6, label);
    knobSocket(c, 184, 149, 24);
    knobSocket(c, 97, 131, 30);
    fillCircle(c, 96, 17, 6, Rgb{0.05, 0.10, 0.05});
    text(c, 97, 176, "FREQUENCY", 5, colour::grey);
    text(c, 300, 150, "kHz", 7, colour::grey);
}

// The number of teeth grows with the radius, which keeps their spacing near 4.2 pixels: r = 16
// gives 22 teeth, 23 gives 32 and 30 gives 42.
void ringKnob(Canvas& c, double r, Rgb cap) {
    const double cx = c.w / 2.0, cy = c.h / 2.0;
    const int teeth = static_cast<int>(r * 1.4);
    for (int i = 0; i < teeth; ++i) {
        auto [x, y] = polar(cx, cy, 360.0 * i / teeth, r - 1.5);
        fillCircle(c, x, y, 1.6, colour::grey);
    }
    // The cap hides the innermost part of the teeth, from r - 3.1 to r - 2.5, and leaves the rest
    // as a knurled edge.
    fillCircle(c, cx, cy, r - 2.5, cap);
    line(c, cx + r * 0.55, cy, cx + r - 3, cy, 2.2, colour::white); // the index, along +x
}

// bearing is in degrees clockwise from straight up. The pointer runs 3 pixels past the rim, so the
// canvas needs 25 pixels on every side of its centre.
void modeKnob(Canvas& c, double bearing) {
    const double cx = c.w / 2.0, cy = c.h / 2.0;
    fillCircle(c, cx, cy, 22, Rgb{0.20, 0.20, 0.21});
    strokeCircle(c, cx, cy, 22, 1.4, colour::bezelEdge);
    radialTick(c, cx, cy, bearing, 6, 25, 3, colour::white);
}

void sideToggle(Canvas& c, bool right) {
    fillRoundedRect(c, 2, 4, c.w - 4, c.h - 8, 3, Rgb{0.06, 0.06, 0.07});
    double tip = right ? c.w - 4 : 4;
    line(c, c.w / 2.0, c.h / 2.0, tip, c.h / 2.0, 4, Rgb{0.82, 0.82, 0.84});
    fillCircle(c, tip, c.h / 2.0, 3.5, colour::white);
}

// ---- DME ----
void dmeFace(Canvas& c) {
    panelPlate(c, 1, 4, headPaint);
    windowFrame(c, 13, 8, 93, 27);
    text(c, 33, 44, "NAV 1", 5, label);
    text(c, 86, 44, "NAV 2", 5, label);
    text(c, 104, 53, "DME", 4.5, colour::grey);
    fillCircle(c, 58.5, 44.5, 9, Rgb{0.07, 0.07, 0.08});
}

void sourceKnob(Canvas& c, bool nav2) {
    fillCircle(c, 7.5, 7.5, 7, Rgb{0.22, 0.22, 0.23});
    // Bearing 300 leans left and 60 leans right, the sides of NAV 1 and NAV 2 on the DME face; 60
    // gives the point (13.6, 4.0).
    auto [tx, ty] = polar(7.5, 7.5, nav2 ? 60 : 300, 7);
    line(c, 7.5, 7.5, tx, ty, 2.2, colour::white);
}

// ---- Transponder ----
void xpdrFace(Canvas& c) {
    headPanel(c);
    fillRoundedRect(c, 27, 8, 28, 68, 4, Rgb{0.07, 0.07, 0.08});
    text(c, 17, 14, "ON", 5, label);
    text(c, 17, 70, "OFF", 5, label);
    fillCircle(c, 59, 85, 7, Rgb{0.05, 0.10, 0.05});
    // The painted mode-1 wheels.
    text(c, 86, 40, "MODE 1", 5, colour::grey);
    for (double x : {72.0, 90.0}) {
        // Frames are 9 + 6 = 15 wide and stand 18 apart here, which leaves 3 pixels between the
        // two.
        windowFrame(c, x, 59, 9, 17);
        textFit(c, x + 4.5, 67.5, "0", 10, 8, Rgb{0.5, 0.5, 0.48});
    }
    text(c, 157, 40, "MODE 3/A", 5, label);
    for (double x : {118.0, 141.0, 164.0, 187.0})
        windowFrame(c, x, 59, 9, 17);
    fillRoundedRect(c, 206, 26, 32, 38, 4, Rgb{0.07, 0.07, 0.08});
    text(c, 222, 74, "IDENT", 5, label);
    text(c, 157, 88, "XPDR", 6, colour::grey);
}

void powerLever(Canvas& c, bool up) {
    const double cx = c.w / 2.0, cy = c.h / 2.0;
    fillCircle(c, cx, cy, 9, colour::grey);
    double tip = up ? 7 : c.h - 7;
    line(c, cx, cy, cx, tip, 6, Rgb{0.82, 0.82, 0.84});
    fillCircle(c, cx, tip, 6, colour::white);
}

void identButton(Canvas& c, bool pressed) {
    Rgb face = pressed ? Rgb{0.55, 0.55, 0.53} : Rgb{0.80, 0.80, 0.78};
    fillRoundedRect(c, 1, 1, c.w - 2, c.h - 2, 4, colour::bezel);
    // The pressed face keeps its height and moves down 2 pixels, so more bezel shows above it and
    // less below; the legend stays where it is.
    fillRoundedRect(c, 4, pressed ? 6 : 4, c.w - 8, c.h - 10, 3, face);
    text(c, c.w / 2.0, c.h / 2.0, "ID", 7, colour::dark);
}

} // namespace

// Draws the bitmap whose id is in c.entry and returns true; for an id not listed it returns false
// and leaves the canvas untouched.
bool paintRadios(Canvas& c) {
    switch (c.entry.id) {
    case bitmapComFace:
    case bitmapCom2Face: comNavFace(c, "COMM", 11.5, 34.5); return true;
    case bitmapNavFace: comNavFace(c, "NAV", 19.5, 48); return true;
    case bitmapNavLeftKnob:
    case bitmapNavRightKnob:
    case bitmapComLeftKnob:
    case bitmapComRightKnob: knob(c, 25, 25, 24); return true;
    case bitmapNavFigure1:
    case bitmapComFigure1: figureCell(c, "1"); return true;
    case bitmapNavMarkerOff: marker(c, 8, 31); return true;
    case bitmapNavMarkerOn: marker(c, 36, 53); return true;
    case bitmapComMarkerOff: marker(c, 1, 22); return true;
    case bitmapComMarkerOn: marker(c, 24, 38); return true;
    case bitmapNavPowerLamp:
    case bitmapComPowerLamp: smallLamp(c, colour::green); return true;
    case bitmapAdfFace: adfFace(c); return true;
    case bitmapAdfInnerKnob: ringKnob(c, 16, Rgb{0.16, 0.16, 0.17}); return true;
    case bitmapAdfMiddleRing: ringKnob(c, 23, Rgb{0.20, 0.20, 0.21}); return true;
    case bitmapAdfOuterRing: ringKnob(c, 30, Rgb{0.24, 0.24, 0.25}); return true;
    case bitmapAdfFigure0: figureCell(c, "0"); return true;
    case bitmapAdfFigure1: figureCell(c, "1"); return true;
    case bitmapAdfDecimalPoint:
        fillRect(c, 0, 0, c.w, c.h, Rgb{0.085, 0.085, 0.09});
        fillCircle(c, 2.5, 19, 1.5, colour::white);
        return true;
    // The bearings aim at the words on the ADF face: from the socket at (184, 149), OFF at (148,
    // 125) lies at about 304 degrees and ADF at (200, 113) at about 24.
    case bitmapAdfModeKnobOff: modeKnob(c, 304); return true;
    case bitmapAdfModeKnobAdf: modeKnob(c, 24); return true;
    case bitmapAdfPowerLamp:
    case bitmapXpdrPowerLamp: smallLamp(c, colour::green); return true;
    case bitmapAdfToneSwitchOff: sideToggle(c, false); return true;
    case bitmapAdfToneSwitchOn: sideToggle(c, true); return true;
    case bitmapDmeFace: dmeFace(c); return true;
    case bitmapDmeSourceKnobNav1: sourceKnob(c, false); return true;
    case bitmapDmeSourceKnobNav2: sourceKnob(c, true); return true;
    case bitmapXpdrFace: xpdrFace(c); return true;
    case bitmapXpdrPowerLeverOff: powerLever(c, false); return true;
    case bitmapXpdrPowerLeverOn: powerLever(c, true); return true;
    case bitmapXpdrIdentButton: identButton(c, false); return true;
    case bitmapXpdrIdentButtonPressed: identButton(c, true); return true;
    default: return false;
    }
}
