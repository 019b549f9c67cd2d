// Airframe systems: light and system switches, lamps, landing gear, starters, flaps and the
// annunciator panel.
#include <cmath>
#include <cstring>
#include <string>

#include "art.h"

namespace {

const Rgb plate{0.14, 0.14, 0.15};
const Rgb leverMetal{0.82, 0.82, 0.84};

void switchPlate(Canvas& c) {
    panelPlate(c, 2, 4, plate);
    screwHead(c, c.w / 2.0, 6, 2.5);
    screwHead(c, c.w / 2.0, c.h - 6, 2.5);
    fillCircle(c, c.w / 2.0, c.h / 2.0, 9, colour::bezelEdge);
    fillCircle(c, c.w / 2.0, c.h / 2.0, 6.5, Rgb{0.07, 0.07, 0.08});
}

// A bat-handle toggle seen from the front: -1 up, 0 centred, 1 down.
void toggle(Canvas& c, int where) {
    // y grows downwards, so -1 puts the tip above the pivot: on a canvas 60 high, 30 - 19.2 =
    // 10.8.
    const double cx = c.w / 2.0, cy = c.h / 2.0, reach = c.h * 0.32;
    if (where == 0) {
        fillCircle(c, cx, cy, 7, leverMetal);
        fillCircle(c, cx - 1.5, cy - 1.5, 3, colour::white);
        return;
    }
    double tip = cy + where * reach;
    polygon(c, {{cx - 3, cy}, {cx + 3, cy}, {cx + 4.5, tip}, {cx - 4.5, tip}}, leverMetal);
    fillCircle(c, cx, tip, 5.5, colour::white);
    fillCircle(c, cx, cy, 4.5, colour::grey);
}

// The rotary panel-lights knob and its ring, OFF at the lower left, ON at the upper left.
void knobRing(Canvas& c) {
    fillRect(c, 0, 0, c.w, c.h, colour::panel);
    fillCircle(c, 25, 25, 24, plate);
    // These bearings must match the ones paintSystems() passes to rotaryKnob(), or the pointer
    // misses its mark. The ticks start at 18, outside the knob's radius of 15, so the knob does
    // not hide them.
    for (double a : {225.0, 315.0})
        radialTick(c, 25, 25, a, 18, 23, 2, colour::white);
    text(c, 25, 45, "PANEL", 4, colour::grey);
}

void rotaryKnob(Canvas& c, double bearing) {
    fillCircle(c, 25, 25, 15, Rgb{0.20, 0.20, 0.21});
    strokeCircle(c, 25, 25, 15, 1.2, colour::bezelEdge);
    radialTick(c, 25, 25, bearing, 3, 15, 3, colour::white);
}

// ---- Landing gear ----
void gearPlate(Canvas& c) {
    panelPlate(c, 2, 5, plate);
    fillRoundedRect(c, 40, 12, 8, 129, 4, Rgb{0.03, 0.03, 0.035});
    text(c, 16, 24, "UP", 7, colour::white);
    text(c, 16, 128, "DN", 7, colour::white);
    text(c, 72, 76, "GEAR", 6, colour::grey);
}

void gearHandle(Canvas& c, bool down) {
    double y = down ? 121 : 32;
    // The stem joins the wheel to the middle of the travel: 32 to 77 when up, 76 to 121 when down.
    // The wheel is drawn after it and covers its outer end.
    fillRoundedRect(c, 17, down ? 76 : 32, 6, 45, 2, leverMetal);
    fillCircle(c, 20, y, 17, Rgb{0.90, 0.90, 0.88});
    strokeCircle(c, 20, y, 17, 1.5, colour::grey);
    line(c, 8, y, 32, y, 1.5, colour::grey); // the wheel's tread
}

void gearFace(Canvas& c) {
    panelPlate(c, 2, 6, plate);
    // The points are the upper left corners of 11-pixel lamps, hence the 5.5 added to reach their
    // centres. The first element names std::pair so that the list's type can be deduced; the bare
    // braces then convert to it.
    for (auto [x, y] : {std::pair{44.0, 10.0},
                        {55.0, 77.0},
                        {31.0, 77.0},
                        {76.0, 56.0},
                        {76.0, 32.0},
                        {11.0, 56.0},
                        {11.0, 32.0}}) {
        bool red = x == 44 && y == 10;
        fillCircle(c, x + 5.5, y + 5.5, 6.5, colour::bezelEdge);
        fillCircle(c, x + 5.5, y + 5.5, 5, red ? Rgb{0.25, 0.05, 0.05} : Rgb{0.05, 0.20, 0.08});
    }
    text(c, 16.5, 76, "L", 7, colour::white);
    text(c, 92, 76, "R", 7, colour::white);
    text(c, 48, 94, "NOSE", 5, colour::white);
    text(c, 78, 15, "IN TRANSIT", 4, colour::grey); // clear of the red lamp at 44 to 55
    text(c, 55, 50, "GEAR", 7, colour::grey);
}

// The lit lamp over its unlit one on the face: the lens drawn inside an opaque disc of the
// face's rim colour, so that its edge is smooth instead of an 11-pixel octagon.
void tinyLamp(Canvas& c, Rgb colour) {
    // Placed with its corner at (44, 10), the disc is centred on (49.5, 15.5), as gearFace()
    // centres the unlit lamp. It covers the unlit lens of radius 5 completely, so no dark edge
    // shows round the lit one.
    fillCircle(c, 5.5, 5.5, 6, colour::bezelEdge);
    fillCircle(c, 5.5, 5.5, 4.8, colour);
    fillCircle(c, 4.2, 4.2, 1.8, Rgb{1, 1, 0.9});
}

// ---- Flaps ----
void flapPlate(Canvas& c) {
    panelPlate(c, 2, 5, plate);
    text(c, 39, 9, "UP", 6, colour::white);
    text(c, 39, 112, "DN", 6, colour::white);
    fillRoundedRect(c, 33, 22, 12, 76, 5, Rgb{0.04, 0.04, 0.045});
}

void flapLever(Canvas& c, int where) { // 0 centred, -1 up, 1 down
    double y = 27.5 + where * 17;
    // The stem runs from the middle to the paddle: 10.5 to 28.5 when up, 27.5 to 45.5 when down.
    // Centred, it is 1 pixel high and the paddle hides it.
    fillRoundedRect(c, 36, std::min(y, 27.5), 6, std::fabs(y - 27.5) + 1, 2, leverMetal);
    // The flap-shaped paddle.
    fillRoundedRect(c, 16, y - 7, 46, 14, 5, Rgb{0.88, 0.88, 0.86});
    line(c, 20, y, 58, y, 1.2, colour::grey);
}

// The centre, then rows of x, y and value. The rows go clockwise, as interpolate() expects, which
// here means from 16382 at a bearing of about 219 degrees to 0 at about 321, so the values fall
// along the table.
const Scale flapScale{
    184,
    140,
    {{118, 221, 16382}, {100, 202, 14560}, {83, 165, 10920}, {88, 98, 5460}, {119, 59, 0}}};

void flapFace(Canvas& c) {
    panelPlate(c, 8, 24, colour::face);
    const char* labels[] = {"UP", "10", "20", "30", "40"};
    // Paired with labels by index. The steps are uneven (5460, 5460, 3640, 1822), so the positions
    // have to come from the scale and not from equal angles.
    const double values[] = {0, 5460, 10920, 14560, 16382};
    band(c, flapScale, 10920, 16382, -14, -8, colour::white);
    for (int i = 0; i < 5; ++i) {
        tickAtPoint(c, flapScale, values[i], 22, 3, colour::white);
        auto [x, y] =
            polar(184, 140, flapScale.angleAt(values[i]), flapScale.radiusAt(values[i]) + 18);
        text(c, x, y, labels[i], 9, colour::white);
    }
    text(c, 70, 226, "DOWN", 8, colour::white);
    text(c, 190, 200, "FLAPS", 10, colour::white);
    fillCircle(c, 184, 140, 8, Rgb{0.25, 0.25, 0.27});
}

void flapBezel(Canvas& c) {
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    roundedRect(c, 10, 10, c.w - 20, c.h - 20, 22);
    // Both outlines run clockwise, so the winding rule would fill the opening as well; even-odd
    // leaves it unpainted.
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(c, colour::bezel);
    cairo_fill(c.cr);
    // The fill rule stays set on the context, so it is put back to Cairo's default for whatever is
    // drawn next.
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    for (auto [x, y] :
         {std::pair{14.0, 14.0}, {c.w - 14.0, 14.0}, {14.0, c.h - 14.0}, {c.w - 14.0, c.h - 14.0}})
        screwHead(c, x, y, 5);
}

// ---- Lamps ----
void legendLamp(Canvas& c, Rgb colour, bool lit, const char* legend) {
    lampLens(c, colour, lit);
    double size = std::min(c.w, c.h) * 0.16;
    // Unlit, the legend takes half the lamp's colour, brighter than the 0.28 that lampLens() gives
    // the dark lens, so it can still be made out.
    text(c, c.w / 2.0, c.h / 2.0 + 1, legend, size,
         lit ? colour::dark : Rgb{colour.r * 0.5, colour.g * 0.5, colour.b * 0.5});
}

// ---- Annunciator ----
struct Legend {
    int32_t id;
    double x, y;
};
// Upper left corners of 47 by 27 cells, in two columns of thirteen at x = 7 and x = 63. Rows are
// 33 or 34 pixels apart, which leaves a gap even with the 1-pixel surround.
const Legend legends[] = {
    {bitmapAnnunciatorLEngOil, 7, 9},     {bitmapAnnunciatorLOvht, 7, 43},
    {bitmapAnnunciatorLFuelPress, 7, 76}, {bitmapAnnunciatorLGen, 7, 110},
    {bitmapAnnunciatorLHyd, 7, 143},      {bitmapAnnunciatorLFuelLow, 7, 177},
    {bitmapAnnunciatorLInverter, 7, 211}, {bitmapAnnunciatorBattHot, 7, 245},
    {bitmapAnnunciatorDoor, 7, 279},      {bitmapAnnunciatorIce, 7, 313},
    {bitmapAnnunciatorPitotHeat, 7, 346}, {bitmapAnnunciatorApDisc, 7, 379},
    {bitmapAnnunciatorFire, 7, 413},      {bitmapAnnunciatorREngOil, 63, 9},
    {bitmapAnnunciatorROvht, 63, 43},     {bitmapAnnunciatorRFuelPress, 63, 76},
    {bitmapAnnunciatorRGen, 63, 110},     {bitmapAnnunciatorRHyd, 63, 143},
    {bitmapAnnunciatorRFuelLow, 63, 177}, {bitmapAnnunciatorRInverter, 63, 211},
    {bitmapAnnunciatorBusTie, 63, 245},   {bitmapAnnunciatorCabinAlt, 63, 279},
    {bitmapAnnunciatorBayDoor, 63, 313},  {bitmapAnnunciatorRadome, 63, 346},
    {bitmapAnnunciatorOxygen, 63, 379},   {bitmapAnnunciatorStallWarn, 63, 413},
};

// Matches anywhere in the text, in capitals only. A legend with none of the three words is lit
// amber by litLegend().
bool warning(const char* text) {
    return std::strstr(text, "OIL") || std::strstr(text, "OVHT") || std::strstr(text, "FIRE");
}

// A legend of one or two words, split at the first space after the first word of two letters.
void legendText(Canvas& c, double x, double y, const std::string& s, Rgb colour) {
    // A leading single letter stays with the word after it: "L ENG OIL" has a space at 1, is
    // searched again from 2 and splits at 5 into "L ENG" and "OIL". "L OVHT" has no second space
    // and stays on one line.
    size_t split = s.find(' ');
    if (split != std::string::npos && split <= 1)
        split = s.find(' ', split + 1);
    if (split == std::string::npos) {
        // The centre of a 47 by 27 cell is (23.5, 13.5), and the limit of 43 leaves 2 pixels at
        // either side.
        textFit(c, x + 23.5, y + 13.5, s, 7, 43, colour);
    } else {
        textFit(c, x + 23.5, y + 8.5, s.substr(0, split), 6, 43, colour);
        textFit(c, x + 23.5, y + 18.5, s.substr(split + 1), 6, 43, colour);
    }
}

void annunciatorFace(Canvas& c) {
    panelPlate(c, 2, 5, Rgb{0.10, 0.10, 0.11});
    for (const Legend& l : legends) {
        fillRect(c, l.x - 1, l.y - 1, 49, 29, Rgb{0.05, 0.05, 0.05});
        fillRect(c, l.x, l.y, 47, 27, Rgb{0.12, 0.11, 0.10});
        // The words come from the bitmap's own description, the text litLegend() prints too, so
        // face and lamp agree. The result is used at once, so an id in legends must be present in
        // the bitmap table.
        legendText(c, l.x, l.y, findBitmap(l.id)->description, Rgb{0.36, 0.35, 0.33});
    }
    fillRoundedRect(c, 42, 458, 30, 38, 4, Rgb{0.06, 0.06, 0.07});
    text(c, 22, 477, "TEST", 6, colour::white);
}

// Uses the same legendText() as the face, so on a 47 by 27 bitmap laid over its cell the lit
// letters fall on the unlit ones.
void litLegend(Canvas& c) {
    const char* legend = c.entry.description;
    Rgb glow = warning(legend) ? Rgb{0.92, 0.16, 0.12} : Rgb{1.0, 0.68, 0.12};
    fillRect(c, 0, 0, c.w, c.h, glow);
    legendText(c, 0, 0, legend, Rgb{0.10, 0.05, 0.02});
}

void testSwitch(Canvas& c, bool held) {
    fillCircle(c, 9, 11, 5, colour::grey);
    double tip = held ? 19 : 3;
    line(c, 9, 11, 9, tip, 4, leverMetal);
    fillCircle(c, 9, tip, 3, colour::white);
}

} // namespace

