// Navigation: HSI, autopilot panel, RMI and its switch, radio altimeter and its switch.
#include <cmath>
#include <string>

#include "art.h"
#include "model/units.h"

namespace {

const Rgb course{0.95, 0.78, 0.10};
const Rgb magenta{0.85, 0.20, 0.75};

// A compass rose between r0 and r1 about (cx, cy), figures read from the centre.
void compassRose(Canvas& c, double cx, double cy, double r0, double r1, double figureR,
                 double size) {
    const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int a = 0; a < 360; a += 5) {
        bool ten = a % 10 == 0, thirty = a % 30 == 0;
        radialTick(c, cx, cy, a,
                   r1 - (thirty ? 14
                         : ten  ? 10
                                : 6),
                   r1, thirty ? 2.4 : 1.4, colour::white);
        if (thirty) {
            auto [x, y] = polar(cx, cy, a, figureR);
            bool cardinal = a % 90 == 0;
            textRotated(c, x, y, names[a / 30], cardinal ? size * 1.2 : size,
                        cardinal ? colour::white : Rgb{0.85, 0.85, 0.85}, a);
        }
    }
    (void)r0;
}

void smallAircraft(Canvas& c, double cx, double cy, double s, Rgb colour) {
    fillRoundedRect(c, cx - 2 * s, cy - 10 * s, 4 * s, 22 * s, 2 * s, colour);
    fillRoundedRect(c, cx - 13 * s, cy - 3 * s, 26 * s, 4 * s, 2 * s, colour);
    fillRoundedRect(c, cx - 6 * s, cy + 8 * s, 12 * s, 3 * s, 1.5 * s, colour);
}

// ---- HSI ----
// The course window's frame on the face; the pointers' masks keep clear of it.
constexpr double courseWindow[4] = {125, 179, 51, 20};

void hsiFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    smallAircraft(c, 150, 150, 1.4, colour::white);
    windowFrame(c, 128, 182, 45, 14);
}

// The glide-slope bar and its scale turn with the course pointer, so both sit on its sprite
// and its needle: a scale and a pointer on each side, 70 pixels out. The mask's bitmap reaches
// only 69 pixels right of the centre, but 139 to its left: the pointer on the left half is whole
// at every course up to a full deflection (42 pixels), its far corner 95 pixels out, inside the
// card's ring (96).
constexpr double glideSlopeOut = 70;
// The masks' circles: the glide-slope pointers' reaches the card's ring; the deviation bar's
// too, so the bar shows as far as the dial lets it (its ends cut from 1.5 full deflections, gone
// from 1.75: the records move it rigidly and cannot hold it at a stop).
constexpr double glideSlopeWindow = 96, deviationWindow = 96;

void glideSlopeScales(Canvas& c, double cx, double cy) {
    for (double side : {-1.0, 1.0}) {
        double x = cx + side * glideSlopeOut;
        for (int k : {-2, -1, 1, 2})
            strokeCircle(c, x, cy + k * 21, 3.5, 1.5, colour::white);
        line(c, x - 6, cy, x + 6, cy, 2, colour::white);
    }
}

void glideSlopeBar(Canvas& c) {
    for (double side : {-1.0, 1.0}) {
        double tip = 104 + side * (glideSlopeOut - 1), base = 104 + side * (glideSlopeOut + 12);
        polygon(c, {{tip, 104}, {base, 97}, {base, 111}}, magenta);
    }
}

// A pointer's mask: white where the card shows through, except over the course window.
void clearOfCourseWindow(Canvas& c, double left, double top, double radius) {
    fillCircle(c, 150 - left, 150 - top, radius, colour::white);
    cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(c.cr, courseWindow[0] - left, courseWindow[1] - top, courseWindow[2],
                    courseWindow[3]);
    cairo_fill(c.cr);
    cairo_set_operator(c.cr, CAIRO_OPERATOR_OVER);
}

void hsiCard(Canvas& c) {
    ring(c, 132, 132, 96, 131, Rgb{0.10, 0.10, 0.11});
    compassRose(c, 132, 132, 96, 130, 106, 11);
}

