// Synchroscope: the difference of the two propellers' speeds, horizontal when they match.
// Reads tokens tokenPropeller1 and tokenPropeller2 (propeller speeds of engines 1 and 2). Sends no
// key events.
#include "model/definitions.h"
#include "model/host_access.h"
#include "module/catalogue.h"

// Turns two propeller speeds into one needle position. The needle has no source token, because one
// token could not supply both speeds; its callback reads them from the host and returns their
// difference, which the three-row scale places on the dial. The callback is declared here because
// the needle refers to it before its body. No value is kept between calls.
static double KESTOVAR_CALL propellerDifference(ElementHeader* element);

static FailureRecord synchroscopeFailures[] = {{failAirspeed, 1}, {failPitotStatic, 2}, {}};

// Engine 1 faster by 100: straight up; equal: pointing right; engine 2 faster: straight down.
static NonlinearityRow synchroscopeScale[] = {{100, 10, 100}, {190, 100, 0}, {100, 190, -100}};

static StaticImage synchroscopeCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapSynchroscopeBezel,
          .gauge = &synchroscopeGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* synchroscopeNeedleChildren[] = {&synchroscopeCover.h, nullptr};

// The centre at 100, 100 is the point the scale's three positions lie around, each 90 pixels away;
// moving one means moving the other.
static Needle synchroscopeNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapSynchroscopeBar,
          .x = 100,
          .y = 100,
          .pivotX = 60,
          .pivotY = 8,
          .gauge = &synchroscopeGauge,
          .children = synchroscopeNeedleChildren,
          .failures = synchroscopeFailures,
          .imageFlags = imageMovingPanelLit},
    .table = synchroscopeScale,
    .tableRows = 3,
    .callback = propellerDifference,
};
static ElementHeader* synchroscopeFaceChildren[] = {&synchroscopeNeedle.h, nullptr};

static StaticImage synchroscopeFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapSynchroscopeFace,
          .gauge = &synchroscopeGauge,
          .children = synchroscopeFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* synchroscopeRoot[] = {&synchroscopeFace.h, nullptr};

static MouseArea synchroscopeMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(44291);

GaugeHeader synchroscopeGauge = {
    .version = headerVersion,
    .name = "Synchroscope",
    .rootList = synchroscopeRoot,
    .widthMm = 100,
    .mouseTable = synchroscopeMouse,
};

// The element is not needed, as both tokens are fixed.
static double KESTOVAR_CALL propellerDifference(ElementHeader*) {
    double engine1 = readVar(tokenPropeller1);
    double engine2 = readVar(tokenPropeller2);
    // The order of the operands must match the signs in the scale: 1,000 against 950 gives 50,
    // between level and straight up, while 950 against 1,000 gives -50, below level.
    return engine1 - engine2;
}
