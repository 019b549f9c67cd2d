// Turn_Coordinator: turn needle marked for a two-minute turn, slip ball in a curved tube and a
// power indicator whose vanes turn red on low supply.
// Tokens read: tokenSlipBall slip ball position, tokenTurnRate rate of turn (1/256 of the needle's
// table unit), tokenMainSupply supply level; all through the elements' own variables. Key events:
// none.
#include "gauges/common/element_values.h"
#include "model/definitions.h"
#include "model/units.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL ballLift(ElementHeader* element);
static double KESTOVAR_CALL powerIndicator(ElementHeader* element);
static double KESTOVAR_CALL turnNeedle(ElementHeader* element);

static FailureRecord turnNeedleFailures[] = {{failTurnCoordinator, 1}, {failElectrical, 2}, {}};

// After the callback's scaling; the needle stops at 4.5 either way.
static NonlinearityRow turnNeedleScale[] = {
    {118, 220, -5}, {118, 220, -4.5}, {184, 220, 4.5}, {184, 220, 5}};

static StaticImage turnBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapTurnCoordinatorBezel,
          .gauge = &turnCoordinatorGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* turnNeedleChildren[] = {&turnBezel.h, nullptr};

static Needle turnNeedleElement = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapTurnCoordinatorTurnNeedle,
          .x = 151,
          .y = 253,
          .pivotX = 24,
          .pivotY = 14,
          .gauge = &turnCoordinatorGauge,
          .children = turnNeedleChildren,
          .failures = turnNeedleFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenTurnRate),
    .table = turnNeedleScale,
    .tableRows = 4,
    .callback = turnNeedle,
};
static ElementHeader* turnPowerChildren[] = {&turnNeedleElement.h, nullptr};

// State 0 the normal vanes (1290), state 1 the red vanes (1291).
static Icon turnPowerIndicator = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapTurnCoordinatorPowerNormal,
          .x = 191,
          .y = 62,
          .gauge = &turnCoordinatorGauge,
          .children = turnPowerChildren,
          .imageFlags = imagePanelLit},
    .source = token(tokenMainSupply),
    .hostScale = 1.0,
    .states = 2,
    .callback = powerIndicator,
};
static ElementHeader* turnBallChildren[] = {&turnPowerIndicator.h, nullptr};

// The y scale is -1/3276.8: the ball rises along the tube by the square of its position.
static Slider turnBall = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapTurnCoordinatorSlipBall,
          .x = 133,
          .y = 159,
          .gauge = &turnCoordinatorGauge,
          .children = turnBallChildren,
          .imageFlags = imageMovingPanelLit},
    .xSource = token(tokenSlipBall),
    .xScale = 0.6640625,
    .ySource = token(tokenSlipBall),
    .yScale = -0.00030517578125,
    .yCallback = ballLift,
};
static ElementHeader* turnFaceChildren[] = {&turnBall.h, nullptr};

static StaticImage turnFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapTurnCoordinatorFace,
          .gauge = &turnCoordinatorGauge,
          .children = turnFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* turnRoot[] = {&turnFace.h, nullptr};

// No click areas: the upper two thirds and the lower third carry different tooltips.
static MouseArea turnMouse[] = {
    parentBegin(0), parentBegin(43889, {0, 0, 300, 200}),
    parentEnd(),    parentBegin(43873, {0, 200, 300, 100}),
    parentEnd(),    parentEnd(),
    tableEnd(),
};

GaugeHeader turnCoordinatorGauge = {
    .version = headerVersion,
    .name = "Turn_Coordinator",
    .rootList = turnRoot,
    .widthMm = 100,
    .mouseTable = turnMouse,
};

// ---- callbacks ----

static double KESTOVAR_CALL ballLift(ElementHeader* element) {
    double position = sliderYValue(element);
    return position * position;
}

static double KESTOVAR_CALL powerIndicator(ElementHeader* element) {
    return iconValue(element) > lowestSupply ? 0 : 1;
}

static double KESTOVAR_CALL turnNeedle(ElementHeader* element) {
    return needleValue(element) * 0.00390625;
}
