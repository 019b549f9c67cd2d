// Flight instruments: airspeed, attitude indicators, altimeter, turn coordinator, vertical
// speed, accelerometer, Mach meter, magnetic compass body and marker lamp. Dial marks stand at
// the needles' table points (the same points the gauges' tables give).
#include <cmath>
#include <string>

#include "art.h"
#include <array>

namespace {

// ---- Airspeed ----
const Scale airspeedScale{153,
                          154,
                          {{154, 271, -1},
                           {154, 271, 0},
                           {128, 266, 40},
                           {112, 260, 50},
                           {92, 246, 60},
                           {70, 227, 70},
                           {54, 198, 80},
                           {62, 96, 110},
                           {100, 58, 130},
                           {141, 44, 150},
                           {219, 66, 200},
                           {258, 120, 250},
                           {263, 176, 300},
                           {243, 223, 350},
                           {207, 255, 400},
                           {172, 266, 440},
                           {172, 266, 500}}};

void airspeedFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const Scale& s = airspeedScale;
    band(c, s, 40, 110, -17, -11, colour::white); // flap range
    band(c, s, 80, 250, -10, -3, colour::green);
    band(c, s, 250, 300, -10, -3, colour::yellow);
    tick(c, s, 300, 96, 124, 4, colour::red);
    minorTicks(c, s, 40, 440, 10, 8, 1.5);
    for (double v : {40, 50, 60, 70, 80, 110, 130, 150, 200, 250, 300, 350, 400, 440})
        tickAtPoint(c, s, v, 15, 2.5, colour::white);
    // The figures at 440 and 50 would run into 400 and 40: their long ticks mark them.
    for (double v : {40, 60, 80, 110, 130, 150, 200, 250, 300, 350, 400})
        figureAtPoint(c, s, v, idText(static_cast<int>(v)), v < 100 ? 30 : 34, v < 100 ? 11 : 13,
                      colour::white);
    figureAtPoint(c, s, 70, "70", 28, 8, colour::grey);
    tickAtPoint(c, s, 0, 12, 3, colour::white); // the lower stop pin
    text(c, 150, 176, "KNOTS", 10, colour::white);
}

// ---- ADI ----
// Behind the ball: sky above and earth below, where the card runs out at its pitch stops.
void ballBackground(Canvas& c, double cx, double cy, double r) {
    cairo_save(c.cr);
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(c.cr);
    fillRect(c, cx - r, cy - r, 2 * r, r, colour::sky);
    fillRect(c, cx - r, cy, 2 * r, r, colour::earth);
    cairo_restore(c.cr);
}

void adiFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    ballBackground(c, 150, 150, 64);
}

// An attitude card, its centre on the pivot: sky over earth, the horizon across the middle and a
// pitch ladder of a bar every 5 degrees, the longer ones every 10 with their figures.
struct PitchLadder {
    double perDegree; // pixels
    int range;        // bars from -range to range degrees
    double longHalf, shortHalf, width;
    int figureRange; // figures up to this many degrees
    double figureGap, figureSize;
    bool figuresLeft; // on both sides, else on the right only
};

void horizonCard(Canvas& c, const PitchLadder& l) {
    const double cx = c.w / 2.0, cy = c.h / 2.0;
    fillRect(c, 0, 0, c.w, cy, colour::sky);
    fillRect(c, 0, cy, c.w, c.h - cy, colour::earth);
    line(c, 0, cy, c.w, cy, 2.5, colour::white);
    for (int p = -l.range; p <= l.range; p += 5) {
        if (p == 0)
            continue;
        double y = cy - p * l.perDegree, half = p % 10 == 0 ? l.longHalf : l.shortHalf;
        line(c, cx - half, y, cx + half, y, l.width, colour::white);
        if (p % 10 != 0 || std::abs(p) > l.figureRange)
            continue;
        if (l.figuresLeft)
            text(c, cx - half - l.figureGap, y, idText(std::abs(p)), l.figureSize, colour::white);
        text(c, cx + half + l.figureGap, y, idText(std::abs(p)), l.figureSize, colour::white);
    }
}

