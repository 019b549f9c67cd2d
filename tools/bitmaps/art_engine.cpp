// Engine and fuel: turbine temperature, turbine speeds, torque, oil, fuel flow and quantity,
// the throttle quadrant, the fuel levers and the synchroscope.
#include <cmath>
#include <string>

#include "art.h"
#include "model/units.h"

namespace {

std::string number(double v) {
    return idText(static_cast<int>(std::lround(v)));
}

// ---- Turbine temperature: 0 to 1000 degrees Celsius, numbered in hundreds ----
double rankine(double celsius) {
    return rankineFromCelsius(celsius);
}
const Scale turbScale{150, 150, {{48, 209, 491.67}, {150, 36, 1391.67}, {248, 207, 2291.67}}};

void turbFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const Scale& s = turbScale;
    band(c, s, rankine(400), rankine(700), -10, -3, colour::green);
    band(c, s, rankine(700), rankine(800), -10, -3, colour::yellow);
    tick(c, s, rankine(800), 98, 124, 4.5, colour::red);
    minorTicks(c, s, rankine(0), rankine(1000), 90, 8, 1.5);
    for (int k = 0; k <= 10; ++k) {
        tickAtPoint(c, s, rankine(100 * k), 16, 3, colour::white);
        figureAtPoint(c, s, rankine(100 * k), idText(k), 32, 15, colour::white);
    }
    text(c, 150, 96, "TURB TEMP", 8, colour::grey);
    text(c, 150, 110,
         "\xC2\xB0"
         "C x 100",
         8, colour::grey);
    windowFrame(c, 99, 208, 100, 30);
}

// ---- LP turbine: 0 to 20 thousand rpm on the main dial; hundreds sub-dial ----
// The sub-dial's table turns once per 6.395348 units, which makes its turn 1000 rpm; the main
// needle's 110 at three quarters of a turn is then 17,200 rpm, and the main scale is printed at
// that rate so that both needles tell the same speed.
const Scale lpMain{151, 152, {{151, 40, 0}, {36, 154, 110}}};
constexpr double lpUnitsPerThousand = 6.395348;

double lpAngle(double thousands) {
    return lpMain.angleAt(110) * thousands * lpUnitsPerThousand / 110;
}

void lpFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const double cx = 151, cy = 152;
    // A mark every 500 rpm to 20,000, figures every 2,000.
    graduate(c, cx, cy, 41, lpAngle(0.5), 2, {101, 116, 3}, {108, 116, 1.4}, {4, 88, 13});
    // The limit, 110 %, where the main needle's table ends: a red band beyond a white mark.
    arcBand(c, cx, cy, lpMain.angleAt(110), lpMain.angleAt(110) + 10, 109, 118, colour::red);
    tick(c, lpMain, 110, 98, 118, 3, colour::white);
    // The sub-dial about (151,76): 0 to 9 hundreds, a turn per thousand.
    fillCircle(c, 151, 76, 40, colour::bezelEdge);
    fillCircle(c, 151, 76, 38, Rgb{0.11, 0.11, 0.12});
    graduate(c, 151, 76, 10, 36, 1, {30, 37, 2}, {30, 37, 2}, {1, 22, 7});
    text(c, 151, 205, "LP RPM", 10, colour::white);
    text(c, 151, 221, "x 1000", 8, colour::grey);
}

// ---- HP turbine: 0 to 9 thousand, a turn per 10,000 rpm; ten-thousands discs ----
void hpFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    graduate(c, 150, 150, 50, 7.2, 5, {102, 117, 3}, {109, 117, 1.4}, {5, 86, 15});
    windowFrame(c, 94, 136, 24, 28);
    windowFrame(c, 182, 136, 24, 28);
    text(c, 106, 176, "1", 8, colour::grey);
    text(c, 194, 176, "2", 8, colour::grey);
    text(c, 150, 205, "HP RPM", 10, colour::white);
    text(c, 150, 221, "x 1000", 8, colour::grey);
}

