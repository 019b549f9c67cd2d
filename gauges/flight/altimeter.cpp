// Altimeter: counter-pointer altimeter with four altitude drums, hatch flags over the high-order
// drums, and a four-drum barometric setting counter worked by the knob.
// Tokens read: tokenAltitude indicated altitude (feet), tokenBaroSetting barometric setting
// (millibars), both through the elements' own variables. Key events: none sent by code; the knob's
// areas make the host send keyBaroUp (setting up) and keyBaroDown (setting down).
#include "gauges/common/lamp.h"
#include "gauges/common/rolling_counter.h"
#include "model/definitions.h"
#include "model/key_events.h"
#include "module/catalogue.h"

// Builds the altimeter as one chain of nested elements: face, setting drums, altitude drums,
// hatches, pointer, bezel and knob. Each element but the knob holds the next as its only child, so
// the hatches come after the drums they cover and the bezel after the pointer. The elements' own
// variables bring in altitude and setting; the drum callback turns them into strip positions
// through the shared counter code, and the hatch callbacks compare altitude with a threshold. The
// callbacks keep no state between calls. The knob's mouse areas change the setting through the
// host, and the new value returns through the same variable.
static double KESTOVAR_CALL rollingDrum(ElementHeader* element);
static double KESTOVAR_CALL lowAltitudeHatch(ElementHeader* element);
static double KESTOVAR_CALL tenThousandsHatch(ElementHeader* element);

// A drum of the height or the setting: ten places a turn.
constexpr MovingImage drum(int32_t bitmapId, int32_t x, int32_t y, int32_t source, double place,
                           double rollZone, FailureRecord* failures, ElementHeader** children) {
    // A full turn covers ten places: the hundreds drum, with a place of 100, gets a cycle of 1000
    // feet. Place, cycle and roll zone are in the units of the source, feet or millibars, so keep
    // them matched to the token passed in.
    return counterDrum({.bitmap = bitmapId,
                        .x = x,
                        .y = y,
                        .place = place,
                        .rollZone = rollZone,
                        .cycle = 10 * place,
                        .gauge = &altimeterGauge,
                        .children = children,
                        .callback = rollingDrum,
                        .source = source,
                        .failures = failures});
}

constexpr Icon hatch(int32_t bitmapId, int32_t x, ElementCallback callback, FailureRecord* failures,
                     ElementHeader** children) {
    // Altitude is the source for each hatch, and the callback passed in picks the threshold. The
    // fixed y of 120 matches the three altitude drums that get hatches; the tens drum sits at 112
    // and has none.
    return {.h = {.kind = kindIcon,
                  .bitmapId = bitmapId,
                  .x = x,
                  .y = 120,
                  .gauge = &altimeterGauge,
                  .children = children,
                  .failures = failures,
                  .imageFlags = imageMovingPanelLit},
            .source = token(tokenAltitude),
            .hostScale = 0.0,
            .states = 1,
            .callback = callback};
}

// Shared by the altitude drums, the hatches and the pointer, so a change here reaches them all.
// The knob and the setting drums don't use it.
static FailureRecord altimeterFailures[] = {{failPitotStatic, 1}, {failAltimeter, 1}, {}};

// The two points lie on opposite sides of the pivot at 150,150, so 500 feet is half a turn and
// 1000 feet a full one.
static NonlinearityRow altimeterPointerScale[] = {{150, 100, 0}, {150, 200, 500}};
// Right of the pivot at 1013 millibars and left of it at 1070: 57 millibars make half a turn of
// the knob.
static NonlinearityRow altimeterKnobScale[] = {{48, 257, 1013}, {0, 257, 1070}};

static Needle altimeterKnob = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapAltimeterSettingKnob,
          .x = 24,
          .y = 257,
          .pivotX = 24,
          .pivotY = 24,
          .gauge = &altimeterGauge,
          .imageFlags = imageMoving},
    .source = token(tokenBaroSetting),
    .table = altimeterKnobScale,
    .tableRows = 2,
};
static ElementHeader* altimeterBezelChildren[] = {&altimeterKnob.h, nullptr};

static StaticImage altimeterBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAltimeterBezel,
          .gauge = &altimeterGauge,
          .children = altimeterBezelChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* altimeterPointerChildren[] = {&altimeterBezel.h, nullptr};

static Needle altimeterPointer = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapAltimeterPointer,
          .x = 150,
          .y = 150,
          .pivotX = 10,
          .pivotY = 10,
          .gauge = &altimeterGauge,
          .children = altimeterPointerChildren,
          .failures = altimeterFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenAltitude),
    .table = altimeterPointerScale,
    .tableRows = 2,
};
// The number in these list names is that of the element that receives the list, not of the one
// inside: hatch13Children belongs to the ten-thousands hatch and holds the pointer.
static ElementHeader* hatch13Children[] = {&altimeterPointer.h, nullptr};

// Hatches 10 and 11 are identical and cover the hundreds drum; 12 the thousands, 13 the
// ten-thousands.
static Icon hatchTenThousands =
    hatch(bitmapAltimeterHatchFlag4, 85, tenThousandsHatch, altimeterFailures, hatch13Children);
static ElementHeader* hatch12Children[] = {&hatchTenThousands.h, nullptr};
static Icon hatchThousands =
    hatch(bitmapAltimeterHatchFlag3, 115, lowAltitudeHatch, altimeterFailures, hatch12Children);
