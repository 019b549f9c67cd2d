// Accelerometer: load-factor needle with two followers that keep the lowest and the highest
// load since the last reset, and the RAPPEL reset button.
// Token read: tokenLoadFactor load factor (1/624 g), through the needles' own variables and at the
// reset. Key events: none.
#include "gauges/common/element_values.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL minimumFollower(ElementHeader* element);
static double KESTOVAR_CALL maximumFollower(ElementHeader* element);
static int32_t KESTOVAR_CALL resetFollowers(MousePoint* point, uint32_t flags);

static FailureRecord accelFailures[] = {{failEngine, 0}, {failElectrical, 2}, {}};

// Stops at -1 g and 4 g; 1 g at the left of the dial.
static NonlinearityRow accelScale[] = {
    {229, 238, -3120}, {229, 238, -624}, {34, 150, 624}, {263, 187, 2496}, {263, 187, 3120}};

constexpr Needle loadNeedle(int32_t bitmapId, ElementCallback callback, ElementHeader** children) {
    return {.h = {.kind = kindNeedle,
                  .bitmapId = bitmapId,
                  .x = 150,
                  .y = 150,
                  .pivotX = 56,
                  .pivotY = 19,
                  .gauge = &accelerometerGauge,
                  .children = children,
                  .failures = accelFailures,
                  .imageFlags = imageMovingPanelLit},
            .source = token(tokenLoadFactor),
            .table = accelScale,
            .tableRows = 5,
            .callback = callback};
}

static StaticImage accelBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAccelerometerBezel,
          .gauge = &accelerometerGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* accelMaxChildren[] = {&accelBezel.h, nullptr};
static Needle accelMaxNeedle =
    loadNeedle(bitmapAccelerometerFollowerNeedle, maximumFollower, accelMaxChildren);
static ElementHeader* accelMinChildren[] = {&accelMaxNeedle.h, nullptr};
static Needle accelMinNeedle =
    loadNeedle(bitmapAccelerometerFollowerNeedle, minimumFollower, accelMinChildren);
static ElementHeader* accelNeedleChildren[] = {&accelMinNeedle.h, nullptr};
static Needle accelNeedle = loadNeedle(bitmapAccelerometerNeedle, nullptr, accelNeedleChildren);
static ElementHeader* accelFaceChildren[] = {&accelNeedle.h, nullptr};

static StaticImage accelFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAccelerometerFace,
          .gauge = &accelerometerGauge,
          .children = accelFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* accelRoot[] = {&accelFace.h, nullptr};

static MouseArea accelMouse[] = {
    parentBegin(42268),
    parentBegin(42279, {11, 244, 54, 54}),
    clickArea({0, 0, 54, 54}, cursorHand, flagsClickRepeat, resetFollowers),
    parentEnd(),
    parentEnd(),
    tableEnd(),
};

GaugeHeader accelerometerGauge = {
    .version = headerVersion,
    .name = "Accelerometer",
    .rootList = accelRoot,
    .widthMm = 100,
    .mouseTable = accelMouse,
};

// The extremes since the last reset, in token 351 units. Only the reset button resets them;
// install and kill leave them as they are.
double accelMinLoad = 0;
double accelMaxLoad = 0;

// ---- callbacks ----

// Strict comparisons: a load equal to the stored extreme changes nothing.
static double KESTOVAR_CALL minimumFollower(ElementHeader* element) {
    double load = needleValue(element);
    if (load < accelMinLoad)
        accelMinLoad = load;
    return accelMinLoad;
}

static double KESTOVAR_CALL maximumFollower(ElementHeader* element) {
    double load = needleValue(element);
    if (load > accelMaxLoad)
        accelMaxLoad = load;
    return accelMaxLoad;
}

static int32_t KESTOVAR_CALL resetFollowers(MousePoint*, uint32_t) {
    double load = readVar(tokenLoadFactor);
    accelMinLoad = load;
    accelMaxLoad = load;
    return 0;
}