// The disc's digit k stands where the window sees it, upright, after k quarter turns. Engine 1's
// disc turns clockwise and shows through a window on its right, engine 2's turns
// counter-clockwise behind one on its left, so digit 1 stands at the top of both.
void hpDisc(Canvas& c, bool engine1) {
    fillCircle(c, 45, 45, 44, Rgb{0.09, 0.09, 0.10});
    for (int k = 0; k < 4; ++k) {
        double at = engine1 ? 90 - 90 * k : 270 + 90 * k;
        auto [x, y] = polar(45, 45, at, 28);
        textRotated(c, x, y, idText(k), 14, colour::white, engine1 ? -90 * k : 90 * k);
    }
}

void hpNeedle(Canvas& c, const char* mark) {
    needle(c, 63, 22, c.w - 1, 7, colour::white, 26);
    fillCircle(c, 150, 22, 10, colour::white);
    text(c, 150, 22, mark, 10, colour::dark);
}

// ---- Torque: 0 to 9 hundred psi, long needle hundreds, short needle thousands ----
void torqueFace(Canvas& c) {
    roundFace(c, 152, 152, 142);
    graduate(c, 154, 154, 50, 7.2, 5, {104, 119, 3}, {111, 119, 1.4}, {5, 88, 15});
    // The short needle's thousands and half thousands, where its tip ends (its table's end row
    // is 7,500 psi).
    graduate(c, 154, 154, 20, 18, 2, {60, 73, 2}, {66, 73, 2});
    text(c, 154, 200, "TORQUE", 10, colour::white);
    text(c, 154, 216, "PSI x 100", 8, colour::grey);
}

// ---- Oil pressure (upper half) and temperature (lower half) ----
const Scale oilPressure{
    148, 68, {{213, 83, 11520}, {213, 83, 10800}, {118, 132, 3600}, {89, 79, 0}, {89, 79, -1}}};
const Scale oilTemperature{
    148, 229, {{83, 218, 437.67}, {102, 179, 491.67}, {134, 162, 545.67}, {214, 218, 707.67}}};

void oilFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    line(c, 22, 150, 278, 150, 1.5, colour::grey);
    const double psi = 144; // pounds per square foot in one psi
    band(c, oilPressure, 40 * psi, 70 * psi, -8, -3, colour::green);
    tickAtPoint(c, oilPressure, 25 * psi, 16, 3.5, colour::red);
    for (double p = 0; p <= 75; p += 5)
        tickAtPoint(c, oilPressure, p * psi, p == 0 || p == 25 || p == 50 || p == 75 ? 12 : 7,
                    p == 0 || p == 25 || p == 75 ? 2.5 : 1.4, colour::white);
    for (double p : {0.0, 25.0, 50.0, 75.0})
        figureAtPoint(c, oilPressure, p * psi, number(p), 20, 9, colour::white);
    auto celsius = [](double t) { return 491.67 + t * 1.8; };
    band(c, oilTemperature, celsius(40), celsius(100), -8, -3, colour::green);
    tickAtPoint(c, oilTemperature, celsius(110), 16, 3.5, colour::red);
    for (double t = -30; t <= 120; t += 10)
        tickAtPoint(c, oilTemperature, celsius(t), static_cast<int>(t) % 30 == 0 ? 12 : 7,
                    static_cast<int>(t) % 30 == 0 ? 2.5 : 1.4, colour::white);
    for (double t : {-30.0, 0.0, 30.0, 60.0, 120.0})
        figureAtPoint(c, oilTemperature, celsius(t), number(t), 20, 9, colour::white);
    fillCircle(c, 148, 68, 6, Rgb{0.25, 0.25, 0.27});
    fillCircle(c, 148, 229, 6, Rgb{0.25, 0.25, 0.27});
    text(c, 150, 40, "OIL PSI", 8, colour::grey);
    text(c, 150, 262,
         "OIL \xC2\xB0"
         "C",
         8, colour::grey);
}

// ---- Fuel flow: 0 to 13.5 hundred kg/h, the counter window below ----
const Scale flowScale{150, 150, {{37, 194, 0}, {260, 195, 2976}, {260, 195, 3000}}};

void flowFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    const double perHundredKg = 2976 / 13.5;
    for (double k = 0; k <= 13.5 + 1e-9; k += 0.5)
        tickAtPoint(c, flowScale, k * perHundredKg, std::fmod(k, 1.0) == 0 ? 14 : 8,
                    std::fmod(k, 1.0) == 0 ? 2.6 : 1.4, colour::white);
    for (int k = 0; k <= 12; k += 2)
        figureAtPoint(c, flowScale, k * perHundredKg, idText(k), 30, 14, colour::white);
    figureAtPoint(c, flowScale, 13.5 * perHundredKg, "13.5", 30, 10, colour::white);
    text(c, 150, 190, "FUEL FLOW", 9, colour::white);
    text(c, 150, 205, "KG/H x 100", 7, colour::grey);
    windowFrame(c, 103, 242, 96, 24);
    text(c, 150, 230, "USED KG x 10", 6, colour::grey);
}

void resetCover(Canvas& c, double x, double y) {
    roundCover(c, 150, 150, 140, allCorners & ~bottomRight);
    fillCircle(c, x, y, 22, colour::bezelEdge);
    fillCircle(c, x, y, 18, Rgb{0.12, 0.12, 0.13});
    text(c, x, y, "RESET", 5, colour::white);
}

// ---- Fuel quantity: 0 to 4 thousand kg, up to 4700 ----
const Scale fuelScale{
    150, 150, {{134, 270, -1}, {106, 261, 0}, {232, 72, 3000}, {188, 265, 4700}, {188, 265, 4800}}};

void fuelFace(Canvas& c) {
    roundFace(c, 150, 150, 140);
    band(c, fuelScale, 0, 500, -10, -3, colour::red);
    for (double v = 0; v <= 4700; v += 100)
        tickAtPoint(c, fuelScale, v, static_cast<int>(v) % 500 == 0 ? 14 : 7,
                    static_cast<int>(v) % 1000 == 0 ? 3 : 1.4, colour::white);
    tickAtPoint(c, fuelScale, -1, 10, 3, colour::white); // the stop pin below empty
    tickAtPoint(c, fuelScale, 3000, 16, 3, colour::white);
    tickAtPoint(c, fuelScale, 4700, 16, 3, colour::white);
    for (int k = 0; k <= 4; ++k)
        figureAtPoint(c, fuelScale, k * 1000.0, idText(k), 32, 15, colour::white);
    text(c, 150, 188, "FUEL", 11, colour::white);
    text(c, 150, 204, "KG x 1000", 7, colour::grey);
}

// ---- Throttle quadrant ----
// The power levers' grips are 24 pixels wide about their slots at x 73.5 and 123.5, so the
// legends of their travel stand in the strip between them, where no grip ever comes.
constexpr double powerGap = 98.5;

void quadrant(Canvas& c) {
    panelPlate(c, 2, 8, Rgb{0.12, 0.12, 0.13});
    // Slots under the knobs' shafts: narrow levers 1 and 2, power levers 1 and 2, brake.
    for (double x : {20.0, 52.0})
        fillRoundedRect(c, x - 5, 44, 10, 213, 4, Rgb{0.03, 0.03, 0.035});
    for (double x : {73.5, 123.5})
        fillRoundedRect(c, x - 5.5, 10, 11, 156, 4, Rgb{0.03, 0.03, 0.035});
    fillRoundedRect(c, 163, 17, 13, 224, 5, Rgb{0.03, 0.03, 0.035});
    // Power lever scale: the idle gates stand 0.28105 of the strip from the bottom.
    const double top = 3, height = 163, idle = top + height * (1 - 0.28105);
    line(c, 58, idle, 140, idle, 2, colour::amber);
    line(c, 58, idle + 24, 140, idle + 24, 1.5, colour::grey);
    text(c, powerGap, idle + 6, "FLT", 4.2, colour::amber);
    text(c, powerGap, idle + 15, "IDLE", 4.2, colour::amber);
    text(c, powerGap, idle + 31, "REV", 4.5, colour::grey);
    text(c, powerGap, top + 10, "MAX", 5, colour::white);
    textRotated(c, powerGap, 62, "POWER", 6, colour::white, -90);
    text(c, 35, 36, "COND", 6, colour::white);
    text(c, 35, 262, "OFF", 6, colour::red);
    text(c, 170, 10, "BRAKE", 5, colour::white);
    text(c, 170, 252, "PARK", 6, colour::red);
}

