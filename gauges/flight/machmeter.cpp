// Machmeter: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL machmeterService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage machmeterFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 2450, .gauge = &machmeterGauge, .imageFlags = 0x3},
};
static ElementHeader* machmeterRoot[] = {&machmeterFace.h, nullptr};
static MouseArea machmeterMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader machmeterGauge = {
    .version = headerVersion,
    .name = "Machmeter",
    .rootList = machmeterRoot,
    .widthMm = 100,
    .mouseTable = machmeterMouse,
    .service = machmeterService,
};
