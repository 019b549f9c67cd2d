// LP_Turbine_RPM: low-pressure turbine speed of one engine, main needle and hundreds sub-dial.
// Reads token tokenLpTurbine1 (moved to the placed engine at install). Definition data only: no key
// events.
#include "model/definitions.h"
#include "module/catalogue.h"
#include "params/engine_remap.h"

// Shows one speed on two needles that read the same token and differ in their scale tables, one
// coarse and one fine. The elements form a single chain, face to sub-dial needle to main needle to
// bezel, and are defined in reverse so that each child list can point at something that exists.
// The header's service, engineGaugeService, is the one function attached.
static FailureRecord lpTurbineRpmFailures[] = {{failEngine, 0}, {failElectrical, 2}, {}};

// The two points lie straight above and below the sub-dial's centre at y 76, so 3.197674 is half a
// turn and about 6.4 a whole one. The needle therefore goes round many times while the main needle
// crosses its scale once.
static NonlinearityRow lpTurbineRpmSubDialScale[] = {{151, 40, 0}, {151, 112, 3.197674}};
// Covers 0 to 110 in one sweep, from the top of the dial to its left side.
static NonlinearityRow lpTurbineRpmMainScale[] = {{151, 40, 0}, {36, 154, 110}};

static StaticImage lpTurbineRpmCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapLpTurbineBezel,
          .gauge = &lpTurbineRpmGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* lpTurbineRpmMainChildren[] = {&lpTurbineRpmCover.h, nullptr};

static Needle lpTurbineRpmMainNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapLpTurbineMainNeedle,
          .x = 151,
          .y = 152,
          .pivotX = 45,
          .pivotY = 6,
          .gauge = &lpTurbineRpmGauge,
          .children = lpTurbineRpmMainChildren,
          .failures = lpTurbineRpmFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenLpTurbine1),
    .table = lpTurbineRpmMainScale,
    .tableRows = 2,
};
static ElementHeader* lpTurbineRpmSubDialChildren[] = {&lpTurbineRpmMainNeedle.h, nullptr};

// Its source must stay the same token as the main needle's, or the fine reading would no longer
// belong to the coarse one.
static Needle lpTurbineRpmSubDialNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapLpTurbineSubDialNeedle,
          .x = 151,
          .y = 76,
          .pivotX = 16,
          .pivotY = 4,
          .gauge = &lpTurbineRpmGauge,
          .children = lpTurbineRpmSubDialChildren,
          .failures = lpTurbineRpmFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenLpTurbine1),
    .table = lpTurbineRpmSubDialScale,
    .tableRows = 2,
};
static ElementHeader* lpTurbineRpmFaceChildren[] = {&lpTurbineRpmSubDialNeedle.h, nullptr};

static StaticImage lpTurbineRpmFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapLpTurbineFace,
          .gauge = &lpTurbineRpmGauge,
          .children = lpTurbineRpmFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* lpTurbineRpmRoot[] = {&lpTurbineRpmFace.h, nullptr};

static MouseArea lpTurbineRpmMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43810);

GaugeHeader lpTurbineRpmGauge = {
    .version = headerVersion,
    .name = "LP_Turbine_RPM",
    .rootList = lpTurbineRpmRoot,
    .widthMm = 100,
    .mouseTable = lpTurbineRpmMouse,
    .service = engineGaugeService,
};
