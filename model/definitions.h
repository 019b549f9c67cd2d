// Builders that keep the gauges' static definition tables short and readable. Every builder is
// constexpr, so the tables stay constant-initialised data.
#pragma once

#include "model/records.h"
#include "model/tokens.h"
#include "resources/bitmap_manifest.h"

constexpr int32_t headerVersion = 0x320;
constexpr int32_t bitmapNone = -1; // text strings draw no bitmap

// The image flags the definitions carry, by what the element is.
constexpr uint32_t imagePlain = imageElement | imageTransparent; // faces, pictures, covers
constexpr uint32_t imageGlowing = imagePlain | imageSelfLit;     // lamps, flags, displays
constexpr uint32_t imageMoving = imagePlain | imageMovingPart;   // needles, drums, knobs
constexpr uint32_t imagePanelLit = imagePlain | imageLit;        // faces under the panel lights
constexpr uint32_t imageMovingPanelLit = imageMoving | imageLit; // their needles and drums
// What every text string carries: one line centred in its box, in the default character set.
constexpr uint32_t textCentredLine = textCentre | textVerticalCentre | textSingleLine;
constexpr int32_t charsetDefault = 1;
constexpr int32_t fontNormal = 400, fontBold = 700; // font weights
// The host's failure keys the definitions name, each after the instruments whose elements carry
// it. A record pairs a key with the action (a number) the host takes on the element while that
// failure is active: {failElectrical, 2}. Our host draws nothing from them.
enum FailureKey : int32_t {
    failEngine = 2,           // engine gauges, accelerometer, attitude indicators
    failPitotStatic = 3,      // airspeed, altimeter, vertical speed, synchroscope
    failVacuum = 4,           // attitude indicators
    failAdf = 5,              // ADF head, RMI
    failAirspeed = 6,         // airspeed, synchroscope
    failAltimeter = 7,        // altimeter
    failAttitude = 8,         // attitude indicators
    failHeadingGyro = 11,     // HSI card, RMI card
    failCompass = 12,         // magnetic compass
    failRadio1 = 14,          // COM1, NAV1 and NAV2 heads, HSI, RMI
    failRadio2 = 15,          // COM2 head
    failTransponder = 17,     // transponder
    failTurnCoordinator = 18, // turn coordinator
    failVerticalSpeed = 19,   // vertical speed
    failElectrical = 20,      // lamps and most powered instruments
    failAvionics = 21,        // radio heads, DME, marker, HSI
};

// The cursor numbers of the mouse areas, by the picture the host shows over them.
constexpr int32_t cursorNone = -1; // not clickable: the plain arrow
// The two halves of a pair of areas that move something one way and the other: the up arrow on
// the half that increases what the pair moves (a knob's setting, the flaps or gear extended, the
// brake set), the down arrow on the half that decreases it; the ADF's display halves are the one
// pair defined the other way round.
constexpr int32_t cursorUpArrow = 1;
constexpr int32_t cursorDownArrow = 2;
constexpr int32_t cursorHand = 5; // buttons, switches, toggles

constexpr uint32_t flagsClick = mouseLeftClick;
constexpr uint32_t flagsClickRepeat = mouseLeftClick | mouseLeftRepeat;
constexpr uint32_t flagsClickRepeatRight = flagsClickRepeat | mouseRightClick;

constexpr MouseArea parentBegin(int32_t helpId, MouseBox box = {0, 0, 0, 0}) {
    return {.kind = mouseParentBegin, .box = box, .cursor = cursorNone, .helpId = helpId};
}
constexpr MouseArea parentEnd() {
    return {.kind = mouseParentEnd, .cursor = cursorNone};
}
constexpr MouseArea tableEnd() {
    return {.kind = mouseEnd, .cursor = cursorNone};
}
constexpr MouseArea tooltipText(const char* text) {
    return {.kind = mouseTooltip, .cursor = cursorNone, .action = {.tooltip = text}};
}
constexpr MouseArea tooltipHelp(int32_t helpId) {
    return {.kind = mouseTooltip, .cursor = cursorNone, .helpId = helpId};
}
constexpr MouseArea clickArea(MouseBox box, int32_t cursor, uint32_t flags,
                              MouseCallback callback) {
    return {.kind = mouseChild,
            .box = box,
            .cursor = cursor,
            .flags = flags,
            .action = {.callback = callback}};
}
constexpr MouseArea keyArea(MouseBox box, int32_t cursor, uint32_t flags, int32_t keyEvent) {
    return {.kind = mouseChild, .box = box, .cursor = cursor, .flags = flags, .keyEvent = keyEvent};
}

constexpr SimVar token(int32_t id) {
    return {.token = id};
}

// A drum: a moving image whose strip its y callback moves behind its window. Its range fields
// are the callback's to read.
struct Drum {
    int32_t bitmap;
    int32_t x, y;
    uint32_t imageFlags;
    GaugeHeader* gauge;
    ElementHeader** children;
    FailureRecord* failures;
    int32_t source; // the token the host looks up for it, if any
    double xMin, xMax, yMin, yMax;
    ElementCallback callback;
};

constexpr MovingImage drumImage(const Drum& d) {
    return {.h = {.kind = kindMovingImage,
                  .bitmapId = d.bitmap,
                  .x = d.x,
                  .y = d.y,
                  .gauge = d.gauge,
                  .children = d.children,
                  .failures = d.failures,
                  .imageFlags = d.imageFlags},
            .xMin = d.xMin,
            .xMax = d.xMax,
            .ySource = token(d.source),
            .yMin = d.yMin,
            .yMax = d.yMax,
            .yCallback = d.callback};
}

// A gauge with no click area: only the host's tooltip over the whole gauge.
#define KESTOVAR_TOOLTIP_ONLY_MOUSE(helpId)                                                        \
    { parentBegin(helpId), parentEnd(), tableEnd() }