// A lever's grip, width wide, over its shaft, seen from above the quadrant, with the engine
// number on it if any.
void leverKnob(Canvas& c, Rgb colour, double width, const char* number = nullptr) {
    const double x = (c.w - width) / 2;
    fillRoundedRect(c, c.w / 2.0 - 3, c.h * 0.4, 6, c.h * 0.6, 2, colour::grey);
    fillRoundedRect(c, x + 1, 1, width - 2, c.h * 0.45, std::min<double>(width, c.h) * 0.18,
                    colour);
    fillRoundedRect(c, x + 4, 3, width - 8, c.h * 0.1, 2,
                    Rgb{std::min(1.0, colour.r + 0.3), std::min(1.0, colour.g + 0.3),
                        std::min(1.0, colour.b + 0.3)});
    line(c, x + 5, c.h * 0.34, x + width - 5, c.h * 0.34, 1.2,
         Rgb{colour.r * 0.5, colour.g * 0.5, colour.b * 0.5});
    if (number != nullptr)
        text(c, c.w / 2.0, c.h * 0.23, number, 6, colour::white);
}

void brakeHandle(Canvas& c, bool down) {
    double y = down ? c.h - 46 : 2;
    fillRoundedRect(c, 17, down ? 0 : 30, 6, c.h - 30, 2, colour::grey);
    fillRoundedRect(c, 1, y, c.w - 2, 44, 8, colour::red);
    text(c, c.w / 2.0, y + 22, "P", 12, colour::white);
}

// ---- Fuel levers ----
void fuelSlot(Canvas& c) {
    fillRect(c, 0, 0, c.w, c.h, colour::panel);
    fillRoundedRect(c, 6, 18, c.w - 12, 9, 4, Rgb{0.03, 0.03, 0.035});
    text(c, 12, 8, "OFF", 6, colour::red);
    text(c, c.w - 12, 8, "ON", 6, colour::white);
    text(c, c.w / 2.0, 38, "FUEL", 6, colour::grey);
}

void fuelHandle(Canvas& c, bool on) {
    double x = on ? c.w - 20 : 20;
    fillRoundedRect(c, x - 9, 12, 18, 21, 4, colour::red);
    line(c, x, 15, x, 30, 2, Rgb{1, 0.55, 0.5});
}

// ---- Synchroscope: the difference of propeller speeds, ±100 ----
void synchroFace(Canvas& c) {
    roundFace(c, 100, 100, 92);
    const Scale s{100, 100, {{100, 10, 100}, {190, 100, 0}, {100, 190, -100}}};
    for (double v = -100; v <= 100; v += 10)
        tickAtPoint(c, s, v, static_cast<int>(v) % 50 == 0 ? 14 : 7, 2, colour::white);
    // The arrow's own marks, where its head ends.
    for (double v = -100; v <= 100; v += 50)
        tick(c, s, v, 52, 64, 2, colour::white);
    // Up: propeller 1 faster by 100; down: propeller 2 faster by 100. The records give the arrow
    // no stop, so beyond 100 it goes on round through the left half: that half says so.
    text(c, 128, 40, "1 FAST", 8, colour::white);
    text(c, 128, 162, "2 FAST", 8, colour::white);
    text(c, 114, 24, "100", 7, colour::white);
    text(c, 114, 178, "100", 7, colour::white);
    for (double y : {58.0, 134.0}) {
        text(c, 54, y, "OVER", 8, colour::amber);
        text(c, 54, y + 12, "100", 8, colour::amber);
    }
    text(c, 100, 100 + 30, "SYNCHRO", 7, colour::grey);
    polygon(c, {{182, 100}, {192, 94}, {192, 106}}, colour::green);
}