void coursePointer(Canvas& c) {
    const double cx = 104, cy = 104;
    for (int k : {-2, -1, 1, 2})
        strokeCircle(c, cx + k * 27, cy, 4, 1.6, colour::white);
    fillRect(c, cx - 3, cy - 95, 6, 38, course);
    fillRect(c, cx - 3, cy + 57, 6, 38, course);
    glideSlopeScales(c, cx, cy);
}

void courseHead(Canvas& c) {
    polygon(c, {{10, 0}, {19, 16}, {1, 16}}, course);
    fillRect(c, 7, 16, 6, 22, course);
    fillRect(c, 7, 112, 6, 13, course);
}

// Beyond the aircraft symbol's reach (19 pixels from the centre at every course), outlined
// near-black so that it stands off the white symbol and the yellow pointer.
void toFromTriangle(Canvas& c) {
    polygon(c, {{20, 1}, {33, 17}, {7, 17}}, colour::dark);
    polygon(c, {{20, 4}, {30, 15}, {10, 15}}, colour::white);
}

void hsiBezel(Canvas& c) {
    roundCover(c, 150, 150, 132, topLeft | topRight);           // the CRS and HDG knobs below
    polygon(c, {{150, 17}, {143, 5}, {157, 5}}, colour::white); // lubber
    for (int a : {45, 90, 135, 225, 270, 315})
        radialTick(c, 150, 150, a, 134, 142, 3, colour::white);
    text(c, 32, 236, "CRS", 7, colour::white);
    text(c, 268, 236, "HDG", 7, colour::white);
}

void redFlag(Canvas& c, const char* label, bool vertical) {
    fillRect(c, 0, 0, c.w, c.h, colour::red);
    if (vertical)
        textRotated(c, c.w / 2.0, c.h / 2.0, label, std::min(c.w * 0.6, 8.0), colour::white, -90);
    else
        textFit(c, c.w / 2.0, c.h / 2.0, label, std::min(c.h * 0.5, 8.0), c.w - 4.0, colour::white);
}

// ---- Autopilot panel ----
// The mode knob points at OFF, HDG, RADIO and GS at these bearings.
const double modeBearings[] = {300, 340, 20, 60};
const char* const modeNames[] = {"OFF", "HDG", "RADIO", "GS"};

void autopilotPanel(Canvas& c) {
    panelPlate(c, 3, 6, Rgb{0.11, 0.11, 0.12});
    text(c, 18, 14, "FDS", 8, colour::white);
    for (int i = 0; i < 4; ++i) {
        auto [x, y] = polar(65, 59, modeBearings[i], 40);
        text(c, x + (i < 2 ? -6 : 6), y, modeNames[i], 6, colour::white);
    }
    fillCircle(c, 65, 59, 27, Rgb{0.06, 0.06, 0.07});
    // VERTICAL switch and master switch sockets.
    text(c, 214, 22, "VERTICAL", 6, colour::white);
    text(c, 214, 42, "ALT", 6, colour::grey);
    fillRoundedRect(c, 246, 12, 26, 40, 4, Rgb{0.06, 0.06, 0.07});
    fillRoundedRect(c, 245, 116, 25, 63, 4, Rgb{0.06, 0.06, 0.07});
    text(c, 218, 128, "AUTO PILOT", 5.5, colour::white);
    text(c, 230, 147, "OFF", 6, colour::white);
    text(c, 220, 166, "YAW DAMP", 5.5, colour::white);
    // The lamps, unlit, with their legends.
    struct Lamp {
        double x, y;
        const char* legend;
        Rgb colour;
    };
    const Lamp lamps[] = {{20, 144, "BARO", colour::amber},
                          {193, 177, "GS", colour::amber},
                          {105, 177, "RADIO", colour::green},
                          {29, 177, "HDG", colour::green}};
    for (const Lamp& l : lamps) {
        fillCircle(c, l.x + 14.5, l.y + 14.5, 14.5, colour::bezel);
        fillCircle(c, l.x + 14.5, l.y + 14.5, 10.5,
                   Rgb{l.colour.r * 0.28, l.colour.g * 0.28, l.colour.b * 0.28});
        // Each legend stands to the right of its lamp.
        cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        cairo_text_extents_t e;
        cairo_set_font_size(c.cr, 5.5 / 0.73);
        cairo_text_extents(c.cr, l.legend, &e);
        text(c, l.x + 33 + e.x_advance / 2, l.y + 14.5, l.legend, 5.5, colour::white);
    }
    text(c, 150, 120, "AUTOPILOT", 8, colour::grey);
}

