// Oil_Press_Temp: oil pressure (upper half) and oil temperature (lower half) of one engine.
// Reads tokens tokenOilPressure1 (pressure, pounds per square foot) and tokenOilTemperature1
// (temperature, degrees Rankine), both moved to the placed engine at install. Sends no key events.
#include "model/definitions.h"
#include "module/catalogue.h"
#include "params/engine_remap.h"

static FailureRecord oilPressTempFailures[] = {{failElectrical, 1}, {failEngine, 0}, {}};

// Highest value first: 75 to 80 psi stay on the 75 psi mark, values below zero on zero.
static NonlinearityRow oilPressureScale[] = {
    {213, 83, 11520}, {213, 83, 10800}, {118, 132, 3600}, {89, 79, 0}, {89, 79, -1},
};
// -30, 0, 30 and 120 degrees Celsius.
static NonlinearityRow oilTemperatureScale[] = {
    {83, 218, 437.67},
    {102, 179, 491.67},
    {134, 162, 545.67},
    {214, 218, 707.67},
};

static StaticImage oilPressTempCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapOilBezel,
          .gauge = &oilPressTempGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* oilTemperatureChildren[] = {&oilPressTempCover.h, nullptr};

static Needle oilTemperatureNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapOilTemperatureNeedle,
          .x = 148,
          .y = 229,
          .pivotX = 0,
          .pivotY = 3,
          .gauge = &oilPressTempGauge,
          .children = oilTemperatureChildren,
          .failures = oilPressTempFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenOilTemperature1),
    .table = oilTemperatureScale,
    .tableRows = 4,
};
static ElementHeader* oilPressureChildren[] = {&oilTemperatureNeedle.h, nullptr};

static Needle oilPressureNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapOilPressureNeedle,
          .x = 148,
          .y = 68,
          .pivotX = 0,
          .pivotY = 3,
          .gauge = &oilPressTempGauge,
          .children = oilPressureChildren,
          .failures = oilPressTempFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenOilPressure1),
    .table = oilPressureScale,
    .tableRows = 5,
};
static ElementHeader* oilPressTempFaceChildren[] = {&oilPressureNeedle.h, nullptr};

static StaticImage oilPressTempFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapOilFace,
          .gauge = &oilPressTempGauge,
          .children = oilPressTempFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* oilPressTempRoot[] = {&oilPressTempFace.h, nullptr};

// Tooltips only: pressure over the upper half, temperature over the lower half.
static MouseArea oilPressTempMouse[] = {
    parentBegin(0), parentBegin(43854, {0, 0, 300, 150}),
    parentEnd(),    parentBegin(43855, {0, 150, 300, 150}),
    parentEnd(),    parentEnd(),
    tableEnd(),
};

GaugeHeader oilPressTempGauge = {
    .version = headerVersion,
    .name = "Oil_Press_Temp",
    .rootList = oilPressTempRoot,
    .widthMm = 100,
    .mouseTable = oilPressTempMouse,
    .service = engineGaugeService,
};