bool paintSystems(Canvas& c) {
    const int32_t id = c.entry.id;
    // Lit legends are caught here by role and owner, ahead of the switch, which has no cases for
    // them; without this test they would reach the default and stay undrawn.
    if (c.entry.role == BitmapRole::lampLit && std::strcmp(c.entry.owner, "Annunciator") == 0) {
        litLegend(c);
        return true;
    }
    switch (id) {
    case bitmapPanelLightsRing: knobRing(c); return true;
    case bitmapPanelLightsKnobOff: rotaryKnob(c, 225); return true;
    case bitmapPanelLightsKnobOn: rotaryKnob(c, 315); return true;
    case bitmapLandingLightsToggleBase:
    case bitmapStarterSelectorToggleBase: switchPlate(c); return true;
    case bitmapLandingLightsLeverDown:
    case bitmapStarterSelectorLeverDown: toggle(c, 1); return true;
    case bitmapLandingLightsLeverUp:
    case bitmapStarterSelectorLeverUp: toggle(c, -1); return true;
    case bitmapStarterSelectorLeverCentred: toggle(c, 0); return true;
    case bitmapBombBayLampDark: legendLamp(c, colour::red, false, "BAY"); return true;
    case bitmapBombBayLampLit: legendLamp(c, colour::red, true, "BAY"); return true;
    // One green lamp serves the bomb bay (doors open) and the radome (down): extended, both.
    case bitmapRadomeGreenLampDark: legendLamp(c, colour::green, false, "EXT"); return true;
    case bitmapRadomeGreenLampLit: legendLamp(c, colour::green, true, "EXT"); return true;
    case bitmapRadomeYellowLampDark: legendLamp(c, colour::yellow, false, "RDM"); return true;
    case bitmapRadomeYellowLampLit: legendLamp(c, colour::yellow, true, "RDM"); return true;
    case bitmapStarterLampDark: legendLamp(c, colour::amber, false, "START"); return true;
    case bitmapStarterLampLit: legendLamp(c, colour::amber, true, "START"); return true;
    case bitmapGearLeverPlate: gearPlate(c); return true;
    case bitmapGearLeverUp: gearHandle(c, false); return true;
    case bitmapGearLeverDown: gearHandle(c, true); return true;
    case bitmapGearDoorLampDark: legendLamp(c, colour::green, false, "DOOR"); return true;
    case bitmapGearDoorLampLit: legendLamp(c, colour::green, true, "DOOR"); return true;
    case bitmapGearLightsFace: gearFace(c); return true;
    case bitmapGearLightsGreenLampLit: tinyLamp(c, Rgb{0.25, 0.95, 0.35}); return true;
    case bitmapGearLightsRedLampLit: tinyLamp(c, Rgb{1.0, 0.20, 0.15}); return true;
    case bitmapFlapsSwitchPlate: flapPlate(c); return true;
    case bitmapFlapsSwitchLeverCentred: flapLever(c, 0); return true;
    case bitmapFlapsSwitchLeverUp: flapLever(c, -1); return true;
    case bitmapFlapsSwitchLeverDown: flapLever(c, 1); return true;
    case bitmapFlapsPositionFace: flapFace(c); return true;
    // The tip lies 97 - 5 = 92 pixels from the pivot, just past the inner ends of the face's ticks
    // at about 86.
    case bitmapFlapsPositionNeedle: needle(c, 5, 4, 97, 5, colour::white, 4); return true;
    case bitmapFlapsPositionBezel: flapBezel(c); return true;
    case bitmapAnnunciatorFace: annunciatorFace(c); return true;
    case bitmapAnnunciatorTestHeld: testSwitch(c, true); return true;
    case bitmapAnnunciatorTestRest: testSwitch(c, false); return true;
    default: return false;
    }
}