void adiCard(Canvas& c) {
    horizonCard(c, {.perDegree = 2.6,
                    .range = 50,
                    .longHalf = 34,
                    .shortHalf = 16,
                    .width = 1.8,
                    .figureRange = 50,
                    .figureGap = 13,
                    .figureSize = 9,
                    .figuresLeft = true});
}

// The ring over the ball: the ball shows through a window of 62 pixels, flat at the bottom,
// and the bank pointer moves along a track over the top half; elsewhere the ring is solid, so
// that the steering bars parked 60 pixels down and 70 pixels left (flight director off) are out
// of sight.
constexpr double adiWindow = 62, adiWindowBottom = 203, adiTrackInner = 90, adiTrackOuter = 107;

void adiRing(Canvas& c) {
    const double cx = 150, cy = 150;
    cairo_save(c.cr);
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, 141, 0, 2 * M_PI);
    cairo_new_sub_path(c.cr);
    cairo_arc_negative(c.cr, cx, cy, adiWindow, 2 * M_PI, 0);
    cairo_new_sub_path(c.cr);
    cairo_arc_negative(c.cr, cx, cy, adiTrackOuter, 2 * M_PI, M_PI);
    cairo_arc(c.cr, cx, cy, adiTrackInner, M_PI, 2 * M_PI);
    cairo_close_path(c.cr);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    setColour(c, colour::face);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
    fillRect(c, cx - adiWindow, adiWindowBottom, 2 * adiWindow, cy + adiWindow - adiWindowBottom,
             colour::face);
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 0, 0, c.w, adiWindowBottom);
    cairo_clip(c.cr);
    strokeCircle(c, cx, cy, adiWindow, 1.5, colour::bezelEdge);
    cairo_restore(c.cr);
    double half =
        std::sqrt(adiWindow * adiWindow - (adiWindowBottom - cy) * (adiWindowBottom - cy));
    line(c, cx - half, adiWindowBottom, cx + half, adiWindowBottom, 1.5, colour::bezelEdge);
    for (int a : {-90, -60, -45, -30, -20, -10, 10, 20, 30, 45, 60, 90}) {
        bool thirty = std::abs(a) % 30 == 0;
        radialTick(c, cx, cy, a, adiTrackOuter + 1, thirty ? 124 : 117, thirty ? 3 : 2,
                   colour::white);
    }
    polygon(c, {{150, 43}, {143, 30}, {157, 30}}, colour::white); // zero index
    text(c, 64, 85, "GYRO", 6, colour::white);
    text(c, 192, 246, "COMPUTER", 5, colour::white);
}

void miniatureAircraft(Canvas& c, double y, Rgb colour, double span) {
    const double cx = c.w / 2.0;
    fillRoundedRect(c, cx - span, y - 3, span - 22, 6, 2, colour);
    fillRoundedRect(c, cx + 22, y - 3, span - 22, 6, 2, colour);
    polygon(c, {{cx - 24, y - 3}, {cx - 16, y - 3}, {cx - 8, y + 9}, {cx - 16, y + 9}}, colour);
    polygon(c, {{cx + 24, y - 3}, {cx + 16, y - 3}, {cx + 8, y + 9}, {cx + 16, y + 9}}, colour);
    fillCircle(c, cx, y, 4, colour);
}

void offFlag(Canvas& c, bool vertical) {
    fillRoundedRect(c, 0, 0, c.w, c.h, 2, colour::red);
    if (vertical) {
        textRotated(c, c.w / 2.0, c.h / 2.0, "OFF", 7, colour::white, -90);
    } else {
        text(c, c.w / 2.0, c.h / 2.0, "OFF", 8, colour::white);
    }
}

// ---- Altimeter ----
// The hatch flags are 27 pixels high: the drum windows under them show no more.
constexpr double hatchedWindow = 27;

void altimeterFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    // The pointer turns once per 1000 ft: a mark every 20 ft, figures 0 to 9 every 36 degrees.
    graduate(c, 150, 150, 50, 7.2, 5, {108, 126, 3}, {118, 126, 1.5}, {5, 92, 16});
    // Drum windows: ten-thousands, thousands and hundreds as tall as their hatch flags (24 x
    // 27), and tens (24 x 52).
    for (auto [x, y, w, h] : {std::array<double, 4>{85, 120, 24, hatchedWindow},
                              {115, 120, 24, hatchedWindow},
                              {161, 120, 24, hatchedWindow},
                              {193, 112, 24, 52}})
        windowFrame(c, x, y, w, h);
    windowFrame(c, 124, 212, 52, 23);
    text(c, 105, 160, "FEET", 8, colour::grey);
    text(c, 188, 224, "MB", 6, colour::grey);
    text(c, 150, 84, "ALT", 8, colour::grey);
}

void hatch(Canvas& c) {
    stripes(c, 0, 0, c.w, c.h, colour::white, Rgb{0.85, 0.35, 0.08}, 4);
}

// ---- Standby attitude ----
void standbyCard(Canvas& c) {
    horizonCard(c, {.perDegree = 1.88,
                    .range = 90,
                    .longHalf = 26,
                    .shortHalf = 12,
                    .width = 1.6,
                    .figureRange = 60,
                    .figureGap = 12,
                    .figureSize = 8,
                    .figuresLeft = false});
}

// The bank ring turns with the card, so a window of 78 pixels in it always looks onto the card
// (160 wide, and 95 pixels above and below its centre at the pitch stops): no edge of the card
// ever shows. Its scale is read against the fixed index on the bezel.
void standbyRing(Canvas& c) {
    // The sprite's centre, which the host puts on the pivot and turns about.
    const double cx = 128, cy = 128;
    ring(c, cx, cy, 78, 127, colour::face);
    strokeCircle(c, cx, cy, 78, 1.5, colour::bezelEdge);
    for (int a : {-90, -60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60, 90}) {
        bool thirty = std::abs(a) % 30 == 0;
        radialTick(c, cx, cy, a, 100, thirty ? 122 : 112, thirty ? 2.6 : 1.6, colour::white);
    }
    for (int a : {-60, -30, 30, 60}) {
        auto [x, y] = polar(cx, cy, a, 89);
        textRotated(c, x, y, idText(std::abs(a)), 7, colour::white, a);
    }
}

void standbyBezel(Canvas& c) {
    roundCover(c, 141, 142, 128, allCorners & ~bottomRight);
    polygon(c, {{141, 38}, {134, 24}, {148, 24}}, colour::yellow); // the fixed bank index
}

// ---- Turn coordinator ----
void turnFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const Scale s{151, 253, {{118, 220, -4.5}, {184, 220, 4.5}}};
    for (double v : {-3.0, 0.0, 3.0}) {
        tick(c, s, v, 170, 196, v == 0 ? 3 : 6, colour::white);
    }
    for (double v : {-4.5, 4.5}) // the needle's stops
        tick(c, s, v, 180, 196, 2, colour::white);
    text(c, 62, 138, "L", 16, colour::white);
    text(c, 238, 138, "R", 16, colour::white);
    text(c, 150, 118, "2 MIN", 9, colour::white);
    // The titles keep clear of the needle's hub at (151,253) and of the power window.
    text(c, 126, 92, "TURN COORDINATOR", 6, colour::grey);
    text(c, 96, 262, "NO PITCH", 6, colour::grey);
    text(c, 204, 262, "INFORMATION", 6, colour::grey);
    // The slip tube: the ball rises on a parabola away from the centre; it reaches 84 pixels
    // either way at the token's ends, and the tube holds the whole ball there.
    for (double x = 46; x <= 256; x += 1.0) {
        double value = (x - 150.5) / 0.6640625;
        double y = 186 - value * value * 0.00030517578125;
        fillRect(c, x, y - 16, 1.2, 32, Rgb{0.70, 0.70, 0.62});
    }
    line(c, 131, 168, 131, 204, 2, colour::dark);
    line(c, 170, 168, 170, 204, 2, colour::dark);
    windowFrame(c, 191, 62, 45, 45);
}