void modeKnob(Canvas& c, int position) {
    const double cx = 30, cy = 30;
    fillCircle(c, cx, cy, 24, Rgb{0.20, 0.20, 0.21});
    strokeCircle(c, cx, cy, 24, 1.5, colour::bezelEdge);
    auto [tx, ty] = polar(cx, cy, modeBearings[position], 27);
    auto [lx, ly] = polar(cx, cy, modeBearings[position] + 90, 7);
    auto [rx, ry] = polar(cx, cy, modeBearings[position] - 90, 7);
    polygon(c, {{tx, ty}, {lx, ly}, {rx, ry}}, Rgb{0.25, 0.25, 0.26});
    auto [x0, y0] = polar(cx, cy, modeBearings[position], 8);
    line(c, x0, y0, tx, ty, 3, colour::white);
}

// A small toggle seen from the front, in its 19-pixel box: up and down, the lever runs from the
// pivot to that edge, its tip at the edge; in the middle it points at the pilot, a round cap.
void toggleLever(Canvas& c, int where) { // -1 up, 0 middle, 1 down
    const double cx = c.w / 2.0, cy = c.h / 2.0, m = std::min(c.w, c.h);
    fillCircle(c, cx, cy, m * 0.32, Rgb{0.30, 0.30, 0.32});
    if (where == 0) {
        fillCircle(c, cx, cy, m * 0.26, colour::white);
        fillCircle(c, cx - 1.5, cy - 1.5, m * 0.1, Rgb{1, 1, 1});
        return;
    }
    const double tip = where < 0 ? m * 0.16 : c.h - m * 0.16;
    polygon(c, {{cx - m * 0.1, cy}, {cx + m * 0.1, cy}, {cx + m * 0.16, tip}, {cx - m * 0.16, tip}},
            Rgb{0.80, 0.80, 0.82});
    fillCircle(c, cx, tip, m * 0.16, colour::white);
    fillCircle(c, cx, cy, m * 0.1, colour::grey);
}

// ---- RMI ----
void rmiCard(Canvas& c) {
    fillCircle(c, 150, 150, 127, Rgb{0.10, 0.10, 0.11});
    compassRose(c, 150, 150, 100, 126, 102, 12);
}

void rmiBezel(Canvas& c) {
    roundCover(c, 150, 150, 129);
    polygon(c, {{150, 22}, {143, 8}, {157, 8}}, colour::white);
    for (int a : {45, 90, 135, 180, 225, 270, 315})
        radialTick(c, 150, 150, a, 131, 140, 3, colour::white);
}

void adfPointer(Canvas& c) {
    const Rgb green{0.30, 0.85, 0.35};
    fillRect(c, 4, 9, c.w - 30, 4, green);
    fillRect(c, 4, 19, c.w - 30, 4, green);
    polygon(c, {{c.w - 1.0, 16}, {c.w - 30.0, 3}, {c.w - 30.0, 29}}, green);
}

void vorArrow(Canvas& c) {
    fillRect(c, 0, 6.5, c.w - 22, 3, course);
    polygon(c, {{c.w - 1.0, 8}, {c.w - 24.0, 1}, {c.w - 24.0, 15}}, course);
    fillCircle(c, 115, 8, 6, Rgb{0.25, 0.25, 0.27});
}

void switchBase(Canvas& c, const char* up, const char* down) {
    fillRoundedRect(c, 0, 0, c.w, c.h, 4, colour::panel);
    text(c, c.w / 2.0, 5, up, 4.5, colour::white);
    text(c, c.w / 2.0, c.h - 5, down, 4.5, colour::white);
    fillCircle(c, c.w / 2.0, c.h / 2.0, std::min(c.w, c.h) * 0.3, colour::bezelEdge);
    fillCircle(c, c.w / 2.0, c.h / 2.0, std::min(c.w, c.h) * 0.22, Rgb{0.07, 0.07, 0.08});
}