// An arrow with its head at +x and a round counterweight behind the pivot, so that +100 (up)
// and -100 (down) never look alike.
void synchroArrow(Canvas& c) {
    fillRoundedRect(c, 18, 6, c.w - 34, 4, 2, colour::white);
    polygon(c, {{c.w - 1.0, 8}, {c.w - 20.0, 1}, {c.w - 20.0, 15}}, colour::white);
    fillCircle(c, 14, 8, 7, colour::grey);
    fillCircle(c, 60, 8, 5, colour::grey);
}

} // namespace

bool paintEngine(Canvas& c) {
    switch (c.entry.id) {
    case bitmapTurbTempFace: turbFace(c); return true;
    case bitmapTurbTempNeedle: needle(c, 13, 12, 129, 7, colour::white, 12); return true;
    case bitmapTurbTempBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapTurbTempFlag: stripes(c, 0, 0, c.w, c.h, colour::white, colour::red, 4); return true;
    case bitmapLpTurbineFace: lpFace(c); return true;
    case bitmapLpTurbineSubDialNeedle: needle(c, 16, 4, 51, 4, colour::white, 14); return true;
    case bitmapLpTurbineMainNeedle: needle(c, 45, 6, 160, 6, colour::white, 40); return true;
    case bitmapLpTurbineBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapHpTurbineFace: hpFace(c); return true;
    case bitmapHpTurbineNeedle1: hpNeedle(c, "1"); return true;
    case bitmapHpTurbineNeedle2: hpNeedle(c, "2"); return true;
    case bitmapHpTurbineDisc1: hpDisc(c, true); return true;
    case bitmapHpTurbineDisc2: hpDisc(c, false); return true;
    case bitmapHpTurbineDisc1Mask: fillRect(c, 16, 31, 24, 28, colour::white); return true;
    case bitmapHpTurbineDisc2Mask: fillRect(c, 5, 31, 24, 28, colour::white); return true;
    case bitmapHpTurbineBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapTorqueFace: torqueFace(c); return true;
    case bitmapTorqueLongNeedle: needle(c, 14, 14, 121, 8, colour::white, 13); return true;
    case bitmapTorqueShortNeedle: needle(c, 17, 17, 86, 12, colour::white, 16); return true;
    case bitmapTorqueBezel: roundCover(c, 152, 152, 142); return true;
    case bitmapOilFace: oilFace(c); return true;
    case bitmapOilPressureNeedle:
    case bitmapOilTemperatureNeedle: needle(c, 0, 3, 69, 4, colour::white); return true;
    case bitmapOilBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapFuelFlowFace: flowFace(c); return true;
    case bitmapFuelFlowNeedle: needle(c, 0, 4, 107, 5, colour::white); return true;
    case bitmapFuelFlowBezel: resetCover(c, 273, 265); return true;
    case bitmapFuelQuantityFace: fuelFace(c); return true;
    case bitmapFuelQuantityNeedle:
        needle(c, 14, 7, 140, 7, colour::white, 13);
        return true; // ends at the dial
    case bitmapFuelQuantityBezel: roundCover(c, 150, 150, 140); return true;
    case bitmapThrottleQuadrant: quadrant(c); return true;
    case bitmapThrottlePowerKnob1: leverKnob(c, Rgb{0.30, 0.30, 0.32}, 24, "1"); return true;
    case bitmapThrottlePowerKnob2: leverKnob(c, Rgb{0.30, 0.30, 0.32}, 24, "2"); return true;
    case bitmapThrottleNarrowKnob1:
    case bitmapThrottleNarrowKnob2: leverKnob(c, Rgb{0.10, 0.30, 0.75}, c.w); return true;
    case bitmapThrottleBrakeUp: brakeHandle(c, false); return true;
    case bitmapThrottleBrakeDown: brakeHandle(c, true); return true;
    case bitmapFuelLeverSlot: fuelSlot(c); return true;
    case bitmapFuelLeverCutOff: fuelHandle(c, false); return true;
    case bitmapFuelLeverOn: fuelHandle(c, true); return true;
    case bitmapSynchroscopeFace: synchroFace(c); return true;
    case bitmapSynchroscopeBar: synchroArrow(c); return true;
    case bitmapSynchroscopeBezel: roundCover(c, 100, 100, 92); return true;
    default: return false;
    }
}