void powerIndicator(Canvas& c, bool failed) {
    fillRect(c, 0, 0, c.w, c.h, colour::dark);
    Rgb vane = failed ? colour::red : colour::white;
    for (int i = 0; i < 4; ++i) {
        double a = i * 90 + 45;
        auto [x, y] = polar(22.5, 22.5, a, 14);
        polygon(
            c, {{22.5, 22.5}, polar(22.5, 22.5, a - 18, 19), {x, y}, polar(22.5, 22.5, a + 18, 19)},
            i % 2 == 0 ? vane : Rgb{0.05, 0.05, 0.05});
    }
    fillCircle(c, 22.5, 22.5, 3, colour::grey);
}

// ---- Vertical speed ----
const Scale vsiScale{150,
                     150,
                     {{268, 172, -7000},
                      {268, 172, -6000},
                      {178, 269, -3000},
                      {116, 264, -2000},
                      {61, 226, -1000},
                      {32, 150, 0},
                      {61, 75, 1000},
                      {118, 39, 2000},
                      {178, 38, 3000},
                      {265, 131, 6000},
                      {265, 131, 7000}}};

void vsiFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const Scale& s = vsiScale;
    minorTicks(c, s, -2000, 2000, 100, 7, 1.4);
    minorTicks(c, s, -6000, 6000, 500, 9, 1.6);
    for (double v : {-6000, -3000, -2000, -1000, 0, 1000, 2000, 3000, 6000})
        tickAtPoint(c, s, v, 16, 3, colour::white);
    for (double v : {-4000, -500, 500, 4000})
        tickAtPoint(c, s, v, 13, 2.2, colour::white);
    for (double v : {-6000, -3000, -2000, -1000, 0, 1000, 2000, 3000, 6000})
        figureAtPoint(c, s, v, idText(static_cast<int>(std::fabs(v) / 1000)), 30, 14,
                      colour::white);
    for (double v : {-4000, 4000})
        figureAtPoint(c, s, v, "4", 28, 11, colour::white);
    for (double v : {-500, 500})
        figureAtPoint(c, s, v, ".5", 28, 10, colour::white);
    text(c, 98, 124, "UP", 9, colour::white);
    text(c, 98, 178, "DN", 9, colour::white);
    text(c, 150, 200, "VERTICAL SPEED", 7, colour::grey);
    text(c, 150, 213, "1000 FT/MIN", 7, colour::grey);
}

// ---- Accelerometer ----
const Scale accelScale{
    150,
    150,
    {{229, 238, -3120}, {229, 238, -624}, {34, 150, 624}, {263, 187, 2496}, {263, 187, 3120}}};

void accelFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const Scale& s = accelScale;
    minorTicks(c, s, -624, 2496, 624 * 0.2, 8, 1.5);
    for (int g = -1; g <= 4; ++g) {
        if (g == -1 || g == 4)
            tick(c, s, g * 624.0, 100, 122, 7, colour::red); // the limits
        tickAtPoint(c, s, g * 624.0, 16, 2.4, colour::white);
        figureAtPoint(c, s, g * 624.0, idText(g), 32, 15, colour::white);
    }
    text(c, 150, 110, "G", 16, colour::white);
    text(c, 150, 200, "ACCEL", 8, colour::grey);
}

void followerNeedle(Canvas& c) {
    needle(c, 56, 19, c.w - 1, 4, colour::grey, 12);
    polygon(c, {{c.w - 22.0, 15}, {c.w - 1.0, 19}, {c.w - 22.0, 23}}, colour::amber);
}