static ElementHeader* hatch11Children[] = {&hatchThousands.h, nullptr};
static Icon hatchHundredsUpper =
    hatch(bitmapAltimeterHatchFlag2, 161, lowAltitudeHatch, altimeterFailures, hatch11Children);
static ElementHeader* hatch10Children[] = {&hatchHundredsUpper.h, nullptr};
static Icon hatchHundreds =
    hatch(bitmapAltimeterHatchFlag1, 161, lowAltitudeHatch, altimeterFailures, hatch10Children);
static ElementHeader* drum9Children[] = {&hatchHundreds.h, nullptr};

static MovingImage tenThousandsDrum = drum(bitmapAltimeterTenThousandsStrip, 85, 120, tokenAltitude,
                                           10000, 5, altimeterFailures, drum9Children);
static ElementHeader* drum8Children[] = {&tenThousandsDrum.h, nullptr};
static MovingImage thousandsDrum = drum(bitmapAltimeterThousandsStrip, 115, 120, tokenAltitude,
                                        1000, 5, altimeterFailures, drum8Children);
static ElementHeader* drum7Children[] = {&thousandsDrum.h, nullptr};
static MovingImage hundredsDrum = drum(bitmapAltimeterHundredsStrip, 161, 120, tokenAltitude, 100,
                                       1, altimeterFailures, drum7Children);
static ElementHeader* drum6Children[] = {&hundredsDrum.h, nullptr};
// The one altitude drum with no hatch, so its digits stay visible below 1000 feet while the other
// three are covered.
static MovingImage tensDrum = drum(bitmapAltimeterTensStrip, 193, 112, tokenAltitude, 10, 0.5,
                                   altimeterFailures, drum6Children);
static ElementHeader* drum5Children[] = {&tensDrum.h, nullptr};

// The setting drums carry no failure list; the units drum rolls continuously (P equals R).
static MovingImage settingThousands =
    drum(bitmapAltimeterSettingStrip, 124, 212, tokenBaroSetting, 1000, 1, nullptr, drum5Children);
static ElementHeader* drum4Children[] = {&settingThousands.h, nullptr};
static MovingImage settingHundreds =
    drum(bitmapAltimeterSettingStrip, 137, 212, tokenBaroSetting, 100, 1, nullptr, drum4Children);
static ElementHeader* drum3Children[] = {&settingHundreds.h, nullptr};
static MovingImage settingTens =
    drum(bitmapAltimeterSettingStrip, 150, 212, tokenBaroSetting, 10, 1, nullptr, drum3Children);
static ElementHeader* drum2Children[] = {&settingTens.h, nullptr};
static MovingImage settingUnits =
    drum(bitmapAltimeterSettingStrip, 163, 212, tokenBaroSetting, 1, 1, nullptr, drum2Children);
static ElementHeader* altimeterFaceChildren[] = {&settingUnits.h, nullptr};

static StaticImage altimeterFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAltimeterFace,
          .gauge = &altimeterGauge,
          .children = altimeterFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* altimeterRoot[] = {&altimeterFace.h, nullptr};

// The up arrow marks the raising half of the knob, the down arrow the lowering half.
static MouseArea altimeterMouse[] = {
    parentBegin(43783),
    parentBegin(43834, {0, 230, 24, 48}),
    keyArea({0, 0, 24, 48}, cursorDownArrow, flagsClickRepeat, keyBaroDown),
    parentEnd(),
    parentBegin(43834, {24, 230, 24, 48}),
    keyArea({0, 0, 24, 48}, cursorUpArrow, flagsClickRepeat, keyBaroUp),
    parentEnd(),
    parentEnd(),
    tableEnd(),
};

GaugeHeader altimeterGauge = {
    .version = headerVersion,
    .name = "Altimeter",
    .rootList = altimeterRoot,
    .widthMm = 100,
    .mouseTable = altimeterMouse,
};

// ---- callbacks ----

constexpr double hatchesOpen = 1000;            // feet: the three low-order hatches hide
// Below this the ten-thousands drum is covered. At 650 feet all four hatches show, at 1500 feet
// only this one, and at 12000 feet none.
constexpr double tenThousandsHatchOpen = 10000; // feet

// A drum's range fields carry its place, roll zone and cycle.
static double KESTOVAR_CALL rollingDrum(ElementHeader* element) {
    // The cast relies on the header being at the start of the element and on this callback being
    // attached only to drums. The value is read from ySource, so the same callback serves altitude
    // and setting drums.
    const MovingImage& d = *reinterpret_cast<MovingImage*>(element);
    return counterDrumPosition(d, d.ySource.value);
}

static double hatchBelow(ElementHeader* element, double openAltitude) {
    const Icon& icon = *reinterpret_cast<Icon*>(element);
    // The test is strict: at exactly 1000 feet the low-order hatches are already hidden. A
    // negative altitude keeps all four shown.
    return lamp(icon.source.value < openAltitude);
}

static double KESTOVAR_CALL lowAltitudeHatch(ElementHeader* element) {
    return hatchBelow(element, hatchesOpen);
}

static double KESTOVAR_CALL tenThousandsHatch(ElementHeader* element) {
    return hatchBelow(element, tenThousandsHatchOpen);
}