// A bat-handle toggle lever, up or down, about the bitmap's centre.
void batLever(Canvas& c, bool up) {
    const double cx = c.w / 2.0, cy = c.h / 2.0, len = c.h * 0.27;
    double tip = up ? cy - len : cy + len;
    line(c, cx, cy, cx, tip, c.w * 0.16, Rgb{0.82, 0.82, 0.84});
    fillCircle(c, cx, tip, c.w * 0.14, colour::white);
    fillCircle(c, cx, cy, c.w * 0.12, colour::grey);
}

// ---- Radio altimeter ----
const Scale raScale{152,
                    150,
                    {{152, 40, -0.3048},
                     {152, 40, 0},
                     {277, 150, 30.48},
                     {152, 276, 91.44},
                     {61, 227, 152.4},
                     {35, 150, 304.8},
                     {75, 58, 609.6},
                     {94, 50, 762},
                     {94, 50, 30479.7}}};

void raFace(Canvas& c) {
    roundFace(c, 155, 155, 146);
    const Scale& s = raScale;
    auto m = [](double feet) { return feet / feetPerMetre; };
    band(c, s, m(2000), m(2500), -10, -3, colour::yellow);
    for (double f = 0; f <= 100; f += 10)
        tickAtPoint(c, s, m(f), static_cast<int>(f) % 50 == 0 ? 14 : 7, 1.6, colour::white);
    for (double f = 150; f <= 500; f += 50)
        tickAtPoint(c, s, m(f), static_cast<int>(f) % 100 == 0 ? 14 : 7, 1.6, colour::white);
    for (double f = 600; f <= 1000; f += 100)
        tickAtPoint(c, s, m(f), f == 1000 ? 14 : 7, 1.6, colour::white);
    for (double f = 1500; f <= 2500; f += 500)
        tickAtPoint(c, s, m(f), 14, 1.6, colour::white);
    for (double f : {0.0, 100.0, 300.0, 500.0, 1000.0, 2000.0, 2500.0})
        tickAtPoint(c, s, m(f), 17, 3, colour::white);
    for (double f : {0.0, 50.0, 100.0, 200.0, 300.0, 400.0, 500.0, 1000.0, 2000.0})
        figureAtPoint(c, s, m(f), idText(static_cast<int>(f)), 40, f >= 1000 ? 11 : 13,
                      colour::white);
    text(c, 152, 112, "RADIO ALT", 8, colour::grey);
    text(c, 152, 192, "FEET", 9, colour::white);
}

void raBezel(Canvas& c) {
    roundCover(c, 155, 155, 146, 0);
    fillCircle(c, 35, 35, 28, colour::bezelEdge);
    fillCircle(c, 35, 35, 25, Rgb{0.16, 0.10, 0.04}); // the dark DH lamp's socket
    text(c, 35, 70, "DH", 7, colour::white);
    fillCircle(c, 277, 277, 34, colour::bezelEdge);
    text(c, 232, 292, "DH", 6, colour::white);
}

void dhLamp(Canvas& c, bool lit) {
    lampLens(c, colour::amber, lit);
    text(c, 25, 26, "DH", 9, lit ? colour::dark : Rgb{0.45, 0.30, 0.10});
}

void pushLamp(Canvas& c, bool lit) {
    fillRoundedRect(c, 0, 0, c.w, c.h, 8, colour::bezel);
    Rgb glass = lit ? Rgb{0.30, 0.92, 0.40} : Rgb{0.06, 0.20, 0.09};
    fillRoundedRect(c, 10, 10, c.w - 20, c.h - 20, 6, glass);
    Rgb legend = lit ? Rgb{0.05, 0.20, 0.08} : Rgb{0.30, 0.45, 0.32};
    text(c, c.w / 2.0, c.h / 2.0 - 9, "RAD", 12, legend);
    text(c, c.w / 2.0, c.h / 2.0 + 9, "ALT", 12, legend);
}

} // namespace

