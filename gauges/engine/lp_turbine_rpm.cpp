// LP_Turbine_RPM: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL lpTurbineRpmService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage lpTurbineRpmFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 1160,
          .gauge = &lpTurbineRpmGauge,
          .imageFlags = 0x3},
};
static ElementHeader* lpTurbineRpmRoot[] = {&lpTurbineRpmFace.h, nullptr};
static MouseArea lpTurbineRpmMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader lpTurbineRpmGauge = {
    .version = headerVersion,
    .name = "LP_Turbine_RPM",
    .rootList = lpTurbineRpmRoot,
    .widthMm = 100,
    .mouseTable = lpTurbineRpmMouse,
    .service = lpTurbineRpmService,
};