void resetButtonCover(Canvas& c) {
    roundCover(c, 150, 150, 140, allCorners & ~bottomLeft);
    fillCircle(c, 38, 271, 24, colour::bezelEdge);
    fillCircle(c, 38, 271, 20, Rgb{0.12, 0.12, 0.13});
    text(c, 38, 271, "RAPPEL", 5, colour::white);
}

// ---- Mach meter ----
const Scale machScale{150,
                      150,
                      {{150, 30, 0},
                       {171, 38, 0.4 * 20480},
                       {200, 44, 0.45 * 20480},
                       {234, 67, 0.5 * 20480},
                       {236, 236, 0.7 * 20480},
                       {119, 266, 0.8 * 20480},
                       {30, 150, 0.9 * 20480},
                       {131, 41, 1.0 * 20480},
                       {131, 41, 2.0 * 20480}}};

void machFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const Scale& s = machScale;
    const double m = 20480;
    minorTicks(c, s, 0.4 * m, 0.9 * m, 0.01 * m, 7, 1.3);
    tick(c, s, 0.9 * m, 98, 126, 8, colour::red); // the limit Mach number
    for (double v : {0.0, 0.4, 0.45, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0})
        tickAtPoint(c, s, v * m, 15, 2.6, colour::white);
    const char* labels[] = {".4", ".5", ".6", ".7", ".8", ".9"};
    double values[] = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    for (int i = 0; i < 6; ++i)
        figureAtPoint(c, s, values[i] * m, labels[i], 32, 14, colour::white);
    // The needle's stop past .9: Mach 1, left of its mark, clear of the rest mark at 0 and .4.
    text(c, 108, 48, "1.0", 10, colour::white);
    text(c, 150, 196, "MACH", 12, colour::white);
}

// ---- Magnetic compass, marker lamp ----
void compassBody(Canvas& c) {
    fillRoundedRect(c, 0, 0, c.w, c.h, 8, colour::bezel);
    fillRoundedRect(c, 2, 12, c.w - 4, 64, 6, Rgb{0.05, 0.05, 0.06});
    fillRect(c, 4, 20, 71, 50, Rgb{0.09, 0.09, 0.10});
    line(c, 39.5, 16, 39.5, 74, 2, colour::amber); // the lubber line
    text(c, 39, 90, "COMPASS", 7, colour::grey);
    fillRoundedRect(c, 14, 100, 50, 24, 3, Rgb{0.85, 0.85, 0.80});
    textFit(c, 39, 107, "DEVIATION", 6, 44, colour::dark);
    line(c, 18, 114, 60, 114, 0.8, colour::dark);
    line(c, 18, 119, 60, 119, 0.8, colour::dark);
    screwHead(c, 8, 6, 3);
    screwHead(c, c.w - 8, 6, 3);
}

void markerLamp(Canvas& c, bool lit) {
    lampLens(c, colour::amber, lit);
    text(c, c.w / 2.0, c.h / 2.0 + 1, "M", 11, lit ? colour::dark : Rgb{0.45, 0.30, 0.10});
}

} // namespace