bool paintNav(Canvas& c) {
    switch (c.entry.id) {
    case bitmapHsiFace: hsiFace(c); return true;
    case bitmapHsiCard: hsiCard(c); return true;
    case bitmapHsiCardMask: fillCircle(c, 132, 132, 131, colour::white); return true;
    case bitmapHsiCoursePointer: courseHead(c); return true;
    case bitmapHsiToFrom: toFromTriangle(c); return true;
    case bitmapHsiHeadingBug:
        fillRect(c, 0, 0, 7, 9, colour::amber);
        fillRect(c, 11, 0, 7, 9, colour::amber);
        fillRect(c, 0, 0, 18, 3, colour::amber);
        return true;
    case bitmapHsiGlideSlopeBar: glideSlopeBar(c); return true;
    case bitmapHsiGlideSlopeMask: clearOfCourseWindow(c, 11, 45, glideSlopeWindow); return true;
    case bitmapHsiDeviationDots: coursePointer(c); return true;
    case bitmapHsiDeviationBar: fillRect(c, 101, 52, 6, 104, course); return true;
    case bitmapHsiDeviationMask: clearOfCourseWindow(c, 46, 46, deviationWindow); return true;
    case bitmapHsiHeadingKnob:
    case bitmapHsiCourseKnob: knob(c, 20, 20, 19); return true;
    case bitmapHsiCompassFlag: redFlag(c, "COMPASS", false); return true;
    case bitmapHsiCourseFlag: redFlag(c, "NAV", false); return true;
    case bitmapHsiGlideSlopeFlag: redFlag(c, "GS", true); return true;
    case bitmapHsiBezel: hsiBezel(c); return true;
    case bitmapAutopilotFace: autopilotPanel(c); return true;
    case bitmapAutopilotMasterSwitchMiddle: toggleLever(c, 0); return true;
    case bitmapAutopilotMasterSwitchUp: toggleLever(c, -1); return true;
    case bitmapAutopilotMasterSwitchDown: toggleLever(c, 1); return true;
    case bitmapAutopilotModeKnobOff:
    case bitmapAutopilotModeKnobHdg:
    case bitmapAutopilotModeKnobRadio:
    case bitmapAutopilotModeKnobGs:
        modeKnob(c, c.entry.id - bitmapAutopilotModeKnobOff);
        return true;
    case bitmapAutopilotGreenLamp: lampLens(c, colour::green, true); return true;
    case bitmapAutopilotAmberLamp: lampLens(c, colour::amber, true); return true;
    case bitmapAutopilotVerticalSwitchDown: batLever(c, false); return true;
    case bitmapAutopilotVerticalSwitchUp: batLever(c, true); return true;
    case bitmapRmiFace: roundFace(c, 150, 150, 140); return true;
    case bitmapRmiCompassCard: rmiCard(c); return true;
    case bitmapRmiCompassCardMask: fillCircle(c, 150, 150, 128, colour::white); return true;
    case bitmapRmiVorArrow: vorArrow(c); return true;
    case bitmapRmiAdfPointer: adfPointer(c); return true;
    case bitmapRmiBezel: rmiBezel(c); return true;
    case bitmapRmiSwitchBase: switchBase(c, "VOR 1", "VOR 2"); return true;
    case bitmapRmiSwitchLeverUp: batLever(c, true); return true;
    case bitmapRmiSwitchLeverDown: batLever(c, false); return true;
    case bitmapRadioAltimeterFace: raFace(c); return true;
    case bitmapRadioAltimeterPointer: needle(c, 14, 14, 129, 8, colour::white, 13); return true;
    // The decision-height bug sits on the tick ring, outside the figures (40 pixels in from the
    // ring), so that the height it marks stays readable under it.
    case bitmapRadioAltimeterDhMarker:
        polygon(c, {{111, 8}, {100, 2}, {100, 14}}, colour::amber);
        return true;
    case bitmapRadioAltimeterDhLampDark: dhLamp(c, false); return true;
    case bitmapRadioAltimeterDhLampLit: dhLamp(c, true); return true;
    case bitmapRadioAltimeterDhKnob: knob(c, 33, 33, 32); return true;
    case bitmapRadioAltimeterBezel: raBezel(c); return true;
    case bitmapRadioAltSwitchLampDark: pushLamp(c, false); return true;
    case bitmapRadioAltSwitchLampLit: pushLamp(c, true); return true;
    default: return false;
    }
}
