// Turb_Temp: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL turbTempService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage turbTempFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 440, .gauge = &turbTempGauge, .imageFlags = 0x3},
};
static ElementHeader* turbTempRoot[] = {&turbTempFace.h, nullptr};
static MouseArea turbTempMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader turbTempGauge = {
    .version = headerVersion,
    .name = "Turb_Temp",
    .rootList = turbTempRoot,
    .widthMm = 100,
    .mouseTable = turbTempMouse,
    .service = turbTempService,
};