bool paintFlight(Canvas& c) {
    switch (c.entry.id) {
    case bitmapAirspeedFace: airspeedFace(c); return true;
    case bitmapAirspeedNeedle: needle(c, 12, 5, 129, 6, colour::white, 11); return true;
    case bitmapAirspeedBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapAdiFace: adiFace(c); return true;
    case bitmapAdiHorizonCard: adiCard(c); return true;
    case bitmapAdiHorizonMask:
        fillCircle(c, 150, 150, 64, colour::white);
        return true; // the ring's window
    case bitmapAdiBankPointer:
        polygon(c, {{1, 53}, {14, 46}, {14, 60}}, colour::white);
        return true;
    // Symbol and steering bars no longer than the ring's window is wide.
    case bitmapAdiMiniatureAircraft: miniatureAircraft(c, 10, colour::amber, 58); return true;
    case bitmapAdiPitchCommandBar:
        fillRoundedRect(c, 52, 6, 120, 6, 2, Rgb{0.85, 0.20, 0.75});
        return true;
    case bitmapAdiBankCommandBar:
        fillRoundedRect(c, 6, 14, 6, 104, 2, Rgb{0.85, 0.20, 0.75});
        return true;
    case bitmapAdiDialRing: adiRing(c); return true;
    case bitmapAdiGyroOffFlag: offFlag(c, true); return true;
    case bitmapAdiComputerOffFlag: offFlag(c, false); return true;
    case bitmapAdiBezel: roundCover(c, 150, 150, 141, allCorners & ~bottomLeft); return true;
    case bitmapAdiPitchTrimKnob: knob(c, 34, 34, 33); return true;
    case bitmapAltimeterFace: altimeterFace(c); return true;
    case bitmapAltimeterPointer: needle(c, 10, 10, 119, 7, colour::white, 10); return true;
    case bitmapAltimeterHatchFlag1:
    case bitmapAltimeterHatchFlag2:
    case bitmapAltimeterHatchFlag3:
    case bitmapAltimeterHatchFlag4: hatch(c); return true;
    case bitmapAltimeterSettingKnob: knob(c, 24, 24, 23); return true;
    case bitmapAltimeterBezel: roundCover(c, 150, 150, 140, allCorners & ~bottomLeft); return true;
    case bitmapStandbyAttitudeFace: roundFace(c, 141, 142, 128); return true;
    case bitmapStandbyAttitudePitchCard: standbyCard(c); return true;
    case bitmapStandbyAttitudePitchMask: fillCircle(c, 128, 129, 110, colour::white); return true;
    case bitmapStandbyAttitudeBankRing: standbyRing(c); return true;
    case bitmapStandbyAttitudeBankMask: fillCircle(c, 128, 129, 127, colour::white); return true;
    case bitmapStandbyAttitudeGyroFlag:
        stripes(c, 0, 0, c.w, c.h, colour::red, colour::dark, 10);
        return true;
    case bitmapStandbyAttitudeAircraftSymbol:
        miniatureAircraft(c, 7, colour::amber, 74);
        return true;
    case bitmapStandbyAttitudeBezel: standbyBezel(c); return true;
    case bitmapStandbyAttitudeKnob: knob(c, 38, 38, 37); return true;
    case bitmapTurnCoordinatorFace: turnFace(c); return true;
    case bitmapTurnCoordinatorTurnNeedle: needle(c, 24, 14, 219, 7, colour::white, 20); return true;
    case bitmapTurnCoordinatorSlipBall:
        fillCircle(c, 17.5, 35, 15, Rgb{0.08, 0.08, 0.08});
        fillCircle(c, 17.5, 35, 14, Rgb{0.15, 0.15, 0.16});
        fillCircle(c, 13, 30, 4, Rgb{0.45, 0.45, 0.47});
        return true;
    case bitmapTurnCoordinatorPowerNormal: powerIndicator(c, false); return true;
    case bitmapTurnCoordinatorPowerRed: powerIndicator(c, true); return true;
    case bitmapTurnCoordinatorBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapVerticalSpeedFace: vsiFace(c); return true;
    case bitmapVerticalSpeedNeedle: needle(c, 66, 11, 182, 7, colour::white, 24); return true;
    case bitmapVerticalSpeedBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapAccelerometerFace: accelFace(c); return true;
    case bitmapAccelerometerNeedle: needle(c, 56, 19, 169, 7, colour::white, 22); return true;
    case bitmapAccelerometerFollowerNeedle: followerNeedle(c); return true;
    case bitmapAccelerometerBezel: resetButtonCover(c); return true;
    case bitmapMachmeterFace: machFace(c); return true;
    case bitmapMachmeterNeedle: needle(c, 49, 27, 163, 7, colour::white, 22); return true;
    case bitmapMachmeterBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapCompassBody: compassBody(c); return true;
    case bitmapMarkerLampDark: markerLamp(c, false); return true;
    case bitmapMarkerLampLit: markerLamp(c, true); return true;
    default: return false;
    }
}
