// Vertical_Speed: vertical speed needle on a non-linear dial marked in thousands of feet per
// minute. Token read: tokenVerticalSpeed vertical speed (1/256 metre per second). Definition data
// only.
#include "model/definitions.h"
#include "model/units.h"
#include "module/catalogue.h"

// A dial mark in feet per minute, in the token's unit: 256 per metre per second.
constexpr double feetPerMinute(double feet) {
    return feet / feetPerMetre / 60 * 256;
}

static FailureRecord vsiNeedleFailures[] = {{failVerticalSpeed, 1}, {failPitotStatic, 2}, {}};

// Rows 1-2 and 10-11 share their points: the stops at 6000 feet per minute either way.
static NonlinearityRow vsiScale[] = {
    {268, 172, feetPerMinute(-7000)}, {268, 172, feetPerMinute(-6000)},
    {178, 269, feetPerMinute(-3000)}, {116, 264, feetPerMinute(-2000)},
    {61, 226, feetPerMinute(-1000)},  {32, 150, feetPerMinute(0)},
    {61, 75, feetPerMinute(1000)},    {118, 39, feetPerMinute(2000)},
    {178, 38, feetPerMinute(3000)},   {265, 131, feetPerMinute(6000)},
    {265, 131, feetPerMinute(7000)},
};

static StaticImage vsiBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapVerticalSpeedBezel,
          .gauge = &verticalSpeedGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* vsiNeedleChildren[] = {&vsiBezel.h, nullptr};

static Needle vsiNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapVerticalSpeedNeedle,
          .x = 150,
          .y = 150,
          .pivotX = 66,
          .pivotY = 11,
          .gauge = &verticalSpeedGauge,
          .children = vsiNeedleChildren,
          .failures = vsiNeedleFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenVerticalSpeed),
    .table = vsiScale,
    .tableRows = 11,
};
static ElementHeader* vsiFaceChildren[] = {&vsiNeedle.h, nullptr};

static StaticImage vsiFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapVerticalSpeedFace,
          .gauge = &verticalSpeedGauge,
          .children = vsiFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* vsiRoot[] = {&vsiFace.h, nullptr};

static MouseArea vsiMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43894);

GaugeHeader verticalSpeedGauge = {
    .version = headerVersion,
    .name = "Vertical_Speed",
    .rootList = vsiRoot,
    .widthMm = 100,
    .mouseTable = vsiMouse,
};
