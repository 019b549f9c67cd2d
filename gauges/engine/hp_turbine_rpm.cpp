// HP_Turbine_RPM: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage hpTurbineRpmFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2200,
          .gauge = &hpTurbineRpmGauge,
          .imageFlags = 0x3},
};
static ElementHeader* hpTurbineRpmRoot[] = {&hpTurbineRpmFace.h, nullptr};
static MouseArea hpTurbineRpmMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader hpTurbineRpmGauge = {
    .version = headerVersion,
    .name = "HP_Turbine_RPM",
    .rootList = hpTurbineRpmRoot,
    .widthMm = 100,
    .mouseTable = hpTurbineRpmMouse,
};
